#pragma once

#include <cstdint>

namespace Engine {

// The game clock of one world: whole microseconds, advanced by a fixed step in phase 1.
// Frame k has time round(k * 1000000 / framesPerSecond) us; frame 0 is the time before the first frame.
struct FrameTime
{
	std::int64_t timeUs = 0;
	std::int64_t deltaUs = 0;
	float deltaSeconds = 0.0f; // deltaUs in seconds, as Time::deltaTime gives it
	std::uint64_t frameCount = 0;
	int framesPerSecond = 60;

	static std::int64_t TimeOfFrame(std::uint64_t frame, int framesPerSecond)
	{
		const std::int64_t num = static_cast<std::int64_t>(frame) * 2000000;
		return (num + framesPerSecond) / (2 * static_cast<std::int64_t>(framesPerSecond));
	}
	void Advance()
	{
		++frameCount;
		const std::int64_t next = TimeOfFrame(frameCount, framesPerSecond);
		deltaUs = next - timeUs;
		deltaSeconds = static_cast<float>(static_cast<double>(deltaUs) / 1e6);
		timeUs = next;
	}
};

} // namespace Engine
