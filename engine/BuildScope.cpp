/*
 * Begins a build on the current world and ends it on destruction, if there is still a current
 * world.
 */
#include "engine/BuildScope.h"

#include "engine/World.h"

namespace Engine {

BuildScope::BuildScope()
{
	World::Require().BeginBuild();
}

BuildScope::~BuildScope()
{
	if (World *world = World::Current())
		world->EndBuild();
}

} // namespace Engine
