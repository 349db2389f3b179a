/*
 * Builds the title scene in code: audio, camera, a backdrop with two character figures, and a
 * canvas with the main menu and the panels that open over it. One MainManager does the work behind
 * the controls. Build and its helpers create the objects, then hand references to them to the
 * manager's fields, which must be complete before the manager starts. The button handlers keep Ref
 * copies instead of plain pointers, and either call a manager method or show and hide a panel. For
 * a new game, the typed name is stored before CheckForTutorial runs, a tap on a card reports the
 * character, and Begin calls LoadGameMap. The relic tile is a shared template, registered the
 * first time it is asked for.
 */
#include "scenes/MainScene.h"

#include "audio/AudioEngineInitializer.h"
#include "audio/AudioManager.h"
#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Tween.h"
#include "run/SessionManager.h"
#include "scenes/HudLayout.h"
#include "scenes/LoadingScreenLayout.h"
#include "scenes/LoadoutPanel.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"
#include "scenes/SceneTransition.h"
#include "scenes/SettingsPanelLayout.h"
#include "shell/LocalizationUtility.h"
#include "shell/MainManager.h"
#include "shell/RelicUI.h"

#include <string>

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;
using MenuParts::BONE;
using MenuParts::GOLD;
using SceneParts::Element;
using SceneParts::SpriteAt;

constexpr int LEVELS = 21; // corruption 0 to 20, one description each
// Both the opening and the closing tween of the corruption pop-up use this time, so the two always
// match.
constexpr float POP_UP_SECONDS = 0.2f;
// Authored nearly closed: the title's set-up closes the pop-up, and later picks toggle it.
constexpr float POP_UP_AUTHORED_SCALE = 0.001f;
// The parse result is dereferenced without a check, so the literal has to stay a valid colour. The
// same tint colours both the world figure and the portrait on the character card.
const Color ACCURSED_TINT = *Color::Parse("#E46A5C");
const Color HUNTRESS_TINT = *Color::Parse("#9FC4E8");

// Calls an action of the title from a control, while the title lives.
std::function<void()> On(const Ref<MainManager> &title, void (MainManager::*action)())
{
	// The Ref is copied into the handler and looked up again at each press, so a control that
	// outlives the manager does nothing. The member pointer fixes the action when the handler is
	// made.
	return [title, action]
	{
		if (MainManager *manager = title.Get())
			(manager->*action)();
	};
}

// Makes a handler that sets the object to one fixed state; it does not toggle. The Ref is captured
// by value, because the handler runs long after the caller's local variables are gone.
std::function<void()> Show(const Ref<GameObject> &object, bool state)
{
	return [object, state] { Engine::SetActive(object, state); };
}

// Makes the scenery under one root, which Build gives to the manager as mainScreenWorld, so that
// the backdrop and the figures can be handled as one object.
GameObject &World(const Engine::Sprite *backdrop)
{
	GameObject &world = GameObject::Create("Main Screen World");
	GameObject &back = GameObject::Create("Backdrop", world);
	back.GetTransform().SetLocalScale(Vector3(4.5f, 4.5f, 1));
	back.AddComponent<Engine::SpriteRenderer>(
	    [&](Engine::SpriteRenderer &r)
	    {
		    r.sprite = backdrop;
		    // Far below the figures, which keep their default order, so the backdrop is drawn
		    // behind them.
		    r.sortingOrder = -100;
	    });
	// The two characters keep watch on either side of the title.
	const struct
	{
		const char *name, *art;
		Color tint;
		float x;
	} figures[] = {{"Accursed Figure", "Sprites/Icons/Cards/oni", ACCURSED_TINT, -9.4f},
	               {"Huntress Figure", "Icons/hood", HUNTRESS_TINT, 9.4f}};
	for (const auto &figure : figures)
	{
		GameObject &object = GameObject::Create(figure.name, world);
		object.GetTransform().SetPosition({figure.x, -1.2f, 0});
		// The icon set's pictures come at 256 (oni) and 512 (hood) pixels.
		const float scale = std::string(figure.art).rfind("Icons/", 0) == 0 ? 1.1f : 2.2f;
		// The prefix test matches only at the start of the path: "Sprites/Icons/Cards/oni"
		// contains "Icons/" further in and so gets 2.2, while "Icons/hood" gets 1.1. With the
		// sizes above, 256 x 2.2 and 512 x 1.1 both come to 563.2, which keeps the two figures
		// equally large. A new figure from another folder falls into the 2.2 case.
		object.GetTransform().SetLocalScale(Vector3(scale, scale, 1));
		object.AddComponent<Engine::SpriteRenderer>(
		    [&](Engine::SpriteRenderer &r)
		    {
			    r.sprite = SpriteAt(figure.art);
			    // The tint's red, green and blue are kept and its alpha is replaced by 0.85, which
			    // lets a little of the backdrop through.
			    r.color = Color(figure.tint.r, figure.tint.g, figure.tint.b, 0.85f);
		    });
	}
	return world;
}

