// Each kind of map node entered headless as the map does, with its screen's controls tapped twice:
// when the screen comes and the fade goes, how often the run goes back to the map, and where the
// run is saved.
#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/BattleHolder.h"
#include "content/RelicHolder.h"
#include "engine/Resources.h"
#include "battle/CardHook.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "run/SessionManager.h"
#include "run/SpecialNodeManager.h"
#include "run/MapManager.h"
#include "run/RewardManager.h"
#include "run/TreasurePicker.h"
#include "shell/UIManager.h"
#include "support/NodeVisit.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

bool Shown(const Engine::Ref<Engine::GameObject> &object)
{
	const Engine::GameObject *o = object.Get();
	return o && o->activeInHierarchy();
}

// The opacity of the battle's fade overlay, 0 when it is hidden.
float FadeAlpha(BattleManager &bm)
{
	Engine::GameObject *overlay = bm.transition.Get();
	if (!overlay || !overlay->activeInHierarchy())
		return 0;
	const Engine::CanvasGroup *group = overlay->GetComponent<Engine::CanvasGroup>();
	return group ? group->alpha : 1;
}

// Enters a node and checks its timeline: nothing before 1 s, the screen shown by 1.05 s, the fade
// still full at 1.45 s and on its way out by 1.6 s.
void EnterAndWatch(NodeVisit &visit, const std::string &battleId, const std::string &node,
                   const std::function<bool()> &screenShown)
{
	visit.Run().gameSaved = false;
	const int returns = visit.MapReturns();
	visit.Enter(battleId, node);
	visit.RunFor(0.9f);
	EXPECT_FALSE(screenShown()) << battleId << ": shown before a second";
	visit.RunFor(0.15f);
	EXPECT_TRUE(screenShown()) << battleId << ": not shown at a second";
	visit.RunFor(0.4f);
	EXPECT_FLOAT_EQ(FadeAlpha(visit.Battle()), 1) << battleId;
	visit.RunFor(0.15f);
	EXPECT_LT(FadeAlpha(visit.Battle()), 1) << battleId << ": the fade-out has not started";
	visit.RunFor(1);
	EXPECT_EQ(visit.MapReturns(), returns) << battleId;
}

// A finger on the chest, which stands in the world under the treasure screen.
void TapChest(NodeVisit &visit)
{
	const Engine::GameObject *treasure = visit.Battle().Treasure.Get();
	const TreasurePicker *chest = treasure ? treasure->GetComponentInChildren<TreasurePicker>() : nullptr;
	const Engine::Camera *camera = Engine::Camera::main();
	ASSERT_TRUE(chest && camera);
	Engine::Input::Headless().Tap(camera->WorldToScreenPoint(chest->GetTransform().Position()).XY());
	visit.RunFor(0.1f);
}

// A control pressed twice where it stood: the second press finds it gone or done.
void TapTwice(NodeVisit &visit, std::string_view name)
{
	const Engine::GameObject *control = FindShown(name);
	ASSERT_NE(control, nullptr) << name;
	const Engine::Vector2 at = ScreenCentre(*control);
	Engine::Input::Headless().Tap(at);
	visit.RunFor(0.1f);
	Engine::Input::Headless().Tap(at);
	visit.RunFor(1);
}

ControllerHook &Player(NodeVisit &visit)
{
	return *visit.Battle().playerController.Get();
}

} // namespace

TEST(NodeVisits, RestHealSavesAndReturnsOnceWhateverIsPressedAfter)
{
	NodeVisit visit({.beforeBoot = {}, .prepare = [](BattleManager &bm) { bm.playerController.Get()->health = 10; }});
	BattleManager &bm = visit.Battle();
	EnterAndWatch(visit, "Rest", "ID03", [&] { return Shown(bm.Rest) && Shown(bm.restPanel); });
	ControllerHook &player = Player(visit);
	const int expected = std::min(player.maxHealth, 10 + player.maxHealth * 30 / 100);

	ASSERT_TRUE(visit.Tap("Heal"));
	EXPECT_EQ(player.health, expected);
	EXPECT_TRUE(bm.usedRestNode);
	// Done: both choices are off, a second heal and the leave button change nothing.
	EXPECT_FALSE(bm.restHealButton.Get()->IsInteractable());
	EXPECT_FALSE(bm.restUpgradeButton.Get()->IsInteractable());
	visit.Tap("Heal");
	visit.Tap("Leave");
	visit.RunFor(3);
	EXPECT_EQ(player.health, expected);
	EXPECT_EQ(visit.MapReturns(), 1);
	EXPECT_TRUE(visit.Run().gameSaved);
	EXPECT_FALSE(Shown(bm.Rest));
}

