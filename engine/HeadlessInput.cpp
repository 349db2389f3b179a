/*
 * Turns scripted calls into raw input, one poll at a time. Gesture calls append a step to a queue,
 * while the direct calls edit the held state at once. A poll plays one frame of the front step,
 * which mostly edits that same held state, and then copies the held state into raw. Gestures and
 * direct calls therefore share fingers, keys and mouse, and the later edit wins.
 */
#include "engine/HeadlessInput.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void HeadlessInput::Click(Vector2 position, int button)
{
	++changes;
	Step step;
	step.kind = Kind::Click;
	step.from = position;
	// Indexes the three held buttons, so 5 becomes 2 and -1 becomes 0.
	step.button = std::clamp(button, 0, 2);
	steps.push_back(step);
}

void HeadlessInput::Tap(Vector2 position)
{
	++changes;
	Step step;
	step.kind = Kind::Tap;
	step.from = position;
	steps.push_back(step);
}

void HeadlessInput::Drag(Vector2 from, Vector2 to, int frames)
{
	++changes;
	Step step;
	step.kind = Kind::Drag;
	step.from = from;
	step.to = to;
	// At least 1, because Play divides by it.
	step.frames = std::max(frames, 1);
	steps.push_back(step);
}

void HeadlessInput::MouseDrag(Vector2 from, Vector2 to, int frames)
{
	++changes;
	Drag(from, to, frames);
	// Drag has just queued the step at the back; only its kind differs.
	steps.back().kind = Kind::MouseDrag;
}

void HeadlessInput::Hold(Vector2 position, float seconds)
{
	++changes;
	Step step;
	step.kind = Kind::Hold;
	step.from = position;
	// Whole microseconds, as the poll time is: 0.5 s gives 500000. A negative time counts as 0,
	// which still lifts one poll after the press.
	step.durationUs = std::llround(std::max(seconds, 0.0f) * 1e6);
	steps.push_back(step);
}

void HeadlessInput::Type(std::string text)
{
	++changes;
	Step step;
	step.kind = Kind::Type;
	step.text = std::move(text);
	steps.push_back(step);
}

void HeadlessInput::PressKey(KeyCode key)
{
	++changes;
	Step step;
	step.kind = Kind::Key;
	step.key = key;
	steps.push_back(step);
}

void HeadlessInput::MoveMouse(Vector2 position)
{
	++changes;
	Step step;
	step.kind = Kind::MoveMouse;
	step.from = position;
	steps.push_back(step);
}

void HeadlessInput::Scroll(Vector2 delta)
{
	++changes;
	Step step;
	step.kind = Kind::Scroll;
	step.from = delta;
	steps.push_back(step);
}

void HeadlessInput::Wait(int frames)
{
	++changes;
	Step step;
	step.kind = Kind::Wait;
	step.frames = std::max(frames, 1);
	steps.push_back(step);
}

void HeadlessInput::TouchDown(int id, Vector2 position)
{
	++changes;
	SetFinger(std::max(id, 1), position);
}

// Shares SetFinger with TouchDown, so moving an id that is not down puts it down.
void HeadlessInput::TouchMove(int id, Vector2 position)
{
	++changes;
	SetFinger(std::max(id, 1), position);
}

void HeadlessInput::TouchUp(int id)
{
	++changes;
	// The same finger TouchDown put down: id 0 is the mouse's, so a touch asked for as 0 is 1.
	RemoveFinger(std::max(id, 1));
}

void HeadlessInput::MouseDown(int button)
{
	++changes;
	held.mousePresent = true;
	held.mouseButtons[std::clamp(button, 0, 2)] = true;
}

void HeadlessInput::MouseUp(int button)
{
	++changes;
	held.mouseButtons[std::clamp(button, 0, 2)] = false;
}

void HeadlessInput::KeyDown(KeyCode key)
{
	++changes;
	SetKey(key, true);
}

void HeadlessInput::KeyUp(KeyCode key)
{
	++changes;
	SetKey(key, false);
}

// Lets go of the left button too, since it acts as touch 0. Queued steps stay; the flag reaches
// raw in the next poll only.
void HeadlessInput::CancelTouches()
{
	++changes;
	pendingCancel = true;
	held.fingers.clear();
	held.mouseButtons[0] = false;
}