// The saved run and the souls, at the bottom left of the title.
GameObject &SaveInfo(GameObject &parent)
{
	// The texts are filled from the session once, while the scene is built. Nothing here refreshes
	// them later, so the session data must be loaded before Build runs.
	const SessionManager &run = SessionManager::singleton();
	GameObject &panel = MenuParts::Panel(parent, "Save Info", {0, 0}, {540, 170}, Color(1, 1, 1, 0.9f));
	// In the screen's corner at any width, clear of the menu's buttons.
	panel.GetComponent<Engine::RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {40, 40}, {540, 170});
	// The panel is for reading only and must not catch presses meant for something beneath it.
	panel.GetComponent<Engine::Image>()->raycastTarget = false;
	MenuParts::Picture(panel, "Soul", SpriteAt("Icons/soul"), {-220, 36}, {64, 64}, GOLD);
	MenuParts::Text(panel, "Souls Caption", "L_Ui_Souls", true, "heading", 32, GOLD, {-20, 36}, {300, 50},
	                Engine::TextAnchor::MiddleLeft);
	MenuParts::Text(panel, "Souls", std::to_string(run.collectedSouls), false, "number", 44, BONE, {180, 36}, {160, 56},
	                Engine::TextAnchor::MiddleRight);
	// The loaded player data wins over savedCharacter when it exists. The value matters only if
	// gameSaved is set: 2 then picks the Huntress text and any other number the Accursed text.
	// Without a saved run the key stays L_Ui_NoRunSaved.
	const int character = run.save.loadDataPlayer ? run.save.loadDataPlayer->selectedCharacter : run.savedCharacter;
	std::string runKey = "L_Ui_NoRunSaved";
	if (run.gameSaved)
		runKey = character == 2 ? "L_Ui_SavedRunHuntress" : "L_Ui_SavedRunAccursed";
	MenuParts::Text(panel, "Saved Run", runKey, true, "body", 28, BONE, {0, -38}, {500, 60});
	return panel;
}

// The corruption pop-up: one description per level inside a panel that opens and closes by scale.
GameObject &CorruptionPopUp(GameObject &canvas, Ref<Engine::Transform> &descriptions, Ref<Engine::Animator> &animator)
{
	// Two nested objects share the work: the outer one carries the animator and keeps its scale,
	// and the inner panel is the one that shrinks and grows. The list and the animator go back
	// through the two reference parameters, since Build needs both after the call.
	GameObject &popUp = Element(canvas, "Corruption Pop Up", {0.5f, 0.5f}, {-180, -140}, {640, 300});
	GameObject &panel = MenuParts::Panel(popUp, "Panel", {0, 0}, {640, 300});
	panel.GetTransform().SetLocalScale(Vector3(POP_UP_AUTHORED_SCALE, POP_UP_AUTHORED_SCALE, 1));
	MenuParts::Text(panel, "Title", "L_Ui_Corruption", true, "heading", 36, GOLD, {0, 110}, {560, 50});
	GameObject &list = Element(panel, "Descriptions", {0.5f, 0.5f}, {0, -20}, {580, 200});
	for (int level = 0; level < LEVELS; ++level)
	{
		// The child's place in the list equals its level, and the key ends in the same number: the
		// eighth child is level 7 with L_Ui_CorruptionLevel_7. Adding another child to the list or
		// reordering it would break that match.
		Engine::Text &text = MenuParts::Text(list, "Level", "L_Ui_CorruptionLevel_" + std::to_string(level), true, "body",
		                                     28, BONE, {0, 0}, {580, 200});
		// The descriptions lie on top of each other at the same position, so they start hidden;
		// two active at once would overlap.
		text.GetGameObject().SetActive(false);
	}
	// A tap on the open pop-up closes it.
	Engine::Animator &popUpAnimator = popUp.AddComponent<Engine::Animator>(
	    [](Engine::Animator &a) { a.controller = Engine::Resources::Load<Engine::AnimatorController>(MainScene::POP_UP_ANIMATOR); });
	const Ref<Engine::Animator> bound(popUpAnimator);
	// The button sits on the scaled panel, not on the outer object, so the area that closes the
	// pop-up shrinks together with what is seen.
	panel.AddComponent<Engine::Button>().onClick.Subscribe(
	    [bound]
	    {
		    if (Engine::Animator *a = bound.Get())
			    a->Play("dialog Dissappears");
	    });
	const Ref<Engine::Transform> scaled(panel.GetTransform());
	// The size is changed here and not by the caller of Play: playing a dialog state leads to the
	// Open or Close event, and the handler for it starts the tween. A handler ignores its int
	// argument and does nothing once the panel is gone.
	popUpAnimator.AddEventHandler("Open", nullptr,
	                              [scaled](int)
	                              {
		                              if (Engine::Transform *t = scaled.Get())
			                              Engine::Tween::Scale(*t, 1, POP_UP_SECONDS);
	                              });
	popUpAnimator.AddEventHandler("Close", nullptr,
	                              [scaled](int)
	                              {
		                              // Closing goes down to exactly 0, a little below the 0.001
		                              // the panel is built with; after the first closing the scale
		                              // therefore rests at 0 until Open brings it back to 1.
		                              if (Engine::Transform *t = scaled.Get())
			                              Engine::Tween::Scale(*t, 0, POP_UP_SECONDS);
	                              });
	descriptions = list.GetTransform();
	animator = popUpAnimator;
	return popUp;
}

