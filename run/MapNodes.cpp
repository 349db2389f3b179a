/*
 * Recolours and locks the map's nodes from the run state and looks nodes up by id. ColoringMap is
 * the entry after a node: it covers the unfinished nodes, uncovers what lies ahead, then lets the
 * nodes update themselves in two passes. Nodes call back into LockPoints, DisableNodes and the
 * lookups, which work on mapPoints, the run's id lists and the battle's currentPath.
 */
#include "run/MapManager.h"

#include "battle/BattleManager.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "run/MapPoint.h"
#include "run/SessionManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

bool Contains(const std::vector<std::string> &ids, const std::string &id)
{
	return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string CurrentPath()
{
	const BattleManager *bm = BattleManager::singleton.Get();
	// Without a battle manager the result is "-1", the same value as for no chosen path; its two
	// characters make NodeOfPath return null.
	return bm ? bm->currentPath : "-1";
}

// The path digit of a node id: the first character after "ID"; empty for another form.
std::string PathDigit(const std::string &id)
{
	return id.size() > 2 && id.compare(0, 2, "ID") == 0 ? id.substr(2, 1) : std::string();
}

} // namespace

void MapManager::ColoringMap()
{
	const SessionManager &run = SessionManager::singleton();
	MapPoint *selected = NodeOfPath(CurrentPath(), run.currentMapPoint);
	DisableNodes(selected);
	const std::vector<MapPoint *> nodes = AllNodes();
	for (MapPoint *node : nodes)
		node->ColoringMap(*this);
	// A second pass is needed: the current node refills unlockedPoints during the first one, and
	// nodes earlier in the order would still have seen the old list.
	for (MapPoint *node : nodes)
		node->ActivePoint(*this);
	if (MapPoint *boss = finalBossMapPoint.Get())
	{
		boss->ColoringMap(*this);
		boss->ActivePoint(*this);
	}
}

// MapPoint::ColoringMap calls this before it replaces unlockedPoints, so the list still holds the
// options of the last choice, the taken one included.
void MapManager::LockPoints()
{
	const SessionManager &run = SessionManager::singleton();
	const Engine::Color white = MapPoint::HexToColor("#FFFFFF");
	for (MapPoint *node : AllNodes())
		if (Contains(run.unlockedPoints, node->mapId))
		{
			node->isUnlocked = false;
			if (Engine::SpriteRenderer *picture = node->spriteRenderer.Get())
				picture->color = white;
		}
}

void MapManager::DisableNodes(MapPoint *selectedNode)
{
	const SessionManager &run = SessionManager::singleton();
	const std::vector<MapPoint *> nodes = AllNodes();
	for (MapPoint *node : nodes)
	{
		if (Contains(run.completedNodes, node->mapId))
			node->SetMark();
		else
			node->DisableNode(selectedNode);
	}
	// Without a selection the last completed node stands in: ID23 is looked up in path 2. With
	// nothing completed, the nodes stay covered.
	if (!selectedNode)
	{
		if (run.completedNodes.empty())
			return;
		const std::string &last = run.completedNodes.back();
		selectedNode = NodeOfPath(PathDigit(last), last);
		if (!selectedNode)
			return;
	}
	// Has to follow the loop, which would cover the nodes ahead again.
	selectedNode->EnableNode();
}

void MapManager::BlockPaths()
{
	// Reads the battle's currentPath, so the caller sets that first.
	const std::string path = CurrentPath();
	const Engine::Color white = MapPoint::HexToColor("#FFFFFF");
	for (const MapPath &line : mapPoints)
		if (!line.points.empty())
			if (MapPoint *first = line.points.front().Get())
				first->isUnlocked = false;
	for (MapPoint *node : AllNodes())
		if (PathDigit(node->mapId) != path)
			if (Engine::SpriteRenderer *picture = node->spriteRenderer.Get())
				picture->color = white;
}

const Engine::Sprite *MapManager::GetSpriteNode(const std::string &type, const std::vector<const Engine::Sprite *> &list) const
{
	static const std::pair<const char *, int> INDEX[] = {
	    {"Enemy", 0}, {"Elite", 1},    {"Rest", 2},     {"Treasure", 3},   {"Merchant", 4},
	    {"Unknown", 5}, {"Boss", 6}, {"Boss End", 6}, {"Final Boss", 7},
	};
	// A list too short for the index gives null without a log line; only a type missing from the
	// table is logged.
	for (const auto &[name, index] : INDEX)
		if (type == name)
			return index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
	Engine::Debug::LogWarning("NO NAME");
	return nullptr;
}

void MapManager::CheckForRepeatableNodes()
{
	for (MapPoint *node : AllNodes())
		node->EvaluateReactivation();
}

void MapManager::DisableRepeatableNodes()
{
	for (MapPoint *node : AllNodes())
		node->reactivable = false;
}

MapPoint *MapManager::FindNode(const std::string &id) const
{
	if (MapPoint *boss = finalBossMapPoint.Get(); boss && boss->mapId == id)
		return boss;
	for (const MapPath &path : mapPoints)
		for (const Engine::Ref<MapPoint> &ref : path.points)
			if (MapPoint *node = ref.Get(); node && node->mapId == id)
				return node;
	return nullptr;
}

MapPoint *MapManager::NodeOfPath(const std::string &pathDigit, const std::string &id) const
{
	// The digit indexes mapPoints from zero, so "2" is the third path, while "-1" and "10" give
	// null.
	if (pathDigit.size() != 1 || pathDigit[0] < '0' || pathDigit[0] > '9')
		return nullptr;
	const std::size_t index = static_cast<std::size_t>(pathDigit[0] - '0');
	if (index >= mapPoints.size())
		return nullptr;
	for (const Engine::Ref<MapPoint> &ref : mapPoints[index].points)
		if (MapPoint *node = ref.Get(); node && node->mapId == id)
			return node;
	return nullptr;
}

std::vector<MapPoint *> MapManager::AllNodes() const
{
	std::vector<MapPoint *> nodes;
	for (const MapPath &path : mapPoints)
		for (const Engine::Ref<MapPoint> &ref : path.points)
			if (MapPoint *node = ref.Get())
				nodes.push_back(node);
	return nodes;
}

} // namespace Rivo
