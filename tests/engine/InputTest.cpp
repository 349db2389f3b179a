/*
 * Runs scripted input through a headless app and checks what the static Input queries report frame
 * by frame. A test creates an app, gives commands to Input::Headless(), then calls Step() to
 * advance; the commands become visible to the queries after a step. Gestures and typed input play
 * out over successive frames in the order given, while separate touch commands given together can
 * show in the same frame. The first touch also drives the left button and the pointer, so many
 * checks look at both. Phase names and one-line summaries turn frames into strings, which makes
 * whole sequences comparable.
 */
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// The switch has no default, so a value outside the listed phases falls through to "?".
const char *PhaseName(TouchPhase phase)
{
	switch (phase)
	{
	case TouchPhase::Began:
		return "Began";
	case TouchPhase::Moved:
		return "Moved";
	case TouchPhase::Stationary:
		return "Stationary";
	case TouchPhase::Ended:
		return "Ended";
	case TouchPhase::Canceled:
		return "Canceled";
	}
	return "?";
}

// One line per frame: the first touch's phase and position, or "-" without touches.
std::string FirstTouch()
{
	// The count must be checked first: asking for touch 0 when there is none returns one with
	// phase Ended, which would read as a real lift.
	if (Input::touchCount() == 0)
		return "-";
	const Touch touch = Input::GetTouch(0);
	// The casts drop fractions, so positions are compared in whole units.
	return std::string(PhaseName(touch.phase)) + " " + std::to_string(static_cast<int>(touch.position.x)) + "," +
		std::to_string(static_cast<int>(touch.position.y));
}

using Strings = std::vector<std::string>;

} // namespace

TEST(Input, DragScriptGivesBeganMovedEndedWithThePointerFollowing)
{
	HeadlessApp app;
	// Four steps of (10, 20) each take one frame after the Began frame, then the lift and a frame
	// without touches follow. That makes the seven frames of the loop.
	Input::Headless().Drag({0, 0}, {40, 80}, 4);
	Strings phases;
	std::vector<Vector2> pointer;
	for (int i = 0; i < 7; ++i)
	{
		app.Step();
		phases.push_back(FirstTouch());
		pointer.push_back(Input::mousePosition());
	}
	EXPECT_EQ(phases, (Strings{"Began 0,0", "Moved 10,20", "Moved 20,40", "Moved 30,60", "Moved 40,80", "Ended 40,80", "-"}));
	// The pointer follows the touch and stays at its last position afterwards.
	EXPECT_EQ(pointer[2], Vector2(20, 40));
	EXPECT_EQ(pointer[6], Vector2(40, 80));
	// No touch is left after the seventh frame, so the index is beyond the count and the fallback
	// touch comes back.
	EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended); // out of range
}

TEST(Input, FirstTouchDrivesTheLeftButton)
{
	HeadlessApp app;
	// A tap lasts two frames, down in one and up in the next. The button is therefore held in the
	// first frame and already not held in the one that reports its release.
	Input::Headless().Tap({5, 6});
	app.Step();
	EXPECT_TRUE(Input::GetMouseButtonDown(0));
	EXPECT_TRUE(Input::GetMouseButton(0));
	EXPECT_FALSE(Input::GetMouseButtonUp(0));
	EXPECT_EQ(Input::mousePosition(), Vector2(5, 6));
	app.Step();
	EXPECT_FALSE(Input::GetMouseButtonDown(0));
	EXPECT_FALSE(Input::GetMouseButton(0));
	EXPECT_TRUE(Input::GetMouseButtonUp(0));
	app.Step();
	EXPECT_FALSE(Input::GetMouseButtonUp(0));
	EXPECT_EQ(Input::touchCount(), 0);
	// Touches drive button 0 without making a mouse appear present.
	EXPECT_FALSE(Input::mousePresent());
}

