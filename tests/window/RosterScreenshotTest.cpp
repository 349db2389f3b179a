#include "support/BattleBot.h"
#include "support/BotBattle.h"
#include "support/ShotGame.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/Characters.h"
#include "engine/GameObject.h"
#include "engine/sdl/Screenshot.h"
#include "shell/RelicUI.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::BotBattle;

namespace
{

// A speech bubble types its line and stays 6 s.
constexpr float BUBBLE_SECONDS = 9;

// Until the player may act and no banner covers the field; the bot waits meanwhile, so the hand
// and the intents show as the turn begins, once the opening speech bubble is gone.
bool PlayerTurnShown(BotBattle &battle)
{
	if (Testing::BattleBot *bot = battle.Bot())
		bot->SetEnabled(false);
	BattleManager &bm = *battle.Battle();
	UIManager &hud = *bm.userInterface.Get();
	const bool shown = battle.App().RunUntil(
	    [&] {
		    return !bm.standby && !bm.isEnemyTurn &&
		           !(hud.infoTextCanvas && hud.infoTextCanvas->activeSelf());
	    },
	    20);
	battle.App().RunFor(BUBBLE_SECONDS);
	return shown;
}

void Resume(BotBattle &battle)
{
	if (Testing::BattleBot *bot = battle.Bot())
		bot->SetEnabled(true);
}

} // namespace

// One battle of each act at its first player turn: the act's enemies with their intents.
TEST(RosterScreenshot, OneBattlePerAct)
{
	for (int act = 1; act <= 5; ++act)
	{
		SCOPED_TRACE(act);
		BotBattle battle({.seed = act,
		                  .character = 1 + act % 2,
		                  .battleId = "Battles/" + std::to_string(act) + "Medium1",
		                  .act = act});
		ASSERT_TRUE(battle.Begin());
		ASSERT_TRUE(PlayerTurnShown(battle));
		BattleManager &bm = *battle.Battle();
		ASSERT_GE(bm.enemyControllers.size(), 2u);
		for (const auto &ref : bm.enemyControllers)
		{
			ASSERT_TRUE(ref);
			EXPECT_TRUE(ref->loadedCard) << ref->Name() << " announces its first intent";
			EXPECT_TRUE(ref->character->resourcePath.starts_with("Enemies/Act " + std::to_string(act)));
		}
		Testing::Shoot(battle.App().GetWorld(), "roster-act-" + std::to_string(act));
		if (act == 1)
			Testing::Shoot(battle.App().GetWorld(), "roster-act-1", Testing::FOUR_BY_THREE);
	}
}

// The Blood Shogun in his first phase, transformed below half his health into the second, and
// with the act-1 boss he calls back on turn 3.
TEST(RosterScreenshot, TheBloodShogunInBothPhases)
{
	BotBattle battle({.seed = 2,
	                  .character = 2,
	                  .battleId = "Battles/5FinalBoss",
	                  .playerHealth = 400,
	                  .level = 5,
	                  .act = 5,
	                  .defeatedBosses = {"Enemies/Act 1/Scriptables/The Red Mistress"}});
	ASSERT_TRUE(battle.Begin());
	ASSERT_TRUE(PlayerTurnShown(battle));
	BattleManager &bm = *battle.Battle();
	ASSERT_EQ(bm.enemyControllers.size(), 1u);
	ControllerHook *shogun = bm.enemyControllers.front().Get();
	ASSERT_NE(shogun, nullptr);
	EXPECT_EQ(shogun->character->rankType, RankType::finalBoss);
	Testing::Shoot(battle.App().GetWorld(), "roster-final-phase-1");
	Testing::Shoot(battle.App().GetWorld(), "roster-final-phase-1", Testing::FOUR_BY_THREE);

	// Below half his health, his next turn transforms him.
	shogun->health = shogun->maxHealth / 2 - 1;
	Resume(battle);
	ASSERT_TRUE(battle.App().RunUntil([&] { return bm.finalBossPhase >= 2 && !bm.isEnemyTurn; }, 120));
	EXPECT_EQ(shogun->health, shogun->maxHealth);
	EXPECT_EQ(shogun->character->stateIndex, 1);
	ASSERT_EQ(bm.enemyControllers.size(), 1u);
	ASSERT_TRUE(PlayerTurnShown(battle));
	Testing::Shoot(battle.App().GetWorld(), "roster-final-phase-2");
	Testing::Shoot(battle.App().GetWorld(), "roster-final-phase-2", Testing::FOUR_BY_THREE);
	// In the enemy turn of turn 3 the boss of the first act comes back.
	Resume(battle);
	ASSERT_TRUE(
	    battle.App().RunUntil([&] { return bm.enemyControllers.size() >= 2 && !bm.isEnemyTurn; }, 120));
	EXPECT_EQ(bm.fightTurn, 4);
	ASSERT_TRUE(PlayerTurnShown(battle));
	Testing::Shoot(battle.App().GetWorld(), "roster-final-call-back");
}

// A run late in the game: the relic bar full of relics, each with its icon.
TEST(RosterScreenshot, TheRelicBarFullOfRelics)
{
	const std::vector<std::string> relics = {"Relics/Wooden Shield",        "Relics/Noble Pipe",
	                                         "Relics/Guardian Club",        "Relics/Open Book",
	                                         "Relics/Guiding Lamp",         "Relics/Crimson Slashers",
	                                         "Relics/Apprentice Kunai",     "Relics/Ivory Horn",
	                                         "Relics/Jade Raven",           "Relics/Iron Tsuba",
	                                         "Relics/Moon Hare Charm",      "Relics/Pestilent Claw",
	                                         "Relics/Divine Scroll",        "Relics/Crystal Glaive",
	                                         "Relics/Temple Bell of Hours", "Relics/Thunder Gong",
	                                         "Relics/Mask of Rage",         "Relics/Golden Toad",
	                                         "Relics/Drum of Mounting War", "Relics/Stone of Stillness"};
	BotBattle battle({.seed = 3, .character = 1, .battleId = "Battles/3Easy1", .relics = relics, .act = 3});
	ASSERT_TRUE(battle.Begin());
	ASSERT_TRUE(PlayerTurnShown(battle));
	UIManager &hud = *battle.Battle()->userInterface.Get();
	EXPECT_EQ(hud.relicIcons.size(), relics.size() + 1); // and the starting relic
	Testing::Shoot(battle.App().GetWorld(), "roster-relic-bar");
	Testing::Shoot(battle.App().GetWorld(), "roster-relic-bar", Testing::FOUR_BY_THREE);
}
