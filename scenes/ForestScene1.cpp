#include "scenes/ForestScene1.h"

#include "audio/AudioEngineInitializer.h"
#include "audio/AudioManager.h"
#include "battle/BattleHudView.h"
#include "battle/BattleManager.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "combat/SkinManager.h"
#include "content/EffectHolder.h"
#include "content/GeneralEffects.h"
#include "content/RelicHolder.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "scenes/BattleCardTemplate.h"
#include "scenes/BattleEffectsLayout.h"
#include "scenes/DefeatScenery.h"
#include "scenes/CardInputLayout.h"
#include "scenes/ActScenery.h"
#include "scenes/HudLayout.h"
#include "scenes/MapCanvasLayout.h"
#include "scenes/NodePanelsLayout.h"
#include "run/ActManager.h"
#include "run/SoulManager.h"
#include "scenes/RelicBarLayout.h"
#include "scenes/CombatantTemplates.h"
#include "run/SessionManager.h"
#include "engine/Collider2D.h"
#include "scenes/SceneParts.h"
#include "scenes/SceneTransition.h"
#include "scenes/SettingsPanelLayout.h"
#include "scenes/SpeechBubbleLayout.h"
#include "scenes/MenuParts.h"
#include "scenes/TallyPanelLayout.h"
#include "scenes/TutorialLayout.h"
#include "shell/AnimatorHook.h"
#include "shell/LocalizationUtility.h"
#include "shell/PopUps.h"
#include "shell/UIManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

using SceneParts::SpriteAt;
using SceneParts::Element;

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// The piles' cards wait small and face down behind the HUD's pile counters (90 canvas units in
// from the sides, 200 up, at 67.5 a unit), hidden at every screen shape.
constexpr Vector3 DECK_ANCHOR{-12.9f, -5.04f, 0};
constexpr Vector3 DISCARD_ANCHOR{12.9f, -5.04f, 0};
constexpr Vector3 HAND_ANCHOR{0, -4.8f, 0};
constexpr Vector3 ROTATION_CENTRE{0, -9.9f, 0};
constexpr Vector3 PLAYER_POSITION{-8, -0.4f, 0};
// The pointer box of a character, around its model.
constexpr float CHARACTER_WIDTH = 3;
constexpr float CHARACTER_HEIGHT = 4;
// Cards are 3.2 units wide in the hand.
constexpr float HAND_SPACING = 2.9f;
// At 4:3 the width-scaled HUD puts the action-point orb nearer the middle while the hand keeps
// its world size: the hand closes up to keep its first card clear of the orb.
constexpr float NARROW_HAND_SPACING = 2.7f;
constexpr float HAND_CURVE_WIDTH = 14;
// The enemy grid: slot 0 holds a lone boss; slots 1 to 3 stand in a row towards the right edge
// (the third's bar ends clear of END TURN at 16:9), slots 4 to 6 behind them.
constexpr Vector3 ENEMY_SLOTS[] = {
    {5.2f, -1.7f, 0}, {0.8f, -1.5f, 0}, {4.0f, -1.85f, 0}, {7.0f, -1.55f, 0},
    {3.0f, 1.0f, 0},  {6.2f, 1.2f, 0},  {9.8f, 0.9f, 0},
};
constexpr Vector3 GRID_CORNER{-0.4f, -2.6f, 0};
constexpr Vector2 GRID_SIZE{11.4f, 4.0f};
constexpr float PLAYER_MODEL_SCALE = 1.6f;
constexpr float PLAYER_POST_ATTACK = 1.45f;
constexpr float PLAYER_BAR_WIDTH = 2.6f;
constexpr float PLAYER_BAR_Y = -2.45f; // under the feet

