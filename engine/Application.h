#pragma once

#include "engine/Event.h"
#include "engine/Vector2.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class Backend;

// The application around the frame loop: start-up hooks, the boot scene, quitting, focus and
// pause notifications, and where persistent data lives.
class Application
{
public:
	// Environment variable that, when set, replaces the persistent data folder (tests, tools).
	static constexpr const char *DATA_DIR_VARIABLE = "RIVO_DATA_DIR";

	// Hooks run once per boot, in the order they were added, before the boot scene is built.
	static void AddStartupHook(std::string name, std::function<void()> hook);
	static void ClearStartupHooks();
	// Runs the start-up hooks, starts the localisation, then builds the boot scene at once.
	// Needs a current world.
	static void Boot(std::string_view bootScene);
	// The game loop: makes the world, attaches the back end, boots, and steps frames until
	// Quit or the platform closes. Returns the process exit code.
	static int Run(Backend &backend, std::string_view bootScene, int framesPerSecond = 60);
	// The loop ends after the current frame.
	static void Quit();
	static bool IsQuitting();

	// Called by the back end; components get OnApplicationFocus / OnApplicationPause first.
	static void NotifyFocus(bool hasFocus);
	static void NotifyPause(bool paused);
	static bool isFocused();
	static bool isPaused();
	static Event<bool> &focusChanged();
	static Event<bool> &pauseChanged();

	// The pointer image (a resource path; empty for the system cursor) and its hot spot in pixels
	// from the image's top-left corner. The window back end shows it; headless keeps it.
	static void SetCursor(std::string imagePath, Vector2 hotspot);
	static const std::string &cursorImage();
	static Vector2 cursorHotspot();

	// The product name names the data folder.
	static const std::string &productName();
	static void SetProductName(std::string name);
	// $RIVO_DATA_DIR, else $XDG_DATA_HOME/<product>, else ~/.local/share/<product>; an override
	// set here (the headless harness) wins over all of them. Empty restores the default.
	static std::filesystem::path persistentDataPath();
	static void SetPersistentDataPath(std::filesystem::path path);
};

} // namespace Engine
