#pragma once

#include "engine/Log.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// A list of callbacks. Handlers added or removed while it fires take effect from the next Invoke;
// a handler that throws is logged and the others still run.
template <class... Args>
class Event
{
public:
	using Handler = std::function<void(Args...)>;

	// Returns an id for Unsubscribe.
	int Subscribe(Handler handler)
	{
		handlers.push_back({++lastId, std::move(handler)});
		return lastId;
	}
	void Unsubscribe(int id)
	{
		std::erase_if(handlers, [id](const Entry &e) { return e.id == id; });
	}
	void Clear() { handlers.clear(); }
	bool Empty() const { return handlers.empty(); }

	void Invoke(Args... args) const
	{
		if (handlers.empty())
			return;
		const std::vector<Entry> current = handlers;
		for (const Entry &entry : current)
		{
			// A handler removed by an earlier one in this pass is skipped.
			bool present = false;
			for (const Entry &e : handlers)
				present = present || e.id == entry.id;
			if (!present)
				continue;
			try
			{
				entry.handler(args...);
			}
			catch (const std::exception &e)
			{
				Debug::LogError(std::string("Exception in an event handler: ") + e.what());
			}
		}
	}

private:
	struct Entry
	{
		int id;
		Handler handler;
	};
	std::vector<Entry> handlers;
	int lastId = 0;
};

} // namespace Engine
