#pragma once

#include "engine/Component.h"
#include "engine/Counted.h"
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
	// Moves on every write that changes one of the drawn fields below, waking their drawer.
	Engine::ChangeCount changes;
	Engine::Counted<std::string> healthText{changes};
	Engine::Counted<float> healthFill{changes, 1}; // fraction of the bar filled
	Engine::Counted<bool> shieldNumberShown{changes};
	Engine::Counted<std::string> shieldText{changes};
	float shieldFill = 0;
	std::string shieldAnimation; // the animation last played: "Shield Activated" or "Shield Break"
	Engine::Counted<bool> nextActionShown{changes};
	Engine::Counted<std::string> nextActionIcon{changes}; // sprite path of the intent icon
	Engine::Counted<std::string> nextActionValue{changes};
	std::string nextActionEffectValue;
	Engine::Counted<bool> multiplierShown{changes};
	Engine::Counted<std::string> multiplierValue{changes};
	Engine::Counted<bool> nextActionPoisonShown{changes}; // the announced poison beside an attack
	Engine::Counted<std::string> nextActionPoisonValue{changes};
	Engine::Ref<Engine::GameObject> deBuffPanel; // parent of the status panel entries
};

} // namespace Rivo
