/*
 * Sets the console's log threshold and opens the run's log file, holding both for as long as the
 * object lives.
 */
#include "app/ConsoleLog.h"

#include "engine/Application.h"
#include "engine/Log.h"

#include <cstdio>

namespace Rivo::App {

ConsoleLog::ConsoleLog(bool verbose)
{
	Engine::Debug::SetConsoleLevel(verbose ? Engine::LogLevel::Info : Engine::LogLevel::Warning);
	const std::filesystem::path path = Engine::Application::persistentDataPath() / FILE_NAME;
	if (!file.Open(path, RUNS_KEPT))
	{
		Engine::Debug::LogWarning("Rivo: cannot write the log file " + path.string() + " (" + file.Error() +
			"); --verbose shows its lines here");
		return;
	}
	std::printf("Rivo: debug log in %s%s\n", path.c_str(), verbose ? "" : " (--verbose shows it here too)");
	// Flushed so the path shows at once even when stdout is a pipe and therefore fully buffered.
	std::fflush(stdout);
}

ConsoleLog::~ConsoleLog()
{
	file.Close();
	Engine::Debug::SetConsoleLevel(Engine::LogLevel::Info);
}

} // namespace Rivo::App
