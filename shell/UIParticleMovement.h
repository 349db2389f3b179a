#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine
{
class RectTransform;
}

namespace Rivo
{

// Flies an effect across the interface: while isMoving, every frame its object sits on the
// straight line from startPoint to endPoint (read anew each frame) at the share of moveDuration
// gone by; at the end it stops, resets its clock and hides its object.
class UIParticleMovement : public Engine::Component
{
public:
	// Authored.
	Engine::Ref<Engine::RectTransform> startPoint;
	Engine::Ref<Engine::RectTransform> endPoint;
	float moveDuration = 10; // seconds

	float elapsedTime = 0;
	bool isMoving = false; // set by whoever launches the flight

protected:
	void Start() override;
	void Update() override;
};

} // namespace Rivo
