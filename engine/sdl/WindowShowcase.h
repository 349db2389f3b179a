#pragma once

#include <string_view>

namespace Engine {

// The engine's demo scene dressed with one of everything the window draws, so a screenshot (or
// a person running the game before it has real screens) sees text in every font role, icon
// sprites with an outline material, a filled health bar and a radial fill, a masked panel whose
// contents are cut at its edge, an inverted-mask ring, a line, particles and world text. The
// demo's button, slider and target still work. Positions are for a 1920 x 1080 screen.
class WindowShowcase
{
public:
	static constexpr std::string_view NAME = "Window Showcase";

	// Registers the scene under NAME (and the demo scene it builds on).
	static void Register();
	static void Build();
};

} // namespace Engine
