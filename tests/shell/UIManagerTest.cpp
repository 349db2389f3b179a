/*
 * Checks the battle HUD inside a headless battle: counters, stats columns, interface gating,
 * frames, relic icons, deck views, tooltips and the run-end screen. The HUD tests build a
 * HeadlessBattle, attach by hand the engine objects a method writes to, call that method and read
 * back texts, active flags, positions or child counts. The gating rules are tried first on plain
 * ScreenState values, then through SetUI with loaded scenes. Time moves only when a test asks for
 * it, by RunFor in seconds or Step in frames. Run-wide state lives in singletons such as
 * SessionManager, so several tests put values back before they end.
 */
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/FastLookUp.h"
#include "content/RelicHolder.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "run/MapManager.h"
#include "run/SessionManager.h"
#include "scenes/CardInputLayout.h"
#include "shell/RelicUI.h"
#include "shell/ScreenGate.h"
#include "shell/TooltipHook.h"
#include "shell/UIEffect.h"
#include "shell/UIManager.h"

#include <set>

#include <gtest/gtest.h>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

TEST(UIManager, CountersAndLabels)
{
	HeadlessBattle battle;
	UIManager &hud = battle.Hud();
	// The two strings are joined with a slash into mobileHealthNumber, while healthNumber stays
	// empty.
	hud.UpdateHealth("12", "80");
	EXPECT_EQ(hud.mobileHealthNumber, "12/80");
	EXPECT_EQ(hud.healthNumber, "");
	hud.SetDeckNumber(10);
	hud.DecreaseDeckNumber(3);
	EXPECT_EQ(hud.deckNumber, "7");
	// The amount is subtracted, so a negative one puts cards back: 10 - 3 = 7, then 7 - (-1) = 8.
	hud.DecreaseDeckNumber(-1);
	EXPECT_EQ(hud.deckNumber, "8");
	hud.SetDiscardNumber(4);
	EXPECT_EQ(hud.discardNumber, "4");

	// maxCardsNumber is optional and ShowMaxCards writes to it only when it already holds a value.
	// The first call therefore leaves it empty; once it holds even an empty string, the same call
	// stores "4".
	hud.ShowMaxCards("4");
	EXPECT_FALSE(hud.maxCardsNumber.has_value());
	hud.maxCardsNumber = "";
	hud.ShowMaxCards("4");
	EXPECT_EQ(*hud.maxCardsNumber, "4");
}

TEST(UIManager, StatsColumns)
{
	HeadlessBattle battle;
	UIManager &hud = battle.Hud();
	hud.AddStats(2);
	hud.InsertStats();
	// Two enemies make four columns: the player at index 0, the enemies at 1 and 2, and the
	// spawned enemy last. The size is asserted because the lines below index into the vector.
	ASSERT_EQ(hud.statsText.size(), 4u);
	EXPECT_EQ(hud.statsText[0].statsText[0], "Player");
	EXPECT_EQ(hud.statsText[2].statsText[0], "Enemy2");
	EXPECT_EQ(hud.statsText[3].statsText[0], "Spawn Enemy");

	ControllerHook &enemy = battle.AddEnemy(33, "Kappa");
	enemy.vulnerable = 0.5f;
	enemy.strength = 2;
	// The second argument is the column, so this enemy replaces the placeholder name in column 1
	// and leaves the player's column 0 alone.
	hud.ShowStats(enemy, 1);
	EXPECT_EQ(hud.statsText[1].statsText[0], "Kappa");
	EXPECT_EQ(hud.statsText[1].statsText[1], "33");
	EXPECT_EQ(hud.statsText[1].statsText[4], "0.5");
	EXPECT_EQ(hud.statsText[1].statsText[10], "-1");
	EXPECT_EQ(hud.statsText[1].statsText[11], "2");
	// Shown again only when a value changed: a changed value, or another combatant, still shows.
	enemy.health = 30;
	// Health and dexterity both change between the two calls, so the change check has to let the
	// second one through and rewrite the column.
	enemy.dexterity = 1;
	hud.ShowStats(enemy, 1);
	EXPECT_EQ(hud.statsText[1].statsText[1], "30");
	EXPECT_EQ(hud.statsText[1].statsText[12], "1");
	// The second combatant repeats the first one's values: health 30, vulnerable 0.5, strength 2,
	// dexterity 1. Only its identity differs, so a check that compared values alone would leave
	// "Kappa" in the column.
	ControllerHook &other = battle.AddEnemy(30, "Oni");
	other.vulnerable = 0.5f;
	other.strength = 2;
	other.dexterity = 1;
	hud.ShowStats(other, 1);
	EXPECT_EQ(hud.statsText[1].statsText[0], "Oni");
	hud.ResetStats();
	EXPECT_TRUE(hud.statsText.empty());
}