TEST(Input, MouseClickIsTouchZeroAndReportsTheMouse)
{
	HeadlessApp app;
	HeadlessInput &input = Input::Headless();
	input.Click({100, 50});
	// The second click waits for the first, which occupies two frames, so the right button goes
	// down in the third.
	input.Click({7, 7}, 1);
	app.Step();
	ASSERT_EQ(Input::touchCount(), 1);
	EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
	EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
	EXPECT_TRUE(Input::GetMouseButtonDown(0));
	EXPECT_TRUE(Input::mousePresent());
	app.Step();
	EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
	// A right click is no touch and leaves the pointer where the last touch was.
	app.Step();
	EXPECT_TRUE(Input::GetMouseButtonDown(1));
	EXPECT_EQ(Input::touchCount(), 0);
	EXPECT_EQ(Input::mousePosition(), Vector2(100, 50));
	// The raw position follows the mouse even where the pointer used for touches does not.
	EXPECT_EQ(Input::rawMousePosition(), Vector2(7, 7));
	app.Step();
	EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST(Input, HoldStaysStationaryForItsDuration)
{
	HeadlessApp app;
	Input::Headless().Hold({1, 1}, 0.5f);
	int stationary = 0;
	app.Step();
	EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
	// The step that reports Ended runs inside the loop but adds nothing to the count.
	while (Input::touchCount() > 0 && Input::GetTouch(0).phase != TouchPhase::Ended)
	{
		app.Step();
		stationary += Input::GetTouch(0).phase == TouchPhase::Stationary;
	}
	// Began at frame 1; lifted in the first frame 0.5 s later (frame 31), reported Ended there.
	EXPECT_EQ(stationary, 29);
	// The hold covers 30 frames for 0.5 s, or 60 frames per second. Frames 2 to 30 are stationary,
	// which gives the 29 above; a different step length would change both numbers.
	EXPECT_EQ(Time::frameCount(), 31u);
}

TEST(Input, ATouchAskedForAsZeroIsLiftedByTheSameId)
{
	// Finger 0 is the mouse's: a touch put down as 0 becomes finger 1, and its lift must find it.
	HeadlessApp app;
	HeadlessInput &input = Input::Headless();
	input.TouchDown(0, {10, 10});
	app.Step();
	ASSERT_EQ(Input::touchCount(), 1);
	EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
	// Moving by the requested id must also reach the renumbered finger, otherwise the touch would
	// stay Stationary.
	input.TouchMove(0, {12, 10});
	app.Step();
	EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
	input.TouchUp(0);
	app.Step();
	ASSERT_EQ(Input::touchCount(), 1);
	EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
	// Ended is reported for one frame, after which the touch is gone.
	app.Step();
	EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, TwoTouchesKeepTheirOrderAndFocusLossCancelsThem)
{
	HeadlessApp app;
	HeadlessInput &input = Input::Headless();
	input.TouchDown(1, {10, 10});
	app.Step();
	input.TouchDown(2, {20, 20});
	// Given before the same step as the second touch down, so a single frame holds one moving and
	// one new touch, with the older one still at index 0.
	input.TouchMove(1, {11, 10});
	app.Step();
	ASSERT_EQ(Input::touchCount(), 2);
	EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
	EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(1, 0));
	EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
	// Focus is lost before the lifts are given, so the next frame must report both touches as
	// Canceled and not as Ended.
	app.GetWorld().NotifyFocus(false);
	input.TouchUp(1);
	input.TouchUp(2);
	app.Step();
	ASSERT_EQ(Input::touchCount(), 2);
	EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
	EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
	// A cancelled first touch still releases the left button, so code waiting for the release is
	// not left with a held button.
	EXPECT_TRUE(Input::GetMouseButtonUp(0));
	app.Step();
	EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, TypedTextKeysAndScroll)
{
	HeadlessApp app;
	HeadlessInput &input = Input::Headless();
	// These commands take turns: text in frame 1, the key down in frame 2 and up in frame 3, the
	// scroll in frame 4.
	input.Type("Kenji");
	input.PressKey(KeyCode::Return);
	input.Scroll({0, -3});
	app.Step();
	EXPECT_EQ(Input::inputString(), "Kenji");
	app.Step();
	// Typed text lasts for a single frame, and so does the scroll delta below.
	EXPECT_EQ(Input::inputString(), "");
	EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
	EXPECT_TRUE(Input::GetKey(KeyCode::Return));
	app.Step();
	EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
	EXPECT_FALSE(Input::GetKey(KeyCode::Return));
	app.Step();
	EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -3));
	// The script is idle as soon as its last command has been played, while that command's effect
	// is still readable in this frame.
	EXPECT_TRUE(input.Idle());
	app.Step();
	EXPECT_EQ(Input::mouseScrollDelta(), Vector2());
}

namespace {

// The whole snapshot in one line: what a frame reports.
std::string Describe(const InputSnapshot &s)
{
	// The pointer and key counts are always written and the rest only when present, so a quiet
	// frame gives a short line.
	std::string out = "pointer " + std::to_string(static_cast<int>(s.pointer.x)) + "," +
		std::to_string(static_cast<int>(s.pointer.y));
	// The marks are + for pressed, = for held and - for released, so a button that has just gone
	// down reads "+=".
	for (int b = 0; b < 3; ++b)
		if (s.buttons[b].pressed || s.buttons[b].held || s.buttons[b].released)
			out += " button" + std::to_string(b) + (s.buttons[b].pressed ? "+" : "") + (s.buttons[b].held ? "=" : "") +
				(s.buttons[b].released ? "-" : "");
	for (const Touch &t : s.touches)
		out += std::string(" touch ") + PhaseName(t.phase);
	if (s.scroll != Vector2())
		out += " scroll";
	if (!s.text.empty())
		out += " text " + s.text;
	if (s.mousePresent)
		out += " mouse " + std::to_string(static_cast<int>(s.mousePosition.x));
	// The three counts are keys held, pressed this frame and released this frame, so a new key
	// gives 1/1/0 and then 1/0/0.
	out += " keys " + std::to_string(s.keysHeld.size()) + "/" + std::to_string(s.keysPressed.size()) + "/" +
		std::to_string(s.keysReleased.size());
	return out;
}

} // namespace

