#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

namespace Engine
{
class GameObject;
class Template;
class Transform;
} // namespace Engine

namespace Rivo
{

class BattleManager;
class ControllerHook;

// What a combatant shows besides its motions: effect copies placed on it, the floating numbers
// over it, and the three looks driven by a material parameter of its body (the hit flash
// "_Intensity", the death dissolve and the materialising of a summoned enemy "_Dissolve"). The
// routines hold the combatant by Ref and end when it is gone.
class CombatantEffects
{
public:
	// A copy of the effect under parent at a local position, destroyed after its particle
	// duration (1 s without particles). Nothing for an empty template; null parent: the world.
	static Engine::GameObject *Spawn(const Engine::Template &effect, Engine::Transform *parent,
	                                 Engine::Vector3 localPosition);
	// How long a copy lives: the duration of its (first) particle system, 1 s without one.
	static float ParticleDuration(const Engine::GameObject &copy);
	// A copy of the effect placed on the combatant (ControllerHook::InstantiateVfx).
	static Engine::GameObject *InstantiateVfx(ControllerHook &self, const Engine::Template &vfx, bool centerTheVfx,
	                                          bool dontChangePosition, bool dontDestroy);

	// The damage number rises 1 s after the hit, on the side after the last one, and stays 2 s;
	// a critical number keeps the side. Nothing without a number template.
	static Engine::Routine ShowFloatingNumber(Engine::Ref<ControllerHook> self, int v, bool itsCritic);
	static Engine::Routine ShowShieldFloatingNumber(Engine::Ref<ControllerHook> self, int v);
	// The heal number shows at once and stays 20 s.
	static void ShowHealNumber(ControllerHook &self, int v);

	static Engine::Routine SetIntensity(Engine::Ref<ControllerHook> self);
	static Engine::Routine SetDissolve(Engine::Ref<ControllerHook> self, Engine::Ref<BattleManager> bm);
	static Engine::Routine Recreate(Engine::Ref<ControllerHook> self);

	static constexpr float NUMBER_DELAY = 1;
	static constexpr float NUMBER_SECONDS = 2;
	static constexpr float HEAL_NUMBER_SECONDS = 20;
	static constexpr float SLASH_REPLAY_SECONDS = 0.35f;
	static constexpr float DISSOLVE_STEP = 0.01f;   // per displayed frame
	static constexpr float DISSOLVE_END_WAIT = 0.05f;
	// A summoned enemy appears over 4 s: 0.05 every 0.2 s (0.001 a step would take 200 s).
	static constexpr float RECREATE_STEP = 0.05f; // per RECREATE_SECONDS
	static constexpr float RECREATE_SECONDS = 0.2f;
};

} // namespace Rivo