TEST(UIManager, ActiveRelicsStayLockedForTheLockTime)
{
	HeadlessBattle battle;
	UIManager &hud = battle.Hud();
	hud.cdToActivateRelics = true;
	// The 2.5 s lock is probed on both sides: still held after 2.4 s, gone after 2.6 s. When it
	// ends, the length goes back to 1 and the timer to 0, so a longer lock holds for one use and
	// has to be set again for the next.
	hud.cdToRelics = 2.5f;
	battle.RunFor(2.4f);
	EXPECT_TRUE(hud.cdToActivateRelics);
	battle.RunFor(0.2f);
	EXPECT_FALSE(hud.cdToActivateRelics);
	EXPECT_FLOAT_EQ(hud.cdToRelics, 1);
	EXPECT_FLOAT_EQ(hud.cdTime, 0);
}

// --- Screen gating ------------------------------------------------------------------------------

TEST(ScreenGate, EachConditionAgainstTheThreeRules)
{
	struct Case
	{
		const char *name;
		// A plain function pointer, so the lambdas in the table can't capture anything; each one
		// may only change the state it is handed.
		void (*set)(ScreenState &);
		bool mayShow, activeScreen, openPanels;
	};
	// Each row switches one condition on a fresh state and lists the three answers, which don't
	// always move together. Choosing a node, for example, hides the interface but counts neither
	// as an active screen nor as an open panel, and the rest panel counts for nothing unless the
	// rest buttons are up.
	const Case cases[] = {
	    {"nothing open", [](ScreenState &) {}, true, false, false},
	    {"map shown", [](ScreenState &s) { s.mapShown = true; }, false, true, true},
	    {"no map manager", [](ScreenState &s) { s.mapManagerPresent = false; }, true, false, true},
	    {"choosing a node", [](ScreenState &s) { s.selectingBattle = true; }, false, false, false},
	    {"general deck", [](ScreenState &s) { s.generalDeckPanel = true; }, false, true, true},
	    {"settings", [](ScreenState &s) { s.settingsPanel = true; }, false, true, true},
	    {"pile panel", [](ScreenState &s) { s.deckDiscardPanel = true; }, false, true, true},
	    {"rest buttons", [](ScreenState &s) { s.restButtons = true; }, false, false, true},
	    {"rest panel alone", [](ScreenState &s) { s.restPanel = true; }, true, false, false},
	    {"treasure", [](ScreenState &s) { s.treasurePanel = true; }, false, false, true},
	    {"event", [](ScreenState &s) { s.eventPanel = true; }, false, false, true},
	    {"shop scene", [](ScreenState &s) { s.shopLoaded = true; }, false, false, false},
	    {"rewards scene", [](ScreenState &s) { s.rewardsLoaded = true; }, false, false, false},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		ScreenState state;
		// A missing map manager by itself makes EvaluateOpenPanels true, so it has to be present
		// here or "nothing open" would fail. The row that tests its absence clears the flag again
		// in its own setter.
		state.mapManagerPresent = true;
		c.set(state);
		EXPECT_EQ(ScreenGate::MayShowInterface(state), c.mayShow);
		EXPECT_EQ(ScreenGate::IsThereAnActiveScreen(state), c.activeScreen);
		EXPECT_EQ(ScreenGate::EvaluateOpenPanels(state), c.openPanels);
	}
	ScreenState state;
	state.selectingBattle = true;
	// The text says whether each condition is clear, not whether it is set: selectingBattle is set
	// and reads False, while the untouched flags read True. The comparison is exact, so the space
	// before the colon in "settingsPanel :" counts too.
	EXPECT_EQ(ScreenGate::Diagnostic(state), "mapDisabled: True selectingBattle: False generalDeckPanel: True settingsPanel : "
	                                          "True deck_discardPanel: True restPanel: True treasurePanel: True eventPanel: "
	                                          "True Shop: True Rewards: True");
}

