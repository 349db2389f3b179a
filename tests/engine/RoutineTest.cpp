#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Strings = std::vector<std::string>;

// An owner for routines in tests; it has no behaviour of its own.
class RoutineHost : public Component
{
};

RoutineHost &MakeHost(const char *name = "Host")
{
	return GameObject::Create(name).AddComponent<RoutineHost>();
}

// Records the frame it resumes on after each wait.
Routine WaitThenRecord(float seconds, std::vector<std::uint64_t> &frames)
{
	co_await Wait(seconds);
	frames.push_back(Time::frameCount());
}

Routine Steps(std::string name, Strings &log, int count)
{
	for (int i = 0; i < count; ++i)
	{
		log.push_back(name + std::to_string(i));
		co_await NextFrame();
	}
}

TEST(Routine, NestedStartRunsTheFirstStepBeforeTheStarterGoesOn)
{
	HeadlessApp app;
	Strings log;
	RoutineHost &host = MakeHost();
	auto outer = [&]() -> Routine {
		log.push_back("outer before");
		host.StartRoutine(Steps("inner", log, 2));
		log.push_back("outer after");
		co_await NextFrame();
		log.push_back("outer resumed");
	};
	host.StartRoutine(outer());
	EXPECT_EQ(log, (Strings{"outer before", "inner0", "outer after"}));
	app.Step();
	EXPECT_EQ(log, (Strings{"outer before", "inner0", "outer after", "inner1", "outer resumed"}));
}

TEST(Routine, WaitResumesOnTheFirstFrameAtOrAfterItsTime)
{
	struct Case
	{
		int fps;
		float seconds;
		std::uint64_t frame;
	};
	const Case cases[] = {
		{60, 0.2f, 12},  // 12 frames are exactly 0.2 s
		{60, 1.0f, 60},  // not 61: the clock counts whole microseconds
		{7, 0.2f, 2},    // frame 1 is at 0.142857 s, frame 2 at 0.285714 s
		{60, 0.0f, 1},   // Wait(0) is the next frame
		{60, -1.0f, 1},
		{30, 0.05f, 2},  // 0.0333 s is too early
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::to_string(c.fps) + " fps, " + std::to_string(c.seconds) + " s");
		HeadlessApp::Options options;
		options.framesPerSecond = c.fps;
		HeadlessApp app(options);
		std::vector<std::uint64_t> frames;
		MakeHost().StartRoutine(WaitThenRecord(c.seconds, frames));
		app.Step(static_cast<int>(c.frame) + 3);
		EXPECT_EQ(frames, std::vector<std::uint64_t>{c.frame});
	}
}

TEST(Routine, WaitRegisteredDuringAFrameCountsFromThatFrame)
{
	HeadlessApp app;
	std::vector<std::uint64_t> frames;
	RoutineHost &host = MakeHost();
	app.Step(5);
	host.StartRoutine(WaitThenRecord(1.0f, frames)); // between frames 5 and 6: time of frame 5
	app.Step(70);
	EXPECT_EQ(frames, std::vector<std::uint64_t>{65});
}

TEST(Routine, RoutinesDueInOneFrameResumeInTheOrderTheirWaitsWereRegistered)
{
	HeadlessApp app;
	Strings log;
	RoutineHost &first = MakeHost("First");
	RoutineHost &second = MakeHost("Second");
	// "late" starts first but registers its due wait after "early" does; both fall due at frame 60.
	auto late = [&]() -> Routine {
		co_await Wait(0.5f);
		co_await Wait(0.5f);
		log.push_back("late");
	};
	auto early = [&]() -> Routine {
		co_await Wait(1.0f);
		log.push_back("early");
	};
	first.StartRoutine(late());
	second.StartRoutine(early());
	app.Step(59);
	EXPECT_TRUE(log.empty());
	app.Step();
	EXPECT_EQ(log, (Strings{"early", "late"}));
}

TEST(Routine, StopAllFromInsideAStepFinishesThatStepAndSparesLaterRoutines)
{
	HeadlessApp app;
	Strings log;
	RoutineHost &host = MakeHost();
	host.StartRoutine(Steps("other", log, 3));
	auto stopper = [&]() -> Routine {
		log.push_back("stopper start");
		co_await NextFrame();
		host.StopAllRoutines();
		log.push_back("stopper after stop");
		host.StartRoutine(Steps("fresh", log, 2));
		co_await NextFrame();
		log.push_back("stopper must not resume");
	};
	host.StartRoutine(stopper());
	app.Step(4);
	EXPECT_EQ(log, (Strings{"other0", "stopper start", "other1", "stopper after stop", "fresh0", "fresh1"}));
}