TEST(NodeVisits, RestUpgradeLeftWithoutAPickReenablesThenAPickUpgradesAndCloses)
{
	NodeVisit visit;
	BattleManager &bm = visit.Battle();
	EnterAndWatch(visit, "Rest", "ID03", [&] { return Shown(bm.Rest); });

	ASSERT_TRUE(visit.Tap("Smith"));
	EXPECT_FALSE(bm.restHealButton.Get()->IsInteractable());
	Engine::GameObject *content = FindShown("Content");
	ASSERT_NE(content, nullptr);
	ASSERT_FALSE(content->GetTransform().Children().empty());
	// Back without a pick: both choices come back.
	ASSERT_TRUE(visit.Tap("Close"));
	visit.RunFor(0.2f);
	EXPECT_TRUE(bm.restHealButton.Get()->IsInteractable());
	EXPECT_TRUE(bm.restUpgradeButton.Get()->IsInteractable());

	std::size_t upgradedBefore = 0;
	for (const auto &card : visit.Run().GetDeck())
		upgradedBefore += card->upgraded ? 1 : 0;
	ASSERT_TRUE(visit.Tap("Smith"));
	content = FindShown("Content");
	ASSERT_NE(content, nullptr);
	Engine::Input::Headless().Tap(ScreenCentre(content->GetTransform().Children().front()->GetGameObject()));
	visit.RunFor(0.3f);
	ASSERT_TRUE(visit.Tap("Confirm"));
	visit.RunFor(0.2f);
	visit.Tap("Confirm");
	visit.RunFor(3);
	std::size_t upgradedAfter = 0;
	for (const auto &card : visit.Run().GetDeck())
		upgradedAfter += card->upgraded ? 1 : 0;
	EXPECT_EQ(upgradedAfter, upgradedBefore + 1);
	EXPECT_EQ(visit.MapReturns(), 1);
	EXPECT_TRUE(visit.Run().gameSaved);
}

TEST(NodeVisits, AnUnknownNodeRollsAMerchantOrABattle)
{
	{
		NodeVisit visit;
		// A roll of 10: a merchant.
		GameRandom::ScriptOfCurrentWorld().ranges = {10};
		visit.Run().gameSaved = false;
		visit.Enter("Unknown", "ID03");
		visit.RunFor(1.1f);
		EXPECT_TRUE(Shown(visit.Battle().Merchant));
		visit.RunFor(1);
		EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded("shop"));
		EXPECT_FALSE(visit.Run().gameSaved);
	}
	{
		NodeVisit visit;
		// A roll of 30: a battle; no elite (50 of 30), the easy battle 2 of position 3.
		GameRandom::ScriptOfCurrentWorld().ranges = {30, 50, 2};
		visit.Enter("Unknown", "ID03");
		visit.RunFor(1.1f);
		EXPECT_EQ(visit.Run().currentBattle, "Battles/1Easy2");
		visit.RunFor(2);
		EXPECT_FALSE(visit.Battle().enemyControllers.empty());
		EXPECT_EQ(visit.MapReturns(), 0);
	}
}

// The stall stands only while the shop is played: the next nodes show their own scenery alone.
TEST(NodeVisits, AMerchantLeftTakesItsStallAway)
{
	NodeVisit visit;
	BattleManager &bm = visit.Battle();
	EnterAndWatch(visit, "Merchant", "ID03", [&] { return Shown(bm.Merchant); });
	ASSERT_TRUE(visit.App().RunUntil([] { return FindShown("Merchant View") != nullptr; }, 2));
	ASSERT_TRUE(visit.Tap("Leave"));
	visit.RunFor(1);
	EXPECT_EQ(visit.MapReturns(), 1);
	EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("shop"));
	EXPECT_FALSE(Shown(bm.Merchant));
}