// The hand's spacing by the camera's shape: HAND_SPACING at 16:9 and wider, NARROW_HAND_SPACING
// at 4:3 and narrower, in between by the aspect; the next hand layout uses it.
class HandSpacingFit : public Engine::Component
{
public:
	Engine::Ref<BattleManager> battle;

protected:
	void LateUpdate() override
	{
		const Engine::Camera *camera = ownCamera.Get();
		if (!camera)
		{
			ownCamera = GetGameObject().GetComponent<Engine::Camera>();
			camera = ownCamera.Get();
		}
		BattleManager *bm = battle.Get();
		if (!camera || !bm)
			return;
		const float aspect = camera->aspect();
		if (aspect <= 0)
			return;
		constexpr float WIDE = 16.0f / 9.0f;
		constexpr float NARROW = 4.0f / 3.0f;
		const float t = std::clamp((aspect - NARROW) / (WIDE - NARROW), 0.0f, 1.0f);
		bm->distanceBetween = NARROW_HAND_SPACING + (HAND_SPACING - NARROW_HAND_SPACING) * t;
	}

private:
	Engine::Ref<Engine::Camera> ownCamera; // the object's camera, looked up once
};

const Color GOLD = *Color::Parse("#E8C66A");
const Color BONE = *Color::Parse("#F3E6C8");
const Color BLOOD = *Color::Parse("#E0584A");

Engine::Image &Picture(GameObject &object, const Engine::Sprite *sprite, Color color = Color::White(),
                       Engine::ImageType type = Engine::ImageType::Simple)
{
	return object.AddComponent<Engine::Image>(
	    [&](Engine::Image &image)
	    {
		    image.sprite = sprite;
		    image.color = color;
		    image.type = type;
		    image.raycastTarget = false;
		    image.preserveAspect = type == Engine::ImageType::Simple;
	    });
}

Engine::Text &Label(GameObject &parent, const char *name, const std::string &text, const char *font, float size,
                    Color color, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter)
{
	Engine::RectTransform &rect = GameObject::CreateRect(name, parent);
	rect.Stretch();
	return rect.GetGameObject().AddComponent<Engine::Text>(
	    [&](Engine::Text &label)
	    {
		    label.settings.font = font;
		    label.settings.fontSize = size;
		    label.settings.alignment = alignment;
		    label.color = color;
		    label.raycastTarget = false;
		    label.SetText(text);
	    });
}

// A framed counter with a caption under its number.
Engine::Text &Counter(GameObject &parent, const char *name, const char *caption, Vector2 anchor, Vector2 position)
{
	GameObject &panel = Element(parent, name, anchor, {0.5f, 0.5f}, position, {120, 96});
	Picture(panel, SpriteAt("Sprites/UI/Panel Sliced"), Color::White(), Engine::ImageType::Sliced);
	// The pile's cards rest under the badge; the panel's fill lets the scene through, so an opaque
	// backing of its colour, inside its frame, keeps them out of sight.
	GameObject &backing = Element(panel, "Backing", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {104, 80});
	Picture(backing, SpriteAt("Sprites/UI/Bar Fill Sliced"), *Color::Parse("#1C1210"), Engine::ImageType::Sliced);
	GameObject &numberArea = Element(panel, "Number", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {120, 60});
	Engine::Text &number = Label(numberArea, "Value", "0", "number", 46, BONE);
	GameObject &captionArea = Element(panel, "Caption", {0.5f, 0}, {0.5f, 0}, {0, 6}, {120, 26});
	Label(captionArea, "Text", caption, "body", 17, GOLD);
	return number;
}