TEST(Routine, StopRoutineEndsOnlyThatRoutine)
{
	HeadlessApp app;
	Strings log;
	RoutineHost &host = MakeHost();
	const RoutineHandle a = host.StartRoutine(Steps("a", log, 3));
	host.StartRoutine(Steps("b", log, 3));
	app.Step();
	host.StopRoutine(a);
	host.StopRoutine(a); // twice is harmless
	app.Step(3);
	EXPECT_EQ(log, (Strings{"a0", "b0", "a1", "b1", "b2"}));
}

TEST(Routine, DestroyingTheOwnerEndsItsRoutinesAndDestroysTheirLocals)
{
	HeadlessApp app;
	Strings log;
	auto token = std::make_shared<int>(0);
	std::weak_ptr<int> watch = token;
	RoutineHost &host = MakeHost();
	auto holder = [&log](std::shared_ptr<int> held) -> Routine {
		log.push_back("first");
		co_await Wait(0.1f);
		log.push_back("never");
		(void)held;
	};
	host.StartRoutine(holder(std::move(token)));
	Destroy(host.GetGameObject());
	EXPECT_TRUE(watch.expired());
	app.Step(20);
	EXPECT_EQ(log, (Strings{"first"}));
	EXPECT_EQ(app.GetWorld().Routines().WaitingCount(), 0u);

	// Hiding is not stopping.
	RoutineHost &hidden = MakeHost();
	hidden.StartRoutine(Steps("hidden", log, 2));
	hidden.GetGameObject().SetActive(false);
	app.Step();
	EXPECT_EQ(log.back(), "hidden1");
	// A dead owner starts nothing.
	Destroy(hidden);
	EXPECT_FALSE(hidden.StartRoutine(Steps("dead", log, 1)));
	EXPECT_EQ(log.back(), "hidden1");
}

TEST(Routine, SelfDestroyInsideAStepFinishesTheStepOnly)
{
	HeadlessApp app;
	Strings log;
	RoutineHost &host = MakeHost();
	auto self = [&]() -> Routine {
		co_await NextFrame();
		Destroy(host.GetGameObject());
		log.push_back("rest of step");
		co_await NextFrame();
		log.push_back("never");
	};
	host.StartRoutine(self());
	app.Step(3);
	EXPECT_EQ(log, (Strings{"rest of step"}));
}

// Coroutines for the case below; parameters (not lambda captures) live in their frames.
Routine RecordAfter(float seconds, Strings &log, std::string name)
{
	co_await Wait(seconds);
	log.push_back(name + " at " + std::to_string(Time::frameCount()));
}

Routine StartNextFrame(RoutineHost &host, Strings &log)
{
	co_await NextFrame();
	host.StartRoutine(RecordAfter(0.1f, log, "soon")); // in the routine phase of the next frame
}

Routine RecordWhenFrame(std::uint64_t frame, Strings &log)
{
	co_await WaitUntil([frame] { return Time::frameCount() >= frame; });
	log.push_back("condition at " + std::to_string(Time::frameCount()));
}

// Frames before the earliest timed wait ends are skipped without a walk; every way a sooner
// wait or a condition can arrive behind a long wait must still be seen in time.
TEST(Routine, ASoonerWaitArrivingBehindALongOneResumesOnTime)
{
	struct Case
	{
		const char *how;
		std::function<void(RoutineHost &, Strings &)> add; // called after frame 5
		std::string expected;
	};
	const Case cases[] = {
		{"started between frames", [](RoutineHost &host, Strings &log) { host.StartRoutine(RecordAfter(0.1f, log, "soon")); },
			"soon at 11"},
		{"started from a step", [](RoutineHost &host, Strings &log) { host.StartRoutine(StartNextFrame(host, log)); },
			"soon at 12"},
		{"a condition", [](RoutineHost &host, Strings &log) { host.StartRoutine(RecordWhenFrame(8, log)); },
			"condition at 8"},
	};
	for (const Case &c : cases)
	{
		HeadlessApp app;
		Strings log;
		RoutineHost &host = MakeHost();
		// The sooner wait's earlier peer is stopped: what it leaves behind must not hide it.
		const RoutineHandle early = host.StartRoutine(RecordAfter(0.05f, log, "early"));
		host.StartRoutine(RecordAfter(10.0f, log, "slow"));
		app.Step(2);
		host.StopRoutine(early);
		app.Step(3);
		c.add(host, log);
		app.Step(20);
		EXPECT_EQ(log, Strings{c.expected}) << c.how;
	}
}

