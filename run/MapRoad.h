#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class SpriteShape;
}

namespace Rivo
{

// One road of the act map: the strip between two nodes and the way it runs, so the colouring of
// a completed node finds the road to each node it opened, wherever the road is recorded.
class MapRoad : public Engine::Component
{
public:
	std::string from; // the node that opens the other
	std::string to;   // the node it leads to
	Engine::Ref<Engine::SpriteShape> shape;
};

} // namespace Rivo
