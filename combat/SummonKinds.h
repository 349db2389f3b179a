#pragma once

namespace Rivo
{

class BattleManager;
class Characters;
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

	// The call-back shared by the card kind and the status tick: unless a chief was already called
	// back in this battle or an enemy of the boss's model is on the field, the boss comes back
	// revived in grid slot 0.
	static void CallBackDefeatedBoss(BattleManager &bm, const Characters &boss);
};

} // namespace Rivo
