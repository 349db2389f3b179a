#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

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

bool Component::isActiveAndEnabled() const
{
	return IsAlive() && isEnabled && gameObject->activeInHierarchy();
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

std::string Component::TypeName() const
{
	const char *mangled = typeid(*this).name();
	int status = 0;
	char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
	std::string name = status == 0 && demangled ? demangled : mangled;
	std::free(demangled);
	return name;
}

} // namespace Engine
