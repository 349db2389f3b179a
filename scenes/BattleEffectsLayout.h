#pragma once

namespace Engine
{
class GameObject;
}

namespace Rivo
{

class BattleManager;
class ControllerHook;
class UIManager;

// The battle scene's presentation rig: the camera under its idle sway and hit punch with its
// shake, the darkness behind attacks, the rage lighting, the dash effects of the player's jump,
// and each character's effects (its casts, hits, kept statuses, the Huntress's shots), status
// looks and effect anchors.
class BattleEffectsLayout
{
public:
	// The main camera ("Main Camera", tagged) under its rig: the sway (Wiggle) and the punch
	// (ShakeObject) above it, its own shake (CameraShake) on it.
	static Engine::GameObject &BuildCamera();
	// The scene-wide objects, handed to the battle and to the characters, and the characters'
	// own; camera is BuildCamera's.
	static void Build(BattleManager &bm, ControllerHook &accursed, ControllerHook &huntress,
	                  Engine::GameObject &camera);
	// The action-point refund's flight over the HUD (the battle's returnApVfx), from a relic icon
	// to actionPoints (the HUD's pointsTransform); drawn above the rest of canvas, hidden until
	// a refund launches it.
	static void BuildRefundFlight(BattleManager &bm, UIManager &hud, Engine::GameObject &canvas,
	                              Engine::GameObject &actionPoints);
	// A character's own effect anchors and looks; the effect objects it shows (the enraged look,
	// the Huntress's bow) only for the character the run plays, so the other's stay unmade.
	static void DressCharacter(ControllerHook &c, bool huntress, bool plays);
};

} // namespace Rivo
