#pragma once

#include "content/ContentEnums.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

#include <string>

namespace Rivo
{

class BattleManager;
class CardBase;
class ControllerHook;

// The attack motions and the action effects chosen by an animation name. The motions run as
// routines of the battle manager and pace the hit moment (MakeAttack): the enemy's melee motion
// walks to the player and hits on arrival, the player's dash jumps to its target and hits 0.1 s
// after landing, the static attack hits 0.1 s after it starts. Every routine holds the
// combatants by Ref and ends when the one it moves is gone; a motion restores the sorting order
// it raised before it returns the bodies.
class AttackMotion
{
public:
	// What a motion keeps of its card: the card itself may be gone before the motion ends.
	struct CardPlay
	{
		std::string onPlayAnim;
		float animBlendValue = 0.2f;
		TargetType targetType = TargetType::self;
		bool known = false; // a card was given
	};
	static CardPlay Of(const CardBase *card);

	static Engine::Routine AttackMove(Engine::Ref<ControllerHook> self, Engine::Vector3 dest, int layer,
	                                  Engine::Ref<ControllerHook> targetController, Engine::Ref<BattleManager> bm,
	                                  CardPlay card);
	static Engine::Routine PlayerAttackMove(Engine::Ref<ControllerHook> self, Engine::Vector3 dest,
	                                        Engine::Vector3 target, int layer,
	                                        Engine::Ref<ControllerHook> targetController,
	                                        Engine::Ref<BattleManager> bm, CardPlay card);
	static Engine::Routine StaticAttack(Engine::Ref<ControllerHook> self, Engine::Ref<ControllerHook> targetController,
	                                    Engine::Ref<BattleManager> bm, CardPlay card);
	// The action effect of onPlayAnim for this combatant (an enemy by its attack type).
	static void PlayVfx(ControllerHook &self, const std::string &onPlayAnim);
	static void Aim(ControllerHook &self, Engine::Vector3 targetPosition, const std::string &attackType);

	static constexpr float STATIC_HIT_SECONDS = 0.1f;
	static constexpr float PLAYER_JUMP_SECONDS = 0.5f;
	static constexpr float PLAYER_HIT_DELAY = 0.1f;
	static constexpr float GROUP_ATTACK_PAUSE = 0.3f;
	static constexpr float GROUP_REFLECT_DELAY = 0.5f;
	static constexpr float DARKNESS_SECONDS = 1;
};

} // namespace Rivo
