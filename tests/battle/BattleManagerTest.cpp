/*
 * Checks the battle manager's smaller services: console lines, the error box, player health and
 * action point texts, and the lookup of status effects and their icons. Each test builds its own
 * HeadlessBattle, calls the manager directly and reads the result from its fields or from what the
 * fixture recorded, such as log entries, posted sounds and HUD values. Only the error box depends
 * on time, which RunFor moves on.
 */
#include "support/HeadlessBattle.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/EffectHolder.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

TEST(BattleManager, ConsoleLinesGoToTheConsoleAndTheLog)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	bm.consoleText("\n<color=green>Player</color> did");
	bm.consoleText("");
	EXPECT_EQ(bm.consoleLineCount, 2u);
	EXPECT_EQ(battle.ConsoleLines(), (std::vector<std::string>{"\n<color=green>Player</color> did", ""}));
	EXPECT_TRUE(battle.Log().Contains("<color=green>Player</color> did"));

	// The console keeps its latest lines only.
	for (std::size_t i = 0; i < BattleManager::CONSOLE_HISTORY + 5; ++i)
		bm.consoleText(std::to_string(i));
	// The loop writes 0 to CONSOLE_HISTORY + 4, five more than fit, so the oldest lines are
	// dropped and the newest stays at the back.
	EXPECT_EQ(bm.consoleLines.size(), BattleManager::CONSOLE_HISTORY);
	EXPECT_EQ(bm.consoleLines.back(), std::to_string(BattleManager::CONSOLE_HISTORY + 4));
}

TEST(BattleManager, ErrorBoxShowsForASecondWithTheErrorSound)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	bm.ShowErrorContainer("You don't have enough action points");
	EXPECT_TRUE(bm.errorContainerShown);
	EXPECT_EQ(bm.errorContainerText, "You don't have enough action points");
	EXPECT_EQ(battle.Posted("Battle_Not_Enough_Points_Play", bm.GetGameObject()), 1);
	battle.RunFor(0.5f);
	bm.ShowErrorContainer("You don't have enough gold"); // a new message restarts the second
	// By now 1.4 seconds have passed since the first message but only 0.9 since the second. The
	// box would be hidden already if the first timer still counted; 0.2 more brings the second to
	// 1.1.
	battle.RunFor(0.9f);
	EXPECT_TRUE(bm.errorContainerShown);
	battle.RunFor(0.2f);
	EXPECT_FALSE(bm.errorContainerShown);
}

TEST(BattleManager, PlayerHealthChangesStayWithinTheMaximum)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	player.health = 50;
	// The argument is a change, not a new total: 50 + 40 would be 90 and stops at the maximum of
	// 80. Below, 80 - 100 stops at 0.
	bm.SetHealth(40);
	EXPECT_EQ(player.health, 80);
	EXPECT_EQ(player.floatingNumbers.back().kind, ControllerHook::NumberKind::heal);
	EXPECT_EQ(battle.Hud().mobileHealthNumber, "80/80");
	bm.SetHealth(-100);
	EXPECT_EQ(player.health, 0);
	EXPECT_EQ(battle.Hud().redBlurs, 1);
	bm.SetApInfo();
	EXPECT_EQ(bm.apText, "0/3");
}

TEST(BattleManager, StatusDisplaysAndIcons)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	EffectHolder later;
	later.id = "Might";
	bm.displayEffects.push_back(&later);
	EXPECT_EQ(bm.FindDisplayEffect("Might"), &later); // the last one with the id
	EXPECT_EQ(bm.FindDisplayEffect("Nothing"), nullptr);
	// The list holds a pointer to a local, so it is taken out again before the test goes on.
	bm.displayEffects.pop_back();

	bm.positiveEffects = {"Effects/Buff/bomb", "Effects/Buff/shield"};
	bm.negativeEffects = {"Effects/Debuff/bomb"};
	// Both lists contain a bomb, so the second argument decides which path is returned. An unknown
	// kind gives an empty string.
	EXPECT_EQ(bm.GetEffectSprite("bomb", "positive"), "Effects/Buff/bomb");
	EXPECT_EQ(bm.GetEffectSprite("bomb", "negative"), "Effects/Debuff/bomb");
	EXPECT_EQ(bm.GetEffectSprite("bomb", "neutral"), "");

	// Cleared first so that the count below covers just the error logged for the index 99.
	battle.Log().Clear();
	EXPECT_EQ(bm.GeneralEffect(99), nullptr);
	EXPECT_EQ(battle.Log().Count(Engine::LogLevel::Error), 1u);
	ASSERT_NE(bm.GeneralEffect(1), nullptr);
	EXPECT_EQ(bm.GeneralEffect(1)->id, "Might");
}
