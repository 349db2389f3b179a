/*
 * Parses the command line, sets up the log, the hooks and the scenes, and hands control to
 * Application::Run with a window or a headless backend. The log object lives until main returns,
 * so it covers the whole run. With a window, the content check begins before the window opens and
 * is awaited before Run; a headless run begins none and leaves the check to the start-up hook. Bad
 * arguments end with status 2, a missing display or window with 1.
 */
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "app/ConsoleLog.h"
#include "app/StartUp.h"
#include "app/StartUpProbe.h"
#include "content/registerContentTypes.h"
#include "scenes/RunScenes.h"
#include "shell/InitSceneHook.h"

#ifdef RIVO_HAS_WINDOW
#include "engine/sdl/WindowBackend.h"
#include "engine/sdl/WindowShowcase.h"
#endif

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The scene --headless runs: it shows that the engine runs without a window, then ends the application.
constexpr const char *HEADLESS_SCENE = "Headless Check";

// Ends the run at the first frame whose engine time has reached secondsToRun, so the run can last
// slightly longer than that.
class HeadlessCheckHook : public Engine::Component
{
public:
	float secondsToRun = 2.0f;

protected:
	void Start() override { Engine::Debug::Log("Rivo: engine running headless"); }
	void Update() override
	{
		if (Engine::Time::time() >= secondsToRun)
		{
			const std::string done = "Rivo: scene " + Engine::SceneManager::GetActiveScene().Name() + " done after " +
									 std::to_string(Engine::Time::frameCount()) + " frames";
			Engine::Debug::Log(done);
			// A quiet console shows no debug lines: the check says its result there anyway.
			if (Engine::Debug::ConsoleLevel() > Engine::LogLevel::Info)
				std::printf("%s\n", done.c_str());
			Engine::Application::Quit();
		}
	}
};

int Usage(std::FILE *to, int status)
{
	std::fprintf(to, "usage: rivo [--headless] [--showcase] [--script FILE] [--verbose]\n"
					 "  --headless     run the engine without a window for two seconds, then end\n"
					 "  --showcase     open the engine's showcase instead of the game\n"
					 "  --script FILE  play timed clicks, taps, drags, keys and screenshots into the window\n"
					 "  --verbose      show every log line on the console, not only warnings and errors\n");
	return status;
}

} // namespace

int main(int argc, char **argv)
{
	bool headless = false;
	bool showcase = false;
	bool verbose = false;
	std::string script;
	for (int i = 1; i < argc; ++i)
	{
		// --script counts only when another argument follows it: in last place it falls through to
		// the usage text and status 2. Given twice, the later file wins.
		if (std::strcmp(argv[i], "--headless") == 0)
			headless = true;
		else if (std::strcmp(argv[i], "--showcase") == 0)
			showcase = true;
		else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc)
			script = argv[++i];
		else if (std::strcmp(argv[i], "--verbose") == 0)
			verbose = true;
		else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
			return Usage(stdout, 0);
		else
			return Usage(stderr, 2);
	}

#ifdef RIVO_HAS_WINDOW
	if (!headless && !Engine::WindowBackend::DisplayAvailable())
	{
		std::fprintf(stderr, "%s\n", Rivo::App::ConsoleLog::NO_DISPLAY);
		return 1;
	}
#endif
	Engine::Application::SetProductName("Rivo");
	const Rivo::App::ConsoleLog console(verbose);
	Rivo::App::AddStartUpHooks();
	Rivo::App::AddStartUpProbe();
	Engine::SceneManager::RegisterScene(HEADLESS_SCENE, [] {
		Engine::GameObject::Create(HEADLESS_SCENE).AddComponent<HeadlessCheckHook>();
	});
#ifdef RIVO_HAS_WINDOW
	if (!headless)
	{
		// The window boots into the title (--showcase: the engine's showcase).
		Engine::WindowShowcase::Register();
		// BeginContentCheck and the content hook register the types too, so the registration has
		// to bear being repeated.
		Rivo::RegisterContentTypes();
		Rivo::RunScenes::Register();
		Engine::WindowBackend::Options options;
		options.icon = "Icons/oni";
		options.script = script;
		Engine::WindowBackend window(options);
		Rivo::App::BeginContentCheck();
		const bool opened = window.Open();
		// Awaited even when the window failed to open, so the worker is done with the resources
		// before main returns or Run starts.
		Rivo::App::AwaitContentCheck();
		if (!opened)
		{
			std::fprintf(stderr, "Rivo cannot open its window: %s\n", window.Error().c_str());
			return 1;
		}
		return Engine::Application::Run(window, showcase ? Engine::WindowShowcase::NAME : Rivo::InitSceneHook::BOOT_SCENE);
	}
#endif
	// A build without a window comes here whatever the options, and --showcase and --script then
	// have no effect.
	Engine::HeadlessBackend backend(true);
	return Engine::Application::Run(backend, HEADLESS_SCENE);
}
