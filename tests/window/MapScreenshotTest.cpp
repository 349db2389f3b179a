#include "support/MapScene.h"

#include "engine/sdl/Screenshot.h"
#include "run/MapManager.h"
#include "run/SessionManager.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Rivo;
using Rivo::Testing::MapScene;

namespace
{

void Shot(MapScene &scene, const char *name, int width = 1920, int height = 1080)
{
	const std::filesystem::path file = Engine::Screenshot::Folder() / name;
	ASSERT_TRUE(Engine::Screenshot::Take(scene.App().GetWorld(), file, width, height)) << name;
	EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

MapScene::Options Seed(int seed, int act = 1)
{
	MapScene::Options options;
	options.seed = seed;
	options.act = act;
	return options;
}

} // namespace

TEST(MapScreenshot, TheActMapAtItsStart)
{
	Engine::Screenshot shot;
	MapScene scene(Seed(12345));
	Shot(scene, "map-act1.png");
	Shot(scene, "map-act1-4x3.png", 1600, 1200);
}
