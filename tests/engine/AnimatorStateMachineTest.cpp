#include "engine/AnimatorStateMachine.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

using namespace Engine;

namespace {

const char *CONTROLLER = R"({
	"type": "AnimatorController",
	"parameters": [
		{"name": "Attack", "type": "trigger"},
		{"name": "Dead", "type": "bool"},
		{"name": "Speed", "type": "float", "default": 1},
		{"name": "Phase", "type": "int", "default": 0}
	],
	"defaultState": "Idle",
	"states": [
		{"name": "Attack", "length": 1, "events": [
			{"time": 0.5, "function": "Hit", "int": 3},
			{"time": 0, "show": "Sword"},
			{"time": 1, "hide": "Sword"}],
		 "transitions": [{"to": "Idle", "exitTime": 1}]},
		{"name": "Idle", "length": 0.5, "loop": true, "speedParameter": "Speed",
		 "events": [{"time": 0.25, "function": "Breathe"}],
		 "transitions": [
			{"to": "Attack", "conditions": [{"parameter": "Attack"}]},
			{"to": "Phase2", "conditions": [{"parameter": "Phase", "mode": "equals", "threshold": 2}]}]},
		{"name": "Phase2", "length": 1, "loop": true},
		{"name": "Die", "length": 2}
	],
	"anyState": [{"to": "Die", "conditions": [{"parameter": "Dead", "mode": "if"}]}]
})";

AnimatorController Load(const char *text)
{
	AnimatorController controller;
	AssetReport report("test");
	EXPECT_TRUE(controller.Load(nlohmann::json::parse(text), report));
	EXPECT_FALSE(report.HasProblems()) << (report.Problems().empty() ? "" : report.Problems()[0]);
	return controller;
}

// Frames at 60 per second with the engine's whole-microsecond clock.
class Frames
{
public:
	explicit Frames(AnimatorStateMachine &machine) : machine(machine) {}

	// Advances one frame and returns what it signalled, as "enter X" / "Hit 3" / "show Sword".
	std::vector<std::string> Step()
	{
		++frame;
		const long long now = std::llround(frame * 1e6 / 60.0), before = std::llround((frame - 1) * 1e6 / 60.0);
		signals.clear();
		machine.Advance((now - before) / 1e6, signals);
		std::vector<std::string> out;
		for (const AnimatorSignal &signal : signals)
		{
			if (signal.kind == AnimatorSignal::Kind::StateEntered)
				out.push_back("enter " + machine.Controller()->states[signal.state].name);
			else if (signal.event->kind == ClipEventKind::Function)
				out.push_back(signal.event->name + " " + std::to_string(signal.event->intParameter));
			else
				out.push_back((signal.event->kind == ClipEventKind::Show ? "show " : "hide ") + signal.event->name);
		}
		return out;
	}

	int frame = 0;

private:
	AnimatorStateMachine &machine;
	std::vector<AnimatorSignal> signals;
};

using Strings = std::vector<std::string>;

} // namespace

TEST(AnimatorStateMachine, EntersTheDefaultStateOnTheFirstAdvance)
{
	const AnimatorController controller = Load(CONTROLLER);
	AnimatorStateMachine machine(&controller);
	Frames frames(machine);
	EXPECT_EQ(frames.Step(), Strings{"enter Idle"});
	EXPECT_EQ(machine.CurrentStateName(), "Idle");
	EXPECT_FLOAT_EQ(machine.GetFloat("Speed"), 1);
}

TEST(AnimatorStateMachine, LatchedTriggerFiresItsTransitionOnce)
{
	const AnimatorController controller = Load(CONTROLLER);
	AnimatorStateMachine machine(&controller);
	Frames frames(machine);
	frames.Step();
	ASSERT_TRUE(machine.SetTrigger("Attack"));
	EXPECT_EQ(frames.Step(), (Strings{"enter Attack", "show Sword"}));
	EXPECT_FALSE(machine.IsTriggerSet("Attack"));
	int entries = 0;
	for (int i = 0; i < 200; ++i)
		for (const std::string &signal : frames.Step())
			entries += signal == "enter Attack";
	EXPECT_EQ(entries, 0);
	EXPECT_EQ(machine.CurrentStateName(), "Idle");

	// Set while no transition can take it (in Attack there is none), it waits until one can.
	machine.Play("Attack");
	frames.Step();
	machine.SetTrigger("Attack");
	int attackEntries = 0;
	for (int i = 0; i < 120; ++i)
		for (const std::string &signal : frames.Step())
			attackEntries += signal == "enter Attack";
	EXPECT_EQ(attackEntries, 1);
	EXPECT_FALSE(machine.IsTriggerSet("Attack"));

	// ResetTrigger drops a latched trigger.
	machine.SetTrigger("Attack");
	machine.ResetTrigger("Attack");
	for (int i = 0; i < 120; ++i)
		for (const std::string &signal : frames.Step())
			EXPECT_NE(signal, "enter Attack");
}

