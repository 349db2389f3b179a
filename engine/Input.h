#pragma once

#include "engine/InputState.h"

#include <string>

namespace Engine {

class HeadlessInput;

// This frame's input in the current world, as the input phase took it. Positions are screen
// pixels with y up from the bottom-left corner. The engine reports a touch device on both back
// ends; the mouse's left button is touch 0.
class Input
{
public:
	// The first touch's position, or where the last touch was.
	static Vector2 mousePosition();
	// 0 left (the first touch), 1 right, 2 middle.
	static bool GetMouseButtonDown(int button);
	static bool GetMouseButton(int button);
	static bool GetMouseButtonUp(int button);
	static Vector2 mouseScrollDelta();

	static int touchCount();
	// Touches in the order they began; an index out of range gives an Ended touch at the pointer.
	static Touch GetTouch(int index);
	static bool touchSupported() { return true; }
	// A mouse is attached (the window; headless once a script used it).
	static bool mousePresent();
	// The mouse itself, whatever the touches do.
	static Vector2 rawMousePosition();

	static bool GetKeyDown(KeyCode key);
	static bool GetKey(KeyCode key);
	static bool GetKeyUp(KeyCode key);
	// Characters typed this frame.
	static const std::string &inputString();

	static const InputSnapshot &Snapshot();
	// The current world's scripted input (tests and the headless game).
	static HeadlessInput &Headless();
};

} // namespace Engine
