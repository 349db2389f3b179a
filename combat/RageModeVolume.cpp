/*
 * Moves a volume's weight between 0 and 1 over time, with two flags giving the direction and both
 * cleared at the end.
 */
#include "combat/RageModeVolume.h"

#include "engine/PostProcessVolume.h"
#include "engine/Time.h"

#include <algorithm>

namespace Rivo
{

void RageModeVolume::InitRageMode(bool state)
{
	addWeight = state;
	takeWeight = !state;
}

void RageModeVolume::Update()
{
	if (!addWeight && !takeWeight)
		return;
	elapsedTime += Engine::Time::deltaTime();
	// After 0.5 of 2 seconds the share is 0.25, so fading out writes 0.75. A zero effectTime
	// finishes at once.
	const float share = effectTime > 0 ? std::clamp(elapsedTime / effectTime, 0.0f, 1.0f) : 1.0f;
	current = addWeight ? share : 1 - share;
	if (elapsedTime >= effectTime)
	{
		current = addWeight ? 1.0f : 0.0f;
		addWeight = takeWeight = false;
		elapsedTime = 0;
	}
	if (Engine::PostProcessVolume *volume = _volume.Get())
		volume->weight = current;
}

} // namespace Rivo
