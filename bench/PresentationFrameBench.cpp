#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/demo/DemoScene.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

// A frame of the demo scene with nothing touched: animators, tweens, the canvas and the event
// system all present but idle. Idle presentation must cost next to nothing (a battle simulates
// far faster than real time), so layout and text stay cached.
void BM_DemoIdleFrame(benchmark::State &state)
{
	HeadlessApp::Options options;
	options.quietLog = true;
	HeadlessApp app(options);
	DemoScene::Register();
	SceneManager::LoadSceneNow(DemoScene::NAME);
	app.Step(2);
	for (auto _ : state)
		app.Step();
	state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The same with a finger dragging over the canvas every frame: UI casts, enter and exit, drags.
void BM_DemoFrameWithTouch(benchmark::State &state)
{
	HeadlessApp::Options options;
	options.quietLog = true;
	HeadlessApp app(options);
	DemoScene::Register();
	SceneManager::LoadSceneNow(DemoScene::NAME);
	app.Step(2);
	HeadlessInput &input = Input::Headless();
	for (auto _ : state)
	{
		if (input.Idle())
			input.Drag(DemoScene::SLIDER_LEFT, DemoScene::SLIDER_LEFT + Vector2(DemoScene::SLIDER_WIDTH, 0), 30);
		app.Step();
	}
	state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The point query card input makes every frame, over a hand-sized set of overlapping colliders.
void BM_PointQuery(benchmark::State &state)
{
	HeadlessApp::Options options;
	options.quietLog = true;
	HeadlessApp app(options);
	DemoScene::Register();
	SceneManager::LoadSceneNow(DemoScene::NAME);
	for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
	{
		GameObject &card = GameObject::Create("Card");
		card.GetTransform().SetPosition({i * 0.5f, 0, 0});
		card.GetTransform().SetEulerAngles({0, 0, i * 3.0f});
		card.AddComponent<BoxCollider2D>([](BoxCollider2D &c) { c.size = {2, 3}; });
	}
	app.Step();
	for (auto _ : state)
		benchmark::DoNotOptimize(Physics2D::Raycast({2, 0}, {0, 0}, 1000));
}

} // namespace

BENCHMARK(BM_DemoIdleFrame);
BENCHMARK(BM_DemoFrameWithTouch);
BENCHMARK(BM_PointQuery)->Arg(10)->Arg(40);