TEST(AnimatorStateMachine, ClipEventFiresInTheFrameThatCrossesItsTime)
{
	const AnimatorController controller = Load(CONTROLLER);
	AnimatorStateMachine machine(&controller);
	Frames frames(machine);
	frames.Step();
	machine.Play("Attack");
	// Entered in frame 2: after frame 2 + 29 more frames the state has run 30 frames = 0.5 s.
	int hitFrame = -1, hideFrame = -1, idleFrame = -1;
	for (int i = 0; i < 100; ++i)
		for (const std::string &signal : frames.Step())
		{
			if (signal == "Hit 3")
				hitFrame = frames.frame;
			if (signal == "hide Sword")
				hideFrame = frames.frame;
			if (signal == "enter Idle")
				idleFrame = frames.frame;
		}
	EXPECT_EQ(hitFrame, 2 + 29);
	EXPECT_EQ(hideFrame, 2 + 59);
	// The exit time is judged on the time the previous advance reached.
	EXPECT_EQ(idleFrame, 2 + 60);
}

TEST(AnimatorStateMachine, PlayStartsAtItsTimeAndAdvancesInTheSameFrame)
{
	const AnimatorController controller = Load(CONTROLLER);
	AnimatorStateMachine machine(&controller);
	Frames frames(machine);
	frames.Step();
	// From 0.49: the first advance crosses 0.5.
	machine.Play("Attack", 0.49f);
	EXPECT_EQ(frames.Step(), (Strings{"enter Attack", "Hit 3"}));
	// From exactly 0.5: an event at the start time fires on entry.
	machine.Play("Attack", 0.5f);
	EXPECT_EQ(frames.Step(), (Strings{"enter Attack", "Hit 3"}));
	EXPECT_FALSE(machine.Play("Nowhere"));
}

TEST(AnimatorStateMachine, LoopingEventsSpeedAndConditions)
{
	const AnimatorController controller = Load(CONTROLLER);
	AnimatorStateMachine machine(&controller);
	Frames frames(machine);
	int breaths = 0;
	for (int i = 0; i < 60; ++i)
		for (const std::string &signal : frames.Step())
			breaths += signal == "Breathe 0";
	EXPECT_EQ(breaths, 2); // a 0.5 s loop with its event at 0.25 s, over one second
	machine.SetFloat("Speed", 2);
	breaths = 0;
	for (int i = 0; i < 60; ++i)
		for (const std::string &signal : frames.Step())
			breaths += signal == "Breathe 0";
	EXPECT_EQ(breaths, 4);

	machine.SetInteger("Phase", 1);
	frames.Step();
	EXPECT_EQ(machine.CurrentStateName(), "Idle");
	machine.SetInteger("Phase", 2);
	EXPECT_EQ(frames.Step(), Strings{"enter Phase2"});

	// Any-state transitions apply everywhere but not to their own destination.
	machine.SetBool("Dead", true);
	EXPECT_EQ(frames.Step(), Strings{"enter Die"});
	EXPECT_TRUE(frames.Step().empty());
	EXPECT_FALSE(machine.SetBool("Speed", true));
	EXPECT_FALSE(machine.SetTrigger("Missing"));
}

TEST(AnimatorStateMachine, CrossFadeKeepsTheSourceUntilTheBlendEnds)
{
	const AnimatorController controller = Load(CONTROLLER);
	AnimatorStateMachine machine(&controller);
	Frames frames(machine);
	frames.Step();
	// A blend of 0.2 of Idle's 0.5 s: 0.1 s, six frames.
	machine.CrossFade("Attack", 0.2f);
	EXPECT_EQ(frames.Step(), (Strings{"enter Attack", "show Sword"}));
	EXPECT_TRUE(machine.IsInTransition());
	EXPECT_EQ(machine.CurrentStateName(), "Idle");
	EXPECT_TRUE(machine.IsPlaying("Attack"));
	for (int i = 0; i < 5; ++i)
		frames.Step();
	EXPECT_FALSE(machine.IsInTransition());
	EXPECT_EQ(machine.CurrentStateName(), "Attack");
	EXPECT_NEAR(machine.CurrentState().normalizedTime, 0.1f, 1e-5);
}