TEST(NodeVisits, AChestOpensOnATapAndGivesOneRelicThenTheCoinCharmWhenNoneIsLeft)
{
	NodeVisit visit;
	BattleManager &bm = visit.Battle();
	ControllerHook &player = Player(visit);
	// The first chest draws from the pool; the next two find it empty and give the coin charm,
	// held twice.
	const std::vector<std::string> expected = {"", "Maneki Coin Charm", "Maneki Coin Charm"};
	for (std::size_t chest = 0; chest < expected.size(); ++chest)
	{
		SCOPED_TRACE("chest " + std::to_string(chest));
		if (chest == 1)
			bm.relicRewards.clear();
		EnterAndWatch(visit, "Treasure", "ID03", [&] { return Shown(bm.Treasure) && Shown(bm.treasurePanel); });
		// Shut until tapped, whatever the last chest did.
		EXPECT_EQ(FindShown("Take"), nullptr) << "the lid opened by itself";
		TapChest(visit);
		visit.RunFor(0.5f);
		EXPECT_EQ(FindShown("Take"), nullptr) << "the loot came before its second";
		visit.RunFor(0.6f);

		const std::size_t before = player.relics.size();
		ASSERT_TRUE(visit.Tap("Take"));
		EXPECT_EQ(FindShown("Take"), nullptr) << "the take control stayed";
		// Neither the chest tapped again nor a second take gives more.
		TapChest(visit);
		visit.RunFor(1.1f);
		bm.userInterface.Get()->TakeChestRelic();
		ASSERT_EQ(player.relics.size(), before + 1);
		if (!expected[chest].empty())
		{
			EXPECT_EQ(player.relics.back()->name, expected[chest]);
		}

		TapTwice(visit, "Leave");
		EXPECT_EQ(visit.MapReturns(), static_cast<int>(chest) + 1);
		EXPECT_FALSE(visit.Run().gameSaved);
		EXPECT_FALSE(Shown(bm.Treasure));
	}
	EXPECT_NE(player.relics[player.relics.size() - 1], player.relics[player.relics.size() - 2]) << "one charm held twice";
}

TEST(NodeVisits, TheSpecialNodeShowsItsScreenWithTheFadeAtASecondAndGivesItsCoinsOnce)
{
	NodeVisit visit;
	BattleManager &bm = visit.Battle();
	visit.Run().gameSaved = false;
	const int gold = bm.gold;
	visit.Enter("SpecialNode", "ID42");
	visit.RunFor(0.9f);
	const SpecialNodeManager *manager = Engine::GameObject::FindFirst<SpecialNodeManager>();
	ASSERT_NE(manager, nullptr);
	EXPECT_FALSE(Shown(manager->canvas)) << "shown before a second";
	EXPECT_NEAR(FadeAlpha(bm), 0.9f, 0.05f) << "the fade comes over the map";
	visit.RunFor(0.25f);
	EXPECT_TRUE(Shown(manager->canvas)) << "not shown at a second";
	EXPECT_LT(FadeAlpha(bm), 1) << "the fade-out has not started with the screen";
	EXPECT_GT(FadeAlpha(bm), 0);
	visit.RunFor(1);
	EXPECT_FLOAT_EQ(FadeAlpha(bm), 0);

	ASSERT_TRUE(visit.Tap("Take"));
	EXPECT_EQ(FindShown("Take"), nullptr) << "the take control stayed";
	EXPECT_GE(manager->goldValue, 5);
	EXPECT_LE(manager->goldValue, 9);
	EXPECT_EQ(bm.gold, gold + manager->goldValue);

	TapTwice(visit, "Continue");
	EXPECT_EQ(visit.MapReturns(), 1);
	EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("SpecialNode"));
	EXPECT_FALSE(visit.Run().gameSaved);
}

TEST(NodeVisits, TheEndlessNodeFightsTheBattleItsMapDrew)
{
	NodeVisit visit;
	// The map of an endless run, left asleep: only its drawn battle matters here.
	Engine::GameObject &object = Engine::GameObject::Create("Endless Map");
	object.SetActive(false);
	MapManager &map = object.AddComponent<MapManager>();
	map.endlessBattle = Engine::Resources::Clone(*Engine::Resources::Load<BattleHolder>("Battles/2Bosses"));
	visit.Run().mapMgn = map;
	visit.Enter("Endless", "Endless");
	visit.RunFor(3);
	EXPECT_EQ(visit.Battle().battle, map.endlessBattle.get());
	EXPECT_FALSE(visit.Battle().enemyControllers.empty());
	EXPECT_EQ(visit.MapReturns(), 0);
}

namespace
{

struct RewardsVisit
{
	NodeVisit visit;
	BattleManager &bm = visit.Battle();
	ControllerHook &player = *bm.playerController.Get();
	int gold = 0, relics = 0, deck = 0;

	// The screen of a won battle with gold, a relic and three cards.
	explicit RewardsVisit(bool noGold = false)
	{
		visit.Run().GetRewards() = bm.SelectRewards(3);
		bm.givesRelicReward = true;
		bm.noGoldReward = noGold;
		gold = bm.gold;
		relics = static_cast<int>(player.relics.size());
		deck = static_cast<int>(visit.Run().GetDeck().size());
		visit.Run().selectingBattle = false;
		Engine::SceneManager::LoadSceneAsync("Rewards", Engine::LoadSceneMode::Additive);
		visit.RunFor(1);
	}

