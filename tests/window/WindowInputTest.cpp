/*
 * Tests two sources of input: WindowInput, which turns SDL events into a RawInput for each frame,
 * and WindowScript, which reads timed commands from a text file. The fixture's helpers push
 * hand-made events onto SDL's queue, where they wait until Poll() takes them, so one Poll() stands
 * for one frame. Held buttons, touches and touch ids carry over between polls inside the
 * WindowInput. The script test rewrites one temporary file, loads it and asks which commands are
 * due at given times.
 */
#include "engine/sdl/WindowInput.h"
#include "engine/sdl/WindowScript.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

using namespace Engine;

namespace {

// SDL's event queue without a window: the game area is 800 x 450 points at (0, 75) of an
// 800 x 600 window (bars above and below), two pixels per point.
class WindowInputTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
		// The queue belongs to SDL, not to the fixture, so events left from start-up or an earlier
		// test would otherwise reach the first Poll().
		SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
		input.SetArea({0, 75, 800, 450, 2, 800, 600});
		input.otherEvents = [this](const SDL_Event &event) { others.push_back(event.type); };
	}
	void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

	// The position is in window points, cut to whole numbers by the casts; which is the mouse id,
	// where SDL_TOUCH_MOUSEID marks events SDL made from a touch.
	void Button(bool down, float x, float y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
	{
		SDL_Event event{};
		event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
		event.button.button = button;
		event.button.which = which;
		event.button.x = static_cast<Sint32>(x);
		event.button.y = static_cast<Sint32>(y);
		SDL_PushEvent(&event);
	}
	// The position is a fraction of the whole window, not of the game area: (0.5, 0.125) is the
	// point (400, 75) of 800 x 600.
	void Finger(Uint32 type, SDL_FingerID id, float x, float y)
	{
		SDL_Event event{};
		event.type = type;
		event.tfinger.fingerId = id;
		event.tfinger.x = x;
		event.tfinger.y = y;
		SDL_PushEvent(&event);
	}
	void Key(bool down, SDL_Keycode key)
	{
		SDL_Event event{};
		event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
		event.key.keysym.sym = key;
		SDL_PushEvent(&event);
	}
	RawInput Poll()
	{
		RawInput raw;
		input.Poll(raw, 0);
		return raw;
	}

	WindowInput input;
	std::vector<Uint32> others;
};

} // namespace

TEST_F(WindowInputTest, MousePositionsAreScreenPixelsUpFromTheGameAreasCorner)
{
	// The area's bottom edge is at 75 + 450 = 525 points, so y here is (525 - 75) x 2 = 900, and
	// the release at 525 below gives 0.
	Button(true, 100, 75);
	RawInput raw = Poll();
	EXPECT_TRUE(raw.mousePresent);
	EXPECT_TRUE(raw.mouseButtons[0]);
	EXPECT_EQ(raw.mousePosition, Vector2(200, 900)) << "the top-left of the game area, in pixels";
	Button(false, 400, 525);
	raw = Poll();
	EXPECT_FALSE(raw.mouseButtons[0]);
	EXPECT_EQ(raw.mousePosition, Vector2(800, 0));
}

TEST_F(WindowInputTest, AQuickClickIsHeldForOneFrameNotLost)
{
	Button(true, 10, 100);
	Button(false, 10, 100);
	Button(true, 10, 100, SDL_BUTTON_RIGHT);
	Button(false, 10, 100, SDL_BUTTON_RIGHT);
	RawInput raw = Poll();
	EXPECT_TRUE(raw.mouseButtons[0]);
	EXPECT_TRUE(raw.mouseButtons[1]);
	raw = Poll();
	EXPECT_FALSE(raw.mouseButtons[0]);
	EXPECT_FALSE(raw.mouseButtons[1]);
}

