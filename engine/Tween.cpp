/*
 * Turns calls on a handle into work for the current world's TweenSystem. The factories fill a Spec
 * and pass it on, and the handle that comes back holds an id and a flag, never a pointer to the
 * tween. Later calls look the system up again and name the tween by that id, so a handle outlives
 * its tween harmlessly. A tween that ended inside its factory is not in the system, so OnComplete
 * deals with it through the flag.
 */
#include "engine/Tween.h"

#include "engine/Log.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"

#include <exception>

namespace Engine {

namespace {

// Null when there is no current world or no tween system is found in it. Callers take that as
// nothing running: counts are 0, IsActive is false and the setters do nothing.
TweenSystem *Current()
{
	World *world = World::Current();
	return world ? world->FindService<TweenSystem>() : nullptr;
}

TweenSystem::Spec Simple(TweenSystem::Kind kind, Vector3 to, float duration)
{
	TweenSystem::Spec spec;
	spec.kind = kind;
	spec.to = to;
	spec.duration = duration;
	return spec;
}

// Starting requires a world, unlike the handle calls, which tolerate having none.
Tween Start(Transform &target, const TweenSystem::Spec &spec)
{
	return TweenSystem::Of(World::Require()).Start(target, spec);
}

} // namespace

Tween Tween::Move(Transform &target, Vector3 to, float duration)
{
	return Start(target, Simple(TweenSystem::Kind::Move, to, duration));
}

Tween Tween::LocalMove(Transform &target, Vector3 to, float duration)
{
	return Start(target, Simple(TweenSystem::Kind::LocalMove, to, duration));
}

Tween Tween::Path(Transform &target, std::vector<Vector3> waypoints, float duration, PathType type, PathMode mode,
	int resolution)
{
	TweenSystem::Spec spec;
	spec.kind = TweenSystem::Kind::Path;
	spec.duration = duration;
	spec.waypoints = std::move(waypoints);
	spec.pathType = type;
	spec.pathMode = mode;
	spec.resolution = resolution;
	return Start(target, spec);
}

Tween Tween::Rotate(Transform &target, Vector3 euler, float duration, RotateMode mode)
{
	TweenSystem::Spec spec = Simple(TweenSystem::Kind::Rotate, euler, duration);
	spec.rotateMode = mode;
	return Start(target, spec);
}

Tween Tween::LocalRotate(Transform &target, Vector3 euler, float duration, RotateMode mode)
{
	TweenSystem::Spec spec = Simple(TweenSystem::Kind::LocalRotate, euler, duration);
	spec.rotateMode = mode;
	return Start(target, spec);
}

Tween Tween::Scale(Transform &target, Vector3 to, float duration)
{
	return Start(target, Simple(TweenSystem::Kind::Scale, to, duration));
}

int Tween::KillAll(const Transform &target)
{
	TweenSystem *system = Current();
	return system ? system->KillAll(target) : 0;
}

int Tween::ActiveCount()
{
	TweenSystem *system = Current();
	return system ? system->ActiveCount() : 0;
}

Tween &Tween::SetEase(Ease ease)
{
	if (TweenSystem *system = Current())
		system->SetEase(id, ease);
	return *this;
}

Tween &Tween::SetEase(AnimationCurve curve)
{
	if (TweenSystem *system = Current())
		system->SetEase(id, std::move(curve));
	return *this;
}

Tween &Tween::OnComplete(std::function<void()> callback)
{
	// The flag is cleared before the callback runs, so a second OnComplete on this handle cannot
	// run another one. It is cleared for an empty callback too.
	if (completedInCall)
	{
		// A zero-length tween has already ended: its callback runs now, once.
		completedInCall = false;
		if (!callback)
			return *this;
		try
		{
			callback();
		}
		catch (const std::exception &e)
		{
			Debug::LogError(std::string("Exception in a tween's completion callback: ") + e.what());
		}
		return *this;
	}
	if (TweenSystem *system = Current())
		system->SetCallback(id, std::move(callback));
	return *this;
}

void Tween::Kill()
{
	// Without this, an OnComplete after Kill would still run its callback for a zero-length tween.
	completedInCall = false;
	if (TweenSystem *system = Current())
		system->Kill(id);
}

bool Tween::IsActive() const
{
	TweenSystem *system = Current();
	return system && system->IsActive(id);
}

} // namespace Engine
