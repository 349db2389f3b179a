#include "engine/TweenSystem.h"

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/World.h"

#include <cmath>
#include <exception>

namespace Engine {

TweenSystem::TweenSystem(World &world) : world(world)
{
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

Tween TweenSystem::Start(Transform &target, Spec spec)
{
	Running tween;
	tween.id = ++lastId;
	tween.target = Ref<Transform>(target);
	tween.kind = spec.kind;
	tween.property = PropertyOf(spec.kind);
	tween.to = spec.to;
	tween.rotateMode = spec.rotateMode;
	tween.startUs = world.Clock().timeUs;
	tween.durationUs = std::llround(std::max(spec.duration, 0.0f) * 1e6);

	// The running tween of the same property gives way, without its callback.
	for (Running &other : running)
		if (!other.killed && other.property == tween.property && other.target == tween.target)
			other.killed = anyKilled = true;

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

	if (tween.durationUs == 0)
	{
		Finish(tween);
		return Tween(tween.id, true);
	}
	const std::uint64_t id = tween.id;
	running.push_back(std::move(tween));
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
	for (const Running &tween : running)
		count += !tween.killed && tween.target;
	return count;
}

TweenSystem::Running *TweenSystem::Find(std::uint64_t id)
{
	for (Running &tween : running)
		if (tween.id == id && !tween.killed)
			return &tween;
	return nullptr;
}

const TweenSystem::Running *TweenSystem::Find(std::uint64_t id) const
{
	for (const Running &tween : running)
		if (tween.id == id && !tween.killed)
			return &tween;
	return nullptr;
}

void TweenSystem::SetEase(std::uint64_t id, Ease ease)
{
	if (Running *tween = Find(id))
	{
		tween->ease = ease;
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

void TweenSystem::Apply(Running &tween, float eased)
{
	Transform *target = tween.target.Get();
	if (!target)
		return;
	switch (tween.kind)
	{
	case Kind::Move:
		SetPosition(tween, *target, Vector3::LerpUnclamped(tween.from, tween.to, eased));
		break;
	case Kind::LocalMove:
		target->SetLocalPosition(Vector3::LerpUnclamped(tween.from, tween.to, eased));
		break;
	case Kind::Path:
		SetPosition(tween, *target, tween.path->PointAt(eased));
		break;
	case Kind::Rotate:
	case Kind::LocalRotate:
	{
		Vector3 end = tween.to;
		if (tween.rotateMode == RotateMode::Fast)
			end = {tween.from.x + Mathf::DeltaAngle(tween.from.x, tween.to.x),
				tween.from.y + Mathf::DeltaAngle(tween.from.y, tween.to.y),
				tween.from.z + Mathf::DeltaAngle(tween.from.z, tween.to.z)};
		const Vector3 angles = Vector3::LerpUnclamped(tween.from, end, eased);
		if (tween.kind == Kind::Rotate)
			target->SetEulerAngles(angles);
		else
			target->SetLocalEulerAngles(angles);
		break;
	}
	case Kind::Scale:
		target->SetLocalScale(Vector3::LerpUnclamped(tween.from, tween.to, eased));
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
	if (tween.inverseOf.Get() != parent || tween.inverseVersion != version)
	{
		tween.toLocal = parent->WorldToLocalMatrix();
		tween.inverseOf = Ref<Transform>(*parent);
		tween.inverseVersion = version;
	}
	target.SetLocalPosition(tween.toLocal.MultiplyPoint(world));
}

// Writes the exact end value, then runs the callback once.
void TweenSystem::Finish(Running &tween)
{
	Transform *target = tween.target.Get();
	if (!target)
		return;
	switch (tween.kind)
	{
	case Kind::Move:
	case Kind::Path:
		target->SetPosition(tween.to);
		break;
	case Kind::LocalMove:
		target->SetLocalPosition(tween.to);
		break;
	case Kind::Rotate:
		target->SetEulerAngles(tween.to);
		break;
	case Kind::LocalRotate:
		target->SetLocalEulerAngles(tween.to);
		break;
	case Kind::Scale:
		target->SetLocalScale(tween.to);
		break;
	}
	tween.killed = true;
	std::function<void()> callback = std::move(tween.onComplete);
	tween.onComplete = nullptr;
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
		if (running[i].killed)
			continue;
		if (!running[i].target)
		{
			running[i].killed = anyKilled = true;
			continue;
		}
		const std::int64_t elapsed = timeUs - running[i].startUs;
		if (elapsed <= 0)
			continue;
		if (elapsed >= running[i].durationUs)
		{
			// Finish may run a callback that makes tweens: work on a moved-out copy.
			Running done = std::move(running[i]);
			running[i].killed = anyKilled = true;
			Finish(done);
			continue;
		}
		const float progress = static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(running[i].durationUs));
		const float eased = running[i].curve ? running[i].curve->Evaluate(progress) : EaseValue(running[i].ease, progress);
		Apply(running[i], eased);
	}
	if (anyKilled)
	{
		std::erase_if(running, [](const Running &tween) { return tween.killed; });
		anyKilled = false;
	}
}

} // namespace Engine
