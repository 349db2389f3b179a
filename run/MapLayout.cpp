#include "run/MapLayout.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Rivo
{

namespace
{

// Half a node: the band margin, the overlap test's radius and the extra gap right of a node.
constexpr float NODE_MARGIN = 0.4f;
constexpr float OVERLAP_SHIFT = 0.8f;
constexpr float RAY_LENGTH = 10;
constexpr float PATH_ROAD_OFFSET = 0.22f;

Engine::Vector2 Flat(Engine::Vector3 v)
{
	return {v.x, v.y};
}

} // namespace

std::vector<std::string> MapLayoutValues::Problems() const
{
	std::vector<std::string> problems;
	if (!(areaSize.x > 0) || !(areaSize.y > 0))
		problems.push_back("areaSize must be positive");
	// A positive step keeps every path rising, so no chain of unlocks can come back to a node.
	if (!(minJointDistance > 0) || !(maxJointDistance >= minJointDistance))
		problems.push_back("joint distances must satisfy 0 < minJointDistance <= maxJointDistance");
	return problems;
}

MapLayout::MapLayout(MapLayoutValues values, Place place, MapBody boss) : values(values), place(std::move(place))
{
	bodies.push_back(std::move(boss));
	bodyIds.push_back("END");
}

void MapLayout::DrawMap(MapPlan &plan, bool firstNodesUnlocked)
{
	const Engine::Vector2 base = Flat(values.basePoint);
	const float width = values.areaSize.x;
	const int pathCount = static_cast<int>(plan.paths.size());
	float o = 0;
	lastPointPosition = base;
	lastPoint.clear();

	for (MapPathRecord &path : plan.paths)
	{
		const int m = static_cast<int>(path.points.size());
		const float h = values.areaSize.y / static_cast<float>(m);
		float prevY = base.y;
		for (int k = 0; k < m; ++k)
		{
			MapNodeRecord &node = path.points[static_cast<std::size_t>(k)];
			float y = Engine::Random::Range(base.y + static_cast<float>(k) * h, base.y + static_cast<float>(k + 1) * h);
			if (y < prevY + values.minJointDistance)
				y = prevY + values.minJointDistance;
			if (y > prevY + values.maxJointDistance)
				y = prevY + values.maxJointDistance;
			// Each path keeps to a band a third of the area wide, whatever the number of paths.
			const float x = Engine::Random::Range(base.x + o + NODE_MARGIN, base.x + o + width / 3 - NODE_MARGIN);
			const Engine::Vector2 at = PlacedX({x, y});

			node.position3 = {at.x, at.y, 0};
			node.roads.clear();
			bodies.push_back(place(node, node.position3));
			bodyIds.push_back(node.mapId);

			if (k > 0)
				CreateRoad(plan, at, PATH_ROAD_OFFSET, lastPoint, node.mapId, false);
			prevY = at.y;
			lastPointPosition = at;
			lastPoint = node.mapId;
		}

		for (int k = 0; k < m; ++k)
		{
			MapNodeRecord &node = path.points[static_cast<std::size_t>(k)];
			node.unlocks.clear();
			if (k == 0)
				node.unlocked = firstNodesUnlocked;
			if (k == m - 1)
			{
				node.unlocks.push_back(plan.boss.mapId);
				const Engine::Vector2 from = bodies.front().shape.ClosestPoint(lastPointPosition);
				CreateRoad(plan, from, PATH_ROAD_OFFSET, node.mapId, plan.boss.mapId, false);
			}
			else
				node.unlocks.push_back(path.points[static_cast<std::size_t>(k + 1)].mapId);
		}
		lastPointPosition = base;
		lastPoint.clear();
		o += width / static_cast<float>(pathCount);
	}

	CrossLinks(plan);
}

void MapLayout::CreateRoad(MapPlan &plan, Engine::Vector2 q, float offSet, const std::string &from,
                           const std::string &to, bool crossLink)
{
	const Engine::Vector2 L = lastPointPosition;
	const Engine::Vector2 M = (q + L) / 2.0f;
	MapRoadRecord road;
	road.position = {M.x, M.y, 0};
	road.firstPoint = {q.x - M.x, q.y - M.y - offSet, 0};
	road.firstHeight = Engine::Random::Range(0.5f, 1.0f);
	road.lastPoint = {L.x - M.x, L.y - M.y + offSet, 0};
	road.lastHeight = Engine::Random::Range(0.5f, 1.0f);
	road.offSet = offSet;
	road.owner = lastPoint;
	road.from = from;
	road.to = to;
	road.crossLink = crossLink;
	plan.roads.push_back(road);
	if (MapNodeRecord *owner = plan.Find(lastPoint))
		owner->roads.push_back(static_cast<int>(plan.roads.size()) - 1);
}

Engine::Vector2 MapLayout::PlacedX(Engine::Vector2 candidate) const
{
	// A node already to the right within reach pushes the new one past it.
	std::optional<Engine::RayHit2D> nearest;
	for (const MapBody &body : bodies)
		if (const auto hit = body.shape.Raycast(candidate, {1, 0}, RAY_LENGTH))
			// On equal distances the newer body is on top, as the point queries order them.
			if (!nearest || hit->distance <= nearest->distance)
				nearest = hit;
	if (nearest)
		candidate.x = nearest->point.x + values.minJointDistance + NODE_MARGIN;

	// One step right off anything it overlaps, even when it still overlaps afterwards.
	bool overlaps = false;
	for (auto it = bodies.rbegin(); it != bodies.rend(); ++it)
		if (it->shape.OverlapsCircle(candidate, NODE_MARGIN))
		{
			Engine::Debug::Log("Col : " + it->name);
			overlaps = true;
		}
	if (overlaps)
		candidate.x += OVERLAP_SHIFT;
	return candidate;
}

void MapLayout::CrossLinks(MapPlan &plan)
{
	const int last = static_cast<int>(plan.paths.size()) - 1;
	for (int p = 0; p <= last; ++p)
	{
		MapPathRecord &path = plan.paths[static_cast<std::size_t>(p)];
		const int m = static_cast<int>(path.points.size());
		for (int k = 0; k < m; ++k)
		{
			if (Engine::Random::Range(0, 101) > 9)
				continue;
			if (k == 0 || k == m - 1 || last < 1)
				continue;
			int neighbour = 1;
			if (p == last)
				neighbour = p - 1;
			else if (p > 0)
			{
				// s = 0 counts as the next path, which is so twice as likely as the previous one.
				const int s = Engine::Random::Range(-1, 2);
				neighbour = p + (s == 0 ? 1 : s);
			}
			MapNodeRecord &N = path.points[static_cast<std::size_t>(k)];
			MapPathRecord &other = plan.paths[static_cast<std::size_t>(neighbour)];
			MapNodeRecord *T = nullptr;
			float best = 0;
			for (std::size_t j = 1; j < other.points.size(); ++j)
			{
				const float distance = (other.points[j].position3 - N.position3).Magnitude();
				if (!T || distance < best)
				{
					T = &other.points[j];
					best = distance;
				}
			}
			if (!T || std::find(N.joinedPoints.begin(), N.joinedPoints.end(), T->mapId) != N.joinedPoints.end())
				continue;
			N.joinedPoints.push_back(T->mapId);
			T->joinedPoints.push_back(N.mapId);
			// The lower node opens the higher: a fork when N is lower, a convergence otherwise.
			const bool fork = N.position3.y < T->position3.y;
			if (fork)
				N.unlocks.push_back(T->mapId);
			else
				T->unlocks.push_back(N.mapId);
			const Engine::Shape2D *shapeN = ShapeOf(N.mapId);
			const Engine::Shape2D *shapeT = ShapeOf(T->mapId);
			const Engine::Vector2 atT = shapeT ? shapeT->ClosestPoint(Flat(N.position3)) : Flat(T->position3);
			lastPointPosition = shapeN ? shapeN->ClosestPoint(Flat(T->position3)) : Flat(N.position3);
			lastPoint = N.mapId;
			CreateRoad(plan, atT, 0, fork ? N.mapId : T->mapId, fork ? T->mapId : N.mapId, true);
		}
	}
	lastPoint.clear();
}

const Engine::Shape2D *MapLayout::ShapeOf(const std::string &id) const
{
	for (std::size_t i = 0; i < bodies.size(); ++i)
		if (bodyIds[i] == id)
			return &bodies[i].shape;
	return nullptr;
}

} // namespace Rivo
