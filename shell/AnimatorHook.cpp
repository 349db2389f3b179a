/*
 * Wraps a body's animator, so callers need no check for a missing one. Start fills in references
 * from the object itself.
 */
#include "shell/AnimatorHook.h"

#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"

namespace Rivo
{

void AnimatorHook::Start()
{
	// An authored renderer or animator wins over the object's own, but a box collider that is
	// found replaces the authored collider object. The warning appears only when neither exists.
	if (!meshRenderer)
		if (Engine::SpriteRenderer *own = GetGameObject().GetComponent<Engine::SpriteRenderer>())
			meshRenderer = *own;
	if (Engine::BoxCollider2D *box = GetGameObject().GetComponentInChildren<Engine::BoxCollider2D>())
		colliderObj = box->GetGameObject();
	else if (!colliderObj)
		Engine::Debug::LogWarning("AnimatorHook on " + GetGameObject().name + ": no box collider for colliderObj");
	if (!anim)
		if (Engine::Animator *own = GetGameObject().GetComponent<Engine::Animator>())
			anim = *own;
}

void AnimatorHook::PlayAnimation(const std::string &a, float blendvalue)
{
	Engine::Animator *machine = anim.Get();
	if (!machine)
		return;
	Engine::Debug::Log("PLAYING ANIM: " + a);
	machine->CrossFade(a, blendvalue);
}

void AnimatorHook::SetFloat(const std::string &parameter, float value)
{
	if (Engine::Animator *machine = anim.Get())
		machine->SetFloat(parameter, value);
}

float AnimatorHook::GetFloat(const std::string &parameter) const
{
	const Engine::Animator *machine = anim.Get();
	// Without an animator the result is 0, which a caller cannot tell from a parameter that is
	// really 0.
	return machine ? machine->GetFloat(parameter) : 0.0f;
}

} // namespace Rivo
