#include "engine/Object.h"

#include "engine/TreeEpoch.h"

namespace Engine {

void *Object::operator new(std::size_t size)
{
	return ObjectPool::Take(size);
}

void Object::operator delete(void *block, std::size_t size) noexcept
{
	ObjectPool::Give(block, size);
}

Object::Object()
{
	if (!freeHandles.empty())
	{
		handleIndex = freeHandles.back();
		freeHandles.pop_back();
	}
	else
	{
		handleIndex = static_cast<std::uint32_t>(handleGenerations.size());
		// Generation 0 is never live, so a default Ref can never match a slot.
		handleGenerations.push_back(1);
	}
	handleGeneration = handleGenerations[handleIndex];
}

Object::~Object()
{
	// Freed while alive (not through the world's kill, which tells the canvas trees itself).
	if (IsAlive())
		TreeEpoch::Moved();
	Kill();
	freeHandles.push_back(handleIndex);
}

void Object::Kill()
{
	if (!IsAlive())
		return;
	std::uint32_t &generation = handleGenerations[handleIndex];
	++generation;
	// World::Kill moves the canvas trees' epoch when the killed lie in a canvas's tree.
	TreeEpoch::MovedOutsideCanvases();
	if (generation == 0)
		generation = 1;
}

} // namespace Engine

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace Engine {

void Destroy(GameObject *object, float delaySeconds)
{
	if (object && object->IsAlive())
		World::Require().ScheduleDestroy(object, nullptr, delaySeconds);
}

void Destroy(GameObject &object, float delaySeconds)
{
	Destroy(&object, delaySeconds);
}

void Destroy(Component *component, float delaySeconds)
{
	if (!component || !component->IsAlive())
		return;
	if (dynamic_cast<Transform *>(component))
	{
		Debug::LogError("A Transform cannot be destroyed on its own; destroy its game object");
		return;
	}
	World::Require().ScheduleDestroy(nullptr, component, delaySeconds);
}

void Destroy(Component &component, float delaySeconds)
{
	Destroy(&component, delaySeconds);
}

void DestroyImmediate(GameObject &object)
{
	World &world = World::Require();
	world.Kill(object);
	world.Finalize(object);
	world.FreeFinalized();
}

void DestroyImmediate(Component &component)
{
	if (dynamic_cast<Transform *>(&component))
	{
		Debug::LogError("A Transform cannot be destroyed on its own; destroy its game object");
		return;
	}
	World &world = World::Require();
	world.Kill(component);
	world.Finalize(component);
	world.FreeFinalized();
}

} // namespace Engine
