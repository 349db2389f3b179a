#pragma once

#include "services/QEBDispatcher.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace QEB {

// An event a caller raises from any thread and whose handlers run on the main thread. Adding and
// removing handlers is safe from any thread: the handler list is replaced whole (copy on write), so
// a raise that is running keeps the list it started with, and a handler may add or remove handlers.
template <class Arg>
class QebEvent
{
public:
	using Handler = std::function<void(const Arg &)>;
	using Token = uint64_t;

	// The token removes the handler again.
	Token Add(Handler handler)
	{
		const Token token = handlers->nextToken.fetch_add(1) + 1;
		Update([&](List &list) { list.emplace_back(token, handler); });
		return token;
	}
	void Remove(Token token)
	{
		Update(
			[token](List &list) { std::erase_if(list, [token](const auto &entry) { return entry.first == token; }); });
	}
	// Queues a call of every handler registered when the call runs, with the argument.
	void Raise(Arg arg) const
	{
		QEBDispatcher::DispatchToMainThread([handlers = handlers, arg = std::move(arg)] {
			const std::shared_ptr<const List> list = handlers->Snapshot();
			if (list)
				for (const auto &[token, handler] : *list)
					handler(arg);
		});
	}
	std::size_t HandlerCount() const
	{
		const auto list = handlers->Snapshot();
		return list ? list->size() : 0;
	}

private:
	using List = std::vector<std::pair<Token, Handler>>;
	// Shared with queued raises, so that they outlive the client that raised them.
	struct Handlers
	{
		// Held only to read or swap the pointer, never while a handler runs.
		std::mutex lock;
		std::shared_ptr<const List> list;
		std::atomic<Token> nextToken{0};

		std::shared_ptr<const List> Snapshot()
		{
			std::lock_guard guard(lock);
			return list;
		}
	};

	template <class Change>
	void Update(Change change)
	{
		std::lock_guard guard(handlers->lock);
		auto replacement = handlers->list ? std::make_shared<List>(*handlers->list) : std::make_shared<List>();
		change(*replacement);
		handlers->list = std::move(replacement);
	}

	std::shared_ptr<Handlers> handlers = std::make_shared<Handlers>();
};

} // namespace QEB
