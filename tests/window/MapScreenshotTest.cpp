#include "support/MapScene.h"
#include "support/ShotGame.h"

#include "battle/BattleManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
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

// Scrolled to the top of its map, the last node (its disc, where its roads end) lies between the
// view's dark bands, at both screen shapes.
void ExpectTheLastNodeInView(MapScene &scene, const MapPoint &last, float discRadius, const char *name)
{
	Engine::Vector3 top = scene.Map().mapManager->GetTransform().Position();
	top.y = scene.Map().mapLimit.x;
	scene.Map().mapManager->GetTransform().SetPosition(top);
	const BattleManager &bm = *BattleManager::singleton.Get();
	for (const Testing::ScreenShape &shape : Testing::SCREEN_SHAPES)
	{
		SCOPED_TRACE(std::string(name) + shape.suffix);
		Engine::Screen::SetResolution(shape.width, shape.height, false);
		scene.App().Step(2);
		const Engine::Camera &camera = *scene.Map().cameraUI.Get();
		const Engine::GameObject *frame = Engine::IsActiveInHierarchy(bm.mobileMask) ? bm.mobileMask.Get() : bm.normalMask.Get();
		ASSERT_NE(frame, nullptr);
		auto edge = [&](const char *band, int corner)
		{
			Engine::Vector3 corners[4];
			frame->GetTransform().Find(band)->GetGameObject().GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
			return camera.WorldToScreenPoint(corners[corner]).y;
		};
		const float low = edge("Bottom", 1);  // the bottom band's top
		const float high = edge("Top", 0);    // the top band's bottom
		const Engine::Vector3 centre = camera.WorldToScreenPoint(last.GetTransform().Position());
		const float radius =
		    camera.WorldToScreenPoint(last.GetTransform().TransformPoint({0, discRadius, 0})).y - centre.y;
		EXPECT_GE(centre.y - radius, low);
		EXPECT_LE(centre.y + radius, high);
		EXPECT_GE(centre.x - radius, 0);
		EXPECT_LE(centre.x + radius, static_cast<float>(shape.width));
	}
	Engine::Screen::SetResolution(Testing::WIDE.width, Testing::WIDE.height, false);
	scene.App().Step(2);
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
		ExpectTheLastNodeInView(scene, *scene.Node("ID08"), 0.54f, "castle");
	}
	{
		MapScene scene(Seed(12345));
		BattleManager::singleton->EvaluateBossPreselection();
		// The preview sits beside the boss, at the top of the map.
		ExpectTheLastNodeInView(scene, *scene.Map().finalBossMapPoint.Get(), 0.68f, "act boss");
		Testing::ShootBothShapes(scene.App().GetWorld(), "map-boss-preview");
	}
}
