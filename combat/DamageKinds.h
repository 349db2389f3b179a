#pragma once

namespace Rivo
{

struct EffectContext;

// The effect kinds that hurt: the plain damage line with the lines that prepare it (repeats,
// random hits, multipliers), the damage computed from other numbers (health shares, shields,
// damage taken or dealt, cards, adds, bleeding, poison, relics), direct hits and the health-bar
// refresh. In intent mode the counted attack kinds only grow the announced attack.
class DamageKinds
{
public:
	static void DmgHealth(EffectContext &context);
	static void Attack(EffectContext &context);
	static void DmgCaster(EffectContext &context);
	static void PercHealth(EffectContext &context);
	static void ShieldStrike(EffectContext &context);
	static void DmgRecLastTurn(EffectContext &context);
	static void AnticipateDmg(EffectContext &context);
	static void DmgPerTurn(EffectContext &context);
	static void IncapStrike(EffectContext &context);
	static void BounceDamage(EffectContext &context);
	static void PercHealthInv(EffectContext &context);
	static void DmgBySummon(EffectContext &context);
	static void DmgPerSkillUsed(EffectContext &context);
	static void DmgFromDmgReceived(EffectContext &context);
	static void MoreDmgForLessHealth(EffectContext &context);
	static void SuicideStab(EffectContext &context);
	static void UpdateHealthBar(EffectContext &context);
	static void DirectDamage(EffectContext &context);
	static void DmgFromHand(EffectContext &context);
	static void DmgBasedOnMissingHealth(EffectContext &context);
	static void DmgForBleeding(EffectContext &context);
	static void DmgForRelics(EffectContext &context);
	static void DmgForPoison(EffectContext &context);
};

} // namespace Rivo