TEST(AnimatorStateMachine, ResetRestoresDefaults)
{
	const AnimatorController controller = Load(CONTROLLER);
	AnimatorStateMachine machine(&controller);
	Frames frames(machine);
	frames.Step();
	machine.SetInteger("Phase", 2);
	machine.SetTrigger("Attack");
	machine.Play("Die");
	frames.Step();
	machine.Reset();
	EXPECT_EQ(machine.GetInteger("Phase"), 0);
	EXPECT_FALSE(machine.IsTriggerSet("Attack"));
	EXPECT_EQ(frames.Step(), Strings{"enter Idle"});
}

TEST(AnimatorController, ReportsBadContentByField)
{
	AnimatorController controller;
	AssetReport report("bad");
	EXPECT_TRUE(controller.Load(nlohmann::json::parse(R"({"type": "AnimatorController",
		"parameters": [{"name": "Go", "type": "trigger"}, {"name": "X", "type": "vector"}],
		"states": [{"name": "A", "length": 0, "transitions": [{"to": "B"}, {"to": "Nowhere", "exitTime": 1},
			{"to": "B", "conditions": [{"parameter": "Go", "mode": "greater"}]}]},
			{"name": "B", "events": [{"time": 0.1, "show": "X", "hide": "Y"}]}],
		"colour": "red"})"),
		report));
	const std::vector<std::string> expected = {
		"parameters[1].type: expected trigger, bool, float or int",
		"states[0].transitions[0]: needs conditions or an exit time",
		"states[0].transitions[1].to: names no state",
		"states[0].transitions[2].conditions[0].mode: does not apply to this parameter's type",
		"states[0].length: must be above 0",
		"states[1].events[0]: expected one of \"function\", \"show\" or \"hide\" with a name",
		"colour: unknown field",
	};
	EXPECT_EQ(report.Problems(), expected);
	EXPECT_TRUE(controller.states[0].transitions.empty());

	AssetReport empty("empty");
	EXPECT_FALSE(controller.Load(nlohmann::json::parse(R"({"type": "AnimatorController"})"), empty));
	EXPECT_EQ(empty.Problems(), std::vector<std::string>{"states: missing"});
}

// A state whose transitions all failed is not looked at again until a parameter or the state
// changes: each change below comes after frames in which nothing could be taken.
TEST(AnimatorStateMachine, EveryChangeAfterQuietFramesCanStillOpenATransition)
{
	const AnimatorController controller = Load(CONTROLLER);
	struct Case
	{
		const char *what;
		const char *start; // played first, then left quiet for a while
		std::function<void(AnimatorStateMachine &)> change;
		const char *entered;
	};
	const Case cases[] = {
		{"a trigger", "Idle", [](AnimatorStateMachine &m) { m.SetTrigger("Attack"); }, "Attack"},
		{"an int", "Idle", [](AnimatorStateMachine &m) { m.SetInteger("Phase", 2); }, "Phase2"},
		{"a bool, from any state", "Idle", [](AnimatorStateMachine &m) { m.SetBool("Dead", true); }, "Die"},
		{"a bool, in another state", "Phase2", [](AnimatorStateMachine &m) { m.SetBool("Dead", true); }, "Die"},
		// Quiet in Die (Dead is set, but Die is its own destination), then played back to Idle
		// with the same values: the any-state transition applies again.
		{"another state", "Die", [](AnimatorStateMachine &m) { m.Play("Idle"); }, "Idle"},
	};
	for (const Case &c : cases)
	{
		AnimatorStateMachine machine(&controller);
		Frames frames(machine);
		frames.Step();
		if (std::string(c.start) == "Die")
			machine.SetBool("Dead", true);
		else
			machine.Play(c.start);
		for (int i = 0; i < 30; ++i)
			frames.Step();
		ASSERT_EQ(machine.CurrentStateName(), c.start) << c.what;
		c.change(machine);
		const Strings first = frames.Step();
		EXPECT_EQ(first.empty() ? "" : first.front(), std::string("enter ") + c.entered) << c.what;
		if (std::string(c.what) == "another state")
		{
			const Strings second = frames.Step();
			EXPECT_EQ(second.empty() ? "" : second.front(), "enter Die") << c.what;
		}
	}
}

