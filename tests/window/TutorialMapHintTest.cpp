/*
 * Drives the map scene with headless taps to show that the tutorial's map hint blocks the choice
 * of a node until it is dismissed. AfterTheTutorial() sets the session flag that decides whether
 * the hint appears, and ScreenOf() turns a node into the point to tap. The outcome is read from
 * breakForTutorial and the session's currentMapPoint.
 */
#include "support/MapScene.h"

#include "battle/BattleManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/sdl/Screenshot.h"
#include "run/MapManager.h"
#include "run/MapPoint.h"
#include "run/SessionManager.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Rivo;
using Rivo::Testing::MapScene;

namespace
{

// Projects through the map's own UI camera and drops the depth, since a tap needs only x and y.
Engine::Vector2 ScreenOf(const MapScene &scene, const MapPoint &node)
{
	const Engine::Vector3 p = scene.Map().cameraUI->WorldToScreenPoint(node.GetTransform().Position());
	return {p.x, p.y};
}

MapScene::Options AfterTheTutorial(bool tutorialPlayed)
{
	MapScene::Options options;
	options.seed = 7;
	// Captured by value, because the callback is stored in the options and outlives this call.
	options.setUp = [tutorialPlayed](SessionManager &run) { run.loadTutorial2 = tutorialPlayed; };
	return options;
}

} // namespace

// The act chosen after the tutorial battle: the map opens under its hint and takes no node until the
// hint's control, by touch, lets it go; then a tap enters a node. Any other act's map opens free.
TEST(TutorialMapHint, TheMapWaitsUnderItsHintUntilItsControlIsTapped)
{
	Engine::Screenshot shot;
	{
		MapScene scene(AfterTheTutorial(true));
		ASSERT_TRUE(Testing::FindShown("Map Hint"));
		EXPECT_TRUE(scene.Map().breakForTutorial);
		for (const auto &[width, height, file] :
		     {std::tuple{1920, 1080, "tutorial-map-hint-16x9.png"}, std::tuple{1600, 1200, "tutorial-map-hint-4x3.png"}})
		{
			const std::filesystem::path path = Engine::Screenshot::Folder() / file;
			ASSERT_TRUE(Engine::Screenshot::Take(scene.App().GetWorld(), path, width, height));
			EXPECT_GT(std::filesystem::file_size(path), 10000u);
		}
		MapPoint &first = *scene.Node("ID10");
		// The same tap is made here and again after the hint is closed, so an empty
		// currentMapPoint now shows that the hint stopped it.
		Engine::Input::Headless().Tap(ScreenOf(scene, first));
		scene.App().Step(3);
		EXPECT_EQ(SessionManager::singleton().currentMapPoint, "");

		ASSERT_TRUE(Testing::TapOn("Map Hint Ok"));
		scene.App().Step(3);
		EXPECT_FALSE(Testing::FindShown("Map Hint"));
		EXPECT_FALSE(scene.Map().breakForTutorial);
		Engine::Input::Headless().Tap(ScreenOf(scene, first));
		scene.App().Step(3);
		EXPECT_EQ(SessionManager::singleton().currentMapPoint, "ID10");
	}
	{
		MapScene scene(AfterTheTutorial(false));
		EXPECT_FALSE(Testing::FindShown("Map Hint"));
		EXPECT_FALSE(scene.Map().breakForTutorial);
	}
}
