#include "battle/BattleManager.h"
#include "content/registerContentTypes.h"
#include "engine/HeadlessApp.h"
#include "engine/sdl/Screenshot.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyPlaceholder.h"
#include "support/SaveFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Rivo;

// Pictures of the battle scene at 1920 x 1080: the act banner, the fade into the battle, "BATTLE
// BEGINS", and the first hand of five dealt onto the curve.
TEST(ForestScene1Screenshot, FromTheActBannerToTheFirstHand)
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	Engine::HeadlessApp app(options);
	Rivo::Testing::SaveWithoutRun();
	Engine::Screenshot shot;
	RegisterContentTypes();
	ForestScene1::Register();
	MapCopyPlaceholder::Register();
	app.Boot(ForestScene1::NAME);

	struct Moment
	{
		float at; // seconds since the scene was built
		const char *file;
	};
	const Moment moments[] = {
	    {1.0f, "battle-1-act-banner.png"},     {4.6f, "battle-2-fade.png"},
	    {5.9f, "battle-3-battle-begins.png"},  {9.2f, "battle-4-player-turn.png"},
	    {11.6f, "battle-5-first-hand.png"},
	};
	float now = 0;
	for (const Moment &moment : moments)
	{
		app.RunFor(moment.at - now);
		now = moment.at;
		const std::filesystem::path file = Engine::Screenshot::Folder() / moment.file;
		ASSERT_TRUE(Engine::Screenshot::Take(app.GetWorld(), file, 1920, 1080)) << moment.file;
		EXPECT_GT(std::filesystem::file_size(file), 10000u);
	}
	ASSERT_NE(BattleManager::singleton.Get(), nullptr);
	EXPECT_EQ(BattleManager::singleton->handCards.size(), 5u);
	EXPECT_EQ(app.Log().Count(Engine::LogLevel::Error), 0u);
}
