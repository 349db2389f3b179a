#pragma once

#include "engine/AnimatorStateMachine.h"
#include "engine/Ref.h"
#include "engine/WorldService.h"

#include <vector>

namespace Engine {

class Animator;
class SkeletonAnimation;
class World;
template <class T>
class ComponentList;

// The animation phase of one world: every enabled animator and skeleton on an active object
// advances by the frame's step; then the state-entry handlers run, then the clip events, then the
// skeletons' completion notifications, each in the order the components were enabled. A handler
// that destroys or hides another animator's object stops what that animator had left to send.
class AnimationSystem : public WorldService
{
public:
	explicit AnimationSystem(World &world);
	~AnimationSystem() override;

	static AnimationSystem &Of(World &world);

	void Add(Animator &animator);
	void Remove(Animator &animator);
	void Add(SkeletonAnimation &skeleton);
	void Remove(SkeletonAnimation &skeleton);

	void Run(double dt);

private:
	struct Pending
	{
		Ref<Animator> animator;
		AnimatorSignal signal;
	};

	void RunFrame();

	World &world;
	// Made with the system, so it outlives it (services go in the reverse order they were made):
	// read every frame, so kept rather than looked up.
	ComponentList<SkeletonAnimation> &skeletons;
	int systemId = 0;
	// The enabled animators in the order they were enabled. Their own list rather than a
	// ComponentList: the walk that advances them calls no hook, so nothing is added or removed
	// during it, and one liveness test a frame is enough.
	std::vector<Animator *> animators;
	std::vector<Pending> pending;
	std::vector<AnimatorSignal> scratch;
};

} // namespace Engine
