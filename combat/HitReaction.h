#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Rivo
{

class BattleManager;
class ControllerHook;
class OnAttack;

// The hit moment of an attack and what follows it. A card lowers its target's health when it is
// applied; the hit reaction shows it (hit animation, health bar, hit particles) and runs the
// target's health check, which is what reports a death: 0.19 s after the hit moment for a player
// attacker, 1.09 s for an enemy, at once for each member of a group attack. The routines belong to
// the attacker and hold every combatant by Ref, so a combatant gone meanwhile is skipped.
class HitReaction
{
public:
	// The hit moment of attacker on specificTarget, else on its attackTarget. onAttack, the
	// hit-timing component of an attack rig that landed the hit, may be null; the reaction
	// re-arms it.
	static void MakeAttack(ControllerHook &attacker, BattleManager &bm, ControllerHook *specificTarget,
	                       OnAttack *onAttack, bool attackOnAMember);
	// The timed reaction; specificTarget may be empty (the attacker's attackTarget is then taken
	// again after the first wait).
	static Engine::Routine Attack(Engine::Ref<ControllerHook> attacker, Engine::Ref<BattleManager> bm,
	                              Engine::Ref<ControllerHook> specificTarget, bool hasSpecificTarget,
	                              Engine::Ref<OnAttack> onAttack);
	static Engine::Routine MakeAttackWithDelay(Engine::Ref<ControllerHook> attacker, float time,
	                                           Engine::Ref<BattleManager> bm);
	// After time s the combatant takes its reflected damage as a hit from targetController.
	static Engine::Routine HitCharacterWithDelay(Engine::Ref<ControllerHook> self, float time,
	                                             Engine::Ref<BattleManager> bm,
	                                             Engine::Ref<ControllerHook> targetController);
	// The reflected damage of the last hit comes back to self from hitter, once.
	static void TakeReflectedDamage(ControllerHook &self, ControllerHook &hitter, BattleManager &bm);

	// Waits of the reaction, in seconds.
	static constexpr float REARM_SECONDS = 0.09f;
	static constexpr float PLAYER_REACTION_SECONDS = 0.1f;
	static constexpr float ENEMY_REACTION_SECONDS = 1;
	// How long the attacker's camera shakes with each body hit.
	static constexpr float CAMERA_SHAKE_SECONDS = 0.2f;

private:
	// The reaction itself on t: hit animation with the attacker's camera shake, health bar, hit
	// particles, health checks.
	static void React(ControllerHook &attacker, ControllerHook &t, BattleManager &bm);
};

} // namespace Rivo
