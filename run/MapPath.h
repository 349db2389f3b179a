#pragma once

#include "engine/Ref.h"

#include <vector>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

class MapPoint;

// One path of the act map: its nodes in position order, and after drawing the drawn objects.
struct MapPath
{
	std::vector<Engine::Ref<MapPoint>> points;
	std::vector<Engine::Ref<Engine::GameObject>> goPoints;
};

} // namespace Rivo
