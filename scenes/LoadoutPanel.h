#pragma once

#include <string_view>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

class CustomeManager;
class MainManager;

// The title's loadout screen: a tab per character with the portrait in the chosen frame, the
// level and experience bar, the shogun medal, the two skins, the character's relics (the locked
// ones dark, with the experience they need on a pop-up) and the portrait frames (the ones not won
// yet behind a lock), and the confirm and cancel controls. The panel starts hidden.
class LoadoutPanel
{
public:
	static constexpr std::string_view RELIC_TEMPLATE = "Templates/Loadout Relic";
	static constexpr std::string_view FRAME_TEMPLATE = "Templates/Loadout Frame";

	// Builds the panel under the title's canvas and hands its manager to the title.
	static Engine::GameObject &Build(Engine::GameObject &canvas, MainManager &title);
	static void BuildRelic(Engine::GameObject &root);
	static void BuildFrame(Engine::GameObject &root);
};

} // namespace Rivo
