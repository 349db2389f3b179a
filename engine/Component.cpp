/*
 * Carries out the parts of a component that need the world or run-time type information. Enabling
 * and idling store the flag first and then tell the current world, if there is one; routine calls
 * go to the scheduler of the world that World::Require returns, with this component as the owner.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <unordered_map>

namespace Engine {

Transform &Component::GetTransform() const
{
	return gameObject->GetTransform();
}

void Component::SetEnabled(bool value)
{
	if (isEnabled == value)
		return;
	isEnabled = value;
	if (World *world = World::Current())
		world->RefreshEnabled(*this);
}

void Component::SetIdle(bool value)
{
	if (idle == value)
		return;
	idle = value;
	if (World *world = World::Current())
		world->MarkIdle(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
	return World::Require().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle)
{
	World::Require().Routines().Stop(*this, handle);
}

void Component::StopAllRoutines()
{
	World::Require().Routines().StopAll(*this);
}

std::uint32_t Component::NumberClass() const
{
	static std::unordered_map<const std::type_info *, std::uint32_t> slots;
	// Numbers start at 1 because ClassSlot takes 0 to mean "not numbered yet". The size is read
	// before the insertion, so the first class gets 0 + 1 = 1.
	const auto [it, added] = slots.try_emplace(&typeid(*this), static_cast<std::uint32_t>(slots.size() + 1));
	classSlot = it->second;
	return classSlot;
}

std::string Component::TypeName() const
{
	const char *mangled = typeid(*this).name();
	int status = 0;
	char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
	std::string name = status == 0 && demangled ? demangled : mangled;
	// __cxa_demangle allocates with malloc, hence free; a null result is fine to free too.
	std::free(demangled);
	return name;
}

} // namespace Engine
