#pragma once

namespace Engine
{
class GameObject;
}

namespace Rivo
{

class BattleManager;

// The battle scene's part of the act map: the camera that looks at the map, the map canvas with
// its backdrop, frame, legends and exit button, and the HUD's map button. The map scene "Map
// Copy" takes them from the battle manager when it starts.
class MapCanvasLayout
{
public:
	// Builds them, the map button under hudCanvas, and gives the battle manager its references.
	static void Build(Engine::GameObject &hudCanvas, BattleManager &battle);
};

} // namespace Rivo
