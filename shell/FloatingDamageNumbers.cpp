#include "shell/FloatingDamageNumbers.h"

#include "combat/CombatMath.h"
#include "combat/GameRandom.h"
#include "engine/Color.h"
#include "engine/TextRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Rivo
{

namespace
{

constexpr int MISS = -100;

} // namespace

std::string FloatingDamageNumbers::SetText(int value, const std::string &lastSide, bool itsCritic)
{
	if (itsCritic)
	{
		side.clear();
		Show(CombatMath::Text(value), "#FFD34A", 0);
		return lastSide;
	}
	if (lastSide.empty())
		side = GameRandom::Range(0, 100) < 50 ? "Left" : "Right";
	else
		side = lastSide == "Left" ? "Right" : "Left";
	Show(value == MISS ? std::string("miss") : CombatMath::Text(value), "#FFF3E0",
	     side == "Left" ? -sideOffset : sideOffset);
	return side;
}

void FloatingDamageNumbers::SetShieldText(int value)
{
	side.clear();
	Show(CombatMath::Text(value), "#8EC8FF", 0);
}

void FloatingDamageNumbers::SetHealthText(int value)
{
	side.clear();
	Show("+" + CombatMath::Text(value), "#7BE08A", 0);
}

void FloatingDamageNumbers::Show(const std::string &value, const char *colour, float x)
{
	shown = value;
	Engine::Transform &t = GetTransform();
	t.SetLocalPosition(Engine::Vector3(x, t.LocalPosition().y, t.LocalPosition().z));
	if (Engine::TextRenderer *label = text.Get())
	{
		label->SetText(value);
		label->color = *Engine::Color::Parse(colour);
	}
}

void FloatingDamageNumbers::Update()
{
	Engine::Transform &t = GetTransform();
	const Engine::Vector3 p = t.LocalPosition();
	t.SetLocalPosition(Engine::Vector3(p.x, p.y + riseSpeed * Engine::Time::deltaTime(), p.z));
}

} // namespace Rivo