namespace {

// Runs a machine beside a twin kept on full advances (an unused parameter, "Nudge", written before
// every frame), asking both the same at the given frames; signals, states and times must agree
// frame by frame. Returns the entries ("frame enter X") and the count of each event.
using Asks = std::vector<std::pair<int, std::function<void(AnimatorStateMachine &)>>>;
struct Differential
{
	Strings entered;
	std::map<std::string, int> events;
};

Differential RunBesideFullAdvances(const AnimatorController &controller, const Asks &asks, int frames)
{
	AnimatorStateMachine a(&controller), b(&controller);
	Frames fa(a), fb(b);
	Differential run;
	std::size_t next = 0;
	for (int frame = 1; frame <= frames; ++frame)
	{
		if (next < asks.size() && asks[next].first == frame)
		{
			asks[next].second(a);
			asks[next].second(b);
			++next;
		}
		b.SetFloat("Nudge", 0.0f);
		const Strings sa = fa.Step(), sb = fb.Step();
		EXPECT_EQ(sa, sb) << "frame " << frame;
		for (const std::string &s : sa)
			if (s.starts_with("enter "))
				run.entered.push_back(std::to_string(frame) + " " + s);
			else
				++run.events[s];
		const AnimatorStateInfo ca = a.CurrentState(), cb = b.CurrentState();
		const AnimatorStateInfo na = a.NextState(), nb = b.NextState();
		EXPECT_EQ(ca.state, cb.state) << "frame " << frame;
		EXPECT_EQ(ca.normalizedTime, cb.normalizedTime) << "frame " << frame;
		EXPECT_EQ(na.state, nb.state) << "frame " << frame;
		EXPECT_EQ(na.normalizedTime, nb.normalizedTime) << "frame " << frame;
		if (::testing::Test::HasFailure())
			return run; // the first frame that differs tells
	}
	return run;
}

} // namespace

// A state with no transition open plays on by its clock alone until an event falls due. The same
// machine kept on full advances (an unused parameter written before every frame) must see the
// same signals, states and times frame by frame, whatever is asked of it after quiet frames.
TEST(AnimatorStateMachine, QuietFramesKeepTheClockAndEventsOfAFullAdvance)
{
	const AnimatorController controller = Load(R"({
		"type": "AnimatorController",
		"parameters": [
			{"name": "Ready", "type": "bool"},
			{"name": "Speed", "type": "float", "default": 1},
			{"name": "Leave", "type": "trigger"},
			{"name": "Nudge", "type": "float"}
		],
		"defaultState": "Wait",
		"states": [
			{"name": "Wait", "length": 0.45, "loop": true, "speedParameter": "Speed",
			 "events": [{"time": 0.2, "function": "Step"}],
			 "transitions": [{"to": "Go", "exitTime": 0.5, "conditions": [{"parameter": "Ready"}]}]},
			{"name": "Go", "length": 0.7, "events": [{"time": 0.1, "function": "Lift"}, {"time": 0.7, "function": "Land"}],
			 "transitions": [{"to": "Wait", "exitTime": 2, "conditions": [{"parameter": "Leave"}]}]},
			{"name": "Hold", "length": 0.3, "loop": true,
			 "events": [{"time": 0, "function": "Start"}, {"time": 0.3, "function": "End"}]},
			{"name": "Still", "length": 0.4, "loop": true}
		]
	})");
	const Asks asks = {
		{20, [](AnimatorStateMachine &m) { m.SetFloat("Speed", 2.5f); }},
		{41, [](AnimatorStateMachine &m) { m.SetBool("Ready", true); }}, // waits for the next half pass
		{80, [](AnimatorStateMachine &m) { m.SetTrigger("Leave"); }},   // waits for Go's exit time
		{200, [](AnimatorStateMachine &m) { m.Play("Hold", 0.25f); }},
		{230, [](AnimatorStateMachine &m) { m.CrossFade("Go", 0.5f); }},
		{260, [](AnimatorStateMachine &m) { m.Play("Still"); }},
		{290, [](AnimatorStateMachine &m) { m.Reset(); }},
		{320, [](AnimatorStateMachine &m) { m.SetFloat("Speed", 0.0f); }},
		{340, [](AnimatorStateMachine &m) { m.SetFloat("Speed", 0.7f); }},
	};
	Differential run = RunBesideFullAdvances(controller, asks, 500);
	const Strings &entered = run.entered;
	std::map<std::string, int> &events = run.events;
	// Each ask above took effect, and the events fired (the comparison alone would pass two
	// machines that both ignore them). Go's exit time is 1.4 s after its entry, 84 frames; back in
	// Wait, Ready still opens Go at the next half pass; Reset clears Ready.
	const Strings expected = {"1 enter Wait", "51 enter Go", "135 enter Wait", "141 enter Go", "200 enter Hold",
		"230 enter Go", "260 enter Still", "290 enter Wait"};
	EXPECT_EQ(entered, expected);
	EXPECT_GE(events["Step 0"], 10);
	EXPECT_GE(events["End 0"], 2);
	EXPECT_GE(events["Start 0"], 2);
	EXPECT_EQ(events["Land 0"], 2);
}

