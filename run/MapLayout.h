#pragma once

#include "engine/Shape2D.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "run/MapGeneration.h"

#include <functional>
#include <string>
#include <vector>

namespace Rivo
{

// The scene values the drawing reads.
struct MapLayoutValues
{
	Engine::Vector3 basePoint{-4.5f, -6.5f, 0}; // lower left corner of the node area
	Engine::Vector2 areaSize{9, 15.5f};
	float minJointDistance = 0.7f; // also the gap kept to a node found to the right
	float maxJointDistance = 1.6f;

	std::vector<std::string> Problems() const;
};

// What the placement tests see of a placed node: its collider in the world.
struct MapBody
{
	Engine::Shape2D shape;
	std::string name;
};

// Places the nodes of a generated map, links them with roads and adds the cross links between
// neighbouring paths. It continues the generator's sequence of draws in a fixed order: per path and
// node the y draw, the x draw and the two heights of the road to the previous node; after a path's
// nodes the heights of its road to the final boss; after all paths, per path and node, the
// cross-link roll, the neighbour draw of a middle path and the heights of a new cross road.
//
// Each placed node becomes a body the later placements test against: place(node, position) puts
// the node there and returns its collider (the map manager makes the live node; tests give a
// circle). The final boss's collider is a body from the start.
class MapLayout
{
public:
	using Place = std::function<MapBody(const MapNodeRecord &node, Engine::Vector3 position)>;

	MapLayout(MapLayoutValues values, Place place, MapBody boss);

	// Positions, roads, unlocks (rebuilt: next node, final boss, cross links) and joined points of
	// every node of plan. firstNodesUnlocked: a new map, whose first nodes are available.
	void DrawMap(MapPlan &plan, bool firstNodesUnlocked);

	const std::vector<MapBody> &Bodies() const { return bodies; }

private:
	// One road from q to lastPointPosition, recorded in lastPoint's road list.
	void CreateRoad(MapPlan &plan, Engine::Vector2 q, float offSet, const std::string &from, const std::string &to,
	                bool crossLink);
	Engine::Vector2 PlacedX(Engine::Vector2 candidate) const;
	void CrossLinks(MapPlan &plan);
	const Engine::Shape2D *ShapeOf(const std::string &id) const;

	MapLayoutValues values;
	Place place;
	std::vector<MapBody> bodies;
	std::vector<std::string> bodyIds; // the node id of each body
	Engine::Vector2 lastPointPosition;
	std::string lastPoint;
};

} // namespace Rivo
