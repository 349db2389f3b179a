#include "combat/Predictions.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/DamageRules.h"

#include <algorithm>

namespace Rivo
{

namespace
{

using Math = CombatMath;

// The multiplier term the card effect adds to its attack value before the pipeline.
int MultiplierTerm(int e, const ControllerHook &owner)
{
	return owner.dmgMultiplier > 0 ? Math::Rnd((owner.dmgMultiplier - 1) * e) : 0;
}

// The attacker's side of an attack for the predictions: scaled value, strength and weakness,
// the multiplier term and the flat bonus (without attackBonus1).
int PredictedAttack(int base, int e, const ControllerHook &owner)
{
	const int f = Math::Sub(std::max(0, Math::Add(base, Math::Rnd(owner.strength + owner.temp_strength))),
	                        Math::Rnd(owner.weakness * base));
	return Math::Add(Math::Add(f, MultiplierTerm(e, owner)), owner.attackBonus2);
}

} // namespace

int Predictions::BlockPrediction(int e, const ControllerHook &owner)
{
	return Math::Sub(Math::Add(e, owner.dexterity), Math::Rnd(owner.frail * e));
}

int Predictions::DamagePrediction(const ControllerHook &self, int e, const ControllerHook &owner)
{
	const int base = Math::Trunc(self.damageScale * e);
	const int x = PredictedAttack(base, e, owner);
	const int o = Math::Add(Math::Trunc(x + owner.attackBonus3 * x / 100), owner.damageVariation);
	int result = Math::Add(o, Math::Rnd(owner.soulDmgBonus * o));
	const BattleManager *bm = BattleManager::singleton.Get();
	if (owner.doubleDmgDealt && bm && bm->fightTurn == 1)
		result = Math::Mul(result, 2);
	return result;
}

int Predictions::damageReceivedPrediction(const ControllerHook &target, int e, ControllerHook &owner)
{
	const int base = Math::Trunc(owner.damageScale * e);
	const int x = PredictedAttack(base, e, owner);
	int m = Math::Sub(Math::Add(Math::Trunc(x + owner.attackBonus3 * x / 100), owner.damageVariation), target.defBonus);
	// The prediction neither spends nor flashes anything and sets off no on-hit card.
	const BattleManager *bm = BattleManager::singleton.Get();
	m = DamageRules::LowHealthAndBonuses(target, owner, nullptr, m, false);
	m = DamageRules::VulnerableAndSoul(target, owner, bm, m);
	const int u = target.reduceDamage >= 1 ? target.reduceDamage : m;
	const int v = Math::Trunc(target.brokenShieldDoubleDamage * u);
	int r = Math::Sub(v, Math::Trunc(target.percentageMitigation * v));
	if (owner.intensificationPerc)
	{
		owner.intensificationPercentage = owner.intensificationValue * owner.defense;
		r = Math::Add(r, Math::Trunc(owner.intensificationPercentage * r));
	}
	if (target.negateAttacks < 1)
	{
		if (owner.doubleDamage)
			r = Math::Mul(r, 2);
		if (target.isPlayer && target.doubleDamage)
			r = Math::Mul(r, 2);
	}
	return std::max(0, r);
}

} // namespace Rivo