// One character's card on the character panel: portrait, name, starting attributes and the frame
// that marks the choice.
GameObject &CharacterCard(GameObject &parent, int character, float x, InitialAttributes &attributes, GameObject *&selector)
{
	// Character numbers start at 1: 1 is the Accursed, and any other value is built as the
	// Huntress. Build passes 1 and 2.
	const bool accursed = character == 1;
	// The glow of the chosen card, behind it.
	GameObject &frame = MenuParts::Panel(parent, accursed ? "Accursed Selector" : "Huntress Selector", {x, 60}, {650, 630},
	                                     Color(1, 0.8f, 0.3f, 1));
	frame.GetComponent<Engine::Image>()->raycastTarget = false;
	// Hidden until the card is pressed. It was made 30 units wider and taller than the card at the
	// same position, so when shown it stands out as a border around the card.
	frame.SetActive(false);
	// A plain pointer is enough for the way back, because Build turns it into a Ref before any
	// handler or field keeps it.
	selector = &frame;
	GameObject &card = MenuParts::Panel(parent, accursed ? "The Accursed" : "The Huntress", {x, 60}, {620, 600});
	MenuParts::Picture(card, "Portrait", SpriteAt(accursed ? "Sprites/Icons/Cards/oni" : "Icons/hood"), {0, 130},
	                   {280, 280}, accursed ? ACCURSED_TINT : HUNTRESS_TINT);
	MenuParts::Text(card, "Name", accursed ? "L_TheAccursed" : "L_TheHuntress", true, "title", 56, GOLD, {0, -50}, {560, 80});
	const struct
	{
		const char *name, *icon;
		float y;
	} rows[] = {{"Health", "Icons/heart-plus", -130}, {"Gold", "Icons/two-coins", -190}, {"Relic", "Icons/relic-blade", -250}};
	// Filled by the loop in the order of rows: 0 is health, 1 is gold, 2 is the relic. The
	// assignments at the end and the font choice for i == 2 depend on that order, so a row moved
	// in the table has to be moved there as well.
	Engine::Text *texts[3] = {};
	for (int i = 0; i < 3; ++i)
	{
		MenuParts::Picture(card, rows[i].name, SpriteAt(rows[i].icon), {-200, rows[i].y}, {48, 48}, GOLD);
		// Made without a key and with empty text, since the value is not a fixed phrase. The
		// relic's name uses the smaller body font to fit the same width as the numbers.
		texts[i] = &MenuParts::Text(card, "Value", "", false, i == 2 ? "body" : "number", i == 2 ? 30 : 40, BONE,
		                            {40, rows[i].y}, {420, 56}, Engine::TextAnchor::MiddleLeft);
	}
	const RelicHolder *relic =
	    Engine::Resources::Load<RelicHolder>(accursed ? "Relics/Demonic Visage" : "Relics/Huntress Starting Relic");
	// If the relic cannot be loaded, its row keeps its icon and an empty text. Otherwise the name
	// is looked up by nameKey, with the asset's own name passed along as well.
	if (relic)
		texts[2]->SetText(LocalizationUtility::Localize(nullptr, relic->nameKey, relic->name));
	// The loop has set all three pointers by now, so they can be dereferenced. The attributes
	// entry belongs to the manager, which gets at the texts through it.
	attributes.healthText = *texts[0];
	attributes.goldText = *texts[1];
	attributes.relicText = *texts[2];
	return card;
}

