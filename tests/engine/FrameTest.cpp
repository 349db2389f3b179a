#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Strings = std::vector<std::string>;

class PhaseHook : public Component
{
public:
	Strings *log = nullptr;
	bool hasFocus = true;

protected:
	void Start() override { log->push_back("Start"); }
	void Update() override { log->push_back("Update"); }
	void LateUpdate() override { log->push_back("LateUpdate"); }
	void OnApplicationFocus(bool focus) override { hasFocus = focus; }
};

TEST(Frame, ClockAdvancesByTheFixedStepInWholeMicroseconds)
{
	HeadlessApp app;
	EXPECT_EQ(Time::frameCount(), 0u);
	EXPECT_EQ(Time::timeMicros(), 0);
	app.Step();
	EXPECT_EQ(Time::frameCount(), 1u);
	EXPECT_EQ(Time::timeMicros(), 16667);
	EXPECT_EQ(Time::deltaMicros(), 16667);
	app.Step();
	EXPECT_EQ(Time::timeMicros(), 33333);
	EXPECT_EQ(Time::deltaMicros(), 16666);
	EXPECT_FLOAT_EQ(Time::deltaTime(), 0.016666f);
	app.Step(58);
	EXPECT_EQ(Time::timeMicros(), 1000000); // frame 60 is exactly one second
	app.RunFor(60.0f);
	EXPECT_EQ(Time::frameCount(), 3660u);
	EXPECT_EQ(Time::timeMicros(), 61000000);
}

// The step read is the current world's: a world made inside another has its own until it ends,
// and without a world there is none.
TEST(Frame, DeltaTimeIsTheCurrentWorldsStep)
{
	EXPECT_EQ(Time::deltaTime(), 0.0f);
	{
		World outer(60);
		outer.Step();
		EXPECT_FLOAT_EQ(Time::deltaTime(), 0.016667f);
		{
			World inner(30);
			EXPECT_EQ(Time::deltaTime(), 0.0f);
			inner.Step();
			EXPECT_FLOAT_EQ(Time::deltaTime(), 0.033333f);
		}
		EXPECT_FLOAT_EQ(Time::deltaTime(), 0.016667f);
	}
	EXPECT_EQ(Time::deltaTime(), 0.0f);
}

TEST(Frame, PhasesRunInOrderWithSystemsAtTheirPoints)
{
	HeadlessApp app;
	Strings log;
	World &world = app.GetWorld();
	const Phase systemPhases[] = {Phase::Clock, Phase::Scenes, Phase::Input, Phase::UIEvents, Phase::Routines,
		Phase::Animation, Phase::Tweens, Phase::Destroy, Phase::UILayout, Phase::Draw};
	const char *names[] = {"clock", "scenes", "input", "ui events", "routine systems", "animation", "tweens",
		"destroy", "layout", "draw"};
	for (int i = 0; i < 10; ++i)
		world.AddSystem(systemPhases[i], [&log, name = names[i]] { log.push_back(name); });
	GameObject::Create("Hook").AddComponent<PhaseHook>().log = &log;
	auto routine = [&]() -> Routine {
		for (;;)
		{
			co_await NextFrame();
			log.push_back("routine");
		}
	};
	GameObject::Create("Host").AddComponent<PhaseHook>([&](PhaseHook &h) { h.log = &log; }).StartRoutine(routine());
	app.Step();
	EXPECT_EQ(log, (Strings{"clock", "scenes", "input", "ui events", "Start", "Start", "Update", "Update",
					   "routine systems", "routine", "animation", "tweens", "LateUpdate", "LateUpdate", "destroy",
					   "layout", "draw"}));
}

TEST(Frame, RemovedSystemStopsRunningAndAFaultySystemIsLogged)
{
	HeadlessApp app;
	int runs = 0;
	const int id = app.GetWorld().AddSystem(Phase::Tweens, [&] { ++runs; });
	app.GetWorld().AddSystem(Phase::Tweens, [] { throw std::runtime_error("tween fault"); });
	app.Step();
	app.GetWorld().RemoveSystem(id);
	app.Step();
	EXPECT_EQ(runs, 1);
	EXPECT_EQ(app.Log().CountContaining("tween fault"), 2u);
}

// A system that adds many to its own phase (moving the list under it) and removes itself keeps
// running to its end; the ones it added run after it in the same walk; a phase left empty runs
// again once it gets a system.
TEST(Frame, SystemsMayAddAndRemoveSystemsWhileTheyRun)
{
	HeadlessApp app;
	World &world = app.GetWorld();
	Strings log;
	int self = 0;
	std::vector<int> added;
	self = world.AddSystem(Phase::Tweens, [&, name = std::string(40, 'a')] {
		for (int i = 0; i < 20; ++i)
			added.push_back(world.AddSystem(Phase::Tweens, [&log, i] { log.push_back(std::to_string(i)); }));
		world.RemoveSystem(self);
		log.push_back(name.substr(0, 1)); // its callable still lives after its own removal
	});
	app.Step();
	ASSERT_EQ(log.size(), 21u);
	EXPECT_EQ(log.front(), "a");
	EXPECT_EQ(log[1], "0");
	EXPECT_EQ(log.back(), "19");
	log.clear();
	for (int id : added)
		world.RemoveSystem(id);
	app.Step();
	app.Step();
	EXPECT_TRUE(log.empty());
	world.AddSystem(Phase::Tweens, [&] { log.push_back("again"); });
	app.Step();
	EXPECT_EQ(log, Strings{"again"});
}

