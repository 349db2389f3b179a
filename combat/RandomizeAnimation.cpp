/*
 * Registers a state-enter handler on an animator at start, sets a random integer parameter when a
 * listed state is entered, and removes the handler on destruction.
 */
#include "combat/RandomizeAnimation.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "combat/PresentationRandom.h"

#include <algorithm>

namespace Rivo
{

void RandomizeAnimation::Start()
{
	if (!animator)
		if (Engine::Animator *own = GetGameObject().GetComponent<Engine::Animator>())
			animator = *own;
	Engine::Animator *a = animator.Get();
	if (!a)
		return;
	// The handler holds a reference rather than the raw pointer, so it can check that the animator
	// still exists.
	Engine::Ref<Engine::Animator> target = animator;
	handler = a->AddStateEnterHandler(this,
	                                  [this, target](std::string_view state)
	                                  {
		                                  if (std::find(states.begin(), states.end(), state) == states.end())
			                                  return;
		                                  // The upper bound is exclusive, so the value is 0 or 1.
		                                  if (Engine::Animator *entered = target.Get())
			                                  entered->SetInteger(PARAMETER, PresentationRandom::Range(0, 2));
	                                  });
}

void RandomizeAnimation::OnDestroy()
{
	// The handler captures this, so it must not outlive the component. A handler of 0 means none
	// was registered.
	if (Engine::Animator *a = animator.Get(); a && handler)
		a->RemoveStateEnterHandler(handler);
}

} // namespace Rivo
