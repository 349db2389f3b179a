/*
 * Builds the rewards screen as three canvases and a world-space card, then wires them to one
 * RewardManager, which holds the reward logic. The main panel offers gold, relic and card rows;
 * the card row swaps that panel for the card choice, and skipping swaps it back. Objects are
 * created first, passed to the manager in its initialiser, and only then do the buttons get their
 * handlers, since these need the manager. Several parts start hidden, and the manager receives
 * references to them.
 */
#include "scenes/RewardsScene.h"

#include "battle/CardHook.h"
#include "battle/CardMovement.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "run/RewardManager.h"
#include "scenes/BattleCardTemplate.h"
#include "scenes/MenuParts.h"
#include "scenes/NodeCardTemplate.h"
#include "scenes/SceneParts.h"
#include "shell/LocalizationUtility.h"
#include "shell/RelicUI.h"

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using SceneParts::Element;
using SceneParts::SpriteAt;

// Over the battle's HUD, under the card zoom and the fade.
constexpr int SORTING = 500;
// Rows sit 130 apart (y 100, -30 and -160), so a height of 112 leaves 18 between them. A taller
// row needs the positions in Build moved as well.
constexpr float ROW_WIDTH = 760;
constexpr float ROW_HEIGHT = 112;
// The chosen card flies to the draw pile's corner and shrinks there.
constexpr Vector3 DECK_CORNER{-12.6f, -6.7f, 0};
// Shared by the move, the turn and the shrinking, so that all three end together.
constexpr float FLIGHT_SECONDS = 0.8f;
constexpr float FLIGHT_SCALE = 0.15f;

// Each canvas made here gets the same sorting order, so the order alone does not rank the main
// panel, the card choice and the relics against each other.
GameObject &CanvasRoot(const char *name)
{
	GameObject &root = GameObject::Create(name);
	root.AddComponent<Engine::RectTransform>();
	root.AddComponent<Engine::Canvas>(
	    [](Engine::Canvas &canvas)
	    {
		    canvas.sortingOrder = SORTING;
		    canvas.overrideSorting = true;
	    });
	return root;
}

// A row of the main panel: a wide button with an icon at its left and a label.
Engine::Button &Row(GameObject &parent, const char *name, Vector2 position, const Engine::Sprite *icon, Color tint,
                    const char *key, Engine::Image **iconOut, Engine::Text **labelOut)
{
	GameObject &row = Element(parent, name, {0.5f, 0.5f}, position, {ROW_WIDTH, ROW_HEIGHT});
	row.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Button Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.raycastTarget = true;
	    });
	// The icon's centre is at -310, so it spans -349 to -271; the label, 560 wide around 40,
	// starts at -240 and stays clear of it.
	Engine::Image &picture = MenuParts::Picture(row, "Icon", icon, {-ROW_WIDTH / 2 + 70, 0}, {78, 78}, tint);
	// A null key gives an empty label that is not looked up as a text key. The gold and relic rows
	// use this, and their labels are handed on to be filled later.
	Engine::Text &label = MenuParts::Text(row, "Label", key ? key : "", key != nullptr, "heading", 38, MenuParts::BONE, {40, 0},
	                                      {ROW_WIDTH - 200, ROW_HEIGHT - 10}, Engine::TextAnchor::MiddleLeft);
	if (iconOut)
		*iconOut = &picture;
	if (labelOut)
		*labelOut = &label;
	return row.AddComponent<Engine::Button>();
}

} // namespace

void RewardsScene::Register()
{
	Engine::SceneManager::RegisterScene(std::string(NAME), &RewardsScene::Build);
}

