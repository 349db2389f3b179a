/*
 * Each handler carries out one line of a relic on the combatant and battle held in its
 * RelicContext. It takes its numbers from the line and writes them to fields of the
 * ControllerHook, the BattleManager or the session, often flashing the relic's icon as well. Since
 * a passive line can run again at a later turn start, some handlers assign, so that a repeat
 * changes nothing, some hide behind a flag, and others add up on purpose. The undo handlers reset
 * those fields or subtract, and where a flag guarded the line, clearing it lets the line act
 * afresh.
 */
#include "combat/RelicTurnKinds.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/RelicEffectTable.h"
#include "combat/RelicPhrases.h"
#include "content/CardBase.h"
#include "run/SessionManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr const char *NOBLE_PIPE = "Noble Pipe";
constexpr const char *PESTILENT_CLAW = "Pestilent Claw";
constexpr const char *WOODEN_SHIELD = "Wooden Shield";
constexpr const char *HUNTRESS_STARTING_RELIC = "Huntress Starting Relic";
constexpr const char *DOUBLE_EDGED_SWORD = "Double -edged Sword";
// Descriptions of an applyCard line that set or clear the Grinning Armor's mark instead of
// naming a relic to flash.
constexpr const char *GRINNING_ARMOR = "Grinning Armor";
constexpr const char *GRINNING_ACTIVE = "GrinningActive";

} // namespace

// The pair on the combatant is assigned, so a repeat leaves it unchanged, while ReduceCardValue is
// called on each run.
void RelicTurnKinds::CostReduction(RelicContext &context)
{
	context.self.noblePipeValue = context.line.value;
	context.self.noblePipeLimit = RelicPhrases::Limit(context);
	context.bm.ReduceCardValue(context.line.value, static_cast<float>(context.self.noblePipeLimit));
	context.bm.AnimateRelicPassiveUsage(NOBLE_PIPE);
}

void RelicTurnKinds::UndoCostReduction(RelicContext &context)
{
	context.self.noblePipeValue = 0;
	context.self.noblePipeLimit = 0;
}

void RelicTurnKinds::VulnGivenByAttacks(RelicContext &context)
{
	// Read once before the loop, so each enemy gets the same period and the same card pointer.
	// Running again at a later turn start also marks enemies that have joined since.
	const int period = RelicPhrases::Limit(context);
	const CardBase *card = context.line.card.Get();
	RelicPhrases::ForEachEnemyInOrder(context.bm,
	                                  [&](ControllerHook &enemy)
	                                  {
		                                  enemy.vulnGivenByAttacks = true;
		                                  enemy.vulnLimit = period;
		                                  enemy.vulnCard = card;
	                                  });
}

void RelicTurnKinds::UndoVulnGivenByAttacks(RelicContext &context)
{
	// Only the flag is cleared. vulnLimit and vulnCard keep their last values, so they have
	// meaning only while the flag is set.
	RelicPhrases::ForEachEnemy(context.bm, [](ControllerHook &enemy) { enemy.vulnGivenByAttacks = false; });
}

// With a limit of 3 and a count of 0, three runs raise the count to 1, 2 and 3 without dealing
// damage; the fourth finds 3 > 3 false and hits the enemies.
void RelicTurnKinds::DmgVariationPerTurn(RelicContext &context)
{
	// The turn count stops at the limit, so from then on every turn start deals the damage.
	BattleManager &bm = context.bm;
	if (context.line.limit > static_cast<float>(bm.turnNumberForDmg))
	{
		bm.turnNumberForDmg += 1;
		bm.SetRelicInfo(PESTILENT_CLAW, CombatMath::Text(bm.turnNumberForDmg));
		return;
	}
	bm.AnimateRelicPassiveUsage(PESTILENT_CLAW);
	const int damage = context.line.value;
	RelicPhrases::ForEachEnemy(bm, [&](ControllerHook &enemy) { enemy.DoDirectDamage(damage, bm); });
}

// activeRelicShield remembers whether the previous run gave block. Run once a turn with the flag
// clear, the line skips turn 1, gives block on turn 2, only clears the flag on turn 3 and gives
// block again on turn 4.
void RelicTurnKinds::ShieldEveryOtherTurn(RelicContext &context)
{
	ControllerHook &self = context.self;
	if (context.bm.fightTurn == 1)
		return;
	if (self.activeRelicShield)
	{
		self.activeRelicShield = false;
		context.bm.SetRelicInfo(WOODEN_SHIELD, "0");
		return;
	}
	RelicPhrases::DefenceGain(self, context.line.value);
	self.SetShield(true);
	self.activeRelicShield = true;
	context.bm.AnimateRelicPassiveUsage(WOODEN_SHIELD);
	context.bm.SetRelicInfo(WOODEN_SHIELD, "1");
}

