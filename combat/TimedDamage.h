#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Rivo
{

class BattleManager;
class CardBase;
class ControllerHook;
class NegativeEffect;

// The damage side paths: random hits, the timed routines (delayed hits, explosions, the damage
// paid back for damage received, burns) and the leech and summoner hits. A routine reads the
// battle when it resumes: a combatant may have died or left the lists meanwhile, and a routine
// whose source or target died or was destroyed meanwhile does nothing more.
class TimedDamage
{
public:
	// enemy is attacked by owner through the pipeline, then redrawn and checked.
	static void RandomDamage(int value, BattleManager &bm, ControllerHook &enemy, ControllerHook &owner,
	                         const CardBase *c);
	// times random hits on distinct enemies, timeBetween s apart, the damage multiplied by increase
	// after each hit.
	static Engine::Routine DamageWithDelay(Engine::Ref<ControllerHook> self, int times, int damageDone,
	                                       Engine::Ref<BattleManager> bm, Engine::Ref<ControllerHook> owner,
	                                       const CardBase *c, float timeBetween, int increase,
	                                       bool dontHitThisEnemy);
	// After time s, direct damage to every enemy not marked dontExplode (which only loses the mark).
	static Engine::Routine MakeExplosiveDamageWithDelay(Engine::Ref<ControllerHook> self, int value,
	                                                    Engine::Ref<BattleManager> bm, float time);
	// After 2 s, self attacks every enemy with its dmgReceivedValue.
	static Engine::Routine MakeDmgForDmgReceived(Engine::Ref<ControllerHook> self);
	// The burn of one damage-over-time entry on self; other kinds end at once.
	static Engine::Routine Burn(Engine::Ref<ControllerHook> self, NegativeEffect effect,
	                            Engine::Ref<ControllerHook> owner, Engine::Ref<BattleManager> bm);
	static void Leech(ControllerHook &self);
	static void DmgParentFromDeath(ControllerHook &self, int value);
};

} // namespace Rivo
