#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "app/StartUp.h"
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

// Without a window (--headless): shows that the engine runs, then ends the application.
class PlaceholderHook : public Engine::Component
{
public:
	float secondsToRun = 2.0f;

protected:
	void Start() override { Engine::Debug::Log("Rivo: engine running headless"); }
	void Update() override
	{
		if (Engine::Time::time() >= secondsToRun)
		{
			Engine::Debug::Log("Rivo: placeholder scene done after " + std::to_string(Engine::Time::frameCount()) +
				" frames");
			Engine::Application::Quit();
		}
	}
};

int Usage()
{
	std::fprintf(stderr, "usage: rivo [--headless] [--showcase] [--script FILE]\n");
	return 2;
}

} // namespace

int main(int argc, char **argv)
{
	bool headless = false;
	bool showcase = false;
	std::string script;
	for (int i = 1; i < argc; ++i)
	{
		if (std::strcmp(argv[i], "--headless") == 0)
			headless = true;
		else if (std::strcmp(argv[i], "--showcase") == 0)
			showcase = true;
		else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc)
			script = argv[++i];
		else
			return Usage();
	}

	Engine::Application::SetProductName("Rivo");
	Rivo::App::AddStartUpHooks();
	Engine::SceneManager::RegisterScene("Placeholder", [] {
		Engine::GameObject::Create("Placeholder").AddComponent<PlaceholderHook>();
	});
#ifdef RIVO_HAS_WINDOW
	if (!headless)
	{
		if (!Engine::WindowBackend::DisplayAvailable())
		{
			std::fprintf(stderr, "Rivo needs a display and none was found (DISPLAY is not set); without a screen, "
								 "run: xvfb-run -s \"-screen 0 1920x1080x24\" ./play.sh\n");
			return 1;
		}
		// The window boots into the title (--showcase: the engine's showcase).
		Engine::WindowShowcase::Register();
		Rivo::RegisterContentTypes();
		Rivo::RunScenes::Register();
		Engine::WindowBackend::Options options;
		options.icon = "Icons/oni";
		options.script = script;
		Engine::WindowBackend window(options);
		if (!window.Open())
		{
			std::fprintf(stderr, "Rivo cannot open its window: %s\n", window.Error().c_str());
			return 1;
		}
		return Engine::Application::Run(window, showcase ? Engine::WindowShowcase::NAME : Rivo::InitSceneHook::BOOT_SCENE);
	}
#endif
	Engine::HeadlessBackend backend(true);
	return Engine::Application::Run(backend, "Placeholder");
}