namespace
{

// A HUD with the parts the gating shows and hides.
struct Gated
{
	Gated()
	    : ui3D(Engine::GameObject::Create("3D UI")), downBar(Engine::GameObject::Create("Down Bar")),
	      settings(Engine::GameObject::Create("Settings Panel"))
	{
		UIManager &hud = battle.Hud();
		hud.ui3D = ui3D;
		hud.downBar = downBar;
		hud.settingsPanel = settings;
		// The fixture starts from a state in which the interface may show, so the panel is hidden
		// and no node is being chosen. Either condition alone would make the first SetUI hide
		// everything.
		settings.SetActive(false);
		SessionManager::singleton().selectingBattle = false;
	}
	// True only when both parts are active, so a false result means that at least one of them is
	// hidden.
	bool Shown() const { return ui3D.activeSelf() && downBar.activeSelf(); }
	// Members are initialised in declaration order, so the battle exists before the constructor's
	// initialiser list creates the three objects. Moving it below the references would create them
	// first.
	HeadlessBattle battle;
	Engine::GameObject &ui3D, &downBar, &settings;
};

} // namespace

TEST(UIManager, SetUIFollowsTheShopSceneAndAnUnloadedMap)
{
	Gated gated;
	UIManager &hud = gated.battle.Hud();
	hud.SetUI();
	EXPECT_TRUE(gated.Shown());

	// The merchant's scene is "shop"; the rule asks for "Shop".
	Engine::SceneManager::RegisterScene("shop", [] { Engine::GameObject::Create("Merchant"); });
	Engine::SceneManager::LoadScene("shop", Engine::LoadSceneMode::Additive);
	gated.battle.Step();
	hud.SetUI();
	EXPECT_FALSE(gated.Shown());
	Engine::SceneManager::UnloadSceneAsync("shop");
	// The unload is asynchronous and is given two frames, where the load above got one. SetUI
	// reads the loaded scenes at the moment it is called, so it has to come after these frames.
	gated.battle.Step(2);
	hud.SetUI();
	EXPECT_TRUE(gated.Shown());

	// The map of a map scene: shown, it hides the interface; once its scene is gone the manager
	// reads absent, which counts as a hidden map for the gating and as open for the merchant.
	Engine::SceneManager::RegisterScene("Map Test",
	                                    []
	                                    {
		                                    Engine::GameObject &map = Engine::GameObject::Create("Map");
		                                    MapManager &manager = Engine::GameObject::Create("Map Manager").AddComponent<MapManager>();
		                                    manager.map = map;
		                                    // The singleton keeps this reference after the scene
		                                    // that made the manager is unloaded. It then reads
		                                    // null, which the assertion further down confirms
		                                    // before the gating is checked.
		                                    SessionManager::singleton().mapMgn = manager;
	                                    });
	Engine::SceneManager::LoadScene("Map Test", Engine::LoadSceneMode::Additive);
	gated.battle.Step();
	hud.SetUI();
	EXPECT_FALSE(gated.Shown());
	EXPECT_TRUE(hud.IsThereAnActiveScreen());
	Engine::SceneManager::UnloadSceneAsync("Map Test");
	gated.battle.Step(2);
	ASSERT_EQ(SessionManager::singleton().mapMgn.Get(), nullptr);
	hud.SetUI();
	EXPECT_TRUE(gated.Shown());
	// These two answers match the "no map manager" row of the ScreenGate table: no active screen,
	// yet the panels are evaluated as open.
	EXPECT_FALSE(hud.IsThereAnActiveScreen());
	EXPECT_TRUE(hud.EvaluateOpenPanels());
	EXPECT_TRUE(gated.battle.App().Log().Contains("mapDisabled: True selectingBattle: True"));
}

