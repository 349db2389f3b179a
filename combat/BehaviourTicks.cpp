/*
 * Carries out one status entry per call: the methods here read an attribute, a value or a
 * comparison value from context.entry and write the outcome into the combatant, its definition,
 * the battle or the log. Behaviour switches go through SetState, which writes the definition's
 * stateIndex. Card blocking goes through cantPlayType, a list shared by several ticks: one method
 * may put a type there and another take it out, as Summon and CardForDeadAdds do when their
 * entries carry the same attribute. Counters such as summonCounter, addsDead and
 * respawnTurnCounter live on the combatant, so they last from one tick to the next.
 */
#include "combat/BehaviourTicks.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/StatusTickKinds.h"
#include "combat/TickPhrases.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/StatusEffect.h"

#include <algorithm>
#include <vector>

namespace Rivo
{

namespace
{

using Math = CombatMath;
using Say = TickPhrases;

// Used when an entry leaves its comparison value at 0, so an entry cannot ask for a threshold of
// zero health.
constexpr float LOW_HEALTH_SHARE = 0.35f;
constexpr std::size_t MAX_ADDS_FOR_INVOCATION = 3;
constexpr float MAX_COMBATANTS = 5;

void SetState(StatusTickContext &context, float state)
{
	if (Characters *definition = Say::Definition(context))
		definition->stateIndex = Math::Trunc(state);
}

} // namespace

// A state that is already held ends the call before the log, so an entry that ticks every turn
// adds its state and its log line once.
void BehaviourTicks::AddPlayerState(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const Attribute *state = context.entry.attribute.Get();
	if (!state || Say::Holds(self.playerStates, state))
		return;
	self.playerStates.push_back(state);
	if (context.entry.consoleTrack)
		context.log += "\n" + Say::AttributeText(state) + " condition effect has been added.";
}

void BehaviourTicks::RemovePlayerState(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const Attribute *state = context.entry.attribute.Get();
	if (!state || !Say::Holds(self.playerStates, state))
		return;
	Say::Erase(self.playerStates, state);
	if (context.entry.consoleTrack)
		context.log += "\n" + Say::AttributeText(state) + " condition effect has been removed.";
}

void BehaviourTicks::Discard(StatusTickContext &context)
{
	BattleManager &bm = context.bm;
	const Attribute *type = context.entry.attribute.Get();
	// Collected first: each discard changes the draw pile.
	std::vector<Engine::Ref<CardHook>> matching;
	// An entry without an attribute matches no card; the log line is still written, with a count
	// of 0.
	for (const Engine::Ref<CardHook> &ref : bm.deckCards)
		if (const CardHook *card = ref.Get();
		    card && card->cardBase && type && Attribute::SameTag(card->cardBase->cardType.Get(), type))
			matching.push_back(ref);
	for (const Engine::Ref<CardHook> &ref : matching)
		if (CardHook *card = ref.Get())
			bm.DiscardCardFromDeck(*card);
	context.log += Say::Text(static_cast<int>(matching.size())) + " skill cards discarded from your deck.";
}

void BehaviourTicks::CheckForCure(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const Attribute *cure = context.entry.attribute.Get();
	// One wounded add is enough to unblock the cure while the combatant itself is at full health.
	// Empty references in summoned are skipped.
	const bool hurt =
	    self.health < self.maxHealth || std::any_of(self.summoned.begin(), self.summoned.end(),
	                                                [](const Engine::Ref<ControllerHook> &add)
	                                                { return add && add->health < add->maxHealth; });
	// The cure card type stays blocked while nobody needs healing.
	if (hurt)
		Say::Erase(self.cantPlayType, cure);
	else if (cure && !Say::Holds(self.cantPlayType, cure))
		self.cantPlayType.push_back(cure);
}

void BehaviourTicks::ChangeState(StatusTickContext &context)
{
	SetState(context, context.entry.value);
	if (context.entry.description == "load new attack")
		context.self.loadNewAttack = true;
}

// The test is for equality, so the switch happens on that one turn count. An entry of
// ResetMyTurnNumber with the same number has to tick after this one, or the count is already 0
// here.
void BehaviourTicks::StatusChange(StatusTickContext &context)
{
	if (context.self.myTurnNumber == Math::Trunc(context.entry.valueToCompare))
		SetState(context, context.entry.value);
}

void BehaviourTicks::ResetMyTurnNumber(StatusTickContext &context)
{
	if (context.self.myTurnNumber == Math::Trunc(context.entry.valueToCompare))
		context.self.myTurnNumber = 0;
}

void BehaviourTicks::ChangeStateForHealth(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const float c = context.entry.valueToCompare;
	const float threshold = (c == 0 ? LOW_HEALTH_SHARE : c) * static_cast<float>(self.maxHealth);
	// Health exactly on the threshold counts as low: with a comparison value of 0.5 and a maximum
	// of 80, health 40 switches the state and 41 does not.
	if (static_cast<float>(self.health) > threshold)
		return;
	SetState(context, context.entry.value);
	Say::Queue(context);
}

void BehaviourTicks::DecideInvocation(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	// The tick that arms the counter also counts. With a value of 2, the first tick leaves 1, the
	// second leaves 0 and the third sets the invoking state.
	if (!self.summonCounterStarted)
	{
		self.summonCounterStarted = true;
		self.summonCounter = Math::Trunc(context.entry.value);
	}
	// Tested after arming and before counting, so a full set of adds freezes the countdown where
	// it stands.
	if (self.summoned.size() >= MAX_ADDS_FOR_INVOCATION)
		return;
	if (self.summonCounter != 0)
	{
		self.summonCounter -= 1;
		return;
	}
	// The count-down ran out: the invoking state, and the count starts again afterwards.
	SetState(context, 1);
	self.summonCounterStarted = false;
}

void BehaviourTicks::Summon(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const float v = context.entry.value;
	const float n = static_cast<float>(self.summoned.size());
	// The value must exceed the adds present, and both together must fit the limit. A value of 4
	// passes with one add (5 in total) but not with two (6). A tick that stops here leaves the
	// applySummonCard toggle as it was.
	if (v <= n || v + n > MAX_COMBATANTS)
		return;
	// Every other tick the enemy turn loads the summon card.
	if (self.applySummonCard)
		self.applySummonCard = false;
	else
	{
		self.applySummonCard = true;
		if (const Attribute *type = context.entry.attribute.Get())
			self.cantPlayType.push_back(type);
	}
}

void BehaviourTicks::CardForDeadAdds(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	// With a value of 3, two dead adds are not enough and the third loads the card. Zeroing
	// addsDead below makes the next load wait for a full new set.
	if (context.entry.value > static_cast<float>(self.addsDead))
		return;
	self.loadedCard = context.entry.card.Get();
	Say::Erase(self.cantPlayType, context.entry.attribute.Get());
	self.addsDead = 0;
	self.HideDisplayEffect("snake2");
}

void BehaviourTicks::EnableCard(StatusTickContext &context)
{
	// The comparison is strict: a value of 3 first teaches the card on turn 4. The card goes into
	// the definition's first state, whatever state is current.
	const BattleManager *battle = BattleManager::singleton.Get();
	if (!battle || context.entry.value >= static_cast<float>(battle->turnNumber))
		return;
	Characters *definition = Say::Definition(context);
	if (!definition || definition->characterState.empty())
		return;
	// Learnt again at every such tick. The reference serves as the copy: nothing changes the card.
	definition->characterState.front().abilityCards.push_back(context.entry.card);
}

void BehaviourTicks::MaxRespawnTurn(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const Attribute *counted = context.entry.attribute.Get();
	// Once the type is blocked the count stops.
	if (Say::Holds(self.cantPlayType, counted))
		return;
	self.respawnTurnCounter += 1;
	// The count includes the current tick, so a comparison value of 3 loads the card on the third
	// one. Blocking the type then stops the count until something takes the type out of
	// cantPlayType. The card index is held at 0 or above because a negative one would turn into a
	// huge unsigned number.
	if (static_cast<float>(self.respawnTurnCounter) != context.entry.valueToCompare)
		return;
	self.loadedCard = self.StateAbilityCard(
	    0, static_cast<std::size_t>(std::max(0, Math::Trunc(context.entry.value))), "maxRespawnTurn");
	self.respawnTurnCounter = 0;
	if (counted)
		self.cantPlayType.push_back(counted);
}

} // namespace Rivo
