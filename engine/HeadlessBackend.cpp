/*
 * Real-time pacing sleeps until attach time plus game time, so a slow frame is made up by shorter
 * waits.
 */
#include "engine/HeadlessBackend.h"

#include "engine/FrameTime.h"

#include <thread>

namespace Engine {

void HeadlessBackend::Attach(World &)
{
	start = std::chrono::steady_clock::now();
}

void HeadlessBackend::Detach(World &) {}

void HeadlessBackend::Pace(const FrameTime &clock)
{
	if (realTime)
		std::this_thread::sleep_until(start + std::chrono::microseconds(clock.timeUs));
}

} // namespace Engine