// Transitions that hold but wait for their exit time leave the clock alone until the soonest one
// falls due: in a loop below one pass (due once a pass), in a loop past whole passes and in a
// one-shot (due once), two at once, with the clock stopped, run back, sped up and restarted by Play
// while waiting.
TEST(AnimatorStateMachine, WaitingForAnExitTimeKeepsTheFramesOfAFullAdvance)
{
	const AnimatorController controller = Load(R"({
		"type": "AnimatorController",
		"parameters": [
			{"name": "Ready", "type": "bool"},
			{"name": "Leave", "type": "trigger"},
			{"name": "Speed", "type": "float", "default": 1},
			{"name": "Nudge", "type": "float"}
		],
		"defaultState": "Spin",
		"states": [
			{"name": "Spin", "length": 0.3, "loop": true, "speedParameter": "Speed",
			 "events": [{"time": 0.1, "function": "Tick"}],
			 "transitions": [{"to": "Rest", "exitTime": 0.6, "conditions": [{"parameter": "Ready"}]},
			                 {"to": "Off", "exitTime": 4.5, "conditions": [{"parameter": "Leave"}]}]},
			{"name": "Rest", "length": 0.5, "events": [{"time": 0.2, "function": "Sit"}],
			 "transitions": [{"to": "Spin", "exitTime": 1.5}]},
			{"name": "Off", "length": 0.25, "loop": true, "transitions": [{"to": "Spin", "exitTime": 3}]}
		]
	})");
	const Asks asks = {
		{10, [](AnimatorStateMachine &m) { m.SetTrigger("Leave"); }}, // Spin waits for 4.5 passes
		{150, [](AnimatorStateMachine &m) { m.SetBool("Ready", true); }},
		{175, [](AnimatorStateMachine &m) { m.Play("Spin", 0.7f); }}, // past this pass's 0.6
		{178, [](AnimatorStateMachine &m) { m.Play("Spin", 0.35f); }}, // before it, past the event
		{240, [](AnimatorStateMachine &m) { m.SetFloat("Speed", 3.0f); }},
		{300, [](AnimatorStateMachine &m) { m.SetTrigger("Leave"); }},
		{301, [](AnimatorStateMachine &m) { m.SetFloat("Speed", 0.0f); }}, // waits for good
		{330, [](AnimatorStateMachine &m) { m.SetFloat("Speed", -1.0f); }},
		{360, [](AnimatorStateMachine &m) { m.SetFloat("Speed", 1.0f); }},
		{380, [](AnimatorStateMachine &m) { m.SetBool("Ready", false); }},
	};
	Differential run = RunBesideFullAdvances(controller, asks, 600);
	// Leave opens Off at 4.5 passes (1.35 s, 81 frames); Off returns after 3 passes; Ready opens
	// Rest at the next 0.6 of a pass, also from a Play past it (the pass after) or before it; Rest
	// returns at 0.75 s. Stopped or run back, Spin waits; run on again, it meets 0.6 of the pass
	// below. The latched Leave opens Off once Ready is gone. The Play at 178 restarts Spin in the
	// same state and values after frames that waited for the next pass: its wait is worked out anew.
	const Strings expected = {"1 enter Spin", "82 enter Off", "127 enter Spin", "156 enter Rest", "175 enter Spin",
		"178 enter Spin", "183 enter Rest", "228 enter Spin", "239 enter Rest", "284 enter Spin", "288 enter Rest",
		"333 enter Spin", "362 enter Rest", "407 enter Spin", "488 enter Off", "533 enter Spin"};
	EXPECT_EQ(run.entered, expected);
	EXPECT_GE(run.events["Tick 0"], 10);
	EXPECT_GE(run.events["Sit 0"], 2);
}
