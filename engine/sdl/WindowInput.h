#pragma once

#include "engine/InputDevice.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Engine {

// The window's input device: drains SDL's event queue once per frame (in the input phase) and
// turns mouse, touch, keyboard and text events into the engine's raw input. Positions become the
// engine's screen pixels (y up from the bottom-left of the game area, which may be letterboxed
// inside the window). A press and release that both arrive between two frames are kept apart:
// the release shows in the next frame, so a quick click is never lost. Events that are not
// input (window, quit) go to the handler.
class WindowInput : public InputDevice
{
public:
	// Where the game area sits in the window, in window coordinates (SDL's points).
	struct Area
	{
		float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
		float pixelsPerPoint = 1.0f; // drawable pixels per window point (high-density displays)
		float windowWidth = 1.0f, windowHeight = 1.0f; // the whole window, in points
	};

	std::function<void(const SDL_Event &)> otherEvents;

	void SetArea(const Area &value) { area = value; }
	// Lets go of everything held (the window lost focus; its key and button releases may never come).
	void ReleaseAll();
	void Poll(RawInput &raw, std::int64_t timeUs) override;
	// Every event polled so far, input or not: a change means someone did something.
	std::uint64_t EventCount() const { return events; }

	// The engine key for an SDL key, or KeyCode::None.
	static KeyCode MapKey(SDL_Keycode key);

private:
	Vector2 ToScreen(float windowX, float windowY) const;
	void Handle(const SDL_Event &event);
	void Press(int button);
	void Release(int button);

	Area area;
	RawInput held;
	bool buttonsDown[3] = {false, false, false};
	bool pressedThisPoll[3] = {false, false, false};
	bool releaseNextPoll[3] = {false, false, false};
	std::map<SDL_FingerID, RawInput::Finger> fingers; // held now
	std::vector<SDL_FingerID> fingerBeganThisPoll, liftNextPoll;
	std::vector<KeyCode> keysDown, keysPressedThisPoll, keysUpNextPoll;
	std::string text;
	Vector2 scroll;
	std::uint64_t events = 0;
};

} // namespace Engine
