#pragma once
// Measuring helpers shared by the frame benchmarks.
#include "engine/World.h"
#include "engine/sdl/WindowBackend.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>

namespace BenchFrames
{

inline double CpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID)
{
	timespec now{};
	clock_gettime(clock, &now);
	return now.tv_sec + now.tv_nsec / 1e9;
}

// Paced window frames of world, attached to window: 30 to settle, then 300 per iteration,
// reporting the process's share of one core (the sound and graphics drivers' threads included),
// the frame loop's own thread per frame and how many frames were presented.
inline void MeasurePacedFrames(benchmark::State &state, Engine::WindowBackend &window, Engine::World &world)
{
	for (int i = 0; i < 30; ++i)
	{
		world.Step();
		window.Pace(world.Clock());
	}
	constexpr int FRAMES = 300;
	for (auto _ : state)
	{
		const double cpuBefore = CpuSeconds();
		const double loopBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
		const auto wallBefore = std::chrono::steady_clock::now();
		const std::uint64_t presentedBefore = window.PresentedFrames();
		for (int i = 0; i < FRAMES; ++i)
		{
			world.Step();
			window.Pace(world.Clock());
		}
		const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
		state.counters["core_percent"] = 100.0 * (CpuSeconds() - cpuBefore) / wall;
		state.counters["loop_ms/frame"] = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - loopBefore) * 1000.0 / FRAMES;
		state.counters["presented"] = static_cast<double>(window.PresentedFrames() - presentedBefore);
	}
}

} // namespace BenchFrames