// A player character; its model has two skins: "Normal" (art) and skin (skinArt), each a picture.
GameObject &Character(const char *name, const char *art, const char *skin, const char *skinArt, Color tint, bool shown)
{
	GameObject &character = GameObject::Create(name);
	character.GetTransform().SetPosition(PLAYER_POSITION);
	// The model moves with the attacks; its picture carries the scale, so the effects placed on
	// the model keep the size they have on the enemies.
	GameObject &model = GameObject::Create("Model", character);
	GameObject &picture = GameObject::Create("Body", model);
	picture.GetTransform().SetLocalScale(Vector3(PLAYER_MODEL_SCALE, PLAYER_MODEL_SCALE, 1));
	Engine::SpriteRenderer &renderer = picture.AddComponent<Engine::SpriteRenderer>(
	    [&](Engine::SpriteRenderer &r)
	    {
		    r.sprite = SpriteAt(art);
		    r.color = tint;
		    r.sortingOrder = 10;
	    });
	GameObject &shadow = GameObject::Create("Shadow", picture);
	shadow.GetTransform().SetLocalPosition(Vector3(0, -1.15f, 0));
	shadow.AddComponent<Engine::SpriteRenderer>(
	    [](Engine::SpriteRenderer &r)
	    {
		    r.sprite = SpriteAt("Sprites/UI/Shadow");
		    r.color = Color(1, 1, 1, 0.55f);
		    r.sortingOrder = 5;
	    });
	// The body's box: what enemies walk up to and what aimed cards find, on the picture (pointer
	// rays sort it by the picture's draw order).
	GameObject &collider = GameObject::Create("Collider", picture);
	collider.SetLayer(CombatantTemplates::COMBATANT_LAYER);
	Engine::BoxCollider2D &box = collider.AddComponent<Engine::BoxCollider2D>([](Engine::BoxCollider2D &b) { b.size = {1.9f, 2.3f}; });
	model.AddComponent<AnimatorHook>([&](AnimatorHook &hook) { hook.colliderObj = collider; });
	// The picture carries the box the battle measures: its poses move it and never squash it.
	CombatantTemplates::GiveBodyStates(model, picture.GetTransform(), 1, false);
	SkinManager &skins = model.AddComponent<SkinManager>(
	    [&](SkinManager &m)
	    {
		    m.picture = renderer;
		    m.skinNames = {"Normal", skin};
		    m.skinSprites = {SpriteAt(art), SpriteAt(skinArt)};
	    });
	// Floating numbers rise just over the horns at the enemies' scale, clear of the HUD above.
	GameObject &numbers = GameObject::Create("Numbers", model);
	numbers.GetTransform().SetLocalPosition(Vector3(0, 0.06f * PLAYER_MODEL_SCALE, 0));
	// The bar hangs on the body, as an enemy's does, so it goes along with the dash attack.
	GameObject &bar = GameObject::Create("Player Bar", model);
	CharacterUI &widgets = bar.AddComponent<CharacterUI>();
	CombatantTemplates::BuildBar(bar, widgets, PLAYER_BAR_WIDTH, 0);
	bar.GetTransform().SetLocalPosition(Vector3(0, PLAYER_BAR_Y, 0));
	character.AddComponent<ControllerHook>(
	    [&](ControllerHook &hook)
	    {
		    hook.isPlayer = true;
		    hook.barWidgets = widgets;
		    hook.activeLifeBar = bar;
		    hook.playerRenderer = renderer;
		    hook.skinManager = skins;
		    hook.collider = box;
		    hook.dmgNumberTemplate = CombatantTemplates::FloatingNumber();
		    hook.dmgShieldNumberTemplate = CombatantTemplates::FloatingNumber();
		    hook.dmgNumberParent = numbers.GetTransform();
		    hook.dmgShieldNumberParent = numbers.GetTransform();
		    // The normal speed mode's pause at the target, which the first run keeps in that mode.
		    hook.postAttackDelay = PLAYER_POST_ATTACK;
	    });
	character.SetActive(shown);
	return character;
}

} // namespace

void ForestScene1::Register()
{
	SceneTransition::Register();
	BattleCardTemplate::Get();
	CombatantTemplates::Register();
	Engine::SceneManager::RegisterScene(std::string(NAME), &ForestScene1::Build);
}

