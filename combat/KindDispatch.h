#pragma once

#include "content/AttributeType.h"
#include "engine/World.h"
#include "engine/WorldService.h"

#include <array>
#include <cstddef>
#include <functional>
#include <map>

namespace Rivo
{

// A dispatch over AttributeType: one handler per kind in a table built once, and handlers that
// the current world uses in its place (tests stand kinds in with them). A kind without a handler
// does nothing. Context is what the handlers work on (an effect line's application, a status tick).
template <class Context> class KindDispatch
{
public:
	using Handler = void (*)(Context &);
	using Table = std::array<Handler, EnumNames<AttributeType>::names.size()>;

	class Overrides : public Engine::WorldService
	{
	public:
		explicit Overrides(Engine::World &) {}

		std::map<AttributeType, std::function<void(Context &)>> handlers;
	};

	static void Apply(const Table &table, AttributeType kind, Context &context)
	{
		if (const auto *handler = FindOverride(kind))
			(*handler)(context);
		else if (Handler handler = FromTable(table, kind))
			handler(context);
	}
	static bool Has(const Table &table, AttributeType kind)
	{
		return FindOverride(kind) || FromTable(table, kind);
	}
	static void Override(AttributeType kind, std::function<void(Context &)> handler)
	{
		Engine::World::Require().Service<Overrides>().handlers[kind] = std::move(handler);
	}

private:
	static const std::function<void(Context &)> *FindOverride(AttributeType kind)
	{
		Engine::World *world = Engine::World::Current();
		const Overrides *overrides = world ? world->FindService<Overrides>() : nullptr;
		if (!overrides)
			return nullptr;
		const auto found = overrides->handlers.find(kind);
		return found == overrides->handlers.end() ? nullptr : &found->second;
	}
	static Handler FromTable(const Table &table, AttributeType kind)
	{
		const auto index = static_cast<std::size_t>(kind);
		return index < table.size() ? table[index] : nullptr;
	}
};

} // namespace Rivo
