#pragma once

#include "engine/Component.h"

#include <functional>

namespace Engine
{
class GameObject;
} // namespace Engine

namespace Rivo
{

// Makes the inside of a hidden screen the first time it is shown, for screens a scene seldom
// opens. Added last on its object, it runs after the object's own components are enabled, and
// what build makes there gets Awake, then OnEnable parents before children, as if it had been made
// with the scene and shown now.
class MadeWhenShown : public Engine::Component
{
public:
	std::function<void(Engine::GameObject &object)> build;

protected:
	void OnEnable() override;
};

} // namespace Rivo
