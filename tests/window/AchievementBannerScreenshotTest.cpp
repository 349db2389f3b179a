#include "battle/BattleManager.h"
#include "content/registerContentTypes.h"
#include "engine/HeadlessApp.h"
#include "engine/Text.h"
#include "engine/sdl/Screenshot.h"
#include "run/SessionManager.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyPlaceholder.h"
#include "shell/AchievementBanner.h"
#include "shell/UIManager.h"
#include "support/SaveFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Rivo;

// The battle scene's banner after a won battle that unlocks three general achievements at once
// (a first victory, untouched, within two turns): the first title, then the next in turn, at 16:9
// and 4:3.
TEST(AchievementBannerScreenshot, OneUnlockThenTheNextInTurn)
{
	struct Size
	{
		int width, height;
		const char *suffix;
	};
	for (const Size &size : {Size{1920, 1080, ""}, Size{1600, 1200, "-4x3"}})
	{
		SCOPED_TRACE(size.suffix);
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		Engine::HeadlessApp app(options);
		Rivo::Testing::SaveWithoutRun();
		Engine::Screenshot shot;
		RegisterContentTypes();
		ForestScene1::Register();
		MapCopyPlaceholder::Register();
		SessionManager::singleton().selectedCharacter = 1;
		app.Boot(ForestScene1::NAME);
		app.RunFor(12);
		BattleManager &bm = *BattleManager::singleton.Get();
		UIManager &hud = *bm.userInterface.Get();
		ASSERT_TRUE(hud.achievementTitle);

		bm.finishABattle = true;
		bm.dmgReceived = 0;
		bm.fightTurn = 2;
		bm.CheckForSpecificAchievements(AchievementType::finishABattle);
		bm.finishABattle = false;
		app.RunFor(0.5f);
		EXPECT_EQ(hud.achievementTitle->text(), "Bare Hands"); // the character achievements go first
		const std::filesystem::path first = Engine::Screenshot::Folder() / ("achievement-1-banner" + std::string(size.suffix) + ".png");
		ASSERT_TRUE(Engine::Screenshot::Take(app.GetWorld(), first, size.width, size.height)) << first;

		app.RunFor(AchievementBanner::SHOW_SECONDS);
		EXPECT_EQ(hud.achievementTitle->text(), "First Blood");
		const std::filesystem::path second = Engine::Screenshot::Folder() / ("achievement-2-next" + std::string(size.suffix) + ".png");
		ASSERT_TRUE(Engine::Screenshot::Take(app.GetWorld(), second, size.width, size.height)) << second;
	}
}
