/*
 * Plays curve offsets onto the object's local transform while t runs from 0 to 1, pass after pass.
 * AskShake leaves a flag that the next Update turns into a call of Shake, which rewinds the pass
 * and refills the count. Both wake the component, and Update idles it again once no shake runs.
 * Start has to record the rest position before a shake or a reset uses it.
 */
#include "shell/ShakeObject.h"

#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Rivo
{

Engine::Vector3 ShakeAxis::GetAxisOffset(float time) const
{
	const float value = shakeCurve.Evaluate(time) * multiplier;
	switch (axis)
	{
	case myAxis::x:
		return {value, 0, 0};
	case myAxis::y:
		return {0, value, 0};
	case myAxis::z:
		return {0, 0, value};
	}
	return {};
}

void ShakeObject::Shake()
{
	isShaking = true;
	t = 0;
	_iterations = iterations;
	SetIdle(false);
}

void ShakeObject::AskShake()
{
	shakeAsked = true;
	SetIdle(false);
}

void ShakeObject::ResetShake()
{
	GetTransform().SetLocalPosition(startPosition);
	isShaking = false;
}

void ShakeObject::Start()
{
	startPosition = GetTransform().LocalPosition();
}

void ShakeObject::Update()
{
	if (shakeAsked)
	{
		shakeAsked = false;
		Shake();
	}
	// Still until the next shake (Shake and AskShake wake it).
	if (!isShaking)
	{
		SetIdle(true);
		return;
	}
	const float a = t + Engine::Time::deltaTime() * speed;
	// The curves are sampled at 1 at most, while the unclamped a still tells below that the pass
	// is over.
	t = std::min(a, 1.0f);
	Engine::Transform &transform = GetTransform();
	if (usePosition)
	{
		Engine::Vector3 offset;
		for (const ShakeAxis &axis : axes)
			offset = offset + axis.GetAxisOffset(t);
		transform.SetLocalPosition(startPosition + offset);
	}
	if (useRotation)
	{
		Engine::Vector3 angles;
		for (const ShakeAxis &axis : rotationAxes)
			angles = angles + axis.GetAxisOffset(t);
		// The angles replace the local rotation outright, whereas the position is offset from
		// startPosition.
		transform.SetLocalRotation(Engine::Quaternion::Euler(angles));
	}
	// With iterations at 2, passes end with _iterations at 2, 1 and 0, which makes three passes.
	// Time beyond 1 is dropped, not carried into the next pass.
	if (a > 1)
	{
		if (isLooping)
			t = 0;
		else if (_iterations > 0)
		{
			t = 0;
			--_iterations;
		}
		else
			isShaking = false;
	}
}

} // namespace Rivo