	RewardManager &Screen() { return *Engine::GameObject::FindFirst<RewardManager>(); }

	// A tap on one of the screen's rows (the HUD has objects of the same names).
	void TapRow(const Engine::Ref<Engine::GameObject> &row)
	{
		ASSERT_TRUE(Shown(row));
		Engine::Input::Headless().Tap(ScreenCentre(*row.Get()));
		visit.RunFor(0.1f);
	}

	// The cards row opened and the first card tapped.
	void PickFirstCard()
	{
		ASSERT_TRUE(visit.Tap("Cards"));
		visit.RunFor(0.5f);
		const CardHook *card = Screen().displayedRewards[0].Get();
		ASSERT_NE(card, nullptr);
		Engine::Input::Headless().Tap(ScreenCentre(card->GetGameObject()));
		visit.RunFor(0.1f);
	}
};

} // namespace

TEST(NodeVisits, TheRewardsScreenLeavesByItselfOnceAllIsTakenButNotAfterASkippedCard)
{
	{
		SCOPED_TRACE("all taken");
		RewardsVisit rewards;
		const int value = rewards.Screen().goldValue;
		rewards.TapRow(rewards.Screen().goldUIContent);
		rewards.TapRow(rewards.Screen().relicButton);
		rewards.PickFirstCard();
		rewards.visit.RunFor(3);
		EXPECT_EQ(rewards.bm.gold, rewards.gold + value);
		EXPECT_EQ(static_cast<int>(rewards.player.relics.size()), rewards.relics + 1);
		EXPECT_EQ(static_cast<int>(rewards.visit.Run().GetDeck().size()), rewards.deck + 1);
		EXPECT_EQ(rewards.visit.MapReturns(), 1);
		EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Rewards"));
	}
	{
		SCOPED_TRACE("a skipped card");
		RewardsVisit rewards;
		rewards.TapRow(rewards.Screen().goldUIContent);
		rewards.TapRow(rewards.Screen().relicButton);
		ASSERT_TRUE(rewards.visit.Tap("Cards"));
		rewards.visit.RunFor(0.5f);
		ASSERT_TRUE(rewards.visit.Tap("Skip"));
		rewards.visit.RunFor(3);
		EXPECT_EQ(rewards.visit.MapReturns(), 0) << "left after a skip";
		TapTwice(rewards.visit, "Continue");
		EXPECT_EQ(rewards.visit.MapReturns(), 1);
		EXPECT_EQ(static_cast<int>(rewards.visit.Run().GetDeck().size()), rewards.deck);
	}
	{
		SCOPED_TRACE("continue while the card flies; a battle without gold");
		RewardsVisit rewards(true);
		EXPECT_FALSE(Shown(rewards.Screen().goldUIContent));
		rewards.PickFirstCard();
		rewards.Screen().Continue();
		rewards.Screen().Continue();
		rewards.visit.RunFor(3);
		EXPECT_EQ(static_cast<int>(rewards.visit.Run().GetDeck().size()), rewards.deck + 1) << "the flying card was lost";
		EXPECT_EQ(rewards.bm.gold, rewards.gold);
		EXPECT_EQ(rewards.visit.MapReturns(), 1);
	}
}

TEST(NodeVisits, ABattleNodeOfAnActWithoutBattleCountsPlaysThePrefixWithOneDiagnostic)
{
	NodeVisit visit;
	visit.Run().currentAct = 6;
	visit.Run().currentMapPoint = "ID03";
	visit.App().Log().Clear();
	// No elite (50 of 30).
	GameRandom::ScriptOfCurrentWorld().ranges = {50};
	EXPECT_EQ(visit.Battle().SelectRandomBattle(), "Battles/6");
	EXPECT_EQ(visit.App().Log().Count(Engine::LogLevel::Error), 1u);
	EXPECT_TRUE(visit.App().Log().Contains("act 6"));
}

TEST(NodeVisits, TheDispatchEndsQuietlyWhenTheBattleSceneIsGoneDuringItsWait)
{
	NodeVisit visit;
	visit.Enter("Rest", "ID03");
	visit.RunFor(0.5f);
	Engine::Destroy(visit.Battle().GetGameObject());
	visit.RunFor(0.1f);
	ASSERT_EQ(BattleManager::singleton.Get(), nullptr);
	visit.App().Log().Clear();
	visit.RunFor(2);
	EXPECT_EQ(visit.App().Log().Count(Engine::LogLevel::Error), 0u);
	EXPECT_EQ(visit.MapReturns(), 0);
}
