#include "engine/AnimationSystem.h"

#include "engine/Animator.h"
#include "engine/ComponentList.h"
#include "engine/SkeletonAnimation.h"
#include "engine/World.h"

namespace Engine {

AnimationSystem::AnimationSystem(World &world) : world(world)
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
	ComponentList<Animator>::Of(world).Add(&animator);
}

void AnimationSystem::Remove(Animator &animator)
{
	ComponentList<Animator>::Of(world).Remove(&animator);
}

void AnimationSystem::Add(SkeletonAnimation &skeleton)
{
	ComponentList<SkeletonAnimation>::Of(world).Add(&skeleton);
}

void AnimationSystem::Remove(SkeletonAnimation &skeleton)
{
	ComponentList<SkeletonAnimation>::Of(world).Remove(&skeleton);
}

void AnimationSystem::RunFrame()
{
	Run(world.Clock().deltaUs / 1e6);
}

void AnimationSystem::Run(double dt)
{
	ComponentList<Animator> &animators = ComponentList<Animator>::Of(world);
	ComponentList<SkeletonAnimation> &skeletons = ComponentList<SkeletonAnimation>::Of(world);
	if (animators.Size() == 0 && skeletons.Size() == 0)
		return;

	pending.clear();
	animators.ForEach([&](Animator &animator) {
		if (!animator.isActiveAndEnabled())
			return;
		scratch.clear();
		animator.Advance(dt, scratch);
		for (const AnimatorSignal &signal : scratch)
			pending.push_back({Ref<Animator>(animator), signal});
	});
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
	dispatch(AnimatorSignal::Kind::StateEntered);
	dispatch(AnimatorSignal::Kind::ClipEvent);
	skeletons.ForEach([&](SkeletonAnimation &skeleton) {
		if (skeleton.isActiveAndEnabled())
			skeleton.DispatchCompletions();
	});
}

} // namespace Engine
