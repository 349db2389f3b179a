#pragma once

#include "engine/Vector2.h"

#include <string>
#include <vector>

namespace Engine {

enum class TouchPhase
{
	Began,      // first frame of the touch
	Moved,      // it moved since the last frame
	Stationary, // it stayed where it was
	Ended,      // lifted: reported for this one frame, at its last position
	Canceled,   // taken away (the application lost focus): reported for one frame
};

struct Touch
{
	int fingerId = 0; // 0 is the left mouse button acting as a touch
	Vector2 position; // screen pixels, y up from the bottom-left corner
	Vector2 deltaPosition;
	TouchPhase phase = TouchPhase::Began;
};

// Keys that engine and game code may ask about; the window maps its key codes onto these.
enum class KeyCode
{
	None,
	Escape,
	Return,
	Backspace,
	Tab,
	Space,
	Delete,
	LeftArrow,
	RightArrow,
	UpArrow,
	DownArrow,
	Home,
	End,
	LeftShift,
	RightShift,
	LeftControl,
	RightControl,
	Alpha0,
	Alpha1,
	Alpha2,
	Alpha3,
	Alpha4,
	Alpha5,
	Alpha6,
	Alpha7,
	Alpha8,
	Alpha9,
	A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
	F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
	Count,
};

// What a back end's devices hold down at the moment it is asked (once per frame).
struct RawInput
{
	struct Finger
	{
		int id = 1; // real touches use ids from 1; 0 belongs to the mouse
		Vector2 position;
	};

	bool mousePresent = false;
	Vector2 mousePosition;
	bool mouseButtons[3] = {false, false, false}; // left, right, middle
	Vector2 scroll;                                // wheel turned since the last frame
	std::vector<Finger> fingers;                   // touches held down now
	std::string text;                              // characters typed since the last frame
	std::vector<KeyCode> keys;                     // keys held down now
	bool cancelTouches = false;                    // every touch in progress is taken away
};

// One frame of input, as game code sees it.
struct InputSnapshot
{
	struct Button
	{
		bool pressed = false;  // went down this frame
		bool held = false;
		bool released = false; // came up this frame
	};

	Vector2 pointer;             // the first touch's position, else where the last touch was
	Button buttons[3];           // left (driven by the first touch), right, middle
	Vector2 scroll;
	std::vector<Touch> touches;  // in the order they began
	std::string text;
	bool mousePresent = false;
	Vector2 mousePosition;       // the mouse itself, for desktop-only code
	std::vector<KeyCode> keysHeld, keysPressed, keysReleased;
};

} // namespace Engine
