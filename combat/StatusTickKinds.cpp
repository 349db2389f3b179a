#include "combat/StatusTickKinds.h"

#include "content/StatusEffect.h"

namespace Rivo
{

namespace
{

using Dispatch = KindDispatch<StatusTickContext>;

// The one place where the status kinds join the tick: each kind's handler goes here, registered by
// its family (damage and healing, shields and stats, cards and turns, bosses).
void RegisterStatusTickKinds(Dispatch::Table &) {}

const Dispatch::Table &Handlers()
{
	static const Dispatch::Table table = []
	{
		Dispatch::Table built{};
		RegisterStatusTickKinds(built);
		return built;
	}();
	return table;
}

} // namespace

void StatusTickKinds::Apply(StatusTickContext &context)
{
	Dispatch::Apply(Handlers(), context.entry.attributeType, context);
}

bool StatusTickKinds::HasHandler(AttributeType kind)
{
	return Dispatch::Has(Handlers(), kind);
}

void StatusTickKinds::Override(AttributeType kind, std::function<void(StatusTickContext &)> handler)
{
	Dispatch::Override(kind, std::move(handler));
}

} // namespace Rivo
