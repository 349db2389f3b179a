#include "combat/BodyPose.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <cmath>
#include <numbers>

namespace Rivo
{

namespace
{

struct Shape
{
	float seconds;
	float forward; // along facing, at the pose's height
	float up;
	float stretch; // added to the scale at the height (negative squashes)
};

// Each pose rises to its height and comes back within its time: a hit throws the body back and
// squashes it, an attack leans it in, a cast lifts it, a transformation swells it.
constexpr Shape SHAPES[] = {
    {0, 0, 0, 0},
    {0.32f, -0.32f, 0, -0.08f},
    {0.3f, 0.4f, 0.05f, 0.05f},
    {0.5f, 0, 0.22f, 0.07f},
    {1.0f, 0, 0.1f, 0.2f},
};

} // namespace

void BodyPose::Start()
{
	if (Engine::Animator *animator = GetGameObject().GetComponent<Engine::Animator>())
		animator->AddEventHandler("Pose", this, [this](int pose) { Play(pose); });
	SetIdle(current == None);
}

void BodyPose::Play(int pose)
{
	Engine::Transform *target = picture.Get();
	if (!target || pose <= None || pose > Swell)
		return;
	if (current == None)
	{
		restPosition = target->LocalPosition();
		restScale = target->LocalScale();
		rested = true;
	}
	current = pose;
	elapsed = 0;
	SetIdle(false);
}

void BodyPose::Update()
{
	if (current == None)
		return;
	Engine::Transform *target = picture.Get();
	if (!target)
	{
		current = None;
		SetIdle(true);
		return;
	}
	const Shape &shape = SHAPES[current];
	elapsed += Engine::Time::deltaTime();
	if (elapsed >= shape.seconds)
	{
		Rest();
		return;
	}
	const float height = std::sin(std::numbers::pi_v<float> * elapsed / shape.seconds);
	target->SetLocalPosition(restPosition + Engine::Vector3(facing * shape.forward * height, shape.up * height, 0));
	const float s = squash ? 1 + shape.stretch * height : 1;
	target->SetLocalScale(Engine::Vector3(restScale.x * (2 - s), restScale.y * s, restScale.z));
}

void BodyPose::Rest()
{
	if (Engine::Transform *target = picture.Get(); target && rested)
	{
		target->SetLocalPosition(restPosition);
		target->SetLocalScale(restScale);
	}
	current = None;
	elapsed = 0;
	SetIdle(true);
}

} // namespace Rivo