TEST(UIManager, TheTutorialsPanelsComeBackAfterTheOverlay)
{
	Gated gated;
	UIManager &hud = gated.battle.Hud();
	SessionManager::singleton().loadTutorial = true;
	// This goal is hidden before the overlay opens and has to stay hidden afterwards. It shows
	// that SetUI brings back the panel that was active, not the whole list.
	Engine::GameObject &hiddenGoal = Engine::GameObject::Create("Goal 1");
	hiddenGoal.SetActive(false);
	Engine::GameObject &goal = Engine::GameObject::Create("Goal 2");
	Engine::GameObject &dialog = Engine::GameObject::Create("Dialog");
	hud.tutorialTextPanels = {hiddenGoal, goal};
	hud.tutorialDialogPanels = {dialog};

	gated.settings.SetActive(true);
	// With the settings open, SetUI hides the interface and stores the active goal and dialog in
	// currentGoal and currentDialog, which is how the later call knows what to show again.
	hud.SetUI();
	EXPECT_FALSE(goal.activeSelf());
	EXPECT_FALSE(dialog.activeSelf());
	// A second hide with nothing shown keeps what it remembered.
	hud.SetUI();
	EXPECT_EQ(hud.currentGoal.Get(), &goal);
	EXPECT_EQ(hud.currentDialog.Get(), &dialog);

	gated.settings.SetActive(false);
	hud.SetUI();
	EXPECT_TRUE(gated.Shown());
	EXPECT_TRUE(goal.activeSelf());
	EXPECT_TRUE(dialog.activeSelf());
	EXPECT_FALSE(hiddenGoal.activeSelf());
	// The remembered goal is dropped once it is shown again, so a later SetUI can't bring back a
	// panel the tutorial has since closed.
	EXPECT_EQ(hud.currentGoal.Get(), nullptr);
	// The flag lives in the singleton and not in the fixture, so it is put back by hand.
	SessionManager::singleton().loadTutorial = false;
}

// --- Frames, relics and chest ---------------------------------------------------------------------

TEST(UIManager, FinalFrameShowsTheFinalBarAndClearsTheActTitle)
{
	HeadlessBattle battle;
	UIManager &hud = battle.Hud();
	SessionManager &run = SessionManager::singleton();
	Engine::Image &frame = Engine::GameObject::Create("Frame").AddComponent<Engine::Image>();
	Engine::GameObject &finalBar = Engine::GameObject::Create("Final Bar");
	finalBar.SetActive(false);
	Engine::Text &actName = Engine::GameObject::Create("Act").AddComponent<Engine::Text>();
	actName.SetText("Crimson Forest");
	hud.frame = frame;
	hud.finalBar = finalBar;
	battle.Battle().actName = actName;
	// The sprites are locals and frameUnlocked stores their addresses, so the array has to be
	// emptied before this test returns or the singleton would keep dangling pointers.
	Engine::Sprite wood, ember, finalFrame;
	wood.resourcePath = "Frames/Huntress/Wood Huntress";
	ember.resourcePath = "Frames/Huntress/Ember Huntress";
	finalFrame.resourcePath = "Frames/Huntress/Final Frame";
	CharacterFrames frames;
	frames.allFrames = {&wood};
	hud.characterFrames = {CharacterFrames(), frames};
	// Characters count from 1 while the arrays count from 0: character 2 uses characterFrames[1]
	// and frameUnlocked[1]. The empty entry at index 0 belongs to character 1 and serves the last
	// case.
	run.selectedCharacter = 2;

	// With no unlocked frame the character's first entry in allFrames is used; an unlocked one
	// takes its place in the next step.
	hud.SetFrame();
	EXPECT_EQ(frame.sprite, &wood);
	run.frameUnlocked[1] = &ember;
	hud.SetFrame();
	EXPECT_EQ(frame.sprite, &ember);
	EXPECT_FALSE(finalBar.activeSelf());
	run.frameUnlocked[1] = &finalFrame;
	hud.SetFrame();
	EXPECT_EQ(frame.sprite, &finalFrame);
	EXPECT_TRUE(finalBar.activeSelf());
	EXPECT_EQ(actName.text(), "");

	// A character without frames keeps the frame shown, with one diagnostic.
	run.frameUnlocked.fill(nullptr);
	// Character 1 has neither an unlocked frame nor any entry in allFrames, so SetFrame has
	// nothing to choose from and leaves the last sprite in place.
	run.selectedCharacter = 1;
	hud.SetFrame();
	EXPECT_EQ(frame.sprite, &finalFrame);
	EXPECT_EQ(battle.App().Log().CountContaining("SetFrame"), 1u);
	run.frameUnlocked.fill(nullptr);
}

