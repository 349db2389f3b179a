#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <vector>

namespace Engine
{
class Material;
class Transform;
} // namespace Engine

namespace Rivo
{

// Sets the wind speed of the scenery's swaying materials every frame.
class WindController : public Engine::Component
{
public:
	std::vector<Engine::Material *> materials;
	float windSpeed = 1;

protected:
	void Update() override;
};

// Sets the wind's strength and speed of the scenery's materials every frame; a missing one is skipped.
class WindStrenght : public Engine::Component
{
public:
	std::vector<Engine::Material *> materials;
	float windStrenght = 1;
	float windSpeed = 1;

protected:
	void Update() override;
};

// Its position is followObject's, every frame.
class objectToFollow : public Engine::Component
{
public:
	Engine::Ref<Engine::Transform> followObject;

protected:
	void Update() override;
};

// Eases toward the main camera, within limits on each axis, late in every frame.
class FollowCameraLimit : public Engine::Component
{
public:
	Engine::Vector2 limits{1, 1};
	Engine::Ref<Engine::Transform> cam;

protected:
	void Start() override;
	void LateUpdate() override;
};

// Fires its notifications from animation events bound in the scene.
class AnimationEventList : public Engine::Component
{
public:
	void TriggerEvent(int i);
	std::vector<Engine::Event<>> events;
};

// The effects an enemy's animation plays, and its enrage.
class VFXCharacterEvent : public Engine::Component
{
public:
	void PlayParticle(int i);
	void Enrage();
	std::vector<Engine::Event<>> Particles;
};

// A scene's cinematic: one of its animations shown after a delay; the skeletal animations below it
// report each finished pass.
class CinematicController : public Engine::Component
{
public:
	static inline Engine::Ref<CinematicController> singleton;

	void PlayAnimation(int i, float delay);

	Engine::Event<> onAnimationEnded;
	std::vector<Engine::Ref<Engine::GameObject>> animations;
	Engine::Ref<Engine::GameObject> parentObj;

protected:
	void Awake() override;

private:
	Engine::Routine Play(int i, float delay);
};

// Passes the finished passes of the skeletal animation on its object to the cinematic above it.
class OnStopMessage : public Engine::Component
{
protected:
	void Start() override;
};

namespace Utilities
{

class ParalaxObject;

// Spreads parallax offsets over the ParalaxObject components below it: evenly up to maxOffset, or
// read from a curve.
class ParalaxHolder : public Engine::Component
{
public:
	void SetAmount(ParalaxObject &obj, float amount) const;
	// Gives every object below its offset, target and multiply mode.
	void Distribute();

	Engine::Ref<Engine::Transform> target;
	float maxOffset = 1;
	bool updateAllObjects = false;
	bool reverseOrder = false;
	bool useCurve = false;
	float offsetMultiplier = 0.1f;
	Engine::AnimationCurve paralaxCurve;
	bool multiplyOffset = false;

protected:
	void Awake() override;
	void Update() override;
};

// Moves across opposite to its target's x, by its offset.
class ParalaxObject : public Engine::Component
{
public:
	Engine::Ref<Engine::Transform> target;
	Engine::Ref<Engine::Transform> mTransform;
	Engine::Vector3 lastPosition; // not read
	float offset = 1;
	bool multiplyOffset = false;

protected:
	void Start() override;
	void Update() override;
};

} // namespace Utilities

// Editor option holders with no behaviour.
class Test : public Engine::Component
{
public:
	bool opcion1Foldout = false, opcion1 = false, opcion2Foldout = false, opcion2 = false;
};

} // namespace Rivo
