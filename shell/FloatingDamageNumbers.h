#pragma once

#include "engine/Component.h"
#include "engine/Color.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class Animator;
class TextRenderer;
} // namespace Engine

namespace Rivo
{

// The number that floats up over a combatant: damage ("miss" for -100), a critical hit, a shield
// or a heal. Normal damage numbers alternate between the left and the right side. Each kind goes
// to its own text when the template has one (critical and shield numbers to cumulativeText, heals
// to healthText), else to text; with a state machine the number's motion is its trigger ("Left",
// "Right", "Acumulated"), without one the number stands at its side and rises.
class FloatingDamageNumbers : public Engine::Component
{
public:
	// A critical number shows in yellow in the accumulated slot and keeps lastSide; any other
	// takes the side after lastSide (an empty one: "Left" when a random integer from 0 to 100 is
	// below 50, else "Right"). Returns the side used.
	std::string SetText(int value, const std::string &lastSide, bool itsCritic);
	// The shield number in the accumulated slot, with the trigger "Left".
	void SetShieldText(int value);
	// The heal number, with the trigger "Acumulated".
	void SetHealthText(int value);

	// Authored.
	Engine::Ref<Engine::TextRenderer> text;
	Engine::Ref<Engine::TextRenderer> cumulativeText;
	Engine::Ref<Engine::Animator> anim;
	Engine::Ref<Engine::TextRenderer> healthText;
	Engine::Ref<Engine::Animator> healtAnim; // not played
	float sideOffset = 0.7f; // world units left or right of the parent, without a state machine
	float riseSpeed = 0.9f;  // world units per second, without a state machine

	// What it shows.
	std::string side; // "Left", "Right" or "" for the accumulated slot
	std::string shown;
	std::string trigger; // the last trigger fired

protected:
	void Update() override;

private:
	void Show(Engine::TextRenderer *slot, const std::string &value, Engine::Color colour, const char *motion, float x);
};

} // namespace Rivo
