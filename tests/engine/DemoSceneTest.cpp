/*
 * Plays the demo scene for 300 frames with scripted input and checks where everything ends up.
 * Taps and a drag are queued first, and stepping the app then carries them out while the scene
 * animates. The results are read from the controller's counters, the status text, the mover and
 * the log.
 */
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/demo/DemoController.h"
#include "engine/demo/DemoMover.h"
#include "engine/demo/DemoScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

TEST(DemoScene, RunsThreeHundredFramesWithScriptedInputToItsExpectedEnd)
{
	HeadlessApp app;
	// The scene must be registered before it can be loaded by name.
	DemoScene::Register();
	SceneManager::LoadSceneNow(DemoScene::NAME);
	const Camera *camera = Camera::main();
	ASSERT_NE(camera, nullptr);
	// Taps are given in screen coordinates, so the target's world position is converted through
	// the scene's camera.
	const Vector2 target = camera->WorldToScreenPoint(DemoScene::TARGET_POSITION).XY();

	HeadlessInput &input = Input::Headless();
	input.Wait(10);
	input.Tap(DemoScene::BUTTON_CENTER);
	// Drags from a quarter to three quarters of the slider's width, which gives the 0.75 checked
	// below.
	input.Drag(DemoScene::SLIDER_LEFT + Vector2(DemoScene::SLIDER_WIDTH * 0.25f, 0),
		DemoScene::SLIDER_LEFT + Vector2(DemoScene::SLIDER_WIDTH * 0.75f, 0), 10);
	input.Tap(target);
	// A tap beside the rotated target's corner misses it.
	input.Tap(target + Vector2(1.5f * 108 * 0.5f, 1.5f * 108 * 0.5f) * 0.98f);
	app.Step(300);

	EXPECT_EQ(Time::frameCount(), 300u);
	const DemoController *demo = GameObject::FindFirst<DemoController>();
	ASSERT_NE(demo, nullptr);
	EXPECT_EQ(demo->clicks, 1);
	EXPECT_EQ(demo->hits, 1);
	EXPECT_EQ(demo->flashes, 1); // the hit animation's event
	EXPECT_NEAR(demo->sliderValue, 0.75f, 1e-4);
	EXPECT_EQ(GameObject::Find("Status")->GetComponentInChildren<Text>()->PlainText(), "Clicks 1  Hits 1  Slider 75%");
	// Five one-second legs end at frame 300 exactly: out, back, out, back, out.
	const DemoMover *mover = GameObject::FindFirst<DemoMover>();
	// An odd number of legs leaves the mover at the far end, MOVER_TO.
	EXPECT_EQ(mover->legs, 5);
	EXPECT_EQ(mover->GetTransform().Position(), DemoScene::MOVER_TO);
	EXPECT_EQ(GameObject::Find("Target")->GetComponent<Animator>()->CurrentStateName(), "Idle");
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 0u);
	EXPECT_EQ(app.Log().Count(LogLevel::Warning), 0u);
}
