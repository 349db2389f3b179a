#pragma once

#include <string_view>

namespace Engine
{
class GameObject;
class Template;
} // namespace Engine

namespace Rivo
{

// The battle card object: a framed card (art window, name ribbon, parchment for the
// description, cost orb) with its view and tweens, laid out for the battle camera. Registered as
// the resource "Templates/Battle Card".
class BattleCardTemplate
{
public:
	static constexpr std::string_view PATH = "Templates/Battle Card";
	// The template (registered on first use).
	static const Engine::Template &Get();
	static void Build(Engine::GameObject &root);
};

} // namespace Rivo
