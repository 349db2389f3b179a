/*
 * Each query hands the stored handle to the current world and answers false, an empty string or an
 * empty list when there is no world.
 */
#include "engine/Scene.h"

#include "engine/World.h"

namespace Engine {

bool Scene::IsValid() const
{
	const World *world = World::Current();
	return handle != 0 && world && world->IsSceneValid(handle);
}

std::string Scene::Name() const
{
	const World *world = World::Current();
	return world ? world->SceneName(handle) : std::string();
}

std::vector<GameObject *> Scene::RootObjects() const
{
	const World *world = World::Current();
	return world ? world->RootObjects(handle) : std::vector<GameObject *>();
}

} // namespace Engine
