#pragma once

#include "engine/AsyncOperation.h"
#include "engine/Event.h"
#include "engine/Scene.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// Scenes by name. A scene is a builder registered under its name that creates the scene's objects
// with their authored values (objects made without a parent inside it join that scene). Names
// match without regard to case. A load or unload requested in frame N is carried out in phase 2
// of frame N+1 (requests made before the first frame: in its phase 2).
class SceneManager
{
public:
	using Builder = std::function<void()>;

	// Process-wide; registering a name again replaces its builder.
	static void RegisterScene(std::string name, Builder builder);
	static bool IsRegistered(std::string_view name);

	// Single first destroys every non-persistent scene, then builds the new one and makes it
	// active; Additive builds it beside the others. An unregistered name logs one error and does
	// nothing (the returned operation is empty and reads as done).
	static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
	static AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
	// Unloading a scene that is not loaded (or twice) is harmless. When the active scene goes,
	// the earliest-loaded remaining scene becomes active.
	static AsyncOperation UnloadSceneAsync(std::string_view name);
	// Builds a scene at once, outside the frame: the boot scene of the application and tests.
	static Scene LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

	static Scene GetActiveScene();
	static bool SetActiveScene(Scene scene);
	static bool SetActiveScene(std::string_view name);
	static Scene GetSceneByName(std::string_view name);
	static bool IsSceneLoaded(std::string_view name);
	// Loaded scenes in load order (the persistent scene is not among them).
	static std::vector<Scene> LoadedScenes();

	// Moves a root object (and its subtree) into a loaded scene.
	static void MoveToScene(GameObject &root, std::string_view name);
	// Moves the object's root into the persistent scene, which no load destroys.
	static void DontDestroyOnLoad(GameObject &object);

	// Fires after a scene's Awake/OnEnable calls and before any of its Start calls, with the
	// registered spelling of its name.
	static Event<Scene, LoadSceneMode> &sceneLoaded();
	static Event<Scene> &sceneUnloaded();
};

inline void DontDestroyOnLoad(GameObject &object)
{
	SceneManager::DontDestroyOnLoad(object);
}

} // namespace Engine
