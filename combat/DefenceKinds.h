#pragma once

namespace Rivo
{

struct EffectContext;

// The effect kinds that build or break shields: the plain shield line (its shield is dropped
// first on an enemy unless it is "cumulative"), shields from mitigated, unmitigated, received or
// bleeding damage, the shield that also guards the adds, damage reductions, the shield multiplier
// prepared for the next shield line, and the shield ban. None acts in intent mode except where
// said.
class DefenceKinds
{
public:
	static void Defense(EffectContext &context);
	static void DefCaster(EffectContext &context);
	static void Counterblock(EffectContext &context);
	static void DefenseExtendedToAdds(EffectContext &context);
	static void ShieldForUnmitigatedDmg(EffectContext &context);
	static void ReduceDamage(EffectContext &context);
	static void DefenceForBleeding(EffectContext &context);
	static void DisableShield(EffectContext &context);
	static void ModifyDefense(EffectContext &context);
};

} // namespace Rivo
