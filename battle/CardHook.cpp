#include "battle/CardHook.h"

#include "content/CardBase.h"
#include "engine/Log.h"

namespace Rivo
{

void CardHook::LoadCard(std::shared_ptr<CardBase> c)
{
	cardBase = std::move(c);
	if (cardBase)
		oldCardCost = actualRetainCost = cardBase->cardCost;
}

void CardHook::SetCost(int cost, bool replacement)
{
	if (!cardBase)
		return;
	Engine::Debug::Log("I RESET COST OF SETCOST: " + cardBase->cardName);
	const int changed = cardBase->cardCost + cost;
	cardBase->cardCost = replacement ? cost : (changed < 0 ? 0 : changed);
}

void CardHook::ResetCost(bool goldenBracelet)
{
	if (!cardBase)
		return;
	cardBase->cardCost = cardBase->retain && goldenBracelet ? actualRetainCost : oldCardCost;
	Engine::Debug::Log("I RESET COST OF : " + cardBase->cardName);
}

} // namespace Rivo
