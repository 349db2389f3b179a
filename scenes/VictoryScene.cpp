#include "scenes/VictoryScene.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/LayoutElement.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/Image.h"
#include "engine/Quaternion.h"
#include "engine/RectMask2D.h"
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

constexpr float LEFT_COLUMN = -600;
constexpr float TALLY_X = 330;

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

// The unlock list over the scene: the tiles in rows of three, its scroll bar and paging buttons,
// and a close control.
GameObject &UnlockPanel(GameObject &canvas, VictorySceneManager &victory)
{
	GameObject &panel = MenuParts::Cover(canvas, "Unlock Panel");
	GameObject &frame = MenuParts::Panel(panel, "Frame", {0, 0}, {1560, 900});
	MenuParts::Text(frame, "Title", "L_Ui_Unlocked", true, "title", 72, GOLD, {0, 375}, {1200, 100});
	GameObject &view = Element(frame, "List", {0.5f, 0.5f}, {0, -10}, {1260, 600});
	view.AddComponent<Engine::RectMask2D>();
	view.AddComponent<Engine::Image>([](Engine::Image &image) { image.color = Color(0, 0, 0, 0.001f); });
	GameObject &content = GameObject::Create("Content", view);
	content.AddComponent<Engine::RectTransform>().Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600});
	content.AddComponent<Engine::GridLayoutGroup>(
	    [](Engine::GridLayoutGroup &grid)
	    {
		    grid.cellSize = {400, 560};
		    grid.cellSpacing = {20, 40};
		    grid.constraint = Engine::GridConstraint::FixedColumnCount;
		    grid.constraintCount = 3;
		    grid.childAlignment = Engine::TextAnchor::UpperCenter;
		    grid.padding.top = 20;
	    });
	content.AddComponent<Engine::ContentSizeFitter>([](Engine::ContentSizeFitter &fit) { fit.verticalFit = Engine::FitMode::PreferredSize; });
	// The new corruption level's notice is the first tile when it shows.
	GameObject &notice = MenuParts::Panel(content, "Corruption Unlocked", {0, 0}, {400, 560});
	MenuParts::Picture(notice, "Icon", SpriteAt("Icons/cursed-star"), {0, 150}, {180, 180}, MenuParts::BLOOD);
	Engine::Text &level = MenuParts::Text(notice, "Level", "", false, "number", 72, GOLD, {0, 0}, {300, 90});
	MenuParts::Text(notice, "Text", "L_Ui_CorruptionUnlocked", true, "heading", 36, BONE, {0, -150}, {340, 200});
	notice.SetActive(false);

	GameObject &barObject = Element(frame, "Scrollbar", {0.5f, 0.5f}, {680, -10}, {28, 600});
	barObject.AddComponent<Engine::Image>([](Engine::Image &image) { image.color = Color(0.3f, 0.2f, 0.18f, 0.9f); });
	GameObject &handleArea = GameObject::Create("Sliding Area", barObject);
	handleArea.AddComponent<Engine::RectTransform>().Stretch();
	GameObject &handle = GameObject::Create("Handle", handleArea);
	Engine::RectTransform &handleRect = handle.AddComponent<Engine::RectTransform>();
	handleRect.Stretch();
	handle.AddComponent<Engine::Image>([](Engine::Image &image) { image.color = GOLD; });
	Engine::Scrollbar &bar = barObject.AddComponent<Engine::Scrollbar>([&](Engine::Scrollbar &b) { b.handleRect = handleRect; });
	Engine::ScrollRect &scroll = view.AddComponent<Engine::ScrollRect>(
	    [&](Engine::ScrollRect &s)
	    {
		    s.content = *content.GetComponent<Engine::RectTransform>();
		    s.horizontal = false;
		    s.verticalScrollbar = bar;
	    });

	const Ref<VictorySceneManager> bound(victory);
	Engine::Button &previous = MenuParts::IconButton(frame, "Previous", SpriteAt("Icons/return-arrow"), {-700, 260}, 96,
	                                                 [bound]
	                                                 {
		                                                 if (VictorySceneManager *v = bound.Get())
			                                                 v->SetUnlockedScrollBar(1);
	                                                 });
	Engine::Button &next = MenuParts::IconButton(frame, "Next", SpriteAt("Icons/return-arrow"), {-700, -260}, 96,
	                                             [bound]
	                                             {
		                                             if (VictorySceneManager *v = bound.Get())
			                                             v->SetUnlockedScrollBar(0);
	                                             });
	next.GetGameObject().GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 180));
	previous.GetGameObject().SetActive(false);
	next.GetGameObject().SetActive(false);
	const Ref<GameObject> shown(panel);
	MenuParts::Button(frame, "Close", "L_Ui_Continue", {0, -385}, {360, 90},
	                  [shown, bound]
	                  {
		                  Engine::SetActive(shown, false);
		                  if (VictorySceneManager *v = bound.Get())
			                  v->TurnOffUnlockbuttons();
	                  });
	panel.SetActive(false);

	victory.unlockPanel = panel;
	victory.unlockContent = content.GetTransform();
	victory.corruptionUnlocked = notice;
	victory.corruptionNumUnlocked = level;
	victory.unlockScrollbar = bar;
	victory.unlockScrollRect = scroll;
	victory.previousButton = previous.GetGameObject();
	victory.nextButton = next.GetGameObject();
	victory.cardTemplate = HudLayout::DeckCard();
	if (const Engine::Template *tile = Engine::Resources::Load<Engine::Template>(MainScene::RELIC_TILE))
		victory.relicTemplate = *tile;
	else
		victory.relicTemplate = Engine::Template::Register(std::string(MainScene::RELIC_TILE), &MainScene::BuildRelicTile);
	return panel;
}

} // namespace

