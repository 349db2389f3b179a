/*
 * Arms the damage rules by storing flags and numbers from the relic line on the holder; no damage
 * is worked out here. Plain kinds simply overwrite their fields on a repeat, while
 * DmgFromUsedCards and DmgAccordingHealth return early once their guard is up, because they also
 * zero a running total. DmgForhealth, DoubleDmgBelowXHealth, DoubleDmgDealt and
 * DmgForVanishedCards have no undo, so the table does not take back what they set.
 */
#include "combat/RelicDamageKinds.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/RelicEffectTable.h"
#include "combat/RelicPhrases.h"

namespace Rivo
{

namespace
{

constexpr const char *MASK_OF_RAGE = "Mask of Rage";
constexpr const char *PRAYER_BEADS = "Prayer Beads";

} // namespace

void RelicDamageKinds::DmgForhealth(RelicContext &context)
{
	context.self.demonRelic = true;
}

void RelicDamageKinds::UnusedShield(RelicContext &context)
{
	context.self.unusedShield = static_cast<float>(context.line.value);
}

void RelicDamageKinds::UndoUnusedShield(RelicContext &context)
{
	context.self.unusedShield = 0;
}

// Every run puts relicMod back to 1, at turn starts too, while prayerBeadsActivation is only read
// here, to show it on the relic.
void RelicDamageKinds::ModOfDmgReceivedPerHealth(RelicContext &context)
{
	context.self.relicModifiedDamage = true;
	context.self.relicMod = 1;
	context.bm.SetRelicInfo(PRAYER_BEADS, CombatMath::Text(context.self.prayerBeadsActivation));
}

void RelicDamageKinds::UndoModOfDmgReceivedPerHealth(RelicContext &context)
{
	context.self.relicModifiedDamage = false;
	context.self.relicMod = 0;
}

void RelicDamageKinds::ShieldBreakDmg(RelicContext &context)
{
	context.self.shieldBreakDmg = true;
	context.self.shieldBreakValue = context.line.value;
}

// Only the flag goes down and shieldBreakValue keeps its last number, so the flag is what tells
// whether the rule is on.
void RelicDamageKinds::UndoShieldBreakDmg(RelicContext &context)
{
	context.self.shieldBreakDmg = false;
}

void RelicDamageKinds::HuntingDemon(RelicContext &context)
{
	context.self.huntingDemon = true;
}

void RelicDamageKinds::UndoHuntingDemon(RelicContext &context)
{
	context.self.huntingDemon = false;
}

void RelicDamageKinds::DmgFromUsedCards(RelicContext &context)
{
	// Once: the status tick clears the guard at every turn start, and with it the count.
	ControllerHook &self = context.self;
	if (self.cardCountStarted)
		return;
	self.cardsUsedThisTurn = 0;
	self.cardCountStarted = true;
	// The limit is cut to a whole number and the value is taken as it is: a limit of 3.7 and a
	// value of 10 give 3 and 10.
	self.maskCardLimit = RelicPhrases::Limit(context);
	self.maskDamageLimit = context.line.value;
	context.bm.SetRelicInfo(MASK_OF_RAGE, "0");
}

// With the guard down, the next application counts from 0 and reads the line again.
void RelicDamageKinds::UndoDmgFromUsedCards(RelicContext &context)
{
	context.self.cardCountStarted = false;
	context.self.maskCardLimit = 0;
	context.bm.SetRelicInfo(MASK_OF_RAGE, "");
}

void RelicDamageKinds::ExplosiveEnemies(RelicContext &context)
{
	context.self.explosiveEnemies = true;
	context.self.explosiveValue = context.line.value;
}

void RelicDamageKinds::UndoExplosiveEnemies(RelicContext &context)
{
	context.self.explosiveEnemies = false;
	context.self.explosiveValue = 0;
}

void RelicDamageKinds::EmptyHandDamage(RelicContext &context)
{
	context.self.emptyHandDamage = true;
	context.self.emptyHandValue = context.line.value;
}

void RelicDamageKinds::UndoEmptyHandDamage(RelicContext &context)
{
	context.self.emptyHandDamage = false;
	context.self.emptyHandValue = 0;
}

// saveDamageReceived is both the switch and the once guard. If damageReceived stands at 12 when
// the line runs again, the early return keeps the 12; without it each repeat would wipe the total.
void RelicDamageKinds::DmgAccordingHealth(RelicContext &context)
{
	ControllerHook &self = context.self;
	if (self.saveDamageReceived)
		return;
	self.damageReceived = 0;
	self.saveDamageReceived = true;
	self.dmgReceivedLimit = RelicPhrases::Limit(context);
	self.dmgReceivedValue = context.line.value;
}

void RelicDamageKinds::UndoDmgAccordingHealth(RelicContext &context)
{
	context.self.saveDamageReceived = false;
	context.self.damageReceived = 0;
}

// The value is a percentage here: 25 is stored as 0.25. ApForCrit below stores its value unscaled.
void RelicDamageKinds::CritForDamage(RelicContext &context)
{
	context.self.critForDamage = true;
	context.self.critForDamageValue = RelicPhrases::Fraction(context.line.value);
}

void RelicDamageKinds::UndoCritForDamage(RelicContext &context)
{
	context.self.critForDamage = false;
	context.self.critForDamageValue = 0;
}

void RelicDamageKinds::ApForCrit(RelicContext &context)
{
	context.self.apForCrit = context.line.value;
}

void RelicDamageKinds::UndoApForCrit(RelicContext &context)
{
	context.self.apForCrit = 0;
}

void RelicDamageKinds::CardNumbGuaranteesCrit(RelicContext &context)
{
	context.self.everyCard = context.line.value;
}

void RelicDamageKinds::UndoCardNumbGuaranteesCrit(RelicContext &context)
{
	context.self.everyCard = 0;
}

// Uses everyXCard, not the everyCard of CardNumbGuaranteesCrit, so a holder can have both kinds
// without one overwriting or undoing the other.
void RelicDamageKinds::EveryXthCardGuaranteesCrit(RelicContext &context)
{
	context.self.everyXCard = context.line.value;
}

void RelicDamageKinds::UndoEveryXthCardGuaranteesCrit(RelicContext &context)
{
	context.self.everyXCard = 0;
}

void RelicDamageKinds::DmgWithDebuff(RelicContext &context)
{
	context.self.dmgWithDebuff = context.line.value;
}

void RelicDamageKinds::UndoDmgWithDebuff(RelicContext &context)
{
	context.self.dmgWithDebuff = 0;
}

// Stored as a share of 1, so a value of 30 becomes 0.3.
void RelicDamageKinds::DoubleDmgBelowXHealth(RelicContext &context)
{
	context.self.doubleDmgBelowXHealth = RelicPhrases::Fraction(context.line.value);
}

void RelicDamageKinds::DoubleDmgDealt(RelicContext &context)
{
	context.self.doubleDmgDealt = true;
}

void RelicDamageKinds::DmgForVanishedCards(RelicContext &context)
{
	context.self.vanishedCardsLimit = RelicPhrases::Limit(context);
	context.self.vanishedCardsDmg = context.line.value;
}

} // namespace Rivo
