#pragma once

#include "engine/HeadlessBackend.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace Engine {

// The headless harness for tests and benchmarks: a fresh world on the headless back end, a
// private data folder (a temporary one unless given, removed afterwards), a fixed random seed and
// a capture of the log. Only one lives at a time.
class HeadlessApp
{
public:
	struct Options
	{
		int framesPerSecond = 60;
		// Empty: a new temporary folder, deleted with the app.
		std::filesystem::path dataFolder;
		// Stop echoing log lines to stderr while the app lives (benchmarks).
		bool quietLog = false;
		// False: Log() keeps no lines (benchmarks that read no diagnostics).
		bool keepLog = true;
		int randomSeed = 1;
	};

	HeadlessApp();
	explicit HeadlessApp(const Options &options);
	~HeadlessApp();
	HeadlessApp(const HeadlessApp &) = delete;
	HeadlessApp &operator=(const HeadlessApp &) = delete;

	// Ends the world now: its objects' last hooks run, the string-table selection is forgotten.
	// Until Restart there is no world.
	void EndWorld();
	// Starts over as a new app with the same options and this seed would, in the same app: a fresh
	// world (clock, frames, routines, services, scenes), the own data folder emptied (one that was
	// given is kept as it is, as a new app would), the log and the profile cache emptied, the random
	// state seeded. What only makes a new app slower goes on: the folder itself, the log capture,
	// the string-table index while the resources answer the same. Ends the world first if need be.
	void Restart(int randomSeed);

	// Runs the start-up hooks and builds the boot scene, as the executable does.
	void Boot(std::string_view bootScene);
	void Step(int frames = 1);
	// Steps whole frames until at least this much game time has passed.
	void RunFor(float seconds);
	// Steps until the predicate holds (tested before the first frame and after each); false when
	// timeoutSeconds of game time pass first.
	bool RunUntil(const std::function<bool()> &predicate, float timeoutSeconds);

	World &GetWorld() { return *world; }
	LogCapture &Log() { return *capture; }
	HeadlessBackend &Backend() { return backend; }
	const std::filesystem::path &DataFolder() const { return dataFolder; }

private:
	void StartWorld(int randomSeed);

	int framesPerSecond = 60;
	std::unique_ptr<LogCapture> capture;
	std::filesystem::path dataFolder;
	bool ownsDataFolder = false;
	HeadlessBackend backend;
	std::unique_ptr<World> world;
};

} // namespace Engine
