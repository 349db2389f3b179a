#include "shell/AnimatorHook.h"

#include "engine/Animator.h"

namespace Rivo
{

void AnimatorHook::PlayAnimation(const std::string &a, float blendvalue)
{
	if (Engine::Animator *machine = anim.Get())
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
	return machine ? machine->GetFloat(parameter) : 0.0f;
}

} // namespace Rivo
