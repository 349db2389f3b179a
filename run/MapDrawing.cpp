/*
 * Turns the map plan into scene objects: nodes, the roads between them, their links and the act's
 * colours. DrawMap drives the work. The layout obtains its nodes through a callback that runs
 * PlaceNode, which also fills mapPoints; CreateRoad and the link pass look nodes up by id, so they
 * have to come after the placing. CreateBackground dresses the map sheet for the act and is not
 * called by DrawMap.
 */
#include "run/MapManager.h"

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/SpriteShape.h"
#include "run/MapPoint.h"
#include "run/MapRoad.h"
#include "run/SessionManager.h"

#include <utility>

namespace Rivo
{

namespace
{

// The placement tests' stand-in for a node without a collider.
constexpr float NODE_FALLBACK_RADIUS = 0.4f;

// Null for an index outside the list, so callers can pass act - 1 or a node kind unchecked. The
// pointer refers into the list and is good only until the list changes.
template <class T>
const T *Entry(const std::vector<T> &list, int index)
{
	return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

void Tint(Engine::GameObject *part, const Engine::Color *color)
{
	if (!part || !color)
		return;
	if (Engine::SpriteRenderer *renderer = part->GetComponent<Engine::SpriteRenderer>())
		renderer->color = *color;
}

// The act's border and disabled-overlay tints on a node.
void TintForAct(MapPoint &node, const Engine::Color *border, const Engine::Color *inactive)
{
	// The tinted parts sit under the node's second child. A part that is not there goes on as
	// null, which Tint skips.
	Engine::Transform *holder = node.GetTransform().GetChild(1);
	if (!holder)
		return;
	auto part = [&](int index) {
		Engine::Transform *child = holder->GetChild(static_cast<std::size_t>(index));
		return child ? &child->GetGameObject() : nullptr;
	};
	Tint(part(MapPoint::BORDER), border);
	Tint(part(MapPoint::DISABLED_OVERLAY), inactive);
}

} // namespace

MapLayoutValues MapManager::LayoutValues() const
{
	MapLayoutValues values;
	values.basePoint = basePoint;
	values.areaSize = areaSize;
	values.minJointDistance = minJointDistance;
	values.maxJointDistance = maxJointDistance;
	return values;
}

void MapManager::DrawMap()
{
	const SessionManager &run = SessionManager::singleton();
	const bool newMap = !run.gameSaved || run.bossCheckPoint;
	MapLayoutValues values = LayoutValues();
	const std::vector<std::string> problems = values.Problems();
	ReportValues(problems);
	if (!problems.empty())
	{
		// Only this local copy is corrected; the members keep their values. The minimum is raised
		// before the maximum is compared with it: a minimum of 0 and a maximum of -1 both end as
		// 0.01.
		values.areaSize = {std::max(values.areaSize.x, 1.0f), std::max(values.areaSize.y, 1.0f)};
		values.minJointDistance = std::max(values.minJointDistance, 0.01f);
		values.maxJointDistance = std::max(values.maxJointDistance, values.minJointDistance);
	}

	// One entry per path must exist before the layout runs, because the callback indexes mapPoints
	// by the record's path. Assigning also drops the node references of an earlier draw.
	mapPoints.assign(plan.paths.size(), MapPath{});
	MapBody boss{Engine::Shape2D::Circle({}, 0), "Final Boss"};
	if (Engine::GameObject *bossObject = finalBoss.Get())
	{
		boss.name = bossObject->name;
		const Engine::Vector3 p = bossObject->GetTransform().Position();
		boss.shape = Engine::Shape2D::Circle({p.x, p.y}, 0);
		if (const Engine::Collider2D *collider = bossObject->GetComponentInChildren<Engine::Collider2D>())
			boss.shape = collider->WorldShape();
	}
	// The node is created during the layout so that the placement tests can use its real collider,
	// measured where the node now stands.
	MapLayout layout(
	    values,
	    [this](const MapNodeRecord &record, Engine::Vector3 position) {
		    MapPoint &node = PlaceNode(record, position, mapPoints[static_cast<std::size_t>(record.path)]);
		    if (const Engine::Collider2D *collider = node.GetComponent<Engine::Collider2D>())
			    return MapBody{collider->WorldShape(), node.GetGameObject().name};
		    return MapBody{Engine::Shape2D::Circle({position.x, position.y}, NODE_FALLBACK_RADIUS),
		                   node.GetGameObject().name};
	    },
	    boss);
	layout.DrawMap(plan, newMap);

	for (const MapRoadRecord &record : plan.roads)
		CreateRoad(record);

	// The live links: each node's successors, cross links and its place at the act's start.
	for (std::size_t p = 0; p < plan.paths.size(); ++p)
		for (std::size_t k = 0; k < plan.paths[p].points.size(); ++k)
		{
			const MapNodeRecord &record = plan.paths[p].points[k];
			// Records and placed nodes are paired by position in the path, which relies on the
			// nodes having been placed in record order. A record without a live node is skipped.
			MapPoint *node = k < mapPoints[p].points.size() ? mapPoints[p].points[k].Get() : nullptr;
			if (!node)
				continue;
			node->unlocks.clear();
			// A successor may lie on a path later in the plan, so linking waits until every path
			// has its nodes. An id that finds no node is left out.
			for (const std::string &id : record.unlocks)
				if (MapPoint *next = FindNode(id))
					node->unlocks.emplace_back(*next);
			node->joinedPoints.clear();
			for (const std::string &id : record.joinedPoints)
				if (MapPoint *joined = FindNode(id))
					node->joinedPoints.emplace_back(*joined);
			// The flag is only raised here; a record that is not unlocked leaves the node's own
			// value alone.
			if (record.unlocked)
				node->isUnlocked = true;
		}

	const int act = Act();
	if (MapPoint *bossNode = finalBossMapPoint.Get())
		TintForAct(*bossNode, Entry(borderColor, act - 1), Entry(inactiveNodesColor, act - 1));
}

MapPoint &MapManager::PlaceNode(const MapNodeRecord &record, Engine::Vector3 position, MapPath &path)
{
	// Treasure has a template of its own; other kinds index pointImages. A kind outside that list
	// gives a plain object named after the record's type, which the tinting and hover light steps
	// tolerate.
	const Engine::Template *source = record.point == MapKind::TREASURE ? &treasurePoint : Entry(pointImages, record.point);
	Engine::Transform *parent = map ? &map->GetTransform() : nullptr;
	Engine::GameObject &object = source ? Engine::Instantiate(*source, parent) : Engine::GameObject::Create(record.type, parent);
	object.GetTransform().SetPosition(position);
	MapPoint *found = object.GetComponent<MapPoint>();
	MapPoint &node = found ? *found : object.AddComponent<MapPoint>();
	node.mapId = record.mapId;
	node.battleId = record.battleId;
	node.type = record.type;
	if (source)
		node.point = *source;
	const int act = Act();
	TintForAct(node, Entry(borderColor, act - 1), Entry(inactiveNodesColor, act - 1));
	if (Engine::Transform *light = object.GetTransform().GetChild(2))
		node.hoverLight = light->GetGameObject();
	node.init = true;
	node.nodePosition = record.position;
	node.originalPosition = position;
	path.goPoints.emplace_back(object);
	path.points.emplace_back(node);
	return node;
}

Engine::GameObject &MapManager::CreateRoad(const MapRoadRecord &record)
{
	Engine::Transform *parent = map ? &map->GetTransform() : nullptr;
	Engine::GameObject &object = road.IsSet() ? Engine::Instantiate(road, parent) : Engine::GameObject::Create("Road", parent);
	// The road must stand in its place before its ends are set below, since InverseTransformPoint
	// converts node centres into the road's local space.
	object.GetTransform().SetPosition(record.position);
	Engine::SpriteShape *shape = object.GetComponentInChildren<Engine::SpriteShape>();
	if (shape && shape->points.size() >= 2)
	{
		shape->points.front().position = record.firstPoint;
		shape->points.front().height = record.firstHeight;
		shape->points.back().position = record.lastPoint;
		shape->points.back().height = record.lastHeight;
		// A cross link is laid out between the edges of the nodes' touch targets, which lie well
		// outside the drawn discs, so the strip would stop short of both: carry each end on to the
		// centre of the node it starts from, where the disc drawn over it hides the end.
		const MapPoint *a = record.crossLink ? FindNode(record.from) : nullptr;
		const MapPoint *b = record.crossLink ? FindNode(record.to) : nullptr;
		// A road to the final boss is laid out to the edge of the boss's touch target, outside its
		// disc, and would stop short of it: its end there goes on to the boss's centre.
		const MapPoint *boss = finalBossMapPoint.Get();
		if (!record.crossLink && boss && record.to == boss->mapId)
			shape->points.front().position = object.GetTransform().InverseTransformPoint(boss->GetTransform().Position());
		else if (a && b)
		{
			const Engine::Transform &at = object.GetTransform();
			Engine::Vector3 first = at.InverseTransformPoint(a->GetTransform().Position());
			Engine::Vector3 last = at.InverseTransformPoint(b->GetTransform().Position());
			Engine::Vector3 &front = shape->points.front().position;
			Engine::Vector3 &back = shape->points.back().position;
			// Pairs each end with the nearer centre by comparing total distances, before either
			// end is overwritten. On one axis, with front 0, back 10, first 9 and last 1, the sums
			// are 18 and 2, so the centres are swapped.
			if ((front - first).Magnitude() + (back - last).Magnitude() >
			    (front - last).Magnitude() + (back - first).Magnitude())
				std::swap(first, last);
			front = first;
			back = last;
		}
	}
	MapRoad &info = object.AddComponent<MapRoad>();
	info.from = record.from;
	info.to = record.to;
	if (shape)
		info.shape = *shape;
	// The owner keeps the road object in its list; a road whose owner is not found is still
	// created and returned.
	if (MapPoint *owner = FindNode(record.owner))
		owner->associatedPath.emplace_back(object);
	return object;
}

void MapManager::CreateBackground()
{
	Engine::SpriteRenderer *sheet = mapSheet.Get();
	if (!sheet)
		return;
	const int act = Act();
	if (act >= 5)
	{
		sheet->GetGameObject().SetActive(false);
		return;
	}
	// Sprite and colour are looked up separately, so an act missing from one list keeps the
	// sheet's present value for that one only.
	if (const Engine::Sprite *const *sprite = Entry(mapSprites, act - 1))
		sheet->sprite = *sprite;
	if (const Engine::Color *color = Entry(sheetColor, act - 1))
		sheet->color = *color;
}

} // namespace Rivo
