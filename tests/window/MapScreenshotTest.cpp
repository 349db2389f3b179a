#include "support/MapScene.h"

#include "battle/BattleManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/sdl/Screenshot.h"
#include "run/MapPoint.h"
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

// Scrolled up by a finger, a node under the pointer, two nodes played with their roads turning
// red, the castle's map and the boss revealed by a relic.
TEST(MapScreenshot, DraggingHoveringPlayingTheCastleAndTheBossPreview)
{
	Engine::Screenshot shot;
	{
		MapScene scene(Seed(12345));
		Engine::HeadlessInput &input = Engine::Input::Headless();
		input.Drag({960, 900}, {960, 300}, 90);
		scene.App().RunFor(1.7f);
		Shot(scene, "map-dragged.png");
	}
	{
		MapScene scene(Seed(12345));
		const MapPoint &first = *scene.Node("ID10");
		const Engine::Vector3 at = scene.Map().cameraUI->WorldToScreenPoint(first.GetTransform().Position());
		Engine::Input::Headless().MoveMouse({at.x, at.y});
		scene.App().Step(3);
		Shot(scene, "map-hover.png");
	}
	{
		MapScene scene(Seed(12345));
		scene.Play("ID10");
		scene.App().RunFor(1.2f);
		scene.Play(SessionManager::singleton().unlockedPoints.front());
		scene.App().RunFor(1.5f);
		Shot(scene, "map-two-nodes.png");
	}
	{
		MapScene scene(Seed(12345, 5));
		Shot(scene, "map-castle.png");
	}
	{
		MapScene scene(Seed(12345));
		BattleManager::singleton->EvaluateBossPreselection();
		// The preview sits beside the boss, at the top of the map.
		Engine::Vector3 top = scene.Map().mapManager->GetTransform().Position();
		top.y = scene.Map().mapLimit.x;
		scene.Map().mapManager->GetTransform().SetPosition(top);
		scene.App().Step(2);
		Shot(scene, "map-boss-preview.png");
	}
}
