/*
 * Reads game time from the current world's clock on each call, with a default FrameTime when no
 * world is current, and keeps a separate, replaceable counter of real time.
 */
#include "engine/Time.h"

#include "engine/World.h"

#include <chrono>

namespace Engine {

namespace {
const FrameTime &Clock()
{
	static const FrameTime none;
	const World *world = World::Current();
	return world ? world->Clock() : none;
}

std::function<std::int32_t()> &TickSource()
{
	// Built on first use, so it is ready even if static initialisation elsewhere sets it.
	static std::function<std::int32_t()> source;
	return source;
}
} // namespace

float Time::time()
{
	return static_cast<float>(timeAsDouble());
}

double Time::timeAsDouble()
{
	return static_cast<double>(Clock().timeUs) / 1e6;
}

std::int64_t Time::timeMicros()
{
	return Clock().timeUs;
}

std::int64_t Time::deltaMicros()
{
	return Clock().deltaUs;
}

std::uint64_t Time::frameCount()
{
	return Clock().frameCount;
}

int Time::framesPerSecond()
{
	return Clock().framesPerSecond;
}

std::int32_t Time::tickCountMs()
{
	if (TickSource())
		return TickSource()();
	// Only the low 32 bits survive: 2147483648 ms reads as -2147483648, so a later reading can be
	// the smaller number.
	const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
		std::chrono::steady_clock::now().time_since_epoch()).count();
	// Wraps like a 32-bit tick counter.
	return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms)));
}

void Time::SetTickCountSource(std::function<std::int32_t()> source)
{
	TickSource() = std::move(source);
}

} // namespace Engine