// The widgets come from MenuParts; this function ties them to the manager in both directions. The
// two callbacks forward a scroll position and the closing of the panel to it, and the returned
// parts are stored in its fields.
GameObject &UnlockPanel(GameObject &canvas, MainManager &title)
{
	const Ref<MainManager> bound(title);
	const MenuParts::UnlockPanelParts parts = MenuParts::UnlockPanel(
	    canvas,
	    [bound](int pos)
	    {
		    if (MainManager *t = bound.Get())
			    t->SetUnlockedScrollBar(pos);
	    },
	    [bound]
	    {
		    if (MainManager *t = bound.Get())
			    t->TurnOffUnlockbuttons();
	    });
	title.unlockPanel = *parts.panel;
	title.unlockContent = *parts.content;
	title.corruptionUnlocked = *parts.notice;
	title.unlockScrollbar = *parts.bar;
	title.unlockScrollRect = *parts.scroll;
	title.previousButton = *parts.previous;
	title.nextButton = *parts.next;
	// The manager gets templates, not finished objects, for the card and the relic. RelicTile
	// registers its template if this is the first request for it.
	title.cardPrefab = HudLayout::DeckCard();
	title.relicPrefab = MainScene::RelicTile();
	return *parts.panel;
}

// Keeps just the panel from the returned parts; the title is passed in so that the layout can
// connect its controls to it.
GameObject &SettingsPanel(GameObject &canvas, MainManager &title)
{
	return *SettingsPanelLayout::ForTitle(canvas, title).panel;
}

// A confirmation over the title: a question, its explanation, a yes and a no.
GameObject &Confirmation(GameObject &canvas, const char *name, const char *titleKey, const char *textKey, const char *yesKey,
                         std::function<void()> yes, Engine::Text **extra = nullptr)
{
	// The caller supplies yes, which must not be an empty function, since it is called without a
	// check. When extra is given, a soul icon and a number are added and the number's text is
	// returned through it; the erase dialog leaves it out.
	GameObject &panel = MenuParts::Cover(canvas, name);
	GameObject &frame = MenuParts::Panel(panel, "Frame", {0, 0}, {1120, 520});
	MenuParts::Text(frame, "Title", titleKey, true, "title", 64, GOLD, {0, 170}, {1000, 90});
	MenuParts::Text(frame, "Text", textKey, true, "body", 34, BONE, {0, 50}, {980, 130});
	if (extra)
	{
		MenuParts::Picture(frame, "Soul", SpriteAt("Icons/soul"), {-70, -50}, {60, 60}, GOLD);
		*extra = &MenuParts::Text(frame, "Souls", "0", false, "number", 52, GOLD, {60, -50}, {160, 70},
		                          Engine::TextAnchor::MiddleLeft);
	}
	// Both buttons need the panel after this function has returned, so they share this Ref and not
	// the local reference.
	const Ref<GameObject> shown(panel);
	MenuParts::Button(frame, "Back", "L_Ui_Back", {-240, -170}, {380, 96}, Show(shown, false));
	MenuParts::Button(frame, "Yes", yesKey, {240, -170}, {380, 96},
	                  [shown, yes]
	                  {
		                  // The panel is hidden before yes runs, so whatever yes opens or loads
		                  // starts with the question already gone. Back hides it in the same way
		                  // but calls nothing.
		                  Engine::SetActive(shown, false);
		                  yes();
	                  });
	// Hidden last, after its contents are in place; it waits for somebody to activate it.
	panel.SetActive(false);
	return panel;
}

} // namespace

void MainScene::Register()
{
	// The transition is registered along with the title, so a caller needs this one call for both.
	SceneTransition::Register();
	Engine::SceneManager::RegisterScene(std::string(NAME), &MainScene::Build);
}

Engine::Template MainScene::RelicTile()
{
	// An existing template under this name is reused, so repeated calls neither register it twice
	// nor build it again. Only when the lookup gives null is BuildRelicTile registered, and that
	// new template is returned.
	if (const Engine::Template *tile = Engine::Resources::Load<Engine::Template>(RELIC_TILE))
		return *tile;
	return Engine::Template::Register(std::string(RELIC_TILE), &BuildRelicTile);
}

// Fills the root of one tile. The icon has no sprite and the texts are empty here, because the
// tile is the same for every relic; RelicUI receives references to the three parts that differ.
void MainScene::BuildRelicTile(GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({400, 560});
	root.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Panel Sliced");
		    image.type = Engine::ImageType::Sliced;
		    // The tile's background must not take presses or drags away from what it is placed in.
		    image.raycastTarget = false;
	    });
	Engine::Image &disc = MenuParts::Picture(root, "Disc", SpriteAt("Sprites/UI/Cost Orb"), {0, 150}, {200, 200});
	// A child of the disc, not of the root, so the icon stays centred on the disc if the disc is
	// moved.
	Engine::Image &icon = MenuParts::Picture(disc.GetGameObject(), "Icon", nullptr, {0, 0}, {120, 120}, BONE);
	Engine::Text &name = MenuParts::Text(root, "Name", "", false, "heading", 34, GOLD, {0, 10}, {360, 60});
	Engine::Text &description =
	    MenuParts::Text(root, "Description", "", false, "body", 24, BONE, {0, -150}, {350, 240}, Engine::TextAnchor::UpperCenter);
	root.AddComponent<RelicUI>(
	    [&](RelicUI &view)
	    {
		    view.image = icon;
		    view.nameText = name;
		    view.description = description;
	    });
}

