#pragma once

#include "engine/InputState.h"

#include <cstdint>

namespace Engine {

// A source of raw input: the headless scripts or the window's mouse, touch and keyboard. Polled
// once per frame in the input phase.
class InputDevice
{
public:
	virtual ~InputDevice() = default;
	// Fills raw with what is held down now and what happened since the last poll. timeUs is the
	// game time of the frame being built.
	virtual void Poll(RawInput &raw, std::int64_t timeUs) = 0;
};

} // namespace Engine
