#pragma once

namespace Rivo
{

struct EffectContext;

// The effect kinds that only set a flag or a number on a combatant for a later rule: the lines
// that prepare the next damage line of the card, the marks that the attack pipeline, the turn
// loop and the card input read (critical-hit effects, shield evasion, penalties, mitigation,
// immunities, banned card types, cards loaded on a broken shield).
class FlagKinds
{
public:
	static void RandomDamage(EffectContext &context);
	static void RepeatBelowPercentHealth(EffectContext &context);
	static void SetNumberOfRepetitions(EffectContext &context);
	static void DamageMultiplier(EffectContext &context);
	static void CureParent(EffectContext &context);
	static void EvadeShield(EffectContext &context);
	static void DeathByCritic(EffectContext &context);
	static void RepeatIfCriticalAttack(EffectContext &context);
	static void CriticalToShields(EffectContext &context);
	static void CriticDestroysShields(EffectContext &context);
	static void DamagePenalty(EffectContext &context);
	static void ApForCritic(EffectContext &context);
	static void BlockedDmgBuff(EffectContext &context);
	static void CureForDmgDone(EffectContext &context);
	static void PercentageMitigation(EffectContext &context);
	static void DmgBuffForDefense(EffectContext &context);
	static void ModifyHealth(EffectContext &context);
	static void ParentdmgByDeath(EffectContext &context);
	static void ImmuneToCrowdControl(EffectContext &context);
	static void ImmuneToEffects(EffectContext &context);
	static void AbsorbThePain(EffectContext &context);
	static void BanCardType(EffectContext &context);
	static void CharacterValues(EffectContext &context);
	static void LoadedCard(EffectContext &context);
};

} // namespace Rivo
