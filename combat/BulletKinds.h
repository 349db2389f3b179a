#pragma once

namespace Rivo
{

struct EffectContext;

// The effect kinds of the Huntress's demonic bullets: the marks that later rules read (a damage
// condition, bullets for a death, burns on spent bullets, no more bullet gain, the damage of a
// last bullet, bullets loaded later, random hits for a death), the kinds that spend the whole
// chamber for strength, cards, health, points, cleanses, shields or stacking bullets, the kinds
// that load bullets or grow the chamber, the overcharge, and damage, crit and shields counted
// from the bullets spent or the empty slots. The chamber's count is multiplied while the
// overcharge lasts where the rules count bullets for an effect; what is spent is the plain count.
class BulletKinds
{
public:
	static void DemonicUsedCondition(EffectContext &context);
	static void BulletsForDeaths(EffectContext &context);
	static void ImproveDemonicBullets(EffectContext &context);
	static void DisableBulletGain(EffectContext &context);
	static void DmgVarDepBullets(EffectContext &context);
	static void AddDelayedDemonicBullets(EffectContext &context);
	static void RanAttackForDeath(EffectContext &context);
	static void IncreaseDamage(EffectContext &context);
	static void DmgPerDemonicUsed(EffectContext &context);
	static void HealthByDemonBullets(EffectContext &context);
	static void DemonicForCards(EffectContext &context);
	static void DmgByDemonBullets(EffectContext &context);
	static void DemonicForPoints(EffectContext &context);
	static void DemonicForCrit(EffectContext &context);
	static void DemonicForDefence(EffectContext &context);
	static void EmptyDemonicForDefence(EffectContext &context);
	static void DemonicForNegative(EffectContext &context);
	static void IncreaseMaxDemonBullets(EffectContext &context);
	static void DemonicForCost(EffectContext &context);
	static void AddDemonicBullets(EffectContext &context);
	static void ConsumeDemonicBullets(EffectContext &context);
	static void DmgForEmptyBullets(EffectContext &context);
	static void AddInfernalBullet(EffectContext &context);
	static void DemonicBulletsMultiplier(EffectContext &context);
	static void HealthForBullets(EffectContext &context);
	static void ShieldForBullets(EffectContext &context);
};

} // namespace Rivo
