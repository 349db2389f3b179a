#include "combat/EffectKinds.h"

#include "content/AttributeHolder.h"
#include "engine/World.h"

#include <array>

namespace Rivo
{

namespace
{

using Table = std::array<EffectKinds::Handler, EnumNames<AttributeType>::names.size()>;

// The one place where the effect kinds join the interpreter: each kind's handler goes here,
// registered by its family (damage and shields, statuses, hand and deck, bullets, summons, run).
void RegisterEffectKinds(Table &) {}

const Table &Handlers()
{
	static const Table table = []
	{
		Table built{};
		RegisterEffectKinds(built);
		return built;
	}();
	return table;
}

const std::function<void(EffectContext &)> *FindOverride(AttributeType kind)
{
	Engine::World *world = Engine::World::Current();
	const EffectKinds::Overrides *overrides = world ? world->FindService<EffectKinds::Overrides>() : nullptr;
	if (!overrides)
		return nullptr;
	const auto found = overrides->handlers.find(kind);
	return found == overrides->handlers.end() ? nullptr : &found->second;
}

EffectKinds::Handler FromTable(AttributeType kind)
{
	const auto index = static_cast<std::size_t>(kind);
	return index < Handlers().size() ? Handlers()[index] : nullptr;
}

} // namespace

void EffectKinds::Apply(EffectContext &context)
{
	const AttributeType kind = context.line.attributeType;
	if (const auto *handler = FindOverride(kind))
		(*handler)(context);
	else if (Handler handler = FromTable(kind))
		handler(context);
}

bool EffectKinds::HasHandler(AttributeType kind)
{
	return FindOverride(kind) || FromTable(kind);
}

void EffectKinds::Override(AttributeType kind, std::function<void(EffectContext &)> handler)
{
	Engine::World::Require().Service<Overrides>().handlers[kind] = std::move(handler);
}

} // namespace Rivo
