#pragma once

#include <string_view>

namespace Engine
{
class GameObject;
class Template;
} // namespace Engine

namespace Rivo
{

// The title scene "Main" and its authored values: the world behind the title (backdrop and the two
// characters), the title screen (logo, saved run and souls, continue, new game, soul store,
// compendium, settings, erase, quit), the confirmation of a new game over a saved run, the name,
// the character panel with the starting attributes and the corruption level with its pop-up, the
// unlock list, the settings panel, and the loading screen into the tutorial battle. Laid out for
// a 16:9 landscape screen in the mobile layout.
class MainScene
{
public:
	static constexpr std::string_view NAME = "Main";
	static constexpr std::string_view POP_UP_ANIMATOR = "Animators/Corruption PopUp";
	static constexpr std::string_view RELIC_TILE = "Templates/Unlock Relic Tile";

	static void Register();
	static void Build();
	// The relic tile of the unlock lists (registered on first use).
	static void BuildRelicTile(Engine::GameObject &root);
	// That tile's template, registered on the first call.
	static Engine::Template RelicTile();
};

} // namespace Rivo
