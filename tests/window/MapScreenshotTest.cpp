#include "battle/BattleManager.h"
#include "content/registerContentTypes.h"
#include "engine/HeadlessApp.h"
#include "engine/SceneManager.h"
#include "engine/sdl/Screenshot.h"
#include "run/MapManager.h"
#include "run/MapPoint.h"
#include "run/SessionManager.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyScene.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Rivo;

namespace
{

struct MapApp
{
	MapApp()
	{
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		app = std::make_unique<Engine::HeadlessApp>(options);
		RegisterContentTypes();
		ForestScene1::Register();
		MapCopyScene::Register();
	}

	void Boot(int seed)
	{
		SessionManager &run = SessionManager::singleton();
		run.gameSaved = true;
		run.seed = seed;
		app->Boot(ForestScene1::NAME);
		app->RunFor(4.5f);
	}

	void Shot(const char *name, int width = 1920, int height = 1080)
	{
		const std::filesystem::path file = Engine::Screenshot::Folder() / name;
		ASSERT_TRUE(Engine::Screenshot::Take(app->GetWorld(), file, width, height)) << name;
		EXPECT_GT(std::filesystem::file_size(file), 10000u);
	}

	std::unique_ptr<Engine::HeadlessApp> app;
	Engine::Screenshot shot;
};

} // namespace

TEST(MapScreenshot, TheActMapAtItsStart)
{
	MapApp map;
	map.Boot(12345);
	MapManager *manager = SessionManager::singleton().mapMgn.Get();
	ASSERT_NE(manager, nullptr);
	map.Shot("map-act1.png");
	map.Shot("map-act1-4x3.png", 1600, 1200);
}
