#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class TextRenderer;
}

namespace Rivo
{

// The number that floats up over a combatant: damage ("miss" for -100), a critical hit, a shield
// or a heal. Normal damage numbers alternate between the left and the right side.
class FloatingDamageNumbers : public Engine::Component
{
public:
	// A critical number shows in yellow in the accumulated slot and keeps lastSide; any other
	// takes the side after lastSide (an empty one: "Left" when a random integer below 100 is
	// below 50, else "Right"). Returns the side used.
	std::string SetText(int value, const std::string &lastSide, bool itsCritic);
	void SetShieldText(int value);
	void SetHealthText(int value);

	// Authored.
	Engine::Ref<Engine::TextRenderer> text;
	float sideOffset = 0.7f; // world units left or right of the parent
	float riseSpeed = 0.9f;  // world units per second

	// What it shows.
	std::string side; // "Left", "Right" or "" for the accumulated slot
	std::string shown;

protected:
	void Update() override;

private:
	void Show(const std::string &value, const char *colour, float x);
};

} // namespace Rivo
