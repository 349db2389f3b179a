#include "support/HeadlessBattle.h"

#include "combat/ControllerHook.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

TEST(UIManager, CountersAndLabels)
{
	HeadlessBattle battle;
	UIManager &hud = battle.Hud();
	hud.UpdateHealth("12", "80");
	EXPECT_EQ(hud.mobileHealthNumber, "12/80");
	EXPECT_EQ(hud.healthNumber, "");
	hud.SetDeckNumber(10);
	hud.DecreaseDeckNumber(3);
	EXPECT_EQ(hud.deckNumber, "7");
	hud.DecreaseDeckNumber(-1);
	EXPECT_EQ(hud.deckNumber, "8");
	hud.SetDiscardNumber(4);
	EXPECT_EQ(hud.discardNumber, "4");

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
	ASSERT_EQ(hud.statsText.size(), 4u);
	EXPECT_EQ(hud.statsText[0].statsText[0], "Player");
	EXPECT_EQ(hud.statsText[2].statsText[0], "Enemy2");
	EXPECT_EQ(hud.statsText[3].statsText[0], "Spawn Enemy");

	ControllerHook &enemy = battle.AddEnemy(33, "Kappa");
	enemy.vulnerable = 0.5f;
	enemy.strength = 2;
	hud.ShowStats(enemy, 1);
	EXPECT_EQ(hud.statsText[1].statsText[0], "Kappa");
	EXPECT_EQ(hud.statsText[1].statsText[1], "33");
	EXPECT_EQ(hud.statsText[1].statsText[4], "0.5");
	EXPECT_EQ(hud.statsText[1].statsText[10], "-1");
	EXPECT_EQ(hud.statsText[1].statsText[11], "2");
	hud.ResetStats();
	EXPECT_TRUE(hud.statsText.empty());
}

TEST(UIManager, ActiveRelicsStayLockedForTheLockTime)
{
	HeadlessBattle battle;
	UIManager &hud = battle.Hud();
	hud.cdToActivateRelics = true;
	hud.cdToRelics = 2.5f;
	battle.RunFor(2.4f);
	EXPECT_TRUE(hud.cdToActivateRelics);
	battle.RunFor(0.2f);
	EXPECT_FALSE(hud.cdToActivateRelics);
	EXPECT_FLOAT_EQ(hud.cdToRelics, 1);
	EXPECT_FLOAT_EQ(hud.cdTime, 0);
}
