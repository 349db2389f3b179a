#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine
{
class PostProcessVolume;
}

namespace Rivo
{

// Fades the rage lighting (a post-processing volume) in or out over effectTime seconds. A fade
// asked for while one runs goes on from the time already run.
class RageModeVolume : public Engine::Component
{
public:
	// true fades in, false fades out.
	void InitRageMode(bool state);

	// Authored.
	Engine::Ref<Engine::PostProcessVolume> _volume;
	float effectTime = 1;

	float elapsedTime = 0;
	float current = 0; // the weight written last
	bool addWeight = false;
	bool takeWeight = false;

protected:
	void Update() override;
};

} // namespace Rivo