TEST_F(WindowInputTest, MouseEventsMadeFromTouchesAreLeftToTheTouches)
{
	Button(true, 10, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
	EXPECT_FALSE(Poll().mouseButtons[0]);
}

TEST_F(WindowInputTest, TouchesTakeIdsFromOneAndFreeOnesAgain)
{
	Finger(SDL_FINGERDOWN, 501, 0.5f, 0.125f);
	Finger(SDL_FINGERDOWN, 502, 0.25f, 0.5f);
	RawInput raw = Poll();
	ASSERT_EQ(raw.fingers.size(), 2u);
	EXPECT_EQ(raw.fingers[0].id, 1);
	EXPECT_EQ(raw.fingers[0].position, Vector2(800, 900));
	EXPECT_EQ(raw.fingers[1].id, 2);
	Finger(SDL_FINGERUP, 501, 0.5f, 0.125f);
	raw = Poll();
	ASSERT_EQ(raw.fingers.size(), 1u);
	EXPECT_EQ(raw.fingers[0].id, 2);
	// Finger 501 gave back id 1, so 503 takes it and is listed before 502, although 502 has been
	// down longer.
	Finger(SDL_FINGERDOWN, 503, 0.5f, 0.5f);
	Finger(SDL_FINGERUP, 503, 0.5f, 0.5f);
	raw = Poll();
	ASSERT_EQ(raw.fingers.size(), 2u) << "a tap within one frame still shows";
	EXPECT_EQ(raw.fingers[0].id, 1) << "the lowest free id";
	EXPECT_EQ(Poll().fingers.size(), 1u);
}

TEST_F(WindowInputTest, KeysTextAndOtherEvents)
{
	struct KeyCase
	{
		SDL_Keycode sdl;
		KeyCode engine;
	};
	for (const KeyCase &c : {KeyCase{SDLK_a, KeyCode::A}, {SDLK_z, KeyCode::Z}, {SDLK_0, KeyCode::Alpha0},
			 {SDLK_F11, KeyCode::F11}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_BACKSPACE, KeyCode::Backspace},
			 {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_CAPSLOCK, KeyCode::None}})
		EXPECT_EQ(WindowInput::MapKey(c.sdl), c.engine) << SDL_GetKeyName(c.sdl);

	Key(true, SDLK_ESCAPE);
	Key(false, SDLK_ESCAPE);
	SDL_Event text{};
	text.type = SDL_TEXTINPUT;
	std::strcpy(text.text.text, "ñé");
	SDL_PushEvent(&text);
	SDL_Event quit{};
	quit.type = SDL_QUIT;
	SDL_PushEvent(&quit);
	RawInput raw = Poll();
	EXPECT_EQ(raw.keys, std::vector<KeyCode>{KeyCode::Escape}) << "down this frame, up the next";
	EXPECT_EQ(raw.text, "ñé");
	EXPECT_TRUE(Poll().keys.empty());
	EXPECT_NE(std::find(others.begin(), others.end(), static_cast<Uint32>(SDL_QUIT)), others.end());
}

TEST(WindowScript, ReadsTimedCommandsAndNamesTheBadLine)
{
	const std::filesystem::path file = Rivo::Testing::UniqueTempPath("rivo-window-script").replace_extension(".txt");
	// The temporary stream closes at the end of the statement, so the text is written out before
	// Load() opens the file. The quit stands first in the file but is last in time, which makes
	// the order of the results meaningful.
	std::ofstream(file) << "# a comment\n\n2.0 quit\n0.5 click 10 20\n1 key F11\n1.5 shot out/a.png\n1.6 type Kenji\n";
	WindowScript script;
	std::string error;
	ASSERT_TRUE(script.Load(file, error)) << error;
	EXPECT_TRUE(script.Due(0.4).empty());
	// A command due exactly at the time asked for is included: the click at 0.5 and the key at 1.
	const std::vector<WindowScript::Command> first = script.Due(1.0);
	ASSERT_EQ(first.size(), 2u);
	EXPECT_EQ(first[0].kind, WindowScript::Command::Kind::Click);
	EXPECT_EQ(first[0].x, 10.0f);
	EXPECT_EQ(first[1].argument, "F11");
	const std::vector<WindowScript::Command> rest = script.Due(5.0);
	ASSERT_EQ(rest.size(), 3u) << "each command once, in time order";
	EXPECT_EQ(rest[1].kind, WindowScript::Command::Kind::Text);
	EXPECT_EQ(rest[1].argument, "Kenji");
	EXPECT_TRUE(script.Finished());

	// Touch: a tap at a point, a drag between two points over a time.
	std::ofstream(file) << "0.5 tap 30 40\n0.7 drag 100 600 100 200 0.5\n";
	ASSERT_TRUE(script.Load(file, error)) << error;
	const std::vector<WindowScript::Command> touches = script.Due(1.0);
	ASSERT_EQ(touches.size(), 2u);
	EXPECT_EQ(touches[0].kind, WindowScript::Command::Kind::Tap);
	EXPECT_EQ(touches[0].y, 40.0f);
	EXPECT_EQ(touches[1].kind, WindowScript::Command::Kind::Drag);
	EXPECT_EQ(touches[1].toY, 200.0f);
	EXPECT_EQ(touches[1].seconds, 0.5);

	// Each line breaks one rule: no time, too few values, an unknown command, a negative duration,
	// or text that is absent or, at 33 characters, too long.
	for (const char *bad : {"click 1 2", "1.0 click 1", "1.0 jump", "1.0 shot", "1.0 tap 1", "1.0 drag 1 2 3 4",
	                        "1.0 drag 1 2 3 4 -1",
	                        "1.0 type", "1.0 type abcdefghijklmnopqrstuvwxyz0123456"})
	{
		// A valid first line puts the bad one second, so finding :2: in the error shows that it
		// names the right line.
		std::ofstream(file) << "1.0 quit\n" << bad << "\n";
		EXPECT_FALSE(script.Load(file, error)) << bad;
		EXPECT_NE(error.find(":2:"), std::string::npos) << error;
	}
	std::filesystem::remove(file);
}
