/*
 * Answers input queries from the current world's snapshot. Nothing is stored here: each call looks
 * up the world and its input system again, so answers follow a change of world and stay the same
 * until the input system changes its snapshot.
 */
#include "engine/Input.h"

#include "engine/InputSystem.h"
#include "engine/World.h"

#include <algorithm>

namespace Engine {

namespace {

const InputSnapshot &Current()
{
	return InputSystem::Of(World::Require()).Snapshot();
}

bool Contains(const std::vector<KeyCode> &keys, KeyCode key)
{
	return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Returns a reference, so an unknown button needs an object that outlives the call: the shared
// static one. It is answered without asking for a world.
const InputSnapshot::Button &ButtonState(int button)
{
	static const InputSnapshot::Button NONE;
	if (button < 0 || button > 2)
		return NONE;
	return Current().buttons[button];
}

} // namespace

Vector2 Input::mousePosition()
{
	return Current().pointer;
}

bool Input::GetMouseButtonDown(int button)
{
	return ButtonState(button).pressed;
}

bool Input::GetMouseButton(int button)
{
	return ButtonState(button).held;
}

bool Input::GetMouseButtonUp(int button)
{
	return ButtonState(button).released;
}

Vector2 Input::mouseScrollDelta()
{
	return Current().scroll;
}

int Input::touchCount()
{
	return static_cast<int>(Current().touches.size());
}

Touch Input::GetTouch(int index)
{
	const InputSnapshot &snapshot = Current();
	// The count is cast to int so that a negative index is compared as a signed number.
	if (index < 0 || index >= static_cast<int>(snapshot.touches.size()))
		return {0, snapshot.pointer, {}, TouchPhase::Ended};
	return snapshot.touches[index];
}

bool Input::mousePresent()
{
	return Current().mousePresent;
}

Vector2 Input::rawMousePosition()
{
	return Current().mousePosition;
}

bool Input::GetKeyDown(KeyCode key)
{
	return Contains(Current().keysPressed, key);
}

bool Input::GetKey(KeyCode key)
{
	return Contains(Current().keysHeld, key);
}

bool Input::GetKeyUp(KeyCode key)
{
	return Contains(Current().keysReleased, key);
}

// Refers to the snapshot's own text; copy it to keep it beyond this frame.
const std::string &Input::inputString()
{
	return Current().text;
}

const InputSnapshot &Input::Snapshot()
{
	return Current();
}

HeadlessInput &Input::Headless()
{
	return InputSystem::Of(World::Require()).Headless();
}

} // namespace Engine
