#pragma once

namespace Rivo
{

struct EffectContext;

// The effect kinds of summoned adds and bosses: adds asked for (the enemy turn makes them), adds
// sacrificed for strength, the attack an enemy announces by how many adds it has left, and a
// defeated act boss called back to the field.
class SummonKinds
{
public:
	static void Summon(EffectContext &context);
	static void Sacrifice(EffectContext &context);
	static void RespawnDeadAdd(EffectContext &context);
	static void SummonFinalBoss(EffectContext &context);
};

} // namespace Rivo
