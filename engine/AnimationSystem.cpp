#include "engine/AnimationSystem.h"

#include "engine/Animator.h"
#include "engine/ComponentList.h"
#include "engine/SkeletonAnimation.h"
#include "engine/World.h"

#include <algorithm>

namespace Engine {

AnimationSystem::AnimationSystem(World &world)
	: world(world), skeletons(ComponentList<SkeletonAnimation>::Of(world))
{
	systemId = world.AddSystem<&AnimationSystem::RunFrame>(Phase::Animation, this);
}

AnimationSystem::~AnimationSystem()
{
	world.RemoveSystem(systemId);
}

AnimationSystem &AnimationSystem::Of(World &world)
{
	return world.Service<AnimationSystem>();
}

void AnimationSystem::Add(Animator &animator)
{
	if (std::find(animators.begin(), animators.end(), &animator) == animators.end())
		animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator &animator)
{
	if (const auto found = std::find(animators.begin(), animators.end(), &animator); found != animators.end())
		animators.erase(found);
}

void AnimationSystem::Add(SkeletonAnimation &skeleton)
{
	skeletons.Add(&skeleton);
}

void AnimationSystem::Remove(SkeletonAnimation &skeleton)
{
	skeletons.Remove(&skeleton);
}

void AnimationSystem::RunFrame()
{
	Run(world.Clock().deltaUs / 1e6);
}

void AnimationSystem::Run(double dt)
{
	if (animators.empty() && skeletons.Size() == 0)
		return;

	pending.clear();
	// Advancing calls nothing outside the machines: the list cannot change during this walk.
	// An animator is listed from its OnEnable to its OnDisable, which run inside the calls that
	// enable, disable, show or hide it; only one destroyed since (its OnDisable comes when it is
	// finalized) is listed but no longer alive.
	for (Animator *animator : animators)
	{
		if (!animator->IsAlive() || animator->StepQuietly(dt))
			continue;
		scratch.clear();
		animator->Advance(dt, scratch);
		for (const AnimatorSignal &signal : scratch)
			pending.push_back({Ref<Animator>(*animator), signal});
	}
	if (skeletons.Size() != 0)
		skeletons.ForEach([&](SkeletonAnimation &skeleton) {
			if (skeleton.isActiveAndEnabled())
				skeleton.Advance(dt);
		});

	auto dispatch = [&](AnimatorSignal::Kind kind) {
		for (const Pending &item : pending)
			if (item.signal.kind == kind)
				if (Animator *animator = item.animator.Get(); animator && animator->isActiveAndEnabled())
				{
					if (kind == AnimatorSignal::Kind::StateEntered)
						animator->DispatchEntry(item.signal);
					else
						animator->DispatchEvent(item.signal);
				}
	};
	if (!pending.empty())
	{
		dispatch(AnimatorSignal::Kind::StateEntered);
		dispatch(AnimatorSignal::Kind::ClipEvent);
	}
	// A handler may have enabled the first skeleton: the size is read again.
	if (skeletons.Size() != 0)
		skeletons.ForEach([&](SkeletonAnimation &skeleton) {
			if (skeleton.isActiveAndEnabled())
				skeleton.DispatchCompletions();
		});
}

} // namespace Engine
