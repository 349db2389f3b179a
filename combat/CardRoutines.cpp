/*
 * Coroutines that let time pass and then act on the battle: ending the turn, changing hand costs,
 * spending bullets, swapping an on-hit card. Objects come in as Engine::Ref and are tested again
 * after the wait, because the battle or the combatant may be gone by then, in which case the
 * routine ends without acting.
 */
#include "combat/CardRoutines.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "engine/Log.h"

#include <algorithm>
#include <string>

namespace Rivo
{

namespace
{

constexpr float END_TURN_SECONDS = 0.5f;
constexpr float CONSUME_SECONDS = 0.5f;
constexpr float COMBO_SECONDS = 1;

} // namespace

Engine::Routine CardRoutines::EndTurn(Engine::Ref<BattleManager> bm)
{
	if (!bm)
		co_return;
	// The card being played stays pickable while the others wait.
	for (const Engine::Ref<CardHook> &card : bm->handCards)
		if (CardHook *hand = card.Get(); hand && !(bm->currentCard == hand))
			hand->colliderEnabled = false;
	co_await Engine::Wait(END_TURN_SECONDS);
	if (!bm)
		co_return;
	for (const Engine::Ref<CardHook> &card : bm->handCards)
		if (CardHook *hand = card.Get())
			hand->colliderEnabled = true;
	bm->EndTurnForPlayer();
}

Engine::Routine CardRoutines::HandCostReductionWithDelay(Engine::Ref<BattleManager> bm, int value,
                                                         Engine::Ref<ControllerHook> owner, float time)
{
	Engine::Debug::Log("IN doubleCostInHandCards in HandCost");
	// Decided before the loop, because doubling overwrites value for each card.
	const bool doubling = value == 0;
	// Copied now, since owner is not tested again after the wait.
	const std::string ownerName = owner ? owner->Name() : std::string();
	co_await Engine::Wait(time);
	if (!bm)
		co_return;
	// The hand as it is now, not as it was when the card was played.
	const std::vector<Engine::Ref<CardHook>> hand = bm->handCards;
	for (const Engine::Ref<CardHook> &card : hand)
	{
		CardHook *view = card.Get();
		if (!view || !view->cardBase)
			continue;
		if (doubling)
			value = -view->cardBase->cardCost;
		// With value 2 SetCost receives -2. With value 0 a card costing 3 turns value into -3, so
		// SetCost receives 3 and the console line prints -3.
		view->SetCost(-value, false);
		view->resetCardCost = true;
		bm->consoleText("\n<color=green>" + ownerName + "</color> reduced card cost by <color=blue>" +
		                CombatMath::Text(value) + "</color>");
	}
}

Engine::Routine CardRoutines::ConsumeDemonicBulletsWithDelay(Engine::Ref<ControllerHook> self, int value,
                                                             Engine::Ref<BattleManager> bm)
{
	co_await Engine::Wait(CONSUME_SECONDS);
	if (!self || !bm)
		co_return;
	// 0 spends what the chamber holds when the wait ends.
	const int spent = value != 0 ? value : bm->demonicBullets;
	// The check runs before the count is lowered, so it still sees the unspent bullets.
	self->DemonicCheck(spent, *bm, bm->playerController.Get(), nullptr);
	bm->demonicBullets = value != 0 ? bm->demonicBullets - value : 0;
	self->SetDemonicBar(*bm, bm->demonicBullets);
}

Engine::Routine CardRoutines::ChangeApplyCardsOnHit(Engine::Ref<ControllerHook> self,
                                                    const CardBase *cardToApply, const CardBase *c,
                                                    Engine::Ref<BattleManager> bm)
{
	while (bm && !bm->finishedCombo)
		co_await Engine::NextFrame();
	co_await Engine::Wait(COMBO_SECONDS);
	if (!bm || !self)
		co_return;
	bm->finishedCombo = false;
	auto &onHit = self->applyCardsOnHit;
	onHit.push_back(cardToApply);
	// Erases the first match alone: {c, a, c} becomes {a, c, cardToApply}. If c is not in the
	// list, the new card is simply added.
	if (const auto found = std::find(onHit.begin(), onHit.end(), c); found != onHit.end())
		onHit.erase(found);
}

} // namespace Rivo