void RelicTurnKinds::UndoShieldEveryOtherTurn(RelicContext &context)
{
	context.self.activeRelicShield = false;
}

void RelicTurnKinds::RevealBoss(RelicContext &context)
{
	// The flag is only read here, so the evaluation is repeated on each run until preselectBoss is
	// set.
	if (!context.bm.preselectBoss)
		context.bm.EvaluateBossPreselection();
}

void RelicTurnKinds::UndoRevealBoss(RelicContext &context)
{
	context.bm.preselectBoss = false;
}

void RelicTurnKinds::ApplyCard(RelicContext &context)
{
	// A value of 1 means the first turn of a battle only.
	if (context.line.value == 1 && context.bm.fightTurn != 1)
		return;
	if (!RelicPhrases::CardMeetsRequirements(context))
		return;
	// The triggered effects run before the mark changes, so they still see grinningActive as it
	// was before this line.
	RelicPhrases::ApplyTriggered(context);
	const std::string &description = context.line.description;
	if (description == GRINNING_ARMOR)
		context.self.grinningActive = true;
	else if (description == GRINNING_ACTIVE)
		context.self.grinningActive = false;
	else
		RelicPhrases::FlashDescription(context);
}

void RelicTurnKinds::Gold(RelicContext &context)
{
	context.bm.SetGold(context.line.value, false);
}

void RelicTurnKinds::BulletPerTurn(RelicContext &context)
{
	BattleManager &bm = context.bm;
	// While bullet gain is off, the line does nothing at all: no bullets, no flash and no change
	// to the bar.
	if (bm.disableBulletGain)
		return;
	bm.demonicBullets += context.line.value;
	bm.AnimateRelicPassiveUsage(HUNTRESS_STARTING_RELIC);
	context.self.SetDemonicBar(bm, bm.demonicBullets);
}

void RelicTurnKinds::CritForEmptyBullets(RelicContext &context)
{
	// The first application raises the chance by the empty chambers; each later turn start takes
	// one step of it back, never below the combatant's own rate.
	ControllerHook &self = context.self;
	float x = 0;
	if (!self.critForEmptyBullets)
	{
		self.critForEmptyBullets = true;
		self.critForEmptyBulletsValue = RelicPhrases::Fraction(context.line.value);
		// With a rate of 0.10, a step of 0.05 and 2 of 6 chambers loaded, this gives 0.10 + 0.05 *
		// 4 = 0.30. The following runs take the other branch and give 0.25, then 0.20.
		x = self.criticalRate + self.critForEmptyBulletsValue *
		                            static_cast<float>(context.bm.maxDemonicAmmo - context.bm.demonicBullets);
	}
	else
		x = self.criticalRate - self.critForEmptyBulletsValue;
	// With an initial rate of 0.10, a step down from 0.12 by 0.05 would reach 0.07, so the result
	// is 0.10. At the other end the rate stops at 1.0.
	self.criticalRate = x >= self.initialcriticalRate ? std::min(1.0f, x) : self.initialcriticalRate;
}

void RelicTurnKinds::UndoCritForEmptyBullets(RelicContext &context)
{
	// With the guard open again, the next application counts the empty chambers anew.
	context.self.critForEmptyBullets = false;
	context.self.critForEmptyBulletsValue = 0;
}

// The line holds two raises in different units: value goes through Fraction for the combatant's
// own scale, while limit is added to the enemies' scale as it stands. The flag sits on each
// combatant, so repeated runs raise none of them twice.
void RelicTurnKinds::IncreaseDamage(RelicContext &context)
{
	ControllerHook &self = context.self;
	if (!self.increaseDamageApplied)
	{
		self.increaseDamageApplied = true;
		self.damageScale += RelicPhrases::Fraction(context.line.value);
		context.bm.AnimateRelicPassiveUsage(DOUBLE_EDGED_SWORD);
	}
	// Enemies that joined since the last turn start are raised now.
	const float raise = context.line.limit;
	RelicPhrases::ForEachEnemy(context.bm,
	                           [&](ControllerHook &enemy)
	                           {
		                           if (enemy.increaseDamageApplied)
			                           return;
		                           enemy.increaseDamageApplied = true;
		                           enemy.damageScale += raise;
	                           });
}

void RelicTurnKinds::UndoIncreaseDamage(RelicContext &context)
{
	context.self.damageScale -= RelicPhrases::Fraction(context.line.value);
	const float raise = context.line.limit;
	RelicPhrases::ForEachEnemy(context.bm, [&](ControllerHook &enemy) { enemy.damageScale -= raise; });
}

