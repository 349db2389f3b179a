#pragma once

#include "engine/Component.h"

#include <string>

namespace Engine {

// A screen effect faded in by weight (0 none, 1 full). The window maps the profile to an effect it
// can draw (a darkening, a vignette, a tint).
class PostProcessVolume : public Component
{
public:
	// The weight of the strongest enabled global volume on an active object, or 0.
	static float GlobalWeight();
	static PostProcessVolume *Strongest();

	// Authored.
	float weight = 1.0f;
	bool isGlobal = true;
	int priority = 0;
	std::string profile; // the effect's name

protected:
	void OnEnable() override;
	void OnDisable() override;
};

} // namespace Engine