// Holds a token in its frame until it ends.
Routine HoldAndRecord(float seconds, std::shared_ptr<int> token, Strings &log, std::string name)
{
	co_await Wait(seconds);
	log.push_back(name + " at " + std::to_string(Time::frameCount()));
	(void)token;
}

// Each wait moves in the wait list as waits before it end; a routine stopped later must still
// take its own wait with it (and no other).
TEST(Routine, StoppingARoutineWhoseWaitMovedEndsOnlyThatRoutine)
{
	const char *names[] = {"first", "second", "third"};
	for (int stopped = 0; stopped < 3; ++stopped)
	{
		HeadlessApp app;
		Strings log;
		RoutineHost &host = MakeHost();
		std::vector<std::weak_ptr<int>> watches;
		std::vector<RoutineHandle> handles;
		host.StartRoutine(Steps("steps", log, 4)); // ends and re-waits each frame
		for (int i = 0; i < 3; ++i)
		{
			auto token = std::make_shared<int>(i);
			watches.push_back(token);
			handles.push_back(host.StartRoutine(HoldAndRecord(0.5f + 0.5f * static_cast<float>(i), token, log, names[i])));
		}
		host.StartRoutine(RecordWhenFrame(100, log));
		app.Step(10);
		host.StopRoutine(handles[static_cast<std::size_t>(stopped)]);
		EXPECT_TRUE(watches[static_cast<std::size_t>(stopped)].expired()) << names[stopped];
		EXPECT_EQ(app.GetWorld().Routines().WaitingCount(), 3u) << names[stopped];
		app.Step(110);
		Strings expected{"steps0", "steps1", "steps2", "steps3"};
		const char *at[] = {"first at 30", "second at 60", "third at 90"};
		for (int i = 0; i < 3; ++i)
			if (i != stopped)
				expected.push_back(at[i]);
		expected.push_back("condition at 100");
		EXPECT_EQ(log, expected) << names[stopped];
		EXPECT_EQ(app.GetWorld().Routines().WaitingCount(), 0u);
	}
}

TEST(Routine, WaitUntilIsFirstTestedNextFrameAndFaultsEndOnlyTheRoutine)
{
	HeadlessApp app;
	Strings log;
	int tests = 0;
	bool ready = false;
	RoutineHost &host = MakeHost();
	auto until = [&]() -> Routine {
		co_await WaitUntil([&] {
			++tests;
			return ready;
		});
		log.push_back("ready at " + std::to_string(Time::frameCount()));
	};
	host.StartRoutine(until());
	EXPECT_EQ(tests, 0);
	app.Step(2);
	EXPECT_EQ(tests, 2);
	ready = true;
	app.Step();
	EXPECT_EQ(log, (Strings{"ready at 3"}));

	auto faulty = [&]() -> Routine {
		co_await NextFrame();
		throw std::runtime_error("bad step");
	};
	host.StartRoutine(faulty());
	host.StartRoutine(Steps("healthy", log, 2));
	app.Step(2);
	EXPECT_EQ(app.Log().CountContaining("bad step"), 1u);
	EXPECT_EQ(log.back(), "healthy1");
}

TEST(Routine, AwaitedOperationResumesInThePhaseOfTheFrameItCompletes)
{
	HeadlessApp app;
	Strings log;
	SceneManager::RegisterScene("RoutineAwaitScene", [] {});
	RoutineHost &host = MakeHost();
	DontDestroyOnLoad(host.GetGameObject());
	auto loader = [&]() -> Routine {
		AsyncOperation op = SceneManager::LoadSceneAsync("RoutineAwaitScene");
		co_await op;
		log.push_back("loaded at " + std::to_string(Time::frameCount()));
		co_await AsyncOperation(); // an empty operation never hangs
		log.push_back("done");
	};
	app.Step(2);
	host.StartRoutine(loader());
	app.Step();
	EXPECT_EQ(log, (Strings{"loaded at 3", "done"}));
}

} // namespace
