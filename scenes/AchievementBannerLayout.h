#pragma once

#include <string_view>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

class UIManager;

// The HUD's achievement banner: a gold-edged panel at the top of the 1920 x 1080 canvas, with the
// heading "Achievement unlocked" over the achievement's title, hidden until a title is shown.
class AchievementBannerLayout
{
public:
	static constexpr std::string_view ANIMATOR = "Animators/Achievement Banner";
	// Over the rewards (500) and the battle log (600), under the card zoom (900) and the fade (1000).
	static constexpr int SORTING = 800;

	// Builds it under canvas and hands the animator and the title text to the HUD.
	static void Build(Engine::GameObject &canvas, UIManager &hud);
};

} // namespace Rivo