// The order matters: the manager exists before the controls that call it, the panels exist before
// the fields that refer to them, and the fields are set last.
void MainScene::Build()
{
	// Found by type by everything else, so it comes first.
	if (!GameObject::FindFirst<AudioManager>())
	{
		// Skipped when an AudioManager is already there, for instance on a return to the title, so
		// that there are never two made by this scene. The initializer is added ahead of the
		// manager on the same object.
		GameObject &audio = GameObject::Create("AudioManager");
		audio.AddComponent<AudioEngineInitializer>();
		audio.AddComponent<AudioManager>([](AudioManager &a) { a.AssignProjectNames(); });
	}
	SessionManager &run = SessionManager::singleton();

	GameObject &cameraObject = GameObject::Create("Main Camera");
	cameraObject.tag = "MainCamera";
	cameraObject.GetTransform().SetPosition({0, 0, -10});
	cameraObject.AddComponent<Engine::Camera>(
	    [](Engine::Camera &camera)
	    {
		    camera.orthographicSize = 8;
		    camera.backgroundColor = *Color::Parse("#0D0708");
	    });
	GameObject &world = World(SpriteAt("Sprites/UI/Backdrop"));

	GameObject &canvas = GameObject::Create("Title Canvas");
	canvas.AddComponent<Engine::RectTransform>();
	// Scaled by the width, so that a narrower screen keeps the whole menu and grows taller.
	canvas.AddComponent<Engine::Canvas>(
	    [](Engine::Canvas &c)
	    {
		    c.referenceResolution = {1920, 1080};
		    c.matchWidthOrHeight = 0;
	    });

	GameObject &titleObject = GameObject::Create("Title", canvas);
	LocalizationUtility &localization = titleObject.AddComponent<LocalizationUtility>();
	// The manager starts after the scene is built, with every reference set below.
	MainManager &title = titleObject.AddComponent<MainManager>();
	// Copied into the handlers below, so that none of them holds a plain reference to the manager.
	const Ref<MainManager> bound(title);
	title.localization = localization;
	title.mainCamera = cameraObject;
	title.mainScreenWorld = world;

	// The title screen.
	GameObject &mainScreen = Element(canvas, "Main Screen", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
	GameObject &logo = Element(mainScreen, "Logo", {0.5f, 0.5f}, {0, 370}, {1200, 300});
	MenuParts::Text(logo, "Name", "RIVO", false, "title", 190, GOLD, {0, 20}, {1100, 220});
	MenuParts::Text(logo, "Subtitle", "L_Ui_Subtitle", true, "heading", 40, BONE, {0, -110}, {1200, 60});
	// The logo, the saved-run panel and Continue are built hidden and handed to the manager
	// through its fields, so it can decide when they appear.
	logo.SetActive(false);
	GameObject &saveInfo = SaveInfo(mainScreen);
	saveInfo.SetActive(false);

	// The title's actions, one column in the middle.
	const Vector2 buttonSize{560, 92};
	// The column runs down from here in steps of 110: Continue at 170, New Game at 60, Soul Store
	// at -50, Battle Log at -160, Settings at -270 and Loadout at -380. Buttons are 92 high, which
	// leaves 18 between them. The places are fixed, so a hidden Continue leaves its gap, and a new
	// entry needs its own step.
	float y = 170;
	const float step = 110;
	Engine::Button &continueButton =
	    MenuParts::Button(mainScreen, "Continue", "L_Ui_Continue", {0, y}, buttonSize, On(bound, &MainManager::Continue));
	continueButton.GetGameObject().SetActive(false);
	y -= step;
	MenuParts::Button(mainScreen, "New Game", "L_Ui_NewGame", {0, y}, buttonSize, On(bound, &MainManager::NewGameOptions));
	y -= step;
	Engine::Button &store = MenuParts::Button(mainScreen, "Soul Store", "L_Ui_SoulStore", {0, y}, buttonSize,
	                                          On(bound, &MainManager::LoadUpgrades));
	y -= step;
	MenuParts::Button(mainScreen, "Battle Log", "L_Ui_BattleLog", {0, y}, buttonSize, On(bound, &MainManager::LoadBattleLog));
	y -= step;
	MenuParts::Button(mainScreen, "Settings", "L_Ui_Settings", {0, y}, buttonSize, On(bound, &MainManager::OpenSettings));
	y -= step;
	// The loadout panel is built with the other panels below. In the column: the corner below
	// holds the saved run and the souls.
	const auto loadoutPanel = std::make_shared<Ref<GameObject>>();
	// The button is made before the panel it opens, so the handler captures a shared holder
	// instead of the Ref itself. The holder is filled once LoadoutPanel::Build has returned; a Ref
	// captured by value here would stay empty for good.
	MenuParts::Button(mainScreen, "Loadout", "L_Ui_Loadout", {0, y}, buttonSize,
	                  [loadoutPanel] { Engine::SetActive(*loadoutPanel, true); });
	MenuParts::Button(mainScreen, "Quit", "L_Ui_Quit", {660, -430}, {260, 84}, On(bound, &MainManager::QuitGame), 34);
	// The desktop variants of the verify and erase controls and the store's verify button stay hidden.
	GameObject &normalErase = Element(mainScreen, "Erase Data (desktop)", {0.5f, 0.5f}, {0, 0}, {1, 1});
	// These desktop elements are one unit in size and have no picture. They give the manager's
	// desktop fields an object to refer to.
	normalErase.SetActive(false);
	GameObject &normalVerify = Element(mainScreen, "Verify (desktop)", {0.5f, 0.5f}, {0, 0}, {1, 1});
	normalVerify.SetActive(false);
	GameObject &mobileVerify = Element(mainScreen, "Verify", {0.5f, 0.5f}, {0, 0}, {1, 1});
	GameObject &verify = Element(mainScreen, "Store Verify", {0.5f, 0.5f}, {0, 0}, {1, 1});
	GameObject &desktopContinue = Element(mainScreen, "Continue (desktop)", {0.5f, 0.5f}, {0, 0}, {1, 1});
	desktopContinue.SetActive(false);

	// A confirmed erase.
	GameObject &erase = Confirmation(canvas, "Erase Panel", "L_Ui_EraseTitle", "L_Ui_EraseText", "L_Ui_Erase",
	                                 [bound]
	                                 {
		                                 if (MainManager *t = bound.Get())
			                                 t->CleanSaveData();
	                                 });
	// This button just opens the question; the data is erased by CleanSaveData, which runs from
	// the panel's Yes button.
	Engine::Button &eraseButton = MenuParts::Button(mainScreen, "Erase Data", "L_Ui_EraseData", {660, -330}, {260, 84},
	                                                Show(Ref<GameObject>(erase), true), 30);

	// The confirmation of a new game over a saved run.
	Engine::Text *predicted = nullptr;
	GameObject &confirmation = Confirmation(canvas, "New Game Panel", "L_Ui_RunSavedTitle", "L_Ui_RunSavedText", "L_Ui_NewGame",
	                                        [bound]
	                                        {
		                                        if (MainManager *t = bound.Get())
		                                        {
			                                        // SetNewGameCreated comes before newGame, so the
			                                        // manager already knows of the choice when the new
			                                        // game starts. Back leaves both uncalled and the
			                                        // saved run as it was.
			                                        t->SetNewGameCreated();
			                                        t->newGame();
		                                        }
	                                        },
	                                        &predicted);

	// The name.
	GameObject &nameCreation = MenuParts::Cover(canvas, "Name Creation");
	GameObject &nameFrame = MenuParts::Panel(nameCreation, "Frame", {0, 0}, {1120, 520});
	MenuParts::Text(nameFrame, "Title", "L_Ui_NameTitle", true, "title", 64, GOLD, {0, 170}, {1000, 90});
	GameObject &fieldObject = Element(nameFrame, "Name Field", {0.5f, 0.5f}, {0, 30}, {760, 100});
	fieldObject.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Panel Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.color = Color(0.75f, 0.65f, 0.55f, 1);
	    });
	Engine::Text &typed = MenuParts::Text(fieldObject, "Text", "", false, "heading", 48, BONE, {0, 0}, {700, 90});
	Engine::Text &placeholder = MenuParts::Text(fieldObject, "Placeholder", "L_Ui_NamePlaceholder", true, "heading", 44,
	                                            Color(0.95f, 0.9f, 0.78f, 0.45f), {0, 0}, {700, 90});
	// The field needs both texts, so they are made first and set while the component is being
	// added: typed shows the input, placeholder the hint. Names are held to 16 characters.
	Engine::InputField &field = fieldObject.AddComponent<Engine::InputField>(
	    [&](Engine::InputField &f)
	    {
		    f.textComponent = typed;
		    f.placeholder = placeholder;
		    f.characterLimit = 16;
	    });
	const Ref<Engine::InputField> fieldBound(field);
	const Ref<GameObject> nameShown(nameCreation);
	MenuParts::Button(nameFrame, "Back", "L_Ui_Back", {-240, -170}, {380, 96},
	                  [bound, nameShown]
	                  {
		                  // Back to the title; the saved run is gone already.
		                  Engine::SetActive(nameShown, false);
		                  if (MainManager *t = bound.Get())
			                  t->ShowMainScreen(true);
	                  });
	MenuParts::Button(nameFrame, "Confirm", "L_Ui_Confirm", {240, -170}, {380, 96},
	                  [bound, fieldBound, nameShown]
	                  {
		                  // The manager is checked first: without it the press does nothing and
		                  // the panel stays open. Otherwise the name is passed on as typed, even
		                  // when empty, then the panel closes, and CheckForTutorial comes last so
		                  // that it finds the name already set.
		                  MainManager *t = bound.Get();
		                  if (!t)
			                  return;
		                  if (Engine::InputField *f = fieldBound.Get())
			                  t->SetCharacterName(f->text());
		                  Engine::SetActive(nameShown, false);
		                  t->CheckForTutorial();
	                  });
	nameCreation.SetActive(false);

	// The characters and the corruption level.
	GameObject &choose = MenuParts::Cover(canvas, "Choose Character", Color(0.05f, 0.02f, 0.02f, 0.9f));
	MenuParts::Text(choose, "Title", "L_Ui_ChooseCharacter", true, "title", 70, GOLD, {0, 460}, {1400, 100});
	// Both entries must exist before the cards are built, since CharacterCard writes into them by
	// reference. Entry 0 belongs to character 1 and entry 1 to character 2.
	title.initialAttributes.resize(2);
	GameObject *selectors[2] = {};
	GameObject &accursedCard = CharacterCard(choose, 1, -400, title.initialAttributes[0], selectors[0]);
	GameObject &huntressCard = CharacterCard(choose, 2, 400, title.initialAttributes[1], selectors[1]);
	// The handlers outlive the local array of pointers, so they take these Refs instead.
	const Ref<GameObject> selector1(*selectors[0]);
	const Ref<GameObject> selector2(*selectors[1]);
	GameObject *cards[2] = {&accursedCard, &huntressCard};
	for (int i = 0; i < 2; ++i)
		cards[i]->AddComponent<Engine::Button>().onClick.Subscribe(
		    [bound, selector1, selector2, i]
		    {
			    // Both selectors are set on each press, which keeps at most one lit. A press on
			    // the Huntress has i = 1: the first goes off, the second on, and LoadCharacter
			    // gets 2, because character numbers are one above the index.
			    Engine::SetActive(selector1, i == 0);
			    Engine::SetActive(selector2, i == 1);
			    if (MainManager *t = bound.Get())
				    t->LoadCharacter(i + 1);
		    });

	GameObject &corruptionRow = MenuParts::Panel(choose, "Corruption", {-180, -370}, {900, 130}, Color(1, 1, 1, 0.95f));
	MenuParts::Picture(corruptionRow, "Icon", SpriteAt("Icons/cursed-star"), {-390, 0}, {76, 76}, MenuParts::BLOOD);
	MenuParts::Text(corruptionRow, "Caption", "L_Ui_Corruption", true, "heading", 36, GOLD, {-220, 24}, {240, 50},
	                Engine::TextAnchor::MiddleLeft);
	Engine::Text &levelLabel =
	    MenuParts::Text(corruptionRow, "Level", "", false, "body", 28, BONE, {-220, -26}, {240, 44}, Engine::TextAnchor::MiddleLeft);
	Engine::Toggle &difficulty = MenuParts::Toggle(corruptionRow, "Difficulty", {-40, 0});
	// Shows the session's stored choice without raising onValueChanged, so that building the scene
	// does not count as a change by the player. Later changes reach ActivateDifficulty through the
	// handler below.
	difficulty.SetWithoutNotify(run.activateDifficulty);
	difficulty.onValueChanged.Subscribe(
	    [bound](bool on)
	    {
		    if (MainManager *t = bound.Get())
			    t->ActivateDifficulty(on);
	    });
	Engine::Dropdown &levels = MenuParts::Dropdown(corruptionRow, "Corruption Level", {95, 0}, {150, 84}, 38);
	Engine::Text &levelDescription = MenuParts::Text(corruptionRow, "Description", "", false, "body", 21, BONE, {345, 0},
	                                                 {190, 116}, Engine::TextAnchor::MiddleLeft);
	Ref<Engine::Transform> descriptions;
	Ref<Engine::Animator> popUpAnimator;
	// This has to come before the info button, whose handler copies popUpAnimator by value; copied
	// earlier, the Ref would be empty and the button would do nothing.
	CorruptionPopUp(choose, descriptions, popUpAnimator);
	Engine::Button &info = MenuParts::IconButton(corruptionRow, "Corruption Info", SpriteAt("Icons/info"), {215, 0}, 76,
	                                             [popUpAnimator]
	                                             {
		                                             if (Engine::Animator *a = popUpAnimator.Get())
			                                             a->Play("dialog appears");
	                                             });
	GameObject &desktopInfo = Element(corruptionRow, "Corruption Info (desktop)", {0.5f, 0.5f}, {0, 0}, {1, 1});
	const Ref<GameObject> chooseShown(choose);
	// Goes one step back, to the name panel, and leaves the title screen alone. The character
	// picked so far is not reset here.
	MenuParts::Button(choose, "Back", "L_Ui_Back", {425, -370}, {250, 110},
	                  [chooseShown, nameShown]
	                  {
		                  Engine::SetActive(chooseShown, false);
		                  Engine::SetActive(nameShown, true);
	                  });
	MenuParts::Button(choose, "Begin", "L_Ui_Begin", {680, -370}, {240, 110}, On(bound, &MainManager::LoadGameMap), 44);
	// Hidden after the cards, the corruption row and the pop-up are in place, so the whole panel
	// appears together when it is activated.
	choose.SetActive(false);

	GameObject &unlocks = UnlockPanel(canvas, title);
	GameObject &settings = SettingsPanel(canvas, title);
	*loadoutPanel = LoadoutPanel::Build(canvas, title);
	LoadingScreenLayout::Parts loading = LoadingScreenLayout::Build(canvas);
	// The tutorial is played by the Accursed.
	if (!loading.characters.empty())
		loading.characters.front()->SetActive(true);
	GameObject &errorPanel = Element(canvas, "Error Panel", {0.5f, 0.5f}, {0, 0}, {1, 1});
	errorPanel.SetActive(false);

	// From here on the finished objects are handed to the manager. A field missed here leaves the
	// manager without that control, although the control itself is on screen.
	title.errorPanel = errorPanel;
	title.mainScreen = mainScreen;
	// For Continue, the corruption info and the erase button, the field for the desktop gets a
	// one-unit element and the mobile field the button that can be pressed. Swapping a pair would
	// make the manager show or hide the wrong object.
	title.continueButton = desktopContinue;
	title.mobileContinueButton = continueButton.GetGameObject();
	title.upgradeButton = store;
	title.nameCreation = nameCreation;
	title.logo = logo;
	title.saveInfo = saveInfo;
	title.difficulty = difficulty;
	title.corruptionLevel = levels;
	title.level = levelLabel;
	title.levelDescrption = levelDescription;
	title.textField = field;
	title.newGamePanel = confirmation;
	// Set by Confirmation through its extra parameter, which was given for the new-game question;
	// the check guards the dereference should that argument ever be dropped.
	if (predicted)
		title.predictedSouls = *predicted;
	title.loadingScreen = *loading.screen;
	title.ch1Selector = *selectors[0];
	title.ch2Selector = *selectors[1];
	title.chooseCharacter = choose;
	title.tip = *loading.tip;
	title.loadingImage = *loading.loadingImage;
	// Both language fields get the same banner, so the picture does not change with the language.
	title.loadingEn = SpriteAt("Sprites/UI/Banner");
	title.loadingEs = SpriteAt("Sprites/UI/Banner");
	title.mobileCorruptionDesc = descriptions;
	title.mobileAnimator = popUpAnimator;
	title.verifyButton = verify;
	title.normalPanel = Element(canvas, "Normal Panel", {0.5f, 0.5f}, {0, 0}, {1, 1});
	title.mobilePanel = Element(canvas, "Mobile Panel", {0.5f, 0.5f}, {0, 0}, {1, 1});
	title.corruptionButton = desktopInfo;
	title.mobilecorruptionbutton = info.GetGameObject();
	title.normalVerifyButton = normalVerify;
	title.mobileVerifyButton = mobileVerify;
	title.normalEraseButton = normalErase;
	title.mobileEraseButton = eraseButton.GetGameObject();
	// The starting gold and health the character panel shows by corruption level: the level-0 row
	// carries the soul store's health bonus; the others mirror the health and gold rows of the
	// corruption table (levels 3, 6, 9, 16 and 19).
	title.corruptionEffect = {{0, 0, 0, 0}, {3, 0, 5, 5}, {6, 15, 5, 5}, {9, 15, 10, 10}, {16, 15, 18, 18}, {19, 45, 18, 18}};
	(void)unlocks;
	(void)settings;
}

} // namespace Rivo
