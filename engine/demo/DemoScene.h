#pragma once

#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <string_view>

namespace Engine {

// A small scene that uses the presentation layer end to end, for the headless test and for the
// window back end to show: a camera, a canvas with a button, a slider and a status text, a
// sprite with a rotated collider and an animator that the pointer can hit, and an object that
// tweens back and forth. Positions are for a 1920 x 1080 screen (the canvas's reference).
class DemoScene
{
public:
	static constexpr std::string_view NAME = "Engine Demo";

	// Where a script can find things, in screen pixels.
	static constexpr Vector2 BUTTON_CENTER{250.0f, 150.0f};
	static constexpr Vector2 SLIDER_LEFT{100.0f, 320.0f};
	static constexpr float SLIDER_WIDTH = 600.0f;
	// In world units: the target's centre, and the two ends of the mover's run.
	static constexpr Vector3 TARGET_POSITION{-3.0f, 0.0f, 0.0f};
	static constexpr Vector3 MOVER_FROM{2.0f, -2.0f, 0.0f};
	static constexpr Vector3 MOVER_TO{5.0f, -2.0f, 0.0f};
	static constexpr float MOVER_LEG_SECONDS = 1.0f;

	// Registers the scene (and the assets it makes in code) under NAME.
	static void Register();
	// Builds its objects (the registered builder).
	static void Build();
};

} // namespace Engine
