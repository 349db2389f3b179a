#include "battle/BattleManager.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "shell/AchievementBanner.h"
#include "shell/UIManager.h"
#include "support/ShotGame.h"

#include <gtest/gtest.h>

using namespace Rivo;

// The battle scene's banner after a won battle that unlocks three general achievements at once
// (a first victory, untouched, within two turns): the first title, then the next in turn, at 16:9
// and 4:3.
TEST(AchievementBannerScreenshot, OneUnlockThenTheNextInTurn)
{
	for (const Testing::ScreenShape &size : Testing::SCREEN_SHAPES)
	{
		SCOPED_TRACE(size.suffix);
		Testing::ShotGame game;
		SessionManager::singleton().selectedCharacter = 1;
		BattleManager &bm = *game.BootBattle();
		UIManager &hud = *bm.userInterface.Get();
		ASSERT_TRUE(hud.achievementTitle);

		bm.finishABattle = true;
		bm.dmgReceived = 0;
		bm.fightTurn = 2;
		bm.CheckForSpecificAchievements(AchievementType::finishABattle);
		bm.finishABattle = false;
		game.RunFor(0.5f);
		EXPECT_EQ(hud.achievementTitle->text(), "Bare Hands"); // the character achievements go first
		game.Shoot("achievement-1-banner", size);

		game.RunFor(AchievementBanner::SHOW_SECONDS);
		EXPECT_EQ(hud.achievementTitle->text(), "First Blood");
		game.Shoot("achievement-2-next", size);
	}
}
