#pragma once

#include "engine/Vector2.h"

#include <string>

namespace Engine
{
class GameObject;
class Image;
} // namespace Engine

namespace Rivo
{

class UIResumeManager;

// The end-of-run tally panel and its authored values, shared by the death panel of the battle scene
// and the victory scene: a title on a banner, a frame of nine rows (completed nodes, enemies,
// elites, bosses, final bosses, gold left, relics with an active effect, the bonus, and the total
// as a last row without a count-up), each with its label, count, souls, glow and a flash of
// particles. The title, banner and frame share dissolve materials the panel animates.
class TallyPanelLayout
{
public:
	// Rows a panel is built with: the eight of the tally and the total.
	static constexpr int ROWS = 9;

	// The panel at position under parent, with the title text of titleKey. On the death panel the
	// rows grow from nothing and have no glow; the victory's slide in with a glow.
	static UIResumeManager &Build(Engine::GameObject &parent, const std::string &titleKey, bool deathPanel,
	                              Engine::Vector2 position);
	// The panel's title picture (the victory swaps it by language).
	static Engine::Image *TitleImage(UIResumeManager &panel);
};

} // namespace Rivo
