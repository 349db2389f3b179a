#pragma once

namespace Rivo
{

struct EffectContext;

// The effect kinds that change stats and statuses or mark the target: card types blocked,
// strength and agility (lasting and for the turn), dodge charges, reflected damage, guaranteed
// critical hits, poison and bleeding, the stun, the cleanses that hand the removed statuses on,
// poison spent by a card, and the displays that other rules read (last will, preparation, boss
// and turn displays).
class StatusKinds
{
public:
	static void BlockCardType(EffectContext &context);
	static void Strength(EffectContext &context);
	static void Dexterity(EffectContext &context);
	static void TempStrength(EffectContext &context);
	static void TempDexterity(EffectContext &context);
	static void NegateAttacks(EffectContext &context);
	static void LastWill(EffectContext &context);
	static void ReflectDamage(EffectContext &context);
	static void GuaranteedCritical(EffectContext &context);
	static void PreparationState(EffectContext &context);
	static void Poison(EffectContext &context);
	static void CumulativeReflectionDmg(EffectContext &context);
	static void ShowBossEffects(EffectContext &context);
	static void Bleeding(EffectContext &context);
	static void PoisonByAttack(EffectContext &context);
	static void RemoveEnemyPoison(EffectContext &context);
	static void StunEnemy(EffectContext &context);
	static void RemoveStatusEffects(EffectContext &context);
	static void DisplayTurnEffect(EffectContext &context);
	static void ModForBuff(EffectContext &context);
};

} // namespace Rivo
