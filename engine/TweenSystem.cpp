/*
 * Keeps the world's tweens in one list and moves them by the world clock, in whole microseconds.
 * Start records the current value and the clock time; each frame AdvanceFrame turns elapsed time
 * into eased progress for Apply, or hands a tween whose time is up to Finish. Killing only marks
 * an entry, and the marked ones are erased at the end of a pass, because callbacks can start and
 * kill tweens while the list is being walked. Whatever sets killed must set anyKilled as well, or
 * the entry stays in the list.
 */
#include "engine/TweenSystem.h"

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/World.h"

#include <cmath>
#include <exception>

namespace Engine {

TweenSystem::TweenSystem(World &world) : world(world)
{
	// The world is given this pointer, so the destructor has to remove the system again.
	systemId = world.AddSystem<&TweenSystem::AdvanceFrame>(Phase::Tweens, this);
}

TweenSystem::~TweenSystem()
{
	world.RemoveSystem(systemId);
}

TweenSystem &TweenSystem::Of(World &world)
{
	return world.Service<TweenSystem>();
}

// Kinds that write the same value share a property, so starting a LocalMove ends a running Path on
// that transform.
TweenSystem::Property TweenSystem::PropertyOf(Kind kind)
{
	switch (kind)
	{
	case Kind::Move:
	case Kind::LocalMove:
	case Kind::Path:
		return Property::Position;
	case Kind::Rotate:
	case Kind::LocalRotate:
		return Property::Rotation;
	case Kind::Scale:
		break;
	}
	return Property::Scale;
}

Tween TweenSystem::Start(Transform &target, const Spec &spec)
{
	const std::uint64_t id = ++lastId;
	const Ref<Transform> handle(target);
	const Property property = PropertyOf(spec.kind);
	// 0.25 seconds becomes 250000. Negative durations, and those too short to round to a
	// microsecond, become 0 and end in this call.
	const std::int64_t durationUs = Mathf::RoundToInt64(std::max(spec.duration, 0.0f) * 1e6);

	// The running tween of the same property gives way, without its callback.
	const Transform *const live = handle.Get();
	for (Running &other : running)
		if (!other.killed && other.property == property && other.target.Get() == live)
			other.killed = anyKilled = true;

	if (durationUs == 0)
	{
		// Only the end value is written: nothing else of a tween is made for it.
		if (live)
		{
			Vector3 to = spec.to;
			if (spec.kind == Kind::Path)
				to = spec.waypoints.empty() ? target.Position() : spec.waypoints.back();
			WriteEnd(target, spec.kind, to);
		}
		// This id never enters the list, so later calls by id find nothing; the true flag lets
		// Tween::OnComplete run the callback instead.
		return Tween(id, true);
	}

	// Made in place: callbacks may start tweens during Advance, which works by index.
	Running &tween = running.emplace_back();
	tween.id = id;
	tween.target = handle;
	tween.kind = spec.kind;
	tween.property = property;
	tween.to = spec.to;
	tween.rotateMode = spec.rotateMode;
	// A pass at this same clock time sees an elapsed time of 0 and leaves the tween alone.
	tween.startUs = world.Clock().timeUs;
	tween.durationUs = durationUs;
	switch (spec.kind)
	{
	case Kind::Move:
		tween.from = target.Position();
		break;
	case Kind::LocalMove:
		tween.from = target.LocalPosition();
		break;
	case Kind::Path:
	{
		std::vector<Vector3> points;
		points.reserve(spec.waypoints.size() + 1);
		// The current position is the first point, so the path is never empty: without waypoints
		// it has one point, which is also the end value.
		points.push_back(target.Position());
		points.insert(points.end(), spec.waypoints.begin(), spec.waypoints.end());
		tween.to = points.back();
		tween.path = std::make_unique<TweenPath>(std::move(points), spec.pathType, spec.resolution);
		break;
	}
	case Kind::Rotate:
	case Kind::LocalRotate:
		tween.from = spec.kind == Kind::Rotate ? target.EulerAngles() : target.LocalEulerAngles();
		break;
	case Kind::Scale:
		tween.from = target.LocalScale();
		break;
	}
	return Tween(id, false);
}

int TweenSystem::KillAll(const Transform &target)
{
	int count = 0;
	for (Running &tween : running)
		if (!tween.killed && tween.target == &target)
		{
			tween.killed = anyKilled = true;
			++count;
		}
	return count;
}

int TweenSystem::ActiveCount() const
{
	int count = 0;
	// A tween whose target died is left out at once, even before Advance has marked it killed.
	for (const Running &tween : running)
		count += !tween.killed && tween.target;
	return count;
}

// From the back: a handle is mostly used right after its tween was made, at the end of the list.
TweenSystem::Running *TweenSystem::Find(std::uint64_t id)
{
	for (auto tween = running.rbegin(); tween != running.rend(); ++tween)
		if (tween->id == id && !tween->killed)
			return &*tween;
	return nullptr;
}

const TweenSystem::Running *TweenSystem::Find(std::uint64_t id) const
{
	return const_cast<TweenSystem *>(this)->Find(id);
}

void TweenSystem::SetEase(std::uint64_t id, Ease ease)
{
	if (Running *tween = Find(id))
	{
		tween->ease = ease;
		// Advance prefers a curve over the ease, so an earlier curve would hide the new ease.
		tween->curve.reset();
	}
}

void TweenSystem::SetEase(std::uint64_t id, AnimationCurve curve)
{
	if (Running *tween = Find(id))
		tween->curve = std::move(curve);
}

void TweenSystem::SetCallback(std::uint64_t id, std::function<void()> callback)
{
	if (Running *tween = Find(id))
		tween->onComplete = std::move(callback);
}

void TweenSystem::Kill(std::uint64_t id)
{
	if (Running *tween = Find(id))
		tween->killed = anyKilled = true;
}

bool TweenSystem::IsActive(std::uint64_t id) const
{
	const Running *tween = Find(id);
	return tween && tween->target;
}

void TweenSystem::Apply(Running &tween, Transform &target, float eased)
{
	switch (tween.kind)
	{
	case Kind::Move:
		SetPosition(tween, target, Vector3::LerpUnclamped(tween.from, tween.to, eased));
		break;
	case Kind::LocalMove:
		target.SetLocalPosition(Vector3::LerpUnclamped(tween.from, tween.to, eased));
		break;
	case Kind::Path:
		// PointAt clamps, so an ease that leaves 0..1 waits at an end of the path, while the
		// unclamped kinds overshoot.
		SetPosition(tween, target, tween.path->PointAt(eased));
		break;
	case Kind::Rotate:
	case Kind::LocalRotate:
	{
		Vector3 end = tween.to;
		// From 350 to 10 the difference is +20, so the end is 370 and the turn passes through 0.
		// FastBeyond360 would go down through 340 degrees instead.
		if (tween.rotateMode == RotateMode::Fast)
			end = {tween.from.x + Mathf::DeltaAngle(tween.from.x, tween.to.x),
				tween.from.y + Mathf::DeltaAngle(tween.from.y, tween.to.y),
				tween.from.z + Mathf::DeltaAngle(tween.from.z, tween.to.z)};
		const Vector3 angles = Vector3::LerpUnclamped(tween.from, end, eased);
		if (tween.kind == Kind::Rotate)
			target.SetEulerAngles(angles);
		else
			target.SetLocalEulerAngles(angles);
		break;
	}
	case Kind::Scale:
		target.SetLocalScale(Vector3::LerpUnclamped(tween.from, tween.to, eased));
		break;
	}
}

void TweenSystem::SetPosition(Running &tween, Transform &target, Vector3 world)
{
	Transform *parent = target.Parent();
	if (!parent)
	{
		target.SetLocalPosition(world);
		return;
	}
	// WorldVersion moves whenever the parent's matrix may have changed; the handle tells a
	// new parent from one that died and left its address behind.
	const std::uint32_t version = parent->WorldVersion();
	// Both checks are needed: another parent may happen to have the same version number, and the
	// same parent may have moved. The inverse is computed only when either differs.
	if (tween.inverseOf.Get() != parent || tween.inverseVersion != version)
	{
		tween.toLocal = parent->WorldToLocalMatrix();
		tween.inverseOf = Ref<Transform>(*parent);
		tween.inverseVersion = version;
	}
	target.SetLocalPosition(tween.toLocal.MultiplyPoint(world));
}

void TweenSystem::WriteEnd(Transform &target, Kind kind, Vector3 to)
{
	switch (kind)
	{
	case Kind::Move:
	case Kind::Path:
		target.SetPosition(to);
		break;
	case Kind::LocalMove:
		target.SetLocalPosition(to);
		break;
	case Kind::Rotate:
		target.SetEulerAngles(to);
		break;
	case Kind::LocalRotate:
		target.SetLocalEulerAngles(to);
		break;
	case Kind::Scale:
		target.SetLocalScale(to);
		break;
	}
}

// The exact end value, then the callback once. Only what that needs is taken out of the list:
// the callback may start tweens, which can move the list.
void TweenSystem::Finish(Running &tween, Transform &target)
{
	// Marked before the callback runs, so inside it the tween already counts as ended: its handle
	// is inactive, and KillAll does not count it.
	tween.killed = anyKilled = true;
	const Kind kind = tween.kind;
	const Vector3 to = tween.to;
	// The callback is moved to a local because a tween started inside it can reallocate the list,
	// which would destroy the function while it runs. After the call the tween reference must not
	// be used.
	std::function<void()> callback = std::move(tween.onComplete);
	tween.onComplete = nullptr;
	WriteEnd(target, kind, to);
	if (!callback)
		return;
	try
	{
		callback();
	}
	catch (const std::exception &e)
	{
		Debug::LogError(std::string("Exception in a tween's completion callback: ") + e.what());
	}
}

void TweenSystem::AdvanceFrame()
{
	Advance(world.Clock().timeUs);
}

void TweenSystem::Advance(std::int64_t timeUs)
{
	if (running.empty())
		return;
	// Tweens made during this pass (by callbacks) first move next frame.
	const std::size_t count = running.size();
	for (std::size_t i = 0; i < count; ++i)
	{
		Running &tween = running[i];
		// An earlier callback in this same pass may have killed it.
		if (tween.killed)
			continue;
		Transform *target = tween.target.Get();
		if (!target)
		{
			tween.killed = anyKilled = true;
			continue;
		}
		const std::int64_t elapsed = timeUs - tween.startUs;
		if (elapsed <= 0)
			continue;
		if (elapsed >= tween.durationUs)
		{
			Finish(tween, *target);
			continue;
		}
		// Divided as doubles, since a float cannot hold every microsecond count above 16777216,
		// about 16.8 seconds. 250000 of 1000000 gives 0.25.
		const float progress = static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(tween.durationUs));
		const float eased = tween.curve ? tween.curve->Evaluate(progress) : EaseValue(tween.ease, progress);
		Apply(tween, *target, eased);
	}
	// Erasing waits until the loop is over, because it shifts the indices the loop goes by. This
	// also clears tweens killed between frames.
	if (anyKilled)
	{
		std::erase_if(running, [](const Running &tween) { return tween.killed; });
		anyKilled = false;
	}
}

} // namespace Engine