void ForestScene1::Build()
{
	SceneParts::AudioManagerFirst();

	GameObject &camera = BattleEffectsLayout::BuildCamera();

	GameObject &backdrop = GameObject::Create("Backdrop");
	backdrop.GetTransform().SetLocalScale(Vector3(4.5f, 4.5f, 1));
	backdrop.AddComponent<Engine::SpriteRenderer>(
	    [](Engine::SpriteRenderer &r)
	    {
		    r.sprite = SpriteAt("Sprites/UI/Backdrop");
		    r.sortingOrder = -100;
	    });

	GameObject &accursed = Character("The Accursed", "Sprites/Icons/Cards/oni", "Human", "Sprites/Skins/Accursed Human",
	                                 *Color::Parse("#E46A5C"), true);
	GameObject &huntress = Character("The Huntress", "Sprites/Icons/Enemies/hood", "Skin", "Sprites/Skins/Huntress Skin",
	                                 *Color::Parse("#9FC4E8"), false);

	GameObject &deckSpawn = GameObject::Create("Deck Spawn");
	deckSpawn.GetTransform().SetPosition(DECK_ANCHOR);
	GameObject &discardPos = GameObject::Create("Discard Position");
	discardPos.GetTransform().SetPosition(DISCARD_ANCHOR);
	GameObject &handAnchor = GameObject::Create("Hand Anchor");
	handAnchor.GetTransform().SetPosition(HAND_ANCHOR);
	GameObject &rotationCenter = GameObject::Create("Rotation Center");
	rotationCenter.GetTransform().SetPosition(ROTATION_CENTRE);
	GameObject &grid = GameObject::Create("Enemy Grid");
	grid.GetTransform().SetPosition(GRID_CORNER);
	std::vector<Engine::Ref<Engine::Transform>> slots;
	for (const Vector3 &slot : ENEMY_SLOTS)
	{
		GameObject &position = GameObject::Create("Slot " + std::to_string(slots.size()), grid);
		position.GetTransform().SetPosition(slot);
		slots.emplace_back(position.GetTransform());
	}

	// The HUD.
	GameObject &canvasObject = GameObject::Create("HUD Canvas");
	canvasObject.AddComponent<Engine::RectTransform>();
	// Scaled by the width: on a narrower screen the views keep their rows of cards and grow taller.
	canvasObject.AddComponent<Engine::Canvas>(
	    [](Engine::Canvas &canvas)
	    {
		    canvas.referenceResolution = {1920, 1080};
		    canvas.matchWidthOrHeight = 0;
	    });

	GameObject &titleArea = Element(canvasObject, "Act Title", {0.5f, 1}, {0.5f, 1}, {0, -18}, {900, 70});
	Engine::Text &actTitle = Label(titleArea, "Text", "", "title", 46, GOLD);

	// Its top line holds the player's own name (HudLayout), over the character's.
	GameObject &playerPanel = Element(canvasObject, "Player Panel", {0, 1}, {0, 1}, {24, -24}, {380, 144});
	Picture(playerPanel, SpriteAt("Sprites/UI/Panel Sliced"), Color::White(), Engine::ImageType::Sliced);
	GameObject &nameArea = Element(playerPanel, "Name", {0, 1}, {0, 1}, {22, -34}, {340, 46});
	Engine::Text &characterName = Label(nameArea, "Text", "", "heading", 32, BONE, Engine::TextAnchor::MiddleLeft);
	GameObject &healthArea = Element(playerPanel, "Health", {0, 0}, {0, 0}, {22, 6}, {340, 56});
	// Sized so that a three-digit health over its maximum ends before the gold.
	Engine::Text &health = Label(healthArea, "Text", "", "number", 40, BLOOD, Engine::TextAnchor::MiddleLeft);

	// The bottom bar (with the battle console): shown while a battle runs.
	GameObject &downBar = Element(canvasObject, "Down Bar", {0.5f, 0}, {0.5f, 0}, {0, 0}, {1920, 1080});
	// Over the whole canvas, so that its corners are the screen's at any width.
	downBar.GetComponent<Engine::RectTransform>()->Stretch();
	GameObject &consolePanel = Element(downBar, "Battle Console", {0, 1}, {0, 1}, {24, -180}, {520, 170});
	Picture(consolePanel, SpriteAt("Sprites/UI/Panel Sliced"), Color(1, 1, 1, 0.7f), Engine::ImageType::Sliced);
	GameObject &consoleArea = Element(consolePanel, "Lines", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {480, 140});
	// The newest lines sit at the bottom; older ones that wrap past the top are cut off.
	consoleArea.AddComponent<Engine::RectMask2D>();
	Engine::Text &console = Label(consoleArea, "Text", "", "body", 19, BONE, Engine::TextAnchor::LowerLeft);

	// Between the side buttons and the hand: on a 4:3 screen the hand reaches further left under
	// this width-scaled canvas, and a larger orb would hide the first card's cost.
	GameObject &apOrb = Element(downBar, "Action Points", {0, 0}, {0.5f, 0.5f}, {185, 330}, {130, 130});
	Picture(apOrb, SpriteAt("Sprites/UI/Cost Orb"));
	Engine::Text &apLabel = Label(apOrb, "Text", "", "number", 52, Color::White());
	Engine::Text &deckCount = Counter(downBar, "Draw Pile", "DRAW", {0, 0}, {90, 200});
	Engine::Text &discardCount = Counter(downBar, "Discard Pile", "DISCARD", {1, 0}, {-90, 200});
	Engine::Text &vanishCount = Counter(downBar, "Vanish Pile", "VANISH", {1, 0}, {-90, 310});
	GameObject &vanishBadge = vanishCount.GetGameObject().GetTransform().Parent()->Parent()->GetGameObject();
	vanishBadge.SetActive(false);
	GameObject &endTurn = Element(downBar, "End Turn", {1, 0}, {0.5f, 0.5f}, {-250, 440}, {270, 92});
	Picture(endTurn, SpriteAt("Sprites/UI/Button Sliced"), Color::White(), Engine::ImageType::Sliced).raycastTarget = true;
	Engine::Button &endTurnButton = endTurn.AddComponent<Engine::Button>();
	Label(endTurn, "Text", "END TURN", "title", 36, BONE);

	// The central banner shared by every turn message.
	GameObject &infoCanvas = Element(canvasObject, "Info Canvas", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1920, 300});
	Picture(infoCanvas, SpriteAt("Sprites/UI/Banner"), Color::White(), Engine::ImageType::Sliced).preserveAspect = false;
	// The artwork sits above the text like a crest.
	GameObject &infoImageArea = Element(infoCanvas, "Image", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 72}, {120, 120});
	Engine::Image &infoImage = Picture(infoImageArea, nullptr, GOLD);
	GameObject &infoTextArea = Element(infoCanvas, "Text Area", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -48}, {1400, 150});
	Engine::Text &infoText = Label(infoTextArea, "Text", "", "title", 100, BONE);
	PopUps &popUps = infoCanvas.AddComponent<PopUps>(
	    [&](PopUps &p)
	    {
		    p.infoText = infoText;
		    p.fonts = {"title", "title", "title", "title", "title", "title"};
	    });
	infoCanvas.SetActive(false);

	// The relic bar at the top right, and the tooltip its icons open.
	Engine::Transform &relicBar = RelicBarLayout::BuildBar(canvasObject);
	GameObject &relicTooltip = RelicBarLayout::BuildTooltip(canvasObject);
	// The defeat panel: the run's tally, then the title or a new run.
	GameObject &deadPanel = Element(canvasObject, "Dead Player Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
	// Over the whole screen, whatever its shape.
	deadPanel.GetComponent<Engine::RectTransform>()->Stretch();
	deadPanel.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.color = Color(0.03f, 0.0f, 0.01f, 0.86f);
		    image.raycastTarget = true;
	    });
	TallyPanelLayout::Build(deadPanel, "L_End_Defeat", true, {0, 70});
	GameObject &toTitle = Element(deadPanel, "To The Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {-620, -450}, {400, 96});
	Picture(toTitle, SpriteAt("Sprites/UI/Button Sliced"), Color::White(), Engine::ImageType::Sliced).raycastTarget = true;
	MenuParts::Text(toTitle, "Text", "L_End_ToTitle", true, "title", 36, BONE, {0, 0}, {380, 90});
	Engine::Button &toTitleButton = toTitle.AddComponent<Engine::Button>();
	GameObject &againArea = Element(deadPanel, "Again", {0.5f, 0.5f}, {0.5f, 0.5f}, {-180, -450}, {420, 60});
	MenuParts::Text(againArea, "Text", "L_End_NewRun", true, "body", 32, BONE, {0, 0}, {420, 60});
	Engine::Button *newRunButtons[2] = {};
	const char *runCharacters[2] = {"THE ACCURSED", "THE HUNTRESS"};
	for (int i = 0; i < 2; ++i)
	{
		GameObject &button = Element(deadPanel, runCharacters[i], {0.5f, 0.5f}, {0.5f, 0.5f}, {(i == 0 ? 220.0f : 640.0f), -450}, {400, 96});
		Picture(button, SpriteAt("Sprites/UI/Button Sliced"), Color::White(), Engine::ImageType::Sliced).raycastTarget = true;
		Label(button, "Text", runCharacters[i], "title", 36, BONE);
		newRunButtons[i] = &button.AddComponent<Engine::Button>();
	}
	deadPanel.SetActive(false);
	// The ending after the castle's final boss: its control opens the victory scene.
	GameObject &ending = MenuParts::Cover(canvasObject, "Ending Panel", Color(0.03f, 0.0f, 0.01f, 0.86f));
	MenuParts::Text(ending, "Title", "L_End_Victory", true, "title", 120, MenuParts::GOLD, {0, 120}, {1400, 160});
	MenuParts::Button(ending, "Continue", "L_Ui_Continue", {0, -200}, {400, 100},
	                  [] { Engine::SceneManager::LoadScene("Victory", Engine::LoadSceneMode::Single); });
	ending.SetActive(false);

	GameObject &hudObject = GameObject::Create("HUD", canvasObject);
	LocalizationUtility &localization = hudObject.AddComponent<LocalizationUtility>();
	UIManager &hud = hudObject.AddComponent<UIManager>(
	    [&](UIManager &ui)
	    {
		    ui.localization = localization;
		    ui.infoTextPopUp = popUps;
		    ui.infoText = infoText;
		    ui.infoImage = infoImage;
		    ui.infoTextCanvas = infoCanvas;
		    ui.endTurnButton = endTurnButton;
		    ui.downBar = downBar;
		    ui.deadPlayerPanel = deadPanel;
		    ui.rhombusExhaust = vanishBadge;
		    ui.maxCardsNumber = std::string();
		    ui.mobileRelicIcon = RelicBarLayout::Icon();
		    RelicBarLayout::Bind(relicBar, ui);
		    for (const char *act : {"Sprites/Icons/Cards/vertical-banner", "Sprites/Icons/Cards/vertical-banner",
		                            "Sprites/Icons/Cards/vertical-banner", "Sprites/Icons/Cards/vertical-banner",
		                            "Sprites/Icons/Cards/vertical-banner"})
			    ui.actSprites.push_back(SpriteAt(act));
		    ui.turnSprites = {SpriteAt("Sprites/Icons/Cards/sword-clash"), SpriteAt("Sprites/Icons/Cards/oni"),
		                      SpriteAt("Sprites/Icons/Enemies/hood")};
		    for (int i = 0; i < 5; ++i)
			    ui.enemyTurnSprites.push_back(SpriteAt("Sprites/Icons/Cards/devil-mask"));
		    ui.actSpritesEs = ui.actSprites;
		    ui.turnSpritesEs = ui.turnSprites;
		    ui.enemyTurnSpritesEs = ui.enemyTurnSprites;
	    });

	GameObject &managerObject = GameObject::Create("Battle Manager");
	BattleManager &manager = managerObject.AddComponent<BattleManager>(
	    [&](BattleManager &bm)
	    {
		    bm.userInterface = hud;
		    bm.canvasEnding = ending;
		    bm.characters = {accursed, huntress};
		    bm.deckCardTemplate = BattleCardTemplate::Get();
		    bm.deckSpawn = deckSpawn.GetTransform();
		    bm.discardPos = discardPos.GetTransform();
		    bm.init = handAnchor.GetTransform();
		    bm.RotationCenter = rotationCenter.GetTransform();
		    if (const Engine::Template *fade = Engine::Resources::Load<Engine::Template>(TRANSITION))
			    bm.transitionObj = *fade;
		    bm.actName = actTitle;
		    bm.mobileRelicsTooltip = relicTooltip;
		    for (const char *starting : {"Relics/Demonic Visage", "Relics/Huntress Starting Relic"})
			    bm.predefinedRelics.push_back(Engine::Resources::Load<RelicHolder>(starting));
		    bm.distanceBetween = HAND_SPACING;
		    bm.parabolicWidth = HAND_CURVE_WIDTH;
		    bm.hookTemplate = CombatantTemplates::Enemy();
		    bm.enemyPositions = slots;
		    bm.gridStartingPoint = GRID_CORNER;
		    bm.gridSize = Vector3(GRID_SIZE.x, GRID_SIZE.y, 0);
		    if (const GeneralEffects *general = Engine::Resources::Load<GeneralEffects>(GeneralEffects::PATH))
			    for (int i = 0; i < GeneralEffects::POSITIONS; ++i)
				    bm.generalEffects.push_back(general->At(i));
	    });
	camera.AddComponent<HandSpacingFit>([&](HandSpacingFit &fit) { fit.battle = manager; });
	// The camera's helpers, the darkness, the rage lighting and the characters' effects.
	BattleEffectsLayout::Build(manager, *accursed.GetComponent<ControllerHook>(),
	                           *huntress.GetComponent<ControllerHook>(), camera);
	// The boss fights' oni mask, and the underworld a defeat opens.
	DefeatScenery::Build(manager, PLAYER_POSITION);
	manager.dialogueManager = SpeechBubbleLayout::Build(canvasObject, localization);
	// A defeat during the opening lines covers the bubbles.
	for (const char *bubble : {"Player Bubble", "Portrait Bubble"})
		if (Engine::Transform *shown = canvasObject.GetTransform().Find(bubble))
			shown->SetSiblingIndex(deadPanel.GetTransform().GetSiblingIndex());
	// The card input's lines, arrow, pile buttons and panels; the characters can be aimed at.
	CardInputLayout::Build(canvasObject, manager);
	// The act map's camera, canvas, legends and the HUD's map button.
	MapCanvasLayout::Build(canvasObject, manager);
	// The HUD's buttons, panels, deck views, tooltips, unlock screen and card zoom.
	HudLayout::Build(canvasObject, hud, localization);
	BattleEffectsLayout::BuildRefundFlight(manager, hud, canvasObject, apOrb);
	// The rest, treasure, event and deck-edit screens with their notices, over the map button.
	NodePanelsLayout::Build(canvasObject, manager, hud);
	// The settings panel and its button.
	SettingsPanelLayout::InBattle(canvasObject, manager, hud);
	// The first launch's tutorial overlay, over the HUD.
	TutorialLayout::Build(canvasObject, manager, hud);
	// The act's scenery and the corruption tables.
	GameObject &actManager = GameObject::Create("Act Manager");
	manager.actTables = actManager.AddComponent<ActManager>([](ActManager &act) { act.environment = ActScenery::Environments(); });
	manager.soulManager = actManager.AddComponent<SoulManager>();
	manager.actManager = actManager.GetTransform();
	// Act progress follows the corruption bands.
	manager.testEffectsXCorruption = true;
	for (GameObject *character : {&accursed, &huntress})
		CardInputLayout::MakeTargetable(*character->GetComponent<ControllerHook>(), CHARACTER_WIDTH, CHARACTER_HEIGHT);

	// The end-turn control is bound here.
	Engine::Ref<BattleManager> bound(manager);
	endTurnButton.onClick.Subscribe(
	    [bound]
	    {
		    if (BattleManager *bm = bound.Get())
			    bm->EndTurnForPlayer();
	    });

	// A new run of the chosen character, from the battle scene itself until the act screen exists.
	for (int i = 0; i < 2; ++i)
		newRunButtons[i]->onClick.Subscribe(
		    [bound, i]
		    {
			    if (BattleManager *bm = bound.Get())
				    bm->RestartGame();
			    SessionManager::singleton().selectedCharacter = i + 1;
			    Engine::SceneManager::LoadScene(NAME, Engine::LoadSceneMode::Single);
		    });

	toTitleButton.onClick.Subscribe(
	    [bound]
	    {
		    if (BattleManager *bm = bound.Get())
			    bm->BackToMain();
	    });

	managerObject.AddComponent<BattleHudView>(
	    [&](BattleHudView &view)
	    {
		    view.SetSources(&manager, &hud);
		    view.actionPoints = apLabel;
		    view.health = health;
		    view.characterName = characterName;
		    view.deckCount = deckCount;
		    view.discardCount = discardCount;
		    view.vanishCount = vanishCount;
		    view.console = console;
		    view.consoleLines = 4;
	    });
}

} // namespace Rivo
