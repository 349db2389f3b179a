/*
 * Turns a combat result into a text, a colour and a motion name, which the setters hand to Show.
 * Show fires the motion as an animator trigger or, without an animator, places the object sideways
 * and leaves the rising to Update. SetText returns a side that the caller passes back as lastSide,
 * and this is what makes hits alternate.
 */
#include "shell/FloatingDamageNumbers.h"

#include "combat/CombatMath.h"
#include "combat/GameRandom.h"
#include "engine/Animator.h"
#include "engine/Color.h"
#include "engine/TextRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Rivo
{

namespace
{

constexpr int MISS = -100;
constexpr const char *ACCUMULATED = "Acumulated";
const Engine::Color DAMAGE = *Engine::Color::Parse("#FFF3E0");
const Engine::Color SHIELD = *Engine::Color::Parse("#8EC8FF");
const Engine::Color HEAL = *Engine::Color::Parse("#7BE08A");

} // namespace

std::string FloatingDamageNumbers::SetText(int value, const std::string &lastSide, bool itsCritic)
{
	if (itsCritic)
	{
		// The side field is emptied but lastSide is returned as it came, so after a "Left" hit and
		// a critical the next hit still goes "Right".
		side.clear();
		Show(cumulativeText.Get(), CombatMath::Text(value), Engine::Color(1, 1, 0, 1), ACCUMULATED, 0);
		return lastSide;
	}
	if (lastSide.empty())
		side = GameRandom::Range(0, 101) < 50 ? "Left" : "Right";
	else
		side = lastSide == "Left" ? "Right" : "Left";
	Show(text.Get(), value == MISS ? std::string("miss") : CombatMath::Text(value), DAMAGE, side.c_str(),
	     side == "Left" ? -sideOffset : sideOffset);
	return side;
}

void FloatingDamageNumbers::SetShieldText(int value)
{
	side.clear();
	Show(cumulativeText.Get(), CombatMath::Text(value), SHIELD, "Left", 0);
}

void FloatingDamageNumbers::SetHealthText(int value)
{
	side.clear();
	Show(healthText.Get(), "+" + CombatMath::Text(value), HEAL, ACCUMULATED, 0);
}

void FloatingDamageNumbers::Show(Engine::TextRenderer *slot, const std::string &value, Engine::Color colour,
                                 const char *motion, float x)
{
	shown = value;
	trigger = motion;
	if (Engine::Animator *machine = anim.Get())
		machine->SetTrigger(motion);
	else
	{
		// Only x is replaced, so the height and depth the object was given stay.
		Engine::Transform &t = GetTransform();
		t.SetLocalPosition(Engine::Vector3(x, t.LocalPosition().y, t.LocalPosition().z));
	}
	if (Engine::TextRenderer *label = slot ? slot : text.Get())
	{
		label->SetText(value);
		label->color = colour;
	}
}

void FloatingDamageNumbers::Update()
{
	// With an animator the motion moves the number, and rising here as well would add to it.
	if (anim)
		return;
	Engine::Transform &t = GetTransform();
	const Engine::Vector3 p = t.LocalPosition();
	t.SetLocalPosition(Engine::Vector3(p.x, p.y + riseSpeed * Engine::Time::deltaTime(), p.z));
}

} // namespace Rivo
