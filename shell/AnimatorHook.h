#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class Animator;
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace Engine

namespace Rivo
{

// One animated body of a combatant: its animation state machine and its anchor points.
class AnimatorHook : public Engine::Component
{
public:
	// Cross-fades the state machine to state a over blendvalue (a share of the state's length);
	// nothing without a state machine.
	void PlayAnimation(const std::string &a, float blendvalue);
	void SetFloat(const std::string &parameter, float value);
	float GetFloat(const std::string &parameter) const;

	// Authored.
	Engine::Ref<Engine::Animator> anim; // may be absent
	Engine::Ref<Engine::Transform> center;
	Engine::Ref<Engine::Transform> arrowExitPoint;
	Engine::Ref<Engine::Transform> nextActionPosition;
	Engine::Ref<Engine::Transform> de_BuffPosition; // where the status texts of an enemy appear
	// The body's pointer collider object: at the start, the object of the first box collider of
	// the body (itself or below); without one the authored object stays, and none is warned of.
	Engine::Ref<Engine::GameObject> colliderObj;
	Engine::Ref<Engine::SpriteRenderer> meshRenderer; // the body's renderer; the object's own when unset

protected:
	void Start() override;
};

} // namespace Rivo
