#pragma once

#include "engine/Vector3.h"
#include "run/MapGeneration.h"
#include "run/MapLayout.h"

#include <string_view>

namespace Rivo
{

// The act map scene "Map Copy": the map manager with its node templates, road, final boss, the
// fixed maps of the castle and of the endless mode, the map sheet and the boss preview. The
// battle scene adds it over itself; the map's canvas, camera, legends and exit button belong to
// the battle scene (scenes/MapCanvasLayout).
class MapCopyScene
{
public:
	static constexpr std::string_view NAME = "Map Copy";
	// The object layer of the nodes, named "MapNode".
	static constexpr int NODE_LAYER = 10;
	// The nodes' colliders at the scale they are drawn at.
	static constexpr float NODE_COLLIDER_RADIUS = 0.36f;
	static constexpr float BOSS_COLLIDER_RADIUS = 0.8f;
	// The final boss node above the node area, in the map's space.
	static constexpr Engine::Vector3 BOSS_POSITION{0.0f, 10.6f, 0.0f};

	static void Register();

	// The authored generation and drawing values (the act and its battle guide are the run's).
	static MapGenerationValues GenerationValues();
	static MapLayoutValues LayoutValues();

private:
	static void Build();
};

} // namespace Rivo
