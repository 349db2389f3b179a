// The window's frame loop for the showcase scene (the engine demo with one of everything the
// window draws) at 1920 x 1080, measured off screen so it runs without a display:
//   BM_WindowFrame/build   one frame of game time (every phase) plus working out the frame's
//                          drawing: what the window's CPU does each frame before the graphics
//                          card fills the pixels;
//   BM_WindowFrame/pixels  the same plus filling every pixel with SDL's software renderer, as
//                          the window does on a machine without a graphics card.
// In a real window (skipped without a display; run under xvfb-run on a machine without one), five
// seconds of paced frames each, reporting the share of one core the process used:
//   BM_Window/still        the showcase with its moving parts removed: idle, waiting for input
//                          (unchanged frames are not presented again);
//   BM_Window/moving       the showcase as it is, every frame drawn and presented.
// core_percent counts every thread of the process (under Xvfb the OpenGL driver fills pixels on
// the processor, in threads of its own); loop_ms/frame is the frame loop's own thread.
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/WindowBackend.h"
#include "engine/sdl/WindowShowcase.h"

#include "FrameMeasure.h"

#include <chrono>

#include <benchmark/benchmark.h>

#include <ctime>

using namespace Engine;

namespace {

using BenchFrames::CpuSeconds;

void BM_WindowFrame(benchmark::State &state)
{
	const bool pixels = state.range(0) != 0;
	HeadlessApp::Options options;
	options.quietLog = true;
	HeadlessApp app(options);
	Screen::SetResolution(1920, 1080, false);
	Screenshot shot(false);
	WindowShowcase::Register();
	app.Boot(WindowShowcase::NAME);
	// Past the first frames, which decode every picture and draw every text once.
	for (int i = 0; i < 10; ++i)
	{
		app.Step();
		shot.Draw(pixels);
	}
	const double cpuBefore = CpuSeconds();
	for (auto _ : state)
	{
		app.Step();
		shot.Draw(pixels);
	}
	const double cpu = CpuSeconds() - cpuBefore;
	state.counters["cpu_ms/frame"] = state.iterations() ? cpu * 1000.0 / static_cast<double>(state.iterations()) : 0.0;
	state.SetLabel(pixels ? "pixels" : "build");
}

void BM_Window(benchmark::State &state)
{
	const bool still = state.range(0) == 0;
	state.SetLabel(still ? "still" : "moving");
	if (!WindowBackend::DisplayAvailable())
	{
		state.SkipWithError("no display (run under xvfb-run)");
		return;
	}
	HeadlessApp::Options options;
	options.quietLog = true;
	HeadlessApp app(options);
	WindowBackend::Options windowOptions;
	windowOptions.width = 1920;
	windowOptions.height = 1080;
	windowOptions.sound = false;
	WindowBackend window(windowOptions);
	if (!window.Open())
	{
		state.SkipWithError(window.Error().c_str());
		return;
	}
	window.Attach(app.GetWorld());
	WindowShowcase::Register();
	app.Boot(WindowShowcase::NAME);
	if (still)
		for (const char *moving : {"Mover", "Embers"})
			if (GameObject *object = GameObject::Find(moving))
				Destroy(object);
	World &world = app.GetWorld();
	BenchFrames::MeasurePacedFrames(state, window, world);
	window.Detach(world);
}

} // namespace

BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Window)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
