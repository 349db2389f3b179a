#include "support/MapScene.h"
#include "support/ShotGame.h"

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

using namespace Rivo;
using Rivo::Testing::MapScene;

namespace
{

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
	Testing::ShootBothShapes(scene.App().GetWorld(), "map-act1");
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
		Testing::Shoot(scene.App().GetWorld(), "map-dragged");
	}
	{
		MapScene scene(Seed(12345));
		const MapPoint &first = *scene.Node("ID10");
		const Engine::Vector3 at = scene.Map().cameraUI->WorldToScreenPoint(first.GetTransform().Position());
		Engine::Input::Headless().MoveMouse({at.x, at.y});
		scene.App().Step(3);
		Testing::Shoot(scene.App().GetWorld(), "map-hover");
	}
	{
		MapScene scene(Seed(12345));
		scene.Play("ID10");
		scene.App().RunFor(1.2f);
		scene.Play(SessionManager::singleton().unlockedPoints.front());
		scene.App().RunFor(1.5f);
		Testing::Shoot(scene.App().GetWorld(), "map-two-nodes");
	}
	{
		MapScene scene(Seed(12345, 5));
		Testing::Shoot(scene.App().GetWorld(), "map-castle");
	}
	{
		MapScene scene(Seed(12345));
		BattleManager::singleton->EvaluateBossPreselection();
		// The preview sits beside the boss, at the top of the map.
		Engine::Vector3 top = scene.Map().mapManager->GetTransform().Position();
		top.y = scene.Map().mapLimit.x;
		scene.Map().mapManager->GetTransform().SetPosition(top);
		scene.App().Step(2);
		Testing::Shoot(scene.App().GetWorld(), "map-boss-preview");
	}
}
