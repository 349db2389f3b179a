#include "combat/EffectKinds.h"

#include "combat/EffectKindTable.h"
#include "content/AttributeHolder.h"

namespace Rivo
{

namespace
{

using Dispatch = KindDispatch<EffectContext>;

// The effect kinds join the interpreter through the kind table, which lists every kind by family.
void RegisterEffectKinds(Dispatch::Table &table)
{
	EffectKindTable::Register(table);
}

const Dispatch::Table &Handlers()
{
	static const Dispatch::Table table = []
	{
		Dispatch::Table built{};
		RegisterEffectKinds(built);
		return built;
	}();
	return table;
}

} // namespace

void EffectKinds::Apply(EffectContext &context)
{
	Dispatch::Apply(Handlers(), context.line.attributeType, context);
}

bool EffectKinds::HasHandler(AttributeType kind)
{
	return Dispatch::Has(Handlers(), kind);
}

void EffectKinds::Override(AttributeType kind, std::function<void(EffectContext &)> handler)
{
	Dispatch::Override(kind, std::move(handler));
}

} // namespace Rivo
