/*
 * Boots the game, drives its frame loop, and keeps the settings that belong to the process instead
 * of to one world. Run makes the world, then Boot runs the hooks, the localisation and the first
 * scene, and the loop steps and paces until something asks to stop. Hooks, product name, cursor,
 * and focus and pause flags sit in one static AppState, so they outlast a world; quit requests and
 * change events live in the current World.
 */
#include "engine/Application.h"

#include "engine/Backend.h"
#include "engine/Files.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

namespace Engine {

namespace {
struct StartupHook
{
	std::string name;
	std::function<void()> run;
};

struct AppState
{
	std::vector<StartupHook> hooks;
	std::string productName = "Rivo";
	std::filesystem::path dataPathOverride;
	std::string cursorImage;
	Vector2 cursorHotspot;
	bool focused = true;
	bool paused = false;
};

// Built on first use, so a hook may be added from another file's static initialiser.
AppState &State()
{
	static AppState state;
	return state;
}
} // namespace

void Application::AddStartupHook(std::string name, std::function<void()> hook)
{
	State().hooks.push_back({std::move(name), std::move(hook)});
}

void Application::ClearStartupHooks()
{
	State().hooks.clear();
}

void Application::Boot(std::string_view bootScene)
{
	World::Require();
	// A write cut short by a crash or a kill leaves its temporary file behind.
	if (const int removed = Files::RemoveStaleTemporaries(persistentDataPath()); removed > 0)
		Debug::Log("Removed " + std::to_string(removed) + " temporary file(s) left by an interrupted write");
	// Runs over a copy, so a hook may add or clear hooks without breaking this loop; one added
	// here waits for the next boot.
	const std::vector<StartupHook> hooks = State().hooks;
	for (const StartupHook &hook : hooks)
	{
		// Caught per hook, so one that throws is logged and the later ones still run.
		try
		{
			hook.run();
		}
		catch (const std::exception &e)
		{
			Debug::LogError("Exception in start-up hook " + hook.name + ": " + e.what());
		}
	}
	Localization::Initialize();
	SceneManager::LoadSceneNow(bootScene);
}

int Application::Run(Backend &backend, std::string_view bootScene, int framesPerSecond)
{
	// Unseeded play differs from launch to launch; the game seeds where it must repeat.
	Random::InitState(Time::tickCountMs());
	World world(framesPerSecond);
	backend.Attach(world);
	Boot(bootScene);
	// Tested before each step: a quit asked for during Boot runs no frame at all.
	while (!world.QuitRequested() && !backend.CloseRequested())
	{
		world.Step();
		backend.Pace(world.Clock());
	}
	// Detached while the world still exists; it is destroyed when Run returns.
	backend.Detach(world);
	return 0;
}

void Application::Quit()
{
	if (World *world = World::Current())
		world->RequestQuit();
}

bool Application::IsQuitting()
{
	const World *world = World::Current();
	return world && world->QuitRequested();
}

void Application::NotifyFocus(bool hasFocus)
{
	// Stored before the world is told, so a callback that reads isFocused sees the new value;
	// without a world the flag is still kept.
	State().focused = hasFocus;
	if (World *world = World::Current())
		world->NotifyFocus(hasFocus);
}

void Application::NotifyPause(bool paused)
{
	State().paused = paused;
	if (World *world = World::Current())
		world->NotifyPause(paused);
}

bool Application::isFocused()
{
	return State().focused;
}

bool Application::isPaused()
{
	return State().paused;
}

Event<bool> &Application::focusChanged()
{
	return World::Require().focusChanged;
}

Event<bool> &Application::pauseChanged()
{
	return World::Require().pauseChanged;
}

void Application::SetCursor(std::string imagePath, Vector2 hotspot)
{
	State().cursorImage = std::move(imagePath);
	State().cursorHotspot = hotspot;
}

const std::string &Application::cursorImage()
{
	return State().cursorImage;
}

Vector2 Application::cursorHotspot()
{
	return State().cursorHotspot;
}

const std::string &Application::productName()
{
	return State().productName;
}

void Application::SetProductName(std::string name)
{
	State().productName = std::move(name);
}

// Worked out anew on each call, and a variable set to empty counts as unset. With product Rivo,
// XDG_DATA_HOME=/data gives /data/Rivo, while an override or DATA_DIR_VARIABLE is used as it
// stands, with no product folder added.
std::filesystem::path Application::persistentDataPath()
{
	if (!State().dataPathOverride.empty())
		return State().dataPathOverride;
	if (const char *dir = std::getenv(DATA_DIR_VARIABLE); dir && *dir)
		return dir;
	if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
		return std::filesystem::path(xdg) / State().productName;
	const char *home = std::getenv("HOME");
	// Without HOME the path is relative to the working directory.
	return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / State().productName;
}

void Application::SetPersistentDataPath(std::filesystem::path path)
{
	State().dataPathOverride = std::move(path);
}

} // namespace Engine
