/*
 * Fades one sprite's alpha over time: a request sets the direction and wakes the component, and
 * Update advances the clock, writes the colour and goes back to sleep once no fade runs. Start
 * takes the sprite's own colour, so the fade changes only its alpha.
 */
#include "combat/DarkBG.h"

#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

#include <algorithm>

namespace Rivo
{

void DarkBG::DarknessSequence(bool visible)
{
	// The flag is set before the component wakes, because an Update that finds it false disables
	// the component again.
	darknessSequence = true;
	darknessVisible = visible;
	SetEnabled(true);
}

void DarkBG::Start()
{
	if (const Engine::SpriteRenderer *sprite = darknessBG.Get())
		c = sprite->color;
}

void DarkBG::Update()
{
	// Asleep between fades.
	if (!darknessSequence)
	{
		SetEnabled(false);
		return;
	}
	darknessTime += Engine::Time::deltaTime();
	// A duration of zero or less counts as finished at once. With a duration of 2 and 0.5 seconds
	// run, the share is 0.25, so a coming darkness has alpha 0.2125 and a leaving one 0.6375.
	const float share = darknessDuration > 0 ? std::clamp(darknessTime / darknessDuration, 0.0f, 1.0f) : 1.0f;
	c.a = FULL_ALPHA * (darknessVisible ? 1 - share : share);
	if (darknessTime >= darknessDuration)
	{
		c.a = darknessVisible ? 0 : FULL_ALPHA;
		darknessTime = 0;
		darknessSequence = false;
	}
	Write();
}

void DarkBG::Write()
{
	if (Engine::SpriteRenderer *sprite = darknessBG.Get())
		sprite->color = c;
}

} // namespace Rivo
