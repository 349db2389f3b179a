#pragma once

#include <string_view>

namespace Rivo
{

// The battle scene "Forest Scene 1": the battle camera and backdrop, both player characters, the
// pile anchors and the hand's anchor, the HUD (act title, character panel with health, battle
// console, action points, pile counters, end-turn control, the central banner), the fade
// overlay template "sceneTransition", the card template, and the battle manager with its
// authored values. Laid out for a 16:9 landscape screen in the mobile layout.
class ForestScene1
{
public:
	static constexpr std::string_view NAME = "Forest Scene 1";
	static constexpr std::string_view TRANSITION = "sceneTransition";
	// Registers the scene and the fade overlay template.
	static void Register();
	static void Build();
};

} // namespace Rivo