// Frames with nothing new keep the snapshot; whatever comes after a run of them shows at once,
// and the frames after it settle again.
TEST(Input, AnythingNewAfterQuietFramesShowsAtOnce)
{
	HeadlessApp app;
	HeadlessInput &input = Input::Headless();
	struct Case
	{
		const char *what;
		std::function<void()> make;
		// The expected summaries, starting with the first frame after the action; their number
		// sets how many frames are recorded.
		Strings frames;
	};
	// The cases share one app and run in order, so state carries over and they cannot be reordered
	// freely. The pointer stays at 30,40 until the tap, "mouse" appears from the right button on,
	// and the mouse drag ends at x = 20, which the hold then shows.
	const Case cases[] = {
		{"a touch", [&] { input.TouchDown(1, {30, 40}); }, {"pointer 30,40 button0+= touch Began keys 0/0/0",
			"pointer 30,40 button0= touch Stationary keys 0/0/0"}},
		{"its lift", [&] { input.TouchUp(1); }, {"pointer 30,40 button0- touch Ended keys 0/0/0", "pointer 30,40 keys 0/0/0"}},
		{"a key", [&] { input.KeyDown(KeyCode::Space); }, {"pointer 30,40 keys 1/1/0", "pointer 30,40 keys 1/0/0"}},
		{"its release", [&] { input.KeyUp(KeyCode::Space); }, {"pointer 30,40 keys 0/0/1", "pointer 30,40 keys 0/0/0"}},
		{"the right button", [&] { input.MouseDown(1); }, {"pointer 30,40 button1+= mouse 0 keys 0/0/0", "pointer 30,40 button1= mouse 0 keys 0/0/0"}},
		{"its release", [&] { input.MouseUp(1); }, {"pointer 30,40 button1- mouse 0 keys 0/0/0", "pointer 30,40 mouse 0 keys 0/0/0"}},
		{"the mouse moved", [&] { input.MoveMouse({70, 80}); }, {"pointer 30,40 mouse 70 keys 0/0/0", "pointer 30,40 mouse 70 keys 0/0/0"}},
		{"typing", [&] { input.Type("ok"); }, {"pointer 30,40 text ok mouse 70 keys 0/0/0", "pointer 30,40 mouse 70 keys 0/0/0"}},
		{"the wheel", [&] { input.Scroll({0, 2}); }, {"pointer 30,40 scroll mouse 70 keys 0/0/0", "pointer 30,40 mouse 70 keys 0/0/0"}},
		{"a cancel with nothing down", [&] { input.CancelTouches(); }, {"pointer 30,40 mouse 70 keys 0/0/0"}},
		{"a tap", [&] { input.Tap({5, 6}); }, {"pointer 5,6 button0+= touch Began mouse 70 keys 0/0/0",
			"pointer 5,6 button0- touch Ended mouse 70 keys 0/0/0", "pointer 5,6 mouse 70 keys 0/0/0"}},
		{"a click", [&] { input.Click({7, 8}); }, {"pointer 7,8 button0+= touch Began mouse 7 keys 0/0/0"}},
		{"a drag", [&] { input.Drag({10, 10}, {20, 10}, 1); }, {"pointer 10,10 button0+= touch Began mouse 7 keys 0/0/0"}},
		{"a mouse drag", [&] { input.MouseDrag({10, 10}, {20, 10}, 1); },
			{"pointer 10,10 button0+= touch Began mouse 10 keys 0/0/0"}},
		{"a hold", [&] { input.Hold({3, 4}, 0.0f); }, {"pointer 3,4 button0+= touch Began mouse 20 keys 0/0/0"}},
		{"a key pressed", [&] { input.PressKey(KeyCode::Space); }, {"pointer 3,4 mouse 20 keys 1/1/0"}},
	};
	for (const Case &c : cases)
	{
		// Lets the previous action finish and adds quiet frames. The one-step drag needs this: its
		// first frame is recorded, and its move and lift use up two of these three steps.
		app.Step(3);
		c.make();
		Strings frames;
		for (std::size_t i = 0; i < c.frames.size(); ++i)
		{
			app.Step();
			frames.push_back(Describe(Input::Snapshot()));
		}
		// The check does not stop the loop, so later cases still run, and the name tells which one
		// failed.
		EXPECT_EQ(frames, c.frames) << c.what;
	}
}

// Input queries keep the last world's input system: a world booted after another one (often at
// the same address) reads its own input from its first frame on.
TEST(Input, QueriesReadTheCurrentWorldsInput)
{
	// The x position differs per round, so input left over from an earlier world would show up as
	// a wrong number.
	for (int round = 0; round < 3; ++round)
	{
		HeadlessApp app;
		// The previous round's app was destroyed in the middle of a 5 s hold; none of that touch
		// may be visible here, before the new world's first step.
		EXPECT_EQ(FirstTouch(), "-");
		Input::Headless().Hold({10.0f + round, 20}, 5);
		app.Step();
		EXPECT_EQ(FirstTouch(), "Began " + std::to_string(10 + round) + ",20");
		app.Step();
		EXPECT_EQ(FirstTouch(), "Stationary " + std::to_string(10 + round) + ",20");
	}
}
