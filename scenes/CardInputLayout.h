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
class UIManager;

// What the battle scene gives its card input: the play line and the aim's cancel line, the
// targeting arrow, the pile buttons over the HUD's pile counters, the pile panel with its card
// previews, the card zoom, the combatant tooltip, and the pointer collider and target marker of
// a combatant. Laid out for the 1920 x 1080 HUD canvas over the 16-unit-high battle camera.
class CardInputLayout
{
public:
	static constexpr std::string_view PREVIEW = "Templates/Card Preview";

	// Builds it all under the HUD canvas and in the world, and hands it to the battle and the HUD.
	static void Build(Engine::GameObject &canvas, BattleManager &bm, UIManager &hud);
	// A pointer collider on the combatant's targeting layer and its hidden target marker.
	static void MakeTargetable(ControllerHook &combatant, float width, float height);
	// The face-up card widget of the pile panel (registered on first use).
	static const Engine::Template &Preview();
	static void BuildPreview(Engine::GameObject &root);
};

} // namespace Rivo
