#pragma once

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WorldService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class World;

// The running tweens of one world, advanced in the tween phase (see Tween).
class TweenSystem : public WorldService
{
public:
	explicit TweenSystem(World &world);
	~TweenSystem() override;

	static TweenSystem &Of(World &world);

	enum class Property
	{
		Position,
		Rotation,
		Scale,
	};
	enum class Kind
	{
		Move,
		LocalMove,
		Path,
		Rotate,
		LocalRotate,
		Scale,
	};
	struct Spec
	{
		Kind kind = Kind::Move;
		Vector3 to;
		float duration = 0.0f;
		RotateMode rotateMode = RotateMode::Fast;
		std::vector<Vector3> waypoints;
		PathType pathType = PathType::Linear;
		PathMode pathMode = PathMode::Full3D;
		int resolution = 10;
	};

	Tween Start(Transform &target, const Spec &spec);
	int KillAll(const Transform &target);
	int ActiveCount() const;

	// Handle operations; a handle to a finished or killed tween changes nothing.
	void SetEase(std::uint64_t id, Ease ease);
	void SetEase(std::uint64_t id, AnimationCurve curve);
	void SetCallback(std::uint64_t id, std::function<void()> callback);
	void Kill(std::uint64_t id);
	bool IsActive(std::uint64_t id) const;

	// One step of every tween made before this frame (the tween phase calls it).
	void Advance(std::int64_t timeUs);

private:
	struct Running
	{
		std::uint64_t id = 0;
		Ref<Transform> target;
		Kind kind = Kind::Move;
		Property property = Property::Position;
		Vector3 from, to;
		RotateMode rotateMode = RotateMode::Fast;
		std::unique_ptr<TweenPath> path;
		std::int64_t startUs = 0;
		std::int64_t durationUs = 0;
		Ease ease = DEFAULT_EASE;
		std::optional<AnimationCurve> curve;
		std::function<void()> onComplete;
		bool killed = false;
		// The parent's world-to-local matrix as of its WorldVersion: a position tween under a
		// parent that stays put skips the inverse each frame.
		Ref<Transform> inverseOf;
		std::uint32_t inverseVersion = 0;
		Matrix4x4 toLocal;
	};

	static Property PropertyOf(Kind kind);
	Running *Find(std::uint64_t id);
	const Running *Find(std::uint64_t id) const;
	void Apply(Running &tween, Transform &target, float eased);
	// Transform::SetPosition with the kept inverse: the same local position, bit for bit.
	static void SetPosition(Running &tween, Transform &target, Vector3 world);
	static void WriteEnd(Transform &target, Kind kind, Vector3 to);
	// Ends a tween whose time is up (target is its live transform).
	void Finish(Running &tween, Transform &target);
	void AdvanceFrame();

	World &world;
	int systemId = 0;
	std::uint64_t lastId = 0;
	std::vector<Running> running; // in the order they were made
	bool anyKilled = false;       // some of running are killed: the next pass erases them
	bool advancing = false;
};

} // namespace Engine
