/*
 * Turns effect lines into state on a combatant: the handlers copy the line's number or card into
 * fields and deal no damage themselves. The target is context.self except in CureParent, which
 * marks the card's owner. Plain assignments let a later line replace an earlier one, while
 * DmgBuffForDefense and ModifyHealth add up. ApForCritic and PercentageMitigation store a value
 * computed when the line runs, so later changes of cost or health do not reach it. Nothing here
 * clears a field again.
 */
#include "combat/FlagKinds.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/KindPhrases.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "engine/Log.h"

namespace Rivo
{

namespace
{

// A fraction per point of health lost: 100 missing points make 0.1.
constexpr float MITIGATION_PER_MISSING_POINT = 0.001f;

// Converted to float so that dividing by 100 keeps the fraction; an integer 25 / 100 would be 0.
float Value(const EffectContext &context)
{
	return static_cast<float>(context.line.value);
}

} // namespace

void FlagKinds::RandomDamage(EffectContext &context)
{
	context.self.randomDmg = true;
	context.self.randomValue = context.line.value;
}

void FlagKinds::RepeatBelowPercentHealth(EffectContext &context)
{
	context.self.repeatCardAttack = true;
	context.self.repeatHealthPercentage = context.line.value;
}

void FlagKinds::SetNumberOfRepetitions(EffectContext &context)
{
	context.self.numberOfRepetitions = context.line.value;
}

void FlagKinds::DamageMultiplier(EffectContext &context)
{
	context.self.dmgMultiplierValue = context.line.value;
}

void FlagKinds::CureParent(EffectContext &context)
{
	// Without an owner the line does nothing; it does not fall back to self.
	if (ControllerHook *owner = KindPhrases::Owner(context))
		owner->cureParent = true;
}

void FlagKinds::EvadeShield(EffectContext &context)
{
	context.self.evadeShield = true;
}

void FlagKinds::DeathByCritic(EffectContext &context)
{
	context.self.deathByCritic = true;
}

void FlagKinds::RepeatIfCriticalAttack(EffectContext &context)
{
	context.self.repeatAttack = true;
}

void FlagKinds::CriticalToShields(EffectContext &context)
{
	context.self.criticalToShields = true;
	context.self.critRateToShields = context.line.value;
}

void FlagKinds::CriticDestroysShields(EffectContext &context)
{
	context.self.criticDestroysShields = true;
}

void FlagKinds::DamagePenalty(EffectContext &context)
{
	context.self.damagePenalty = true;
	context.self.damagePenaltyCard = context.line.cardToApply.Get();
}

void FlagKinds::ApForCritic(EffectContext &context)
{
	// A critical hit of this card gives back what the card being played cost.
	const CardHook *played = context.bm.currentCard.Get();
	context.self.apForCritic = true;
	// Read from the battle's current card, which need not be context.card. With no current card
	// the flag is still set, with a refund of 0.
	context.self.apForCriticValue = played && played->cardBase ? played->cardBase->cardCost : 0;
}

void FlagKinds::BlockedDmgBuff(EffectContext &context)
{
	context.self.blockedDmgBuff = true;
}

void FlagKinds::CureForDmgDone(EffectContext &context)
{
	context.self.cureForDmgDone = Value(context);
}

void FlagKinds::PercentageMitigation(EffectContext &context)
{
	// Health is read from the owner but the result lands on self: an owner at 50 of 80 gives 30 *
	// 0.001 = 0.03. Without an owner the earlier value stays.
	if (const ControllerHook *owner = KindPhrases::Owner(context))
		context.self.percentageMitigation =
		    static_cast<float>(CombatMath::Sub(owner->maxHealth, owner->health)) * MITIGATION_PER_MISSING_POINT;
}

void FlagKinds::DmgBuffForDefense(EffectContext &context)
{
	context.self.intensificationPerc = true;
	// The line holds a percentage and the field a fraction. Lines of 20 and 30 add 0.2 and 0.3, so
	// 0.5 together.
	context.self.intensificationValue += Value(context) / 100;
}

void FlagKinds::ModifyHealth(EffectContext &context)
{
	context.self.modifyHealthBonus += Value(context);
}

void FlagKinds::ParentdmgByDeath(EffectContext &context)
{
	context.self.parentdmgByDeath = context.line.value;
}

void FlagKinds::ImmuneToCrowdControl(EffectContext &context)
{
	context.self.immuneToCrowdControl = true;
}

void FlagKinds::ImmuneToEffects(EffectContext &context)
{
	context.self.immuneToEffects = true;
}

void FlagKinds::AbsorbThePain(EffectContext &context)
{
	context.self.absorbThePain = true;
}

void FlagKinds::BanCardType(EffectContext &context)
{
	// One card type at a time: a second line replaces the first ban.
	context.self.cardTypeBanned = context.line.cardToCheck.Get();
}

void FlagKinds::CharacterValues(EffectContext &context)
{
	// Only a value of 1 acts, and never while the card is merely announced.
	if (context.isShow || context.line.value != 1)
		return;
	context.self.theRedShield = true;
	Engine::Debug::Log("theRedShield in character value");
}

void FlagKinds::LoadedCard(EffectContext &context)
{
	// The value picks the slot: 0 for a broken shield, 1 for an unbroken one. Other values change
	// nothing.
	if (context.line.value == 0)
		context.self.loadCardOnBrokenShield = context.line.cardToApply.Get();
	else if (context.line.value == 1)
		context.self.loadCardOnUnbrokenShield2 = context.line.cardToApply.Get();
}

} // namespace Rivo
