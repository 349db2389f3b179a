#include "content/ReduceCost.h"

#include "content/CardBase.h"
#include "content/CardEffectTarget.h"
#include "content/ContentReader.h"

#include <algorithm>

namespace Rivo
{

bool ReduceCost::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool ReduceCost::Read(ContentReader &reader)
{
	reader.Read("value", value);
	reader.Read("life", life);
	return true;
}

void ReduceCost::OnStartTick(CardEffectTarget &card)
{
	// Work on a copy: the definition may be the shared asset that every other holder sees.
	std::shared_ptr<CardBase> copy = Engine::Resources::Clone(card.CardDefinition());
	copy->cardCost = std::max(0, copy->cardCost + value);
	card.LoadCard(std::move(copy));
	--life;
	if (life <= 0)
		card.RemoveCardEffect(*this);
}

std::shared_ptr<CardEffect> ReduceCost::CloneEffect() const
{
	return std::make_shared<ReduceCost>(*this);
}

} // namespace Rivo