TEST(UIManager, RemovingARelicIconDropsItsEntryAndMoneyIsZeroToFour)
{
	HeadlessBattle battle;
	UIManager &hud = battle.Hud();
	RelicHolder &fan = battle.Define<RelicHolder>("Relics/Fan", R"({"name": "Fan", "relicDesc": "Cool."})");
	RelicHolder &toad = battle.Define<RelicHolder>("Relics/Toad", R"({"name": "Toad"})");
	hud.SetRelicIcon(fan);
	hud.SetRelicIcon(toad);
	RelicUI &second = hud.SetRelicIcon(fan);
	// The relic is held twice and one call removes one icon, the later one: fan, toad, fan becomes
	// fan, toad. Comparing the first entry with the second fan's address tells which of the two
	// was kept.
	hud.RemoveRelicIcon(fan);
	ASSERT_EQ(hud.relicIcons.size(), 2u);
	EXPECT_NE(hud.relicIcons[0].Get(), &second);
	EXPECT_EQ(hud.relicIcons[1]->name, "Toad");
	// A relic without active effects shows its passive text alone.
	EXPECT_EQ(hud.relicIcons[0]->GetGameObject().GetComponent<TooltipHook>()->info, "Cool.");

	BattleManager &bm = battle.Battle();
	std::set<int> seen;
	for (int i = 0; i < 200; ++i)
	{
		// Gold is reset before each call so the set collects single amounts and not running sums.
		// With five equally likely amounts, the chance that 200 draws miss one of them is about 2
		// in 10^19.
		bm.gold = 0;
		hud.TakeMoney();
		seen.insert(bm.gold);
	}
	EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

// --- Deck views -------------------------------------------------------------------------------------

TEST(UIManager, LoadCardNamesUnlimitedUpgradesInTheirRaritysColour)
{
	HeadlessBattle battle;
	UIManager &hud = battle.Hud();
	Engine::GameObject &view = Engine::Instantiate(CardInputLayout::Preview());
	CardHook &hook = *view.GetComponent<CardHook>();
	const CardBase &rare = battle.DefineCard(
	    R"({"cardName": "Crimson Moon", "rarity": "rare", "unlimitedUpgrade": true, "actualUpgrade": 3, "cardCost": 2,
	        "cardType": "Attributes/CardTypes/Attack", "cardDesc": "Deal 4 damage."})");
	hud.LoadCard(rare, nullptr, hook, true);
	// The upgrade count is added to the name because the card has unlimitedUpgrade. "Gust" below
	// also has actualUpgrade 3 but lacks that flag, so its name stays bare.
	EXPECT_EQ(hook.UIcardName->text(), "Crimson Moon 3");
	EXPECT_EQ(hook.UIcardName->color, *Engine::Color::Parse("#6A3E19"));
	EXPECT_EQ(hook.UIcardCost->text(), "2");
	// Only the last part of the type's path is shown: "Attributes/CardTypes/Attack" becomes
	// "Attack".
	EXPECT_EQ(hook.UIcardType->text(), "Attack");
	EXPECT_EQ(hook.UIcardDesc->text(), "Deal 4 damage.");

	const CardBase &once = battle.DefineCard(R"({"cardName": "Gust", "rarity": "uncommon", "actualUpgrade": 3})");
	hud.LoadCard(once, nullptr, hook, true);
	EXPECT_EQ(hook.UIcardName->text(), "Gust");
	EXPECT_EQ(hook.UIcardName->color, *Engine::Color::Parse("#FFF200"));
}

