/*
 * Assembles the loading screen under the given canvas and returns the pieces its owner works with
 * later: the root, the banner image, the tip text and the character figures. The full-screen
 * backdrop and shade are made first, then the figures, the banner and the tip panel on top. What
 * it returns is still dormant, with the figures and the root inactive and the tip text empty.
 */
#include "scenes/LoadingScreenLayout.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"
#include "shell/LoadingManager.h"

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using SceneParts::SpriteAt;

} // namespace

LoadingScreenLayout::Parts LoadingScreenLayout::Build(GameObject &canvas)
{
	Parts parts;
	GameObject &screen = MenuParts::Cover(canvas, "Loading Screen", Color::White());
	screen.GetComponent<Engine::Image>()->sprite = SpriteAt("Sprites/UI/Backdrop");
	MenuParts::Cover(screen, "Shade", Color(0.03f, 0.01f, 0.01f, 0.55f));

	// The figure of the run's character, left of the banner.
	const char *figures[] = {"Sprites/Icons/Cards/oni", "Sprites/Icons/Enemies/hood"};
	const Color tints[] = {*Color::Parse("#E46A5C"), *Color::Parse("#9FC4E8")};
	for (int i = 0; i < 2; ++i)
	{
		Engine::Image &figure = MenuParts::Picture(screen, i == 0 ? "The Accursed" : "The Huntress", SpriteAt(figures[i]),
		                                           {-560, 60}, {460, 460}, tints[i]);
		// Both figures share one position, so they start inactive and the owner turns on a single
		// one. The push order fixes their indices: The Accursed is 0 and The Huntress is 1.
		figure.GetGameObject().SetActive(false);
		parts.characters.push_back(&figure.GetGameObject());
	}

	// The banner picture (one per language) under its label.
	Engine::Image &banner = MenuParts::Picture(screen, "Loading Image", SpriteAt("Sprites/UI/Banner"), {220, 110}, {1100, 260});
	// The picture fills the whole 1100 x 260 box, stretching if its own proportions differ.
	banner.preserveAspect = false;
	MenuParts::Text(banner.GetGameObject(), "Label", "L_Ui_Loading", true, "title", 96, MenuParts::GOLD, {0, 0}, {1000, 200});

	GameObject &tipPanel = MenuParts::Panel(screen, "Tip Panel", {0, -330}, {1500, 220}, Color(1, 1, 1, 0.92f));
	MenuParts::Text(tipPanel, "Heading", "L_Ui_Tip", true, "heading", 38, MenuParts::GOLD, {0, 70}, {1400, 50});
	Engine::Text &tip = MenuParts::Text(tipPanel, "Tip", "", false, "body", 34, MenuParts::BONE, {0, -20}, {1380, 130});

	// Hidden first: the manager starts its hand-over when the screen is shown.
	screen.SetActive(false);
	screen.AddComponent<LoadingManager>();
	parts.screen = &screen;
	parts.loadingImage = &banner;
	parts.tip = &tip;
	return parts;
}

} // namespace Rivo
