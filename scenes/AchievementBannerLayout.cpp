#include "scenes/AchievementBannerLayout.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"
#include "shell/AchievementBanner.h"
#include "shell/UIManager.h"

namespace Rivo
{

void AchievementBannerLayout::Build(Engine::GameObject &canvas, UIManager &hud)
{
	// At the top edge, clear of the hand and of the enemies' intents, and above the title of the
	// rewards panel a won battle opens at the same moment.
	Engine::GameObject &root = SceneParts::Element(canvas, "Achievement Banner", {0.5f, 1}, {0, -68}, {820, 120});
	// Its own canvas, so it shows over the rewards and the battle log that cover the HUD once a
	// battle is won, yet under the card zoom and the scene fade.
	root.AddComponent<Engine::Canvas>(
	    [](Engine::Canvas &c)
	    {
		    c.overrideSorting = true;
		    c.sortingOrder = SORTING;
	    });
	Engine::GameObject &panel = MenuParts::Panel(root, "Banner", {0, 0}, {820, 120});
	MenuParts::Picture(panel, "Seal", SceneParts::SpriteAt("Icons/laurels-trophy"), {-330, 0},
	                   {104, 104}, MenuParts::GOLD);
	MenuParts::Text(panel, "Heading", "L_Ach_Banner_Head", true, "heading", 30, MenuParts::GOLD, {50, 32}, {640, 40});
	Engine::Text &title =
	    MenuParts::Text(panel, "Title", "", false, "title", 46, MenuParts::BONE, {50, -20}, {640, 64});
	// A notice only: taps go through to what lies below.
	for (Engine::Graphic *graphic : panel.GetComponentsInChildren<Engine::Graphic>())
		graphic->raycastTarget = false;
	panel.SetActive(false);

	Engine::Animator &animator = root.AddComponent<Engine::Animator>(
	    [](Engine::Animator &a)
	    { a.controller = Engine::Resources::Load<Engine::AnimatorController>(AchievementBannerLayout::ANIMATOR); });
	AchievementBanner &banner = root.AddComponent<AchievementBanner>();
	banner.hud = hud;
	banner.panel = panel;
	hud.achievementsAnim = animator;
	hud.achievementTitle = title;
}

} // namespace Rivo