TEST(UIManager, DeckViewsFillTheirGrids)
{
	HeadlessBattle battle;
	UIManager &hud = battle.Hud();
	hud.cardHookPreview = CardInputLayout::Preview();
	Engine::GameObject &content = Engine::GameObject::Create("Content");
	Engine::RectTransform &rect = content.AddComponent<Engine::RectTransform>();
	rect.SetSizeDelta({1600, 0});
	Engine::GameObject &mobile = Engine::GameObject::Create("Mobile Content");
	hud.deck_discardContent = content.GetTransform();
	hud.mobileDeck_discardContent = mobile.GetTransform();
	std::vector<std::shared_ptr<CardBase>> cards;
	// The index is spliced between two raw strings, so the last definition reads {"cardName":
	// "Card 10"}. The view gets clones, each held by its own shared pointer.
	for (int i = 0; i < 11; ++i)
		cards.push_back(Engine::Resources::Clone(battle.DefineCard(R"({"cardName": "Card )" + std::to_string(i) + R"("})")));
	hud.ShowAllCards(cards);
	// ShowAllCards sets only the height of the content to fit the cards; the width of 1600 given
	// above has to survive.
	EXPECT_FLOAT_EQ(rect.sizeDelta().y, 1050);
	EXPECT_FLOAT_EQ(rect.sizeDelta().x, 1600);
	// Asserted, not just expected, because child 10 is dereferenced below and exists only if all
	// eleven cards were added.
	ASSERT_EQ(mobile.GetTransform().ChildCount(), 11u);
	EXPECT_FLOAT_EQ(mobile.GetTransform().GetChild(0)->LocalScale().x, 0.65f);
	EXPECT_EQ(mobile.GetTransform().GetChild(10)->GetGameObject().name, "Card 10");
	hud.CleanCards();
	// The children are counted one frame after CleanCards, which leaves room for their removal to
	// be completed by the frame.
	battle.Step();
	EXPECT_EQ(mobile.GetTransform().ChildCount(), 0u);

	// The general deck panel is filled once per battle scene, and only while shown.
	Engine::GameObject &general = Engine::GameObject::Create("General Deck");
	Engine::GameObject &generalContent = Engine::GameObject::Create("Content", general);
	hud.generalDeckPanel = general;
	hud.generalDeckContent = generalContent.GetTransform();
	general.SetActive(false);
	// A call while the panel is hidden must not use up the single fill, or the next call, with the
	// panel shown, would leave the deck empty.
	hud.DeckOfCards();
	EXPECT_EQ(generalContent.GetTransform().ChildCount(), 0u);
	general.SetActive(true);
	hud.DeckOfCards();
	const std::size_t deck = generalContent.GetTransform().ChildCount();
	EXPECT_EQ(deck, SessionManager::singleton().GetDeck().size());
	// The panel is still shown, so only the memory of the earlier fill keeps this call from adding
	// the deck a second time.
	hud.DeckOfCards();
	EXPECT_EQ(generalContent.GetTransform().ChildCount(), deck);
}

namespace
{

// Gives a combatant one status: a new object with a UIEffect whose id and text both come from the
// given name, appended to the list the tooltip is built from.
UIEffect &Status(ControllerHook &c, const std::string &id)
{
	UIEffect &entry = Engine::GameObject::Create(id).AddComponent<UIEffect>();
	entry.effectID = id;
	entry.effectInfo = "text of " + id;
	c.negAndPosEffects.emplace_back(entry);
	return entry;
}

// Reduces the tooltip's columns to their child counts, so one comparison covers both the number of
// columns and how full each one is.
std::vector<std::size_t> ColumnSizes(const UIManager &hud)
{
	std::vector<std::size_t> sizes;
	for (const auto &column : hud.verticals)
		sizes.push_back(column->GetTransform().ChildCount());
	return sizes;
}

} // namespace

