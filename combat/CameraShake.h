#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Rivo
{

// Shakes its object (the battle camera) for a while: every frame it sits at the position it had
// when the shake started plus a random point of the unit ball times shakeMagnitude, and the
// duration runs down one and a half times as fast as the game; then the position comes back
// exactly. The random points come from the game's one generator.
class CameraShake : public Engine::Component
{
public:
	// A shake started while one runs keeps the position that one remembered (else the camera
	// would come to rest where the first shake had thrown it) and lasts for the new duration.
	void StartShake(float duration);

	// Authored.
	float shakeMagnitude = 0.1f;

	float shakeDuration = 0;
	Engine::Vector3 originalPosition;

protected:
	void Update() override;
};

} // namespace Rivo
