#pragma once

#include "engine/InputDevice.h"

#include <cstdint>
#include <deque>
#include <string>

namespace Engine {

// Scripted input for tests and the headless game: gestures queue up and play one after another,
// each taking whole frames. A gesture's first frame is the next frame's input phase.
//   Click(p):            the mouse goes down at p, up the next frame (touch 0 Began, Ended)
//   Tap(p):              a finger goes down at p, lifts the next frame
//   Drag(a, b, n):       a finger down at a, n frames moving evenly to b, lifted the frame after
//   MouseDrag(a, b, n):  the same with the mouse's left button
//   Hold(p, s):          a finger down at p, lifted in the first frame at least s seconds later
//   Type(text):          the characters arrive in one frame
//   PressKey(k):         down one frame, up the next
// The direct calls (TouchDown, MouseDown, ...) change what is held from the next poll on and
// stay until changed.
class HeadlessInput : public InputDevice
{
public:
	void Click(Vector2 position, int button = 0);
	void Tap(Vector2 position);
	void Drag(Vector2 from, Vector2 to, int frames);
	void MouseDrag(Vector2 from, Vector2 to, int frames);
	void Hold(Vector2 position, float seconds);
	void Type(std::string text);
	void PressKey(KeyCode key);
	void MoveMouse(Vector2 position);
	void Scroll(Vector2 delta);
	// A gap of frames with nothing new.
	void Wait(int frames);

	void TouchDown(int id, Vector2 position);
	void TouchMove(int id, Vector2 position);
	void TouchUp(int id);
	void MouseDown(int button = 0);
	void MouseUp(int button = 0);
	void KeyDown(KeyCode key);
	void KeyUp(KeyCode key);
	void CancelTouches();

	// No gesture is waiting or playing.
	bool Idle() const { return steps.empty(); }
	// Moves with every call that queues or holds input, and every poll: an answer of Quiet stands
	// while it stays (and raw is polled from nothing else).
	std::uint64_t Changes() const { return changes; }
	// Nothing waits, plays or is held, and raw shows the mouse as it is: polled into a raw that
	// holds nothing else, Poll would change nothing.
	bool Quiet(const RawInput &raw) const
	{
		return steps.empty() && !pendingCancel && pendingText.empty() && pendingScroll == Vector2() &&
			held.fingers.empty() && held.keys.empty() && !held.mouseButtons[0] && !held.mouseButtons[1] &&
			!held.mouseButtons[2] && held.mousePresent == raw.mousePresent && held.mousePosition == raw.mousePosition;
	}
	void Poll(RawInput &raw, std::int64_t timeUs) override;

private:
	enum class Kind
	{
		Click,
		Tap,
		Drag,
		MouseDrag,
		Hold,
		Type,
		Key,
		MoveMouse,
		Scroll,
		Wait,
	};
	struct Step
	{
		Kind kind = Kind::Wait;
		Vector2 from, to;
		int frames = 1;
		std::int64_t durationUs = 0;
		std::string text;
		KeyCode key = KeyCode::None;
		int button = 0;
		// Progress.
		int frame = 0;
		int finger = 0;
		std::int64_t startUs = 0;
	};

	// Plays one frame of a gesture; true when that was its last frame.
	bool Play(Step &step, RawInput &raw, std::int64_t timeUs);
	int FreeFinger() const;
	void SetFinger(int id, Vector2 position);
	void RemoveFinger(int id);
	void SetKey(KeyCode key, bool down);

	std::deque<Step> steps;
	RawInput held; // what stays down between polls
	std::string pendingText;
	Vector2 pendingScroll;
	bool pendingCancel = false;
	std::uint64_t changes = 0;
};

} // namespace Engine
