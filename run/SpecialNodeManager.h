#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine
{
class GameObject;
}

namespace Rivo
{

// The scene "SpecialNode": a strange place on the map that offers a little gold. Its screen shows
// one second after the scene starts, with the battle's fade out.
class SpecialNodeManager : public Engine::Component
{
public:
	Engine::Routine Transition();
	// Gives the gold offered (every press gives it; the screen hides its control after one).
	void TakeMoney();
	// Leaves for the map, once.
	void ContinueToMap();

	// Authored.
	Engine::Ref<Engine::GameObject> canvas;

	int goldValue = 0; // 5 to 9, drawn when the scene starts

protected:
	void Start() override;

private:
	bool left = false;
};

} // namespace Rivo