void VictoryScene::Register()
{
	Engine::SceneManager::RegisterScene(std::string(NAME), &VictoryScene::Build);
	Engine::SceneManager::RegisterScene(std::string(CREDITS), &VictoryScene::BuildCredits);
}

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
	const Look looks[4] = {{"The Accursed", "Sprites/Icons/Cards/oni", MenuParts::BLOOD},
	                       {"The Accursed Skin", "Sprites/Icons/Cards/oni", *Color::Parse("#9B7BD8")},
	                       {"The Huntress", "Icons/hood", BONE},
	                       {"The Huntress Skin", "Icons/hood", *Color::Parse("#7FC7A4")}};
	Engine::Image *portraits[4] = {};
	for (int i = 0; i < 4; ++i)
	{
		portraits[i] = &MenuParts::Picture(portrait, looks[i].name, SpriteAt(looks[i].icon), {0, 0}, {270, 270}, looks[i].color);
		portraits[i]->GetGameObject().SetActive(false);
	}
	victory.accursed = portraits[0]->GetGameObject();
	victory.accursedSkin = portraits[1]->GetGameObject();
	victory.huntress = portraits[2]->GetGameObject();
	victory.huntressSkin = portraits[3]->GetGameObject();

	// The experience bar under the portrait: the level, the bar, the experience within the level.
	GameObject &bar = Element(canvas, "Experience", {0.5f, 0.5f}, {LEFT_COLUMN, -90}, {520, 120});
	MenuParts::Text(bar, "Caption", "L_End_Level", true, "heading", 34, BONE, {-150, 34}, {200, 50}, Engine::TextAnchor::MiddleLeft);
	Engine::Text &level = MenuParts::Text(bar, "Level", "0", false, "number", 54, GOLD, {60, 34}, {120, 60});
	Engine::Slider &slider = MenuParts::Slider(bar, "Bar", {0, -16}, 480);
	slider.SetInteractable(false);
	Engine::Text &experience = MenuParts::Text(bar, "Text", "", false, "number", 30, BONE, {0, -60}, {400, 40});
	victory.levelText = level;
	victory.expText = experience;
	victory.expSlider = slider;

	// The tally, revealed by its panel; its title picture is the victory title.
	UIResumeManager &tally = TallyPanelLayout::Build(canvas, "L_End_Victory", false, {TALLY_X, 0});
	tally.victory = victory;
	victory.resume = tally;
	victory.victoryImage = *TallyPanelLayout::TitleImage(tally);
	victory.victoryEn = SpriteAt("Icons/laurels-trophy");
	victory.victoryEs = SpriteAt("Icons/trophy");

	// The controls, once the tally has ended.
	GameObject &controls = Element(canvas, "Continue", {0.5f, 0.5f}, {LEFT_COLUMN, -330}, {460, 330});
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
	controls.SetActive(false);
	victory.continueButton = controls;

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
	MenuParts::Button(frame, "To The Title", "L_End_ToTitle", {0, -320}, {440, 96},
	                  [] { SessionManager::singleton().BackToMain(); });
}

} // namespace Rivo
