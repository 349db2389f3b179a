/*
 * Turns the SDL events queued since the last frame into one picture of what is held, typed and
 * scrolled. Poll drives it: it first carries out the releases the previous poll put off, then
 * passes each queued event to Handle, then copies the result into the engine's raw input. Handle
 * changes the held buttons, fingers and keys and notes what began in this poll, so that a release
 * in the same poll can wait for the next. Positions go through ToScreen, which relies on the area
 * last given to SetArea.
 */
#include "engine/sdl/WindowInput.h"

#include <algorithm>

namespace Engine {

namespace {

// Compares by value in a linear search, enough for the few keys or fingers held at once.
template <class T>
bool Contains(const std::vector<T> &items, const T &item)
{
	return std::find(items.begin(), items.end(), item) != items.end();
}

// The result indexes the three-element button arrays, so -1 for other buttons must be rejected
// before Press or Release is called.
int ButtonIndex(Uint8 button)
{
	switch (button)
	{
	case SDL_BUTTON_LEFT:
		return 0;
	case SDL_BUTTON_RIGHT:
		return 1;
	case SDL_BUTTON_MIDDLE:
		return 2;
	default:
		return -1;
	}
}

} // namespace

KeyCode WindowInput::MapKey(SDL_Keycode key)
{
	// Letters, digits and function keys are mapped by their distance from the first of the range:
	// SDLK_c is 2 past SDLK_a and gives A + 2. This needs the matching KeyCode values to stay
	// consecutive.
	if (key >= SDLK_a && key <= SDLK_z)
		return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
	if (key >= SDLK_0 && key <= SDLK_9)
		return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
	if (key >= SDLK_F1 && key <= SDLK_F12)
		return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
	switch (key)
	{
	case SDLK_ESCAPE:
		return KeyCode::Escape;
	case SDLK_RETURN:
	case SDLK_KP_ENTER:
		return KeyCode::Return;
	case SDLK_BACKSPACE:
		return KeyCode::Backspace;
	case SDLK_TAB:
		return KeyCode::Tab;
	case SDLK_SPACE:
		return KeyCode::Space;
	case SDLK_DELETE:
		return KeyCode::Delete;
	case SDLK_LEFT:
		return KeyCode::LeftArrow;
	case SDLK_RIGHT:
		return KeyCode::RightArrow;
	case SDLK_UP:
		return KeyCode::UpArrow;
	case SDLK_DOWN:
		return KeyCode::DownArrow;
	case SDLK_HOME:
		return KeyCode::Home;
	case SDLK_END:
		return KeyCode::End;
	case SDLK_LSHIFT:
		return KeyCode::LeftShift;
	case SDLK_RSHIFT:
		return KeyCode::RightShift;
	case SDLK_LCTRL:
		return KeyCode::LeftControl;
	case SDLK_RCTRL:
		return KeyCode::RightControl;
	default:
		return KeyCode::None;
	}
}

// Subtracts the area's corner, scales to pixels, then flips y. With y 60, height 600 and 2 pixels
// per point, window y 60 gives 1200 (the top) and 660 gives 0. Points in the black bars are not
// clamped, so they come out negative or beyond the area's size.
Vector2 WindowInput::ToScreen(float windowX, float windowY) const
{
	const float x = (windowX - area.x) * area.pixelsPerPoint;
	const float y = (windowY - area.y) * area.pixelsPerPoint;
	return {x, area.height * area.pixelsPerPoint - y};
}

// Also drops the postponed releases, so none of them acts on a later press. Typed text, scroll and
// the mouse position are kept. A release event that does arrive afterwards finds nothing held and
// changes nothing.
void WindowInput::ReleaseAll()
{
	for (int button = 0; button < 3; ++button)
		buttonsDown[button] = pressedThisPoll[button] = releaseNextPoll[button] = false;
	fingers.clear();
	fingerBeganThisPoll.clear();
	liftNextPoll.clear();
	keysDown.clear();
	keysPressedThisPoll.clear();
	keysUpNextPoll.clear();
}

// Cancels a postponed release, so down, up, down within one poll ends with the button held.
void WindowInput::Press(int button)
{
	buttonsDown[button] = true;
	pressedThisPoll[button] = true;
	releaseNextPoll[button] = false;
}

void WindowInput::Release(int button)
{
	// Released in the poll it was pressed in: it shows as held this frame, up the next.
	if (pressedThisPoll[button])
		releaseNextPoll[button] = true;
	else
		buttonsDown[button] = false;
}

void WindowInput::Handle(const SDL_Event &event)
{
	switch (event.type)
	{
	case SDL_MOUSEMOTION:
		// SDL also reports touches as made-up mouse events under this id. They are skipped here
		// and in the button and wheel cases, since the finger events already cover them.
		if (event.motion.which != SDL_TOUCH_MOUSEID)
			held.mousePosition = ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
		break;
	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
		if (event.button.which == SDL_TOUCH_MOUSEID)
			break;
		held.mousePosition = ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
		if (const int button = ButtonIndex(event.button.button); button >= 0)
		{
			if (event.type == SDL_MOUSEBUTTONDOWN)
				Press(button);
			else
				Release(button);
		}
		break;
	case SDL_MOUSEWHEEL:
		// Several wheel events in one poll add up. A flipped wheel reports reversed values, so
		// they are negated to give one direction on all systems.
		if (event.wheel.which != SDL_TOUCH_MOUSEID)
			scroll += Vector2(event.wheel.preciseX, event.wheel.preciseY) *
				(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
		break;
	case SDL_FINGERDOWN:
	case SDL_FINGERMOTION:
	{
		// Finger positions are fractions of the window.
		const Vector2 position = ToScreen(event.tfinger.x * area.windowWidth, event.tfinger.y * area.windowHeight);
		// A motion from an unknown finger starts a touch as well, which picks up a finger still
		// resting on the screen after ReleaseAll.
		auto found = fingers.find(event.tfinger.fingerId);
		if (found == fingers.end())
		{
			// Engine touch ids start at 1 (0 is the mouse); the lowest free one is reused.
			int id = 1;
			// With ids 1 and 3 held, a new finger gets 2.
			while (std::any_of(fingers.begin(), fingers.end(), [&](const auto &f) { return f.second.id == id; }))
				++id;
			fingers[event.tfinger.fingerId] = {id, position};
			fingerBeganThisPoll.push_back(event.tfinger.fingerId);
		}
		else
			found->second.position = position;
		std::erase(liftNextPoll, event.tfinger.fingerId);
		break;
	}
	// A finger that began in this poll stays in the map until the next one, otherwise a quick tap
	// would never reach the engine.
	case SDL_FINGERUP:
		if (Contains(fingerBeganThisPoll, event.tfinger.fingerId))
			liftNextPoll.push_back(event.tfinger.fingerId);
		else
			fingers.erase(event.tfinger.fingerId);
		break;
	case SDL_KEYDOWN:
		// Auto-repeat is ignored, so after ReleaseAll a key still held down stays up until it is
		// pressed again.
		if (const KeyCode key = MapKey(event.key.keysym.sym); key != KeyCode::None && !event.key.repeat)
		{
			if (!Contains(keysDown, key))
				keysDown.push_back(key);
			keysPressedThisPoll.push_back(key);
			std::erase(keysUpNextPoll, key);
		}
		// Passed on for repeats and unmapped keys too, so the handler must filter for itself.
		if (otherEvents)
			otherEvents(event); // the window's own keys (full screen)
		break;
	case SDL_KEYUP:
		if (const KeyCode key = MapKey(event.key.keysym.sym); key != KeyCode::None)
		{
			if (Contains(keysPressedThisPoll, key))
				keysUpNextPoll.push_back(key);
			else
				std::erase(keysDown, key);
		}
		break;
	case SDL_TEXTINPUT:
		text += event.text.text;
		break;
	default:
		if (otherEvents)
			otherEvents(event);
		break;
	}
}

// The order matters: postponed releases are settled before new events are read. A click that falls
// wholly within poll 1 shows as held in poll 1 and up in poll 2.
void WindowInput::Poll(RawInput &raw, std::int64_t)
{
	// Releases held back from the last poll happen now.
	for (int button = 0; button < 3; ++button)
	{
		if (releaseNextPoll[button])
			buttonsDown[button] = false;
		releaseNextPoll[button] = pressedThisPoll[button] = false;
	}
	for (SDL_FingerID finger : liftNextPoll)
		fingers.erase(finger);
	liftNextPoll.clear();
	fingerBeganThisPoll.clear();
	for (KeyCode key : keysUpNextPoll)
		std::erase(keysDown, key);
	keysUpNextPoll.clear();
	keysPressedThisPoll.clear();

	SDL_Event event;
	while (SDL_PollEvent(&event))
	{
		++events;
		Handle(event);
	}

	raw.mousePresent = true;
	raw.mousePosition = held.mousePosition;
	for (int button = 0; button < 3; ++button)
		raw.mouseButtons[button] = buttonsDown[button];
	// Scroll and text cover a single frame and are reset once handed over, unlike the held
	// buttons, fingers and keys.
	raw.scroll = scroll;
	scroll = {};
	raw.fingers.clear();
	for (const auto &[sdlId, finger] : fingers)
		raw.fingers.push_back(finger);
	// The map is ordered by SDL's finger ids, so the list is sorted again by engine id for a
	// steady order.
	std::sort(raw.fingers.begin(), raw.fingers.end(),
		[](const RawInput::Finger &a, const RawInput::Finger &b) { return a.id < b.id; });
	raw.keys = keysDown;
	raw.text = std::move(text);
	// A moved-from string has unspecified contents, so it is emptied explicitly.
	text.clear();
	raw.cancelTouches = false;
}

} // namespace Engine