// The lone system of its phase that removes itself is dropped (its callable freed) after its walk.
TEST(Frame, ALoneSystemThatRemovesItselfIsFreedAfterItsCall)
{
	HeadlessApp app;
	World &world = app.GetWorld();
	auto token = std::make_shared<int>(0);
	const std::weak_ptr<int> watch = token;
	int self = 0;
	self = world.AddSystem(Phase::Destroy, [&world, &self, token] {
		++*token;
		world.RemoveSystem(self);
	});
	token.reset();
	app.Step();
	EXPECT_TRUE(watch.expired());
	app.Step();
}

// What an earlier phase's system does to a later phase's lone system holds in the same frame: one
// removed does not run, one added to an empty phase does, and one added beside a lone one runs
// after it.
TEST(Frame, ALaterPhaseSeesSystemsAddedAndRemovedEarlierInTheFrame)
{
	HeadlessApp app;
	World &world = app.GetWorld();
	Strings log;
	const int tweens = world.AddSystem(Phase::Tweens, [&] { log.push_back("tweens"); });
	world.AddSystem(Phase::Destroy, [&] { log.push_back("destroy"); });
	app.Step();
	EXPECT_EQ(log, (Strings{"tweens", "destroy"}));
	log.clear();
	int input = 0;
	input = world.AddSystem(Phase::Input, [&] {
		world.RemoveSystem(tweens);
		world.AddSystem(Phase::UILayout, [&] { log.push_back("layout"); });
		world.AddSystem(Phase::Destroy, [&] { log.push_back("destroy 2"); });
		world.RemoveSystem(input);
	});
	app.Step();
	EXPECT_EQ(log, (Strings{"destroy", "destroy 2", "layout"}));
	log.clear();
	app.Step();
	EXPECT_EQ(log, (Strings{"destroy", "destroy 2", "layout"}));
}

TEST(Frame, RunUntilStopsWhenThePredicateHoldsOrTheTimeIsUp)
{
	HeadlessApp app;
	EXPECT_TRUE(app.RunUntil([] { return Time::frameCount() == 10; }, 5.0f));
	EXPECT_EQ(Time::frameCount(), 10u);
	EXPECT_FALSE(app.RunUntil([] { return false; }, 1.0f));
	EXPECT_EQ(Time::frameCount(), 70u);
}

TEST(Frame, FocusAndPauseReachComponentsAndListeners)
{
	HeadlessApp app;
	Strings log;
	PhaseHook &hook = GameObject::Create("Hook").AddComponent<PhaseHook>();
	hook.log = &log;
	bool paused = false;
	Application::pauseChanged().Subscribe([&](bool p) { paused = p; });
	Application::NotifyFocus(false);
	EXPECT_FALSE(hook.hasFocus);
	EXPECT_FALSE(Application::isFocused());
	Application::NotifyPause(true);
	EXPECT_TRUE(paused);
	Application::NotifyFocus(true);
	Application::NotifyPause(false);
}

// A back end that counts frames and closes never; the game loop must end through Quit.
class CountingBackend : public Backend
{
public:
	int paced = 0;
	void Attach(World &world) override
	{
		world.AddSystem(Phase::Draw, [this] { ++drawn; });
	}
	void Detach(World &) override {}
	void Pace(const FrameTime &) override { ++paced; }
	bool CloseRequested() const override { return false; }
	int drawn = 0;
};

class QuitAtFrame : public Component
{
public:
	std::uint64_t frame = 0;

protected:
	void Update() override
	{
		if (Time::frameCount() == frame)
			Application::Quit();
	}
};

TEST(Frame, ApplicationRunsStartupHooksBootsAndQuitsAfterTheFrame)
{
	LogCapture capture;
	Strings log;
	Application::ClearStartupHooks();
	Application::AddStartupHook("first", [&] { log.push_back("hook first"); });
	Application::AddStartupHook("second", [&] {
		log.push_back(std::string("hook second, world ") + (World::Current() ? "ready" : "missing"));
	});
	SceneManager::RegisterScene("Run Boot", [&] {
		log.push_back("boot built");
		GameObject::Create("Quitter").AddComponent<QuitAtFrame>().frame = 5;
	});
	CountingBackend backend;
	EXPECT_EQ(Application::Run(backend, "Run Boot"), 0);
	Application::ClearStartupHooks();
	EXPECT_EQ(log, (Strings{"hook first", "hook second, world ready", "boot built"}));
	EXPECT_EQ(backend.paced, 5);
	EXPECT_EQ(backend.drawn, 5);
	EXPECT_EQ(World::Current(), nullptr);
}

} // namespace
