#pragma once

#include "engine/LogFile.h"

namespace Rivo::App {

// Where the game's log lines go while it runs: every line to "rivo.log" in the data folder (the
// last few runs kept beside it), and only warnings and errors to the console, so a player who
// starts the game from a terminal is not buried in debug lines; verbose shows everything there
// too. Says once, at start-up, where the file is.
class ConsoleLog
{
public:
	static constexpr const char *FILE_NAME = "rivo.log";
	static constexpr int RUNS_KEPT = 5;
	// What a machine without a display is told, here and by play.sh.
	static constexpr const char *NO_DISPLAY =
		"Rivo needs a display and none was found (DISPLAY is not set). Without one, ./play.sh --headless "
		"checks that the game runs; for scripted screenshots (not play), install a virtual display as "
		"root (apt-get install xvfb xauth) and run: xvfb-run -s \"-screen 0 1920x1080x24\" ./play.sh "
		"--script FILE (engine/sdl/README.md)";

	explicit ConsoleLog(bool verbose);
	~ConsoleLog();
	ConsoleLog(const ConsoleLog &) = delete;
	ConsoleLog &operator=(const ConsoleLog &) = delete;

private:
	Engine::LogFile file;
};

} // namespace Rivo::App
