/*
 * Builds two scenes in code: Register ties each scene name to its builder, and the builder creates
 * the whole object tree when it runs. Build makes the manager component early, because each later
 * step writes the pieces it has just made into the manager's fields: portraits, experience bar,
 * tally, controls, then the unlock list. The button handlers keep a Ref to that manager and look
 * it up again at each press. The portraits and the controls start inactive. The credits have no
 * scene manager; their one button works on the SessionManager singleton.
 */
#include "scenes/VictoryScene.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "scenes/HudLayout.h"
#include "scenes/MainScene.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"
#include "scenes/TallyPanelLayout.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIResumeManager.h"
#include "shell/VictorySceneManager.h"

#include <string>

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector2;
using MenuParts::BONE;
using MenuParts::GOLD;
using SceneParts::Element;
using SceneParts::SpriteAt;

// Horizontal offsets from the canvas centre in reference units. With the width held at 1920 the
// edges lie at -960 and 960, so -600 is 360 units in from the left. Portrait, experience bar and
// controls share LEFT_COLUMN, so changing it moves the three together.
constexpr float LEFT_COLUMN = -600;
constexpr float TALLY_X = 330;

// Gives both scenes the same root. The backdrop is made in here, so it is the root's first child,
// ahead of whatever the caller adds to the returned object.
GameObject &Canvas(const char *name)
{
	GameObject &root = GameObject::Create(name);
	root.AddComponent<Engine::RectTransform>();
	root.AddComponent<Engine::Canvas>(
	    [](Engine::Canvas &canvas)
	    {
		    canvas.referenceResolution = {1920, 1080};
		    // Always 1920 units wide: a 4:3 screen gets more height, never an overlap.
		    canvas.matchWidthOrHeight = 0;
	    });
	GameObject &backdrop = GameObject::Create("Backdrop", root);
	backdrop.AddComponent<Engine::RectTransform>().Stretch();
	backdrop.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Backdrop");
		    image.color = Color(0.5f, 0.42f, 0.38f, 1);
		    image.raycastTarget = true;
	    });
	return root;
}

// The unlock list over the scene; the notice of a new corruption level shows the level.
GameObject &UnlockPanel(GameObject &canvas, VictorySceneManager &victory)
{
	// The handlers outlive this call, so they capture a Ref by value instead of the C++ reference.
	// A press that finds no manager behind it does nothing.
	const Ref<VictorySceneManager> bound(victory);
	const MenuParts::UnlockPanelParts parts = MenuParts::UnlockPanel(
	    canvas,
	    [bound](int pos)
	    {
		    if (VictorySceneManager *v = bound.Get())
			    v->SetUnlockedScrollBar(pos);
	    },
	    [bound]
	    {
		    if (VictorySceneManager *v = bound.Get())
			    v->TurnOffUnlockbuttons();
	    });
	// Each part is a pointer dereferenced without a test, so MenuParts::UnlockPanel has to fill in
	// all eight before it returns.
	victory.unlockPanel = *parts.panel;
	victory.unlockContent = *parts.content;
	victory.corruptionUnlocked = *parts.notice;
	victory.corruptionNumUnlocked = *parts.level;
	victory.unlockScrollbar = *parts.bar;
	victory.unlockScrollRect = *parts.scroll;
	victory.previousButton = *parts.previous;
	victory.nextButton = *parts.next;
	// The two templates belong to HudLayout and MainScene, so a change to the card or the relic
	// tile made there reaches this manager as well.
	victory.cardTemplate = HudLayout::DeckCard();
	victory.relicTemplate = MainScene::RelicTile();
	return *parts.panel;
}

} // namespace

// Passes only the builders' addresses and creates no object. The names are string_views, hence the
// explicit std::string for each call.
void VictoryScene::Register()
{
	Engine::SceneManager::RegisterScene(std::string(NAME), &VictoryScene::Build);
	Engine::SceneManager::RegisterScene(std::string(CREDITS), &VictoryScene::BuildCredits);
}

