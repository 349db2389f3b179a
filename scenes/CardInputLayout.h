#pragma once

#include <string_view>

namespace Engine
{
class GameObject;
class Template;
} // namespace Engine

namespace Rivo
{

class BattleManager;
class ControllerHook;

// What the battle scene gives its card input: the play line and the aim's cancel line, the
// targeting arrow, the pile buttons over the HUD's pile counters, and the pointer collider and
// target marker of a combatant; also the face-up card template of the interface. Laid out for the
// 1920 x 1080 HUD canvas over the 16-unit-high battle camera. The HUD's panels are HudLayout's.
class CardInputLayout
{
public:
	static constexpr std::string_view PREVIEW = "Templates/Card Preview";

	// Builds it all under the HUD canvas and in the world, and hands it to the battle.
	static void Build(Engine::GameObject &canvas, BattleManager &bm);
	// A pointer collider on the combatant's targeting layer and its hidden target marker.
	static void MakeTargetable(ControllerHook &combatant, float width, float height);
	// The face-up card widget of the pile panel (registered on first use).
	static const Engine::Template &Preview();
	static void BuildPreview(Engine::GameObject &root);
};

} // namespace Rivo
