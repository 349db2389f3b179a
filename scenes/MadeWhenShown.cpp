#include "scenes/MadeWhenShown.h"

#include "engine/BuildScope.h"
#include "engine/GameObject.h"

namespace Rivo
{

void MadeWhenShown::OnEnable()
{
	if (!build)
		return;
	// Once: what is made stays with the object.
	const auto make = std::move(build);
	build = nullptr;
	const Engine::BuildScope scope;
	make(GetGameObject());
}

} // namespace Rivo
