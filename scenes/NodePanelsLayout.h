#pragma once

namespace Engine
{
class GameObject;
}

namespace Rivo
{

class BattleManager;
class UIManager;

// The node screens of the battle scene, built under its HUD canvas and in its world after the
// HUD's own views, and handed to the battle and the HUD: the error box and the "game saved"
// notice, the rest (campfire, resting figures, its choices), the treasure (chest scenery, the
// chest to tap, its relic), the merchant's scenery, the event panel with its option template, the
// relic trade, and the picking of the HUD's deck-edit panel (with its upgrade pop-up) and exchange
// view; with the scene values of the node layer (elite share, golden relic, message keys).
class NodePanelsLayout
{
public:
	static constexpr int CHEST_LAYER = 15;

	static void Build(Engine::GameObject &canvas, BattleManager &bm, UIManager &hud);
};

} // namespace Rivo
