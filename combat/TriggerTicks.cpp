/*
 * Decides on a status tick whether the entry's card is applied, judging by the fight turn, by a
 * count of ticks or by health. The entry supplies the numbers, while progress between ticks is
 * kept on the combatant in turnOffset and healthVariation. ApplyEveryXCards differs: it copies the
 * entry's card and numbers onto the combatant and applies nothing itself.
 */
#include "combat/TriggerTicks.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/StatusTickKinds.h"
#include "combat/TickPhrases.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/EffectHolder.h"
#include "content/StatusEffect.h"
#include "engine/Log.h"

namespace Rivo
{

namespace
{

using Math = CombatMath;
using Say = TickPhrases;

// The valueToCompare that selects counting by ticks; other values count by fight turns.
constexpr int EVERY_TICK_COUNTER = -1;

// Every n-th of a count; n = 0 is every one.
bool EveryNth(int count, int n)
{
	// The zero test must come first, as count % 0 is undefined. With n 3 the counts 3, 6 and 9
	// pass.
	return n == 0 || count % n == 0;
}

void OnTurnParity(StatusTickContext &context, int parity)
{
	const CardBase *card = context.entry.card.Get();
	// A missing card is passed over quietly here, where ApplyEntryCard would log an error. Turn 0
	// counts as even.
	if (card && context.bm.PlayerMeetsRequirements(*card) && context.bm.fightTurn % 2 == parity)
		Say::ApplyEntryCard(context);
}

bool AtOrBelowShare(const ControllerHook &self, int percent)
{
	// Being exactly on the share counts: with maxHealth 200 and percent 50, a health of 100
	// passes.
	return self.health <= Math::PercentOf(self.maxHealth, percent);
}

} // namespace

void TriggerTicks::ApplyCardInTurn(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const int n = Math::Trunc(context.entry.value);
	if (Math::Trunc(context.entry.valueToCompare) != EVERY_TICK_COUNTER)
	{
		// Counted by the fight's turns; never on the turn before the first.
		if (context.bm.fightTurn != 0 && EveryNth(context.bm.fightTurn, n))
			Say::ApplyEntryCard(context);
		return;
	}
	// Counted by the entry's own ticks: the first tick only starts the count.
	if (self.turnOffset == 0)
		self.turnOffset = 1;
	else if (EveryNth(self.turnOffset, n))
	{
		// With n 2, two ticks bring turnOffset to 1 and then 2, and the third arrives here. The
		// reset makes the following tick start a new count.
		Say::ApplyEntryCard(context);
		self.turnOffset = 0;
	}
	else
		self.turnOffset += 1;
}

void TriggerTicks::EvenTurn(StatusTickContext &context)
{
	OnTurnParity(context, 0);
}

void TriggerTicks::OddTurn(StatusTickContext &context)
{
	OnTurnParity(context, 1);
}

void TriggerTicks::ApplyCardWithCondition(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const StatusEffect &e = context.entry;
	// 0 stands for no threshold yet. Once set, healthVariation is compared instead of e.value, so
	// that a repeating entry can move it.
	if (self.healthVariation == 0)
		self.healthVariation = Math::Trunc(e.value);
	const Attribute *condition = e.attribute.Get();
	if (Attribute::IsNamed(condition, "Health") && AtOrBelowShare(self, self.healthVariation))
	{
		if (e.description != "repeat")
		{
			// Once only: the entry goes at once.
			Say::Drop(context);
			self.healthVariation = 0;
		}
		else if (e.valueToCompare != 0)
		{
			// The next threshold, taken when the health is already past it too.
			const int next = self.healthVariation + Math::Trunc(e.valueToCompare);
			// The step is one per tick. With a threshold of 75, a step of -25 and maxHealth 100, a
			// health of 70 keeps 75 while 40 moves it to 50; the card is applied either way.
			if (AtOrBelowShare(self, next))
				self.healthVariation = next;
			Engine::Debug::Log("EN:" + self.Name() +
			                   "APPLICANDO HEALTH VARIATION: " + Say::Text(self.healthVariation));
		}
		const CardBase *card = e.card.Get();
		Engine::Debug::Log("EN:" + self.Name() + "APPLICANDO CARTA: " + (card ? card->cardName : "none"));
		Say::ApplyEntryCard(context);
	}
	// Compared exactly, so a value with a fraction such as 2.5 matches no turn.
	if (Attribute::IsNamed(condition, "Turns") && e.value == static_cast<float>(context.bm.fightTurn))
		Say::ApplyEntryCard(context);
}

void TriggerTicks::ApplyEveryXCards(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const StatusEffect &e = context.entry;
	// Written anew on every tick, so the latest entry's numbers and card replace earlier ones.
	self.attackForUsedCards = Math::Trunc(e.value);
	self.cardForUsedCards = e.card.Get();
	self.applyCardFromEnemy = Math::Trunc(e.valueToCompare);
	if (const EffectHolder *own = e.visualEffect.Get())
	{
		self.effectForUsedCards = own;
		Say::DisplayOwn(context, 0);
	}
}

} // namespace Rivo