// The order matters: one-shot values are reset first because Play adds to raw's text and scroll,
// and held is copied last so that a gesture's change shows in the same frame.
void HeadlessInput::Poll(RawInput &raw, std::int64_t timeUs)
{
	++changes;
	if (!raw.text.empty() || !pendingText.empty())
	{
		raw.text = std::move(pendingText);
		pendingText.clear();
	}
	raw.scroll = pendingScroll;
	pendingScroll = {};
	raw.cancelTouches = pendingCancel;
	pendingCancel = false;
	// One step at most per poll, so the next gesture starts a poll after this one ends: two clicks
	// take four polls.
	if (!steps.empty() && Play(steps.front(), raw, timeUs))
		steps.pop_front();
	raw.mousePresent = held.mousePresent;
	raw.mousePosition = held.mousePosition;
	for (int i = 0; i < 3; ++i)
		raw.mouseButtons[i] = held.mouseButtons[i];
	// Most frames hold no finger and no key: nothing to copy then.
	if (!raw.fingers.empty() || !held.fingers.empty())
		raw.fingers = held.fingers;
	// Also copied when only raw has keys, or a released key would stay down there.
	if (!raw.keys.empty() || !held.keys.empty())
		raw.keys = held.keys;
}

bool HeadlessInput::Play(Step &step, RawInput &raw, std::int64_t timeUs)
{
	// Counts this step's polls from 0, so frame 0 is the press.
	const int frame = step.frame++;
	switch (step.kind)
	{
	case Kind::Click:
		held.mousePresent = true;
		held.mousePosition = step.from;
		held.mouseButtons[step.button] = frame == 0;
		return frame >= 1;
	case Kind::Tap:
		if (frame == 0)
		{
			step.finger = FreeFinger();
			SetFinger(step.finger, step.from);
			return false;
		}
		RemoveFinger(step.finger);
		return true;
	case Kind::Drag:
		if (frame == 0)
		{
			step.finger = FreeFinger();
			SetFinger(step.finger, step.from);
			return false;
		}
		if (frame <= step.frames)
		{
			// With 4 frames from x 0 to 100, frames 1 to 4 give 25, 50, 75 and 100, and frame 5
			// lifts the finger.
			SetFinger(step.finger, Vector2::LerpUnclamped(step.from, step.to, frame / static_cast<float>(step.frames)));
			return false;
		}
		RemoveFinger(step.finger);
		return true;
	case Kind::MouseDrag:
		held.mousePresent = true;
		// The release frame is one past step.frames; the min keeps the mouse at the end point
		// then.
		held.mousePosition =
		    Vector2::LerpUnclamped(step.from, step.to, std::min(frame, step.frames) / static_cast<float>(step.frames));
		held.mouseButtons[0] = frame <= step.frames;
		return frame > step.frames;
	case Kind::Hold:
		if (frame == 0)
		{
			step.finger = FreeFinger();
			step.startUs = timeUs;
			SetFinger(step.finger, step.from);
			return false;
		}
		// Measured in game time from the press: at 60 frames a second, 0.04 s lifts on the third
		// poll after it (16.7, 33.3, 50 ms).
		if (timeUs - step.startUs < step.durationUs)
			return false;
		RemoveFinger(step.finger);
		return true;
	case Kind::Type:
		raw.text += step.text;
		return true;
	case Kind::Key:
		SetKey(step.key, frame == 0);
		return frame >= 1;
	case Kind::MoveMouse:
		held.mousePresent = true;
		held.mousePosition = step.from;
		return true;
	case Kind::Scroll:
		raw.scroll += step.from;
		return true;
	case Kind::Wait:
		// The first poll counts as well: a wait of 3 ends on frame 2.
		return frame + 1 >= step.frames;
	}
	return true;
}

// The lowest unused id from 1 up: with 1 and 3 held it gives 2, so a gesture does not take over a
// finger held by a direct call.
int HeadlessInput::FreeFinger() const
{
	int id = 1;
	while (std::any_of(held.fingers.begin(), held.fingers.end(), [id](const RawInput::Finger &f) { return f.id == id; }))
		++id;
	return id;
}

void HeadlessInput::SetFinger(int id, Vector2 position)
{
	// A known finger moves in place and keeps its position in the list.
	for (RawInput::Finger &finger : held.fingers)
		if (finger.id == id)
		{
			finger.position = position;
			return;
		}
	held.fingers.push_back({id, position});
}

void HeadlessInput::RemoveFinger(int id)
{
	std::erase_if(held.fingers, [id](const RawInput::Finger &f) { return f.id == id; });
}

void HeadlessInput::SetKey(KeyCode key, bool down)
{
	// Erased first so that a repeated KeyDown lists the key once.
	std::erase(held.keys, key);
	if (down)
		held.keys.push_back(key);
}

} // namespace Engine
