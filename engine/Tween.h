#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Ease.h"
#include "engine/TweenPath.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class Transform;

// How a rotation tween reads its target angles.
enum class RotateMode
{
	Fast,          // the short way round to the target orientation
	FastBeyond360, // the angles literally: 0 to 720 turns twice
};

// A handle to a tween of a transform's position, rotation or scale. Tweens of the current world
// advance in the tween phase: one started in frame N first moves in frame N+1; in the frame it
// reaches its duration it writes the exact end value, then its completion callback runs. A new
// tween of the same property (position, rotation or scale) of the same transform kills the
// running one without its callback. A tween whose transform is destroyed is killed. Hidden
// objects keep tweening. A zero-length tween writes its end value inside the call, and a
// completion callback given to it runs inside OnComplete.
//
// The start value is read when the tween is made; eases shape the progress (DEFAULT_EASE unless
// set).
class Tween
{
public:
	Tween() = default;

	static Tween Move(Transform &target, Vector3 to, float duration);
	static Tween LocalMove(Transform &target, Vector3 to, float duration);
	// Through the waypoints (world positions) from where the transform is now, at constant speed.
	static Tween Path(Transform &target, std::vector<Vector3> waypoints, float duration,
		PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10);
	// To Euler angles in degrees.
	static Tween Rotate(Transform &target, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
	static Tween LocalRotate(Transform &target, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
	static Tween Scale(Transform &target, Vector3 to, float duration);
	static Tween Scale(Transform &target, float to, float duration) { return Scale(target, Vector3(to, to, to), duration); }
	// Kills every tween of the transform, without callbacks. Returns how many.
	static int KillAll(const Transform &target);
	// Tweens running in the current world.
	static int ActiveCount();

	Tween &SetEase(Ease ease);
	// A curve over 0..1 as the ease.
	Tween &SetEase(AnimationCurve curve);
	Tween &OnComplete(std::function<void()> callback);
	// Stops it where it is, without the callback.
	void Kill();
	bool IsActive() const;

private:
	friend class TweenSystem;
	explicit Tween(std::uint64_t id, bool completedInCall) : id(id), completedInCall(completedInCall) {}

	std::uint64_t id = 0;
	bool completedInCall = false;
};

} // namespace Engine
