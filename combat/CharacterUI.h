#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

// The widgets of one health bar (one bar object per enemy rank, and the player's own): health,
// shield, the announced intent and the status panel. The combatant writes what the widgets show
// into these fields; the presentation layer draws them.
class CharacterUI : public Engine::Component
{
public:
	std::string healthText;
	float healthFill = 1; // fraction of the bar filled
	bool shieldNumberShown = false;
	std::string shieldText;
	float shieldFill = 0;
	std::string shieldAnimation; // the animation last played: "Shield Activated" or "Shield Break"
	bool nextActionShown = false;
	std::string nextActionIcon; // sprite path of the intent icon
	std::string nextActionValue;
	std::string nextActionEffectValue;
	bool multiplierShown = false;
	std::string multiplierValue;
	bool nextActionPoisonShown = false; // the announced poison beside an attack
	std::string nextActionPoisonValue;
	Engine::Ref<Engine::GameObject> deBuffPanel; // parent of the status panel entries
};

} // namespace Rivo
