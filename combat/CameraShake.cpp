/*
 * Jitters the component's object around a remembered position each frame, enabling itself when a
 * shake starts and disabling itself once the time is used up.
 */
#include "combat/CameraShake.h"

#include "combat/PresentationRandom.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Rivo
{

namespace
{

constexpr float RUN_DOWN = 1.5f;

} // namespace

void CameraShake::StartShake(float duration)
{
	if (shakeDuration <= 0)
		originalPosition = GetTransform().LocalPosition();
	shakeDuration = duration;
	SetEnabled(true);
}

void CameraShake::Update()
{
	// Asleep between shakes: no work on a still frame.
	if (shakeDuration <= 0)
	{
		SetEnabled(false);
		return;
	}
	// The offset is added to the remembered position, not the current one, so displacement cannot
	// build up.
	GetTransform().SetLocalPosition(originalPosition + PresentationRandom::InsideUnitSphere() * shakeMagnitude);
	shakeDuration -= Engine::Time::deltaTime() * RUN_DOWN;
	if (shakeDuration <= 0)
	{
		shakeDuration = 0;
		GetTransform().SetLocalPosition(originalPosition);
		SetEnabled(false);
	}
}

} // namespace Rivo