TEST(UIManager, CombatantTooltipsFillColumnsOfFourBesideTheCombatant)
{
	HeadlessBattle battle;
	UIManager &hud = battle.Hud();
	Engine::GameObject &camera = Engine::GameObject::Create("Main Camera");
	// The tag is what lets Camera::main() find this camera. The expected positions below are
	// computed through it, so the test can't do without one.
	camera.tag = "MainCamera";
	camera.GetTransform().SetPosition({0, 0, -10});
	camera.AddComponent<Engine::Camera>([](Engine::Camera &c) { c.orthographicSize = 8; });
	Engine::GameObject &player = Engine::GameObject::Create("Character Tooltip");
	Engine::GameObject &enemy = Engine::GameObject::Create("Enemy Tooltip");
	hud.characterTooltip = player.GetTransform();
	hud.enemyTooltip = enemy.GetTransform();
	hud.tooltipChPrefab = Engine::Template("Entry", [](Engine::GameObject &root) { root.AddComponent<TooltipHook>(); });

	ControllerHook &foe = battle.AddEnemy(30, "Kappa");
	foe.nextActionText = "Attacks for 6";
	for (int i = 0; i < 7; ++i)
		Status(foe, "Status " + std::to_string(i));
	hud.SetCharacterTooltip(&foe);
	EXPECT_EQ(ColumnSizes(hud), (std::vector<std::size_t>{5, 4}));
	EXPECT_TRUE(hud.activeChTooltip);
	EXPECT_TRUE(enemy.activeSelf());
	const Engine::Vector3 foeScreen = Engine::Camera::main()->WorldToScreenPoint(foe.GetTransform().Position());
	// An enemy's tooltip sits 200 to the left of its screen position and the player's 200 to the
	// right. The tolerance absorbs the rounding of the projection.
	EXPECT_NEAR(enemy.GetTransform().Position().x, foeScreen.x - 200, 1e-3);
	EXPECT_NE(hud.tooltipText.find("Attacks for 6"), std::string::npos);

	// Passing null closes the tooltip: it clears the flag, hides the panel and empties the
	// columns. Columns left over here would be counted again when the player's tooltip opens.
	hud.SetCharacterTooltip(nullptr);
	EXPECT_FALSE(hud.activeChTooltip);
	EXPECT_FALSE(enemy.activeSelf());
	EXPECT_TRUE(hud.verticals.empty());

	ControllerHook &self = battle.Player();
	for (int i = 0; i < 9; ++i)
		Status(self, "Mine " + std::to_string(i));
	hud.SetCharacterTooltip(&self);
	// Nine statuses in columns of four give 4 + 4 + 1. The enemy's first column above holds a
	// fifth child, so the two sides can't share one expected layout.
	EXPECT_EQ(ColumnSizes(hud), (std::vector<std::size_t>{4, 4, 1}));
	const Engine::Vector3 selfScreen = Engine::Camera::main()->WorldToScreenPoint(self.GetTransform().Position());
	EXPECT_NEAR(player.GetTransform().Position().x, selfScreen.x + 200, 1e-3);
}

TEST(UIManager, PermanentEffectsOfTheCompletedRegionsWithThePlayersTextFirst)
{
	HeadlessBattle battle;
	UIManager &hud = battle.Hud();
	Engine::GameObject &panel = Engine::GameObject::Create("Permanent Effects");
	std::vector<TooltipHook *> hooks;
	for (int i = 0; i < 5; ++i)
	{
		Engine::GameObject &icon = Engine::GameObject::Create("Region", panel);
		// Icons start hidden, so an active one afterwards was switched on by ShowPermanentEffects.
		// Their order under the panel matters: region n uses child n - 1, so region 3 is hooks[2].
		icon.SetActive(false);
		hooks.push_back(&icon.AddComponent<TooltipHook>());
	}
	hud.permanentEffectsPanel = panel.GetTransform();
	const CardBase &enemyBuff = battle.DefineCard(R"({"cardName": "E0", "cardDesc": "Enemies gain 2 block."})");
	const CardBase &playerBuff = battle.DefineCard(R"({"cardName": "P1", "cardDesc": "You gain 4 block."})");
	// Region 3 gives an enemy buff, region 1 both (the player's text wins), region 4 nothing.
	hud.ShowPermanentEffects({{3, &enemyBuff, nullptr}, {1, &enemyBuff, &playerBuff}, {4, nullptr, nullptr}, {9, &enemyBuff, nullptr}});
	EXPECT_TRUE(hooks[2]->GetGameObject().activeSelf());
	EXPECT_EQ(hooks[2]->info, "Enemies gain 2 block.");
	EXPECT_EQ(hooks[0]->info, "You gain 4 block.");
	EXPECT_TRUE(hooks[3]->GetGameObject().activeSelf());
	// Region 4 was completed but has no card on either side; its icon still appears, with an empty
	// text.
	EXPECT_EQ(hooks[3]->info, "");
	// Region 2 is not in the list, so its icon stays as it was.
	EXPECT_FALSE(hooks[1]->GetGameObject().activeSelf());
	// Four entries give two diagnostics. Two of them are out of the ordinary: region 4 brings no
	// card, and region 9 lies beyond the five icons of the panel.
	EXPECT_EQ(battle.App().Log().CountContaining("ShowPermanentEffects"), 2u);
}

// --- Run-end screen -----------------------------------------------------------------------------