// The manager sits on an object of its own outside the canvas, so switching parts of the canvas on
// or off leaves it untouched. Its fields are complete only when this method returns.
void VictoryScene::Build()
{
	SceneParts::AudioManagerFirst();
	GameObject &canvas = Canvas("Victory Canvas");
	GameObject &managerObject = GameObject::Create("Victory Scene Manager");
	LocalizationUtility &localization = managerObject.AddComponent<LocalizationUtility>();
	VictorySceneManager &victory = managerObject.AddComponent<VictorySceneManager>();
	victory.localization = localization;
	const Ref<VictorySceneManager> bound(victory);

	// The character's portrait in its frame; the alternative skins in their own colours.
	GameObject &portrait = Element(canvas, "Portrait", {0.5f, 0.5f}, {LEFT_COLUMN, 180}, {380, 380});
	portrait.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Portrait Frame");
		    image.raycastTarget = false;
	    });
	struct Look
	{
		const char *name;
		const char *icon;
		Color color;
	};
	// The order is fixed by the assignments after the loop, which take the pictures by index: 0
	// and 1 for one character and its skin, 2 and 3 for the other. A skin reuses the icon and
	// differs by colour alone. The results of Color::Parse are dereferenced at once, so the
	// literals must stay valid colours.
	const Look looks[4] = {{"The Accursed", "Sprites/Icons/Cards/oni", MenuParts::BLOOD},
	                       {"The Accursed Skin", "Sprites/Icons/Cards/oni", *Color::Parse("#9B7BD8")},
	                       {"The Huntress", "Icons/hood", BONE},
	                       {"The Huntress Skin", "Icons/hood", *Color::Parse("#7FC7A4")}};
	Engine::Image *portraits[4] = {};
	for (int i = 0; i < 4; ++i)
	{
		// All four pictures share one spot, 270 units wide in a frame of 380, which leaves 55 on
		// each side. Each is switched off right away, so they don't pile up on one another.
		portraits[i] = &MenuParts::Picture(portrait, looks[i].name, SpriteAt(looks[i].icon), {0, 0}, {270, 270}, looks[i].color);
		portraits[i]->GetGameObject().SetActive(false);
	}
	victory.accursed = portraits[0]->GetGameObject();
	victory.accursedSkin = portraits[1]->GetGameObject();
	victory.huntress = portraits[2]->GetGameObject();
	victory.huntressSkin = portraits[3]->GetGameObject();

	// The experience bar under the portrait: the level, the bar, the experience within the level.
	GameObject &bar = Element(canvas, "Experience", {0.5f, 0.5f}, {LEFT_COLUMN, -90}, {520, 120});
	// The flag after the string is true for the L_ localization keys and false for text used as it
	// stands, such as the level's 0.
	MenuParts::Text(bar, "Caption", "L_End_Level", true, "heading", 34, BONE, {-150, 34}, {200, 50}, Engine::TextAnchor::MiddleLeft);
	Engine::Text &level = MenuParts::Text(bar, "Level", "0", false, "number", 54, GOLD, {60, 34}, {120, 60});
	Engine::Slider &slider = MenuParts::Slider(bar, "Bar", {0, -16}, 480);
	// The slider is a display here; left interactable, it could be dragged away from the real
	// experience.
	slider.SetInteractable(false);
	Engine::Text &experience = MenuParts::Text(bar, "Text", "", false, "number", 30, BONE, {0, -60}, {400, 40});
	victory.levelText = level;
	victory.expText = experience;
	victory.expSlider = slider;

	// The tally, revealed by its panel; its title picture is the victory title.
	UIResumeManager &tally = TallyPanelLayout::Build(canvas, "L_End_Victory", false, {TALLY_X, 0});
	// Manager and tally point at each other, so both links have to be set. The title picture
	// belongs to the tally; the manager receives it together with two sprites for it.
	tally.victory = victory;
	victory.resume = tally;
	victory.victoryImage = *TallyPanelLayout::TitleImage(tally);
	victory.victoryEn = SpriteAt("Icons/laurels-trophy");
	victory.victoryEs = SpriteAt("Icons/trophy");

	// The controls, once the tally has ended.
	GameObject &controls = Element(canvas, "Continue", {0.5f, 0.5f}, {LEFT_COLUMN, -330}, {460, 330});
	// The button centres are 105 apart and each button is 92 high, so 13 units separate
	// neighbours. The outer edges, at 151 and -151, stay inside the 330 high parent, which reaches
	// 165 each way.
	MenuParts::Button(controls, "To The Title", "L_End_ToTitle", {0, 105}, {440, 92},
	                  [bound]
	                  {
		                  if (VictorySceneManager *v = bound.Get())
			                  v->BackToMain();
	                  });
	MenuParts::Button(controls, "Endless", "L_End_Endless", {0, 0}, {440, 92},
	                  [bound]
	                  {
		                  if (VictorySceneManager *v = bound.Get())
			                  v->LoadEndless();
	                  });
	MenuParts::Button(controls, "Credits", "L_End_Credits", {0, -105}, {440, 92},
	                  [bound]
	                  {
		                  if (VictorySceneManager *v = bound.Get())
			                  v->LoadCreditsScene();
	                  });
	// The whole group is hidden after its buttons are in place. Despite its name, continueButton
	// receives this group, so activating that one object brings up all three buttons.
	controls.SetActive(false);
	victory.continueButton = controls;

	// Comes last, which makes the panel the canvas's newest child; it has to lie over the
	// portrait, the tally and the controls.
	UnlockPanel(canvas, victory);
}

void VictoryScene::BuildCredits()
{
	SceneParts::AudioManagerFirst();
	GameObject &canvas = Canvas("Credits Canvas");
	GameObject &frame = MenuParts::Panel(canvas, "Frame", {0, 20}, {1400, 860});
	MenuParts::Text(frame, "Title", "L_End_CreditsTitle", true, "title", 96, GOLD, {0, 330}, {1200, 130});
	MenuParts::Text(frame, "Game", "Rivo", false, "title", 64, BONE, {0, 200}, {1200, 90});
	MenuParts::Text(frame, "Icons", "L_End_CreditsIcons", true, "body", 34, BONE, {0, 60}, {1200, 150});
	MenuParts::Text(frame, "Fonts", "L_End_CreditsFonts", true, "body", 30, BONE, {0, -110}, {1200, 170});
	// The credits follow a run that has ended (a death in endless mode, or the victory): the
	// next run from the title starts afresh, and the soul store sells again.
	MenuParts::Button(frame, "To The Title", "L_End_ToTitle", {0, -320}, {440, 96},
	                  []
	                  {
		                  // The order counts: gameSaved is read after RestartGame, so it describes
		                  // the state the restart leaves behind. If it is still true,
		                  // impPurchaseBlocked keeps its value. BackToMain follows once both are
		                  // settled.
		                  SessionManager &run = SessionManager::singleton();
		                  run.RestartGame();
		                  if (!run.gameSaved)
			                  run.impPurchaseBlocked = false;
		                  run.BackToMain();
	                  });
}

} // namespace Rivo
