#pragma once

#include "services/QEBDispatcher.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace QEB {

// An event a caller raises from any thread and whose handlers run on the main thread. Adding and
// removing handlers is lock-free: the handler list is replaced whole by compare-and-swap, so a raise
// that is running sees either the old list or the new one.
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
			const std::shared_ptr<const List> list = handlers->list.load();
			if (list)
				for (const auto &[token, handler] : *list)
					handler(arg);
		});
	}
	std::size_t HandlerCount() const
	{
		const auto list = handlers->list.load();
		return list ? list->size() : 0;
	}

private:
	using List = std::vector<std::pair<Token, Handler>>;
	// Shared with queued raises, so that they outlive the client that raised them.
	struct Handlers
	{
		std::atomic<std::shared_ptr<const List>> list;
		std::atomic<Token> nextToken{0};
	};

	template <class Change>
	void Update(Change change)
	{
		std::shared_ptr<const List> current = handlers->list.load();
		for (;;)
		{
			auto replacement = current ? std::make_shared<List>(*current) : std::make_shared<List>();
			change(*replacement);
			if (handlers->list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(replacement))))
				return;
		}
	}

	std::shared_ptr<Handlers> handlers = std::make_shared<Handlers>();
};

} // namespace QEB