void RelicTurnKinds::SetMaxHealth(RelicContext &context)
{
	// The line counts itself down on the held relic: it acts as many times as its authored limit.
	if (context.line.limit <= 0)
		return;
	// The maximum goes up before SetHealth is called, so the battle already works with the new
	// one. With a value of 5 and a limit of 3, three runs add 15 in all and the fourth returns
	// early.
	context.self.maxHealth += context.line.value;
	context.line.addedMaxHealth += context.line.value;
	context.bm.SetHealth(context.line.value);
	context.line.limit -= 1;
	RelicPhrases::FlashDescription(context);
}

void RelicTurnKinds::UndoSetMaxHealth(RelicContext &context)
{
	context.self.maxHealth -= context.line.value;
	context.line.addedMaxHealth -= context.line.value;
	context.bm.SetHealth(0);
}

// The line's value is a period in turns. With 3, turns 1 and 2 only show "1" and "2" on the
// counter, and turn 3 fires. A period of 0 fires on each run, and is tested before each modulo
// because a remainder by zero is undefined.
void RelicTurnKinds::ApplyCardInTurn(RelicContext &context)
{
	BattleManager &bm = context.bm;
	const int period = context.line.value;
	const std::string &counter = context.line.description;
	if (!counter.empty())
		bm.SetRelicInfo(counter, CombatMath::Text(period == 0 ? bm.fightTurn : bm.fightTurn % period));
	if (period != 0 && bm.fightTurn % period != 0)
		return;
	RelicPhrases::ApplyTriggered(context);
	// With a period set, the counter already shows 0 on a firing turn; with a period of 0, this
	// replaces the turn number written above.
	if (!counter.empty())
		bm.SetRelicInfo(counter, "0");
	RelicPhrases::FlashDescription(context);
}

void RelicTurnKinds::EvenTurn(RelicContext &context)
{
	BattleManager &bm = context.bm;
	if (!RelicPhrases::CardMeetsRequirements(context))
		return;
	// While goldenBracelet is set, the line holds back until a card has been played this turn, so
	// its result depends on when in the turn it runs.
	if (context.self.goldenBracelet && bm.cardsPlayedThisTurn == 0)
		return;
	if (bm.fightTurn % 2 != 0)
		return;
	RelicPhrases::ApplyTriggered(context);
	RelicPhrases::FlashDescription(context);
}

void RelicTurnKinds::OddTurn(RelicContext &context)
{
	if (!RelicPhrases::CardMeetsRequirements(context) || context.bm.fightTurn % 2 == 0)
		return;
	RelicPhrases::ApplyTriggered(context);
	RelicPhrases::FlashDescription(context);
}

void RelicTurnKinds::ShufflingTempImprovesCards(RelicContext &context)
{
	context.bm.shufflingImprove = true;
}

void RelicTurnKinds::UndoShufflingTempImprovesCards(RelicContext &context)
{
	context.bm.shufflingImprove = false;
}

void RelicTurnKinds::UpgradePossibility(RelicContext &context)
{
	// The chance comes from limit, not value, and is assigned, so the last line to run decides it.
	SessionManager::singleton().upgradePossibility = context.line.limit;
}

void RelicTurnKinds::UndoUpgradePossibility(RelicContext &)
{
	SessionManager::singleton().upgradePossibility = 0;
}

void RelicTurnKinds::CanPayWithHealth(RelicContext &context)
{
	context.bm.canPayWithHealth = context.line.value;
}

void RelicTurnKinds::UndoCanPayWithHealth(RelicContext &context)
{
	context.bm.canPayWithHealth = 0;
}

void RelicTurnKinds::DiscountVoucher(RelicContext &)
{
	SessionManager::singleton().discountVoucher = true;
}

void RelicTurnKinds::AdditionalCardDealt(RelicContext &context)
{
	// The amount is added, so without this guard a value of 1 would have grown to 3 extra cards by
	// the third turn start.
	if (context.self.tricksterActivated)
		return;
	context.self.tricksterActivated = true;
	context.bm.additionalCardDealt += context.line.value;
}

void RelicTurnKinds::UndoAdditionalCardDealt(RelicContext &context)
{
	// Clearing the guard lets a later application add its cards again.
	context.self.tricksterActivated = false;
	context.bm.additionalCardDealt = 0;
}

void RelicTurnKinds::RetainShield(RelicContext &context)
{
	context.bm.retainShield = true;
	context.bm.shieldPercRetained = RelicPhrases::Fraction(context.line.value);
}

} // namespace Rivo
