#pragma once

#include "engine/FrameTime.h"

#include <cstdint>
#include <functional>

namespace Engine {

// The game clock of the current world. Time advances only by the fixed step in phase 1 of each
// frame (frame k at round(k * 10^6 / framesPerSecond) us); there is no time scale.
class Time
{
public:
	// Seconds since the world started, as of this frame.
	static float time();
	static double timeAsDouble();
	static std::int64_t timeMicros();
	// This frame's step in seconds. Inline: per-frame components ask it hundreds of thousands of
	// times a run.
	static float deltaTime() { return current ? current->deltaSeconds : 0.0f; }
	static std::int64_t deltaMicros();
	static std::uint64_t frameCount();
	static int framesPerSecond();

	// A wrapping millisecond counter of real time, for code that measures elapsed wall time.
	static std::int32_t tickCountMs();
	// Replaces the counter's source (tests); null restores the steady clock.
	static void SetTickCountSource(std::function<std::int32_t()> source);

private:
	friend class World;
	// The clock of the current world (null when there is none); the world sets it as it becomes
	// current and as it ends.
	static inline const FrameTime *current = nullptr;
};

} // namespace Engine
