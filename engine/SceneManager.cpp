/*
 * Turns scene names into builders and passes the work on to the current world. Registrations sit
 * in a process-wide map keyed by the lower-cased name, while loaded scenes, the active scene and
 * the events belong to the world. Loads look the name up first and pass on its registered
 * spelling; unloads, searches and moves give the world the caller's spelling. A scene has to be
 * registered before it can be loaded.
 */
#include "engine/SceneManager.h"

#include "engine/AsciiCase.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <map>

namespace Engine {

namespace {
struct Registered
{
	// The spelling given at registration. The map key is lower-cased, so this copy is what a load
	// passes on.
	std::string name;
	SceneManager::Builder builder;
};

std::map<std::string, Registered> &Registry()
{
	// Built on first use, so a registration made during static initialisation of another source
	// file finds it ready.
	static std::map<std::string, Registered> registry;
	return registry;
}

const Registered *Lookup(std::string_view name)
{
	const auto it = Registry().find(AsciiLower(name));
	if (it == Registry().end())
	{
		Debug::LogError("Scene '" + std::string(name) + "' is not registered");
		return nullptr;
	}
	// Map entries do not move, so the pointer stays good while other names are registered;
	// registering this name again overwrites what it points at.
	return &it->second;
}
} // namespace

void SceneManager::RegisterScene(std::string name, Builder builder)
{
	// The key has to be made first, because the next line moves name away.
	std::string key = AsciiLower(name);
	Registry().insert_or_assign(std::move(key), Registered{std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name)
{
	return Registry().count(AsciiLower(name)) != 0;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
	LoadSceneAsync(name, mode);
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
	const Registered *scene = Lookup(name);
	if (!scene)
		return {};
	return World::Require().RequestLoad(scene->name, mode, scene->builder);
}

AsyncOperation SceneManager::UnloadSceneAsync(std::string_view name)
{
	return World::Require().RequestUnload(name);
}

Scene SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode)
{
	const Registered *scene = Lookup(name);
	if (!scene)
		return {};
	return World::Require().LoadNow(scene->name, mode, scene->builder);
}

Scene SceneManager::GetActiveScene()
{
	return World::Require().ActiveScene();
}

bool SceneManager::SetActiveScene(Scene scene)
{
	return World::Require().SetActiveScene(scene);
}

bool SceneManager::SetActiveScene(std::string_view name)
{
	return SetActiveScene(GetSceneByName(name));
}

Scene SceneManager::GetSceneByName(std::string_view name)
{
	return World::Require().FindScene(name);
}

bool SceneManager::IsSceneLoaded(std::string_view name)
{
	return GetSceneByName(name).IsValid();
}

std::vector<Scene> SceneManager::LoadedScenes()
{
	return World::Require().LoadedScenes();
}

void SceneManager::MoveToScene(GameObject &root, std::string_view name)
{
	World &world = World::Require();
	const Scene scene = world.FindScene(name);
	if (!scene.IsValid())
	{
		Debug::LogError("MoveToScene: scene '" + std::string(name) + "' is not loaded");
		return;
	}
	world.MoveToScene(root, scene);
}

void SceneManager::DontDestroyOnLoad(GameObject &object)
{
	World::Require().DontDestroyOnLoad(object);
}

Event<Scene, LoadSceneMode> &SceneManager::sceneLoaded()
{
	return World::Require().sceneLoaded;
}

Event<Scene> &SceneManager::sceneUnloaded()
{
	return World::Require().sceneUnloaded;
}

} // namespace Engine