void RewardsScene::Build()
{
	GameObject &root = CanvasRoot("Rewards Canvas");
	LocalizationUtility &lookup = root.AddComponent<LocalizationUtility>();

	// The main panel with its rows.
	GameObject &main = MenuParts::Cover(root, "Main Panel");
	GameObject &panel = MenuParts::Panel(main, "Panel", {0, -20}, {900, 820});
	GameObject &banner = MenuParts::Text(panel, "Banner", "L_Reward_Victory", true, "title", 120, MenuParts::GOLD,
	                                     {0, 320}, {860, 150}).GetGameObject();
	GameObject &claim = MenuParts::Text(panel, "Claim", "L_Reward_Claim", true, "heading", 38, MenuParts::BONE,
	                                    {0, 220}, {860, 60}).GetGameObject();
	// Shares its place with the claim line above, so only one of the two may be active at a time.
	GameObject &claimed = MenuParts::Text(panel, "Claimed", "L_Reward_Claimed", true, "heading", 38, MenuParts::BONE,
	                                      {0, 220}, {860, 60}).GetGameObject();
	claimed.SetActive(false);

	// The holder keeps the coin effect beside the button instead of under it. The manager gets the
	// button's object as goldUIContent, so hiding that does not hide the effect.
	GameObject &goldHolder = Element(panel, "Gold Row", {0.5f, 0.5f}, {0, 100}, {ROW_WIDTH, ROW_HEIGHT});
	Engine::Image *goldIcon = nullptr;
	Engine::Text *goldText = nullptr;
	Engine::Button &gold = Row(goldHolder, "Gold", {0, 0}, SpriteAt("Icons/two-coins"), MenuParts::GOLD, nullptr, &goldIcon, &goldText);
	GameObject &goldVfx = Element(goldHolder, "Take Gold", {0.5f, 0.5f}, {0, 0}, {200, 120});
	goldVfx.AddComponent<Engine::ParticleSystem>(
	    [](Engine::ParticleSystem &p)
	    {
		    p.duration = 0.3f;
		    p.startLifetime = 0.6f;
		    p.startColor = MenuParts::GOLD;
		    p.emissionRate = 80;
	    });
	goldVfx.SetActive(false);

	Engine::Text *relicLabel = nullptr;
	Engine::Image *relicIcon = nullptr;
	Engine::Button &relic = Row(panel, "Relic", {0, -30}, nullptr, MenuParts::BONE, nullptr, &relicIcon, &relicLabel);
	relic.GetGameObject().AddComponent<RelicUI>(
	    [&](RelicUI &view)
	    {
		    view.image = *relicIcon;
		    view.nameText = *relicLabel;
	    });
	// Hidden from the start; the manager gets this row as relicButton.
	relic.GetGameObject().SetActive(false);

	Engine::Button &cards =
	    Row(panel, "Cards", {0, -160}, SpriteAt("Icons/card-pickup"), MenuParts::BONE, "L_Reward_Cards", nullptr, nullptr);
	// Made without a handler, because the manager it calls does not exist yet; the handler is
	// subscribed at the end of Build.
	Engine::Button &next = MenuParts::Button(panel, "Continue", "L_Ui_Continue", {0, -320}, {340, 96}, {});
	next.GetGameObject().SetActive(false);

	// The card choice, over the main panel.
	GameObject &chooseRoot = CanvasRoot("Choose Canvas");
	GameObject &choose = MenuParts::Cover(chooseRoot, "Choose Card Reward");
	MenuParts::Text(choose, "Title", "L_Reward_Choose", true, "title", 76, MenuParts::GOLD, {0, 400}, {1400, 110});
	// From y -270 to 290, the cards' area fits between the title, whose lower edge is at 345, and
	// the skip button, whose upper edge is at -355.
	GameObject &row = Element(choose, "Reward Panel", {0.5f, 0.5f}, {0, 10}, {1400, 560});
	GameObject &rowCentre = Element(row, "Reward Position", {0.5f, 0.5f}, {0, 0}, {10, 10});
	// A child of the canvas root, not of the choice panel, so it stays active when that panel is
	// hidden.
	GameObject &selected = Element(chooseRoot, "Select Card", {0.5f, 0.5f}, {0, 10}, {10, 10});
	Engine::Button &skip = MenuParts::Button(choose, "Skip", "L_Reward_Skip", {0, -400}, {300, 90}, {});
	choose.SetActive(false);

	// The card that flies to the deck once chosen, in the battle's world.
	GameObject &flying = Engine::Instantiate(BattleCardTemplate::Get());
	flying.name = "Reward Card 3D";
	// The flight's targets are set only if the template carries a CardMovement; they are end
	// values, and nothing starts the flight here.
	if (CardMovement *movement = flying.GetComponent<CardMovement>())
	{
		movement->movement.finalPosition = DECK_CORNER;
		movement->movement.duration = FLIGHT_SECONDS;
		// A whole turn, so the card ends facing as it would at zero rotation.
		movement->rotate.finalPosition = Vector3(0, 0, -360);
		movement->rotate.duration = FLIGHT_SECONDS;
		movement->negativeScale.finalPosition = Vector3(FLIGHT_SCALE, FLIGHT_SCALE, 1);
		movement->negativeScale.duration = FLIGHT_SECONDS;
	}
	flying.SetActive(false);

	GameObject &relicsRoot = CanvasRoot("Relics Canvas");
	RewardManager &manager = root.AddComponent<RewardManager>(
	    [&](RewardManager &m)
	    {
		    m.rewardCardPrefab = NodeCardTemplate::RewardCard();
		    // This is the one hidden card made above, a live object in the scene and not a
		    // template, unlike rewardCardPrefab.
		    m.reward3DCardPrefab = flying;
		    m.chooseCardReward = choose;
		    m.goldText = *goldText;
		    m.goldUIContent = gold.GetGameObject();
		    m.goldImage = *goldIcon;
		    m.minGoldEarned = MIN_GOLD;
		    m.maxGoldEarned = MAX_GOLD;
		    m.relicButton = relic.GetGameObject();
		    m.rewardPos = rowCentre.GetTransform();
		    m.selectCard = selected.GetTransform();
		    m.rewardOffset = 460;
		    // The three canvas lookups are dereferenced unchecked, which holds because CanvasRoot
		    // gives each root a Canvas.
		    m.canvas = *root.GetComponent<Engine::Canvas>();
		    m.canvasChoose = *chooseRoot.GetComponent<Engine::Canvas>();
		    m.canvasRelics = *relicsRoot.GetComponent<Engine::Canvas>();
		    m.rewardPanel = row;
		    // The same object as chooseCardReward: both fields must keep pointing at the panel
		    // that the skip handler hides.
		    m.CanvasChooseCard = choose;
		    m.mainPanel = main;
		    m.cardContent = *row.GetComponent<Engine::RectTransform>();
		    m.anim = banner.AddComponent<Engine::Animator>(
		        [](Engine::Animator &a) { a.controller = Engine::Resources::Load<Engine::AnimatorController>("Animators/Nodes/Rewards"); });
		    m.claimYourRewards = claim;
		    m.rewardsClaimed = claimed;
		    m.takeGoldVfx = goldVfx;
		    m.nextButton = next.GetGameObject();
		    m.localization = lookup;
	    });

	// The scene's bindings.
	const Engine::Ref<RewardManager> bound(manager);
	gold.onClick.Subscribe(
	    [bound]
	    {
		    if (RewardManager *m = bound.Get())
		    {
			    // The money is taken before the button is closed, and both are skipped if the
			    // manager is gone.
			    m->TakeMoney();
			    m->CloseGoldButton();
		    }
	    });
	const Engine::Ref<Engine::GameObject> relicRow(relic.GetGameObject());
	relic.onClick.Subscribe(
	    [bound, relicRow]
	    {
		    if (RewardManager *m = bound.Get())
			    m->TakeRelic();
		    // Outside the check, so the row goes away even without a manager and the relic cannot
		    // be clicked twice.
		    Engine::SetActive(relicRow, false);
	    });
	const Engine::Ref<Engine::GameObject> cardRow(cards.GetGameObject());
	const Engine::Ref<Engine::GameObject> mainPanel(main);
	cards.onClick.Subscribe(
	    [bound, cardRow, mainPanel]
	    {
		    RewardManager *m = bound.Get();
		    // Leaving early keeps the main panel up; hiding it without opening the choice would
		    // leave nothing to click.
		    if (!m)
			    return;
		    // The order matters: the rewards are picked first, then opened, then the cards are
		    // positioned.
		    m->RandomRewards();
		    m->OpenCardRewards(0);
		    m->PositionRewardCards();
		    // None of the handlers here shows this row again, so after a skip the main panel
		    // returns without it and the choice is offered once.
		    Engine::SetActive(cardRow, false);
		    Engine::SetActive(mainPanel, false);
	    });
	const Engine::Ref<Engine::GameObject> choosePanel(choose);
	skip.onClick.Subscribe(
	    [bound, choosePanel, mainPanel]
	    {
		    if (RewardManager *m = bound.Get())
			    m->SkippedCard();
		    // The panels are swapped even without a manager, so skipping leads back to the main
		    // panel in either case.
		    Engine::SetActive(choosePanel, false);
		    Engine::SetActive(mainPanel, true);
	    });
	next.onClick.Subscribe(
	    [bound]
	    {
		    if (RewardManager *m = bound.Get())
			    m->Continue();
	    });
}

} // namespace Rivo
