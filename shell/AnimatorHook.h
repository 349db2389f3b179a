#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class Animator;
class GameObject;
class Transform;
} // namespace Engine

namespace Rivo
{

// One animated body of a combatant: its animation state machine and its anchor points.
class AnimatorHook : public Engine::Component
{
public:
	// Cross-fades the state machine to state a over blendvalue (normalised time); nothing without
	// a state machine.
	void PlayAnimation(const std::string &a, float blendvalue);
	void SetFloat(const std::string &parameter, float value);
	float GetFloat(const std::string &parameter) const;

	// Authored.
	Engine::Ref<Engine::Animator> anim; // may be absent
	Engine::Ref<Engine::Transform> center;
	Engine::Ref<Engine::Transform> arrowExitPoint;
	Engine::Ref<Engine::Transform> statusAnchor; // where the status texts of an enemy appear
	Engine::Ref<Engine::GameObject> colliderObj; // the body's pointer collider object
};

} // namespace Rivo