TEST(UIManager, ExperienceBarAndItsCountUp)
{
	HeadlessBattle battle;
	UIManager &hud = battle.Hud();
	Engine::Text &level = Engine::GameObject::Create("Level").AddComponent<Engine::Text>();
	Engine::Text &text = Engine::GameObject::Create("Experience").AddComponent<Engine::Text>();
	Engine::Slider &bar = Engine::GameObject::Create("Bar").AddComponent<Engine::Slider>();
	hud.levelText = level;
	hud.expText = text;
	hud.expSlider = bar;
	hud.lastExperience = 1234;
	hud.SetLevel();
	// With 500 experience per level, 1234 / 500 gives level 2 and leaves 234, and the bar shows
	// 234 / 500 = 0.468.
	EXPECT_EQ(level.text(), "2");
	EXPECT_EQ(text.text(), "234/500");
	EXPECT_NEAR(bar.value(), 0.468f, 1e-6);

	// The count-up: nodes, slain, bosses, then (from act step 2) gold, then relic souls and the
	// bonus, 1.2 s apart; the unlocks show 1.2 s after the last step.
	for (int act : {1, 2})
	{
		SCOPED_TRACE(act);
		SessionManager &run = SessionManager::singleton();
		run.soulInfo = {10, 8, 2, 1, 0, 31, 2, 20, 5, 123};
		battle.Battle().currentLevel = act;
		// Both values are left over from the previous pass, so they are reset; otherwise the
		// second act would start with the flag already true and the first act's experience added
		// in.
		hud.showUnlockedCalled = false;
		hud.lastExperience = 0;
		hud.StartRoutine(hud.SetExpLevel());
		const float steps = act == 1 ? 8 : 9;
		// Stops 0.05 s after the step before the last wait. For act 1 that is 7 x 1.2 + 0.05 =
		// 8.45 s, with the unlocks due at 9.6 s; the next 1.2 s reach 9.65 s. Act 2 has the extra
		// gold step, so its unlocks are due at 10.8 s.
		battle.RunFor(1.2f * (steps - 1) + 0.05f);
		EXPECT_FALSE(hud.showUnlockedCalled);
		battle.RunFor(1.2f);
		EXPECT_TRUE(hud.showUnlockedCalled);
		// The division is between integers, so gold that doesn't fill a whole soul is dropped.
		const int gold = act == 1 ? 0 : 31 / run.soulsForGold;
		// For act 1 this is 30 + 8 + 20 + 25 + 0 + 20 + 5 = 108. The final 123 in soulInfo is not
		// part of the sum.
		EXPECT_EQ(hud.lastExperience, 10 * 3 + 8 * 1 + 2 * 10 + 1 * 25 + gold + 20 + 5);
	}

	// No level size: the bar stays.
	const std::string before = text.text();
	// The lookup is shared and handed out as const, so the cast is needed to change it, and the
	// 500 has to be written back below. With a size of 0 there is nothing to divide by, and
	// SetLevel must leave the text alone although lastExperience has changed.
	const_cast<FastLookUp *>(FastLookUp::singleton())->experiencePerLevel = 0;
	hud.lastExperience = 99;
	hud.SetLevel();
	EXPECT_EQ(text.text(), before);
	const_cast<FastLookUp *>(FastLookUp::singleton())->experiencePerLevel = 500;
}

TEST(UIManager, TheUnlockScreenIsBuiltOnce)
{
	HeadlessBattle battle;
	UIManager &hud = battle.Hud();
	Engine::GameObject &panel = Engine::GameObject::Create("Unlock Panel");
	Engine::GameObject &content = Engine::GameObject::Create("Content", panel);
	panel.SetActive(false);
	hud.unlockPanel = panel;
	hud.unlockContent = content.GetTransform();
	hud.cardPrefab = CardInputLayout::Preview();
	SessionManager &run = SessionManager::singleton();
	run.unlockedCards = {Engine::Resources::Clone(battle.DefineCard(R"({"cardName": "Volley"})"))};
	hud.ShowUnlockedCardsAndRelics();
	// The second call has to find the screen already built: one unlocked card must leave one
	// child, not two.
	hud.ShowUnlockedCardsAndRelics();
	EXPECT_EQ(content.GetTransform().ChildCount(), 1u);
	EXPECT_TRUE(panel.activeSelf());
	// The list belongs to the singleton, so the card is taken out again and doesn't carry over to
	// whatever uses the session next.
	run.unlockedCards.clear();
}
