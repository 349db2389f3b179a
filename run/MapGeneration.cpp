/*
 * Builds the node records of an act map by random draws, after checking or clamping the authored
 * numbers. GenerateMap draws the path count and one elite row for the whole map, then refills the
 * two bags for each path and creates its nodes from position 0 upwards. A node depends on what the
 * one before it left behind: the last type and kind, the bags, the elite position and the battle
 * counters. Nodes must therefore be made in order, and adding, dropping or moving a draw changes
 * the map a seed gives.
 */
#include "run/MapGeneration.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace Rivo
{

namespace
{

std::string Text(int value)
{
	return std::to_string(value);
}

// Removes every entry equal to kind.
void RemoveAll(std::vector<int> &bag, int kind)
{
	bag.erase(std::remove(bag.begin(), bag.end(), kind), bag.end());
}

bool RemoveOne(std::vector<int> &bag, int kind)
{
	const auto it = std::find(bag.begin(), bag.end(), kind);
	if (it == bag.end())
		return false;
	bag.erase(it);
	return true;
}

} // namespace

int TruncateToInt(float value)
{
	// std::clamp hands a NaN straight back, and casting that to int is undefined, so NaN becomes 0
	// first.
	if (std::isnan(value))
		return 0;
	constexpr float LIMIT = 1.0e9f;
	return static_cast<int>(std::clamp(value, -LIMIT, LIMIT));
}

std::vector<std::string> MapGenerationValues::Problems() const
{
	std::vector<std::string> problems;
	const int lowPaths = TruncateToInt(startingPoints.x);
	const int highPaths = TruncateToInt(startingPoints.y);
	// P + 1 paths from the draw Range(x, y): x .. y - 1.
	if (lowPaths < 1 || highPaths <= lowPaths || highPaths > MAX_PATHS)
		problems.push_back("startingPoints (" + Text(lowPaths) + ", " + Text(highPaths) + ") must give 2 to " +
		                   Text(MAX_PATHS) + " paths: 1 <= x < y <= " + Text(MAX_PATHS));
	if (minNodesPerLine < 1 || maxNodesPerLine < minNodesPerLine || maxNodesPerLine > MAX_NODES_PER_LINE)
		problems.push_back("nodes per line (" + Text(minNodesPerLine) + ", " + Text(maxNodesPerLine) +
		                   ") must satisfy 1 <= min <= max <= " + Text(MAX_NODES_PER_LINE));
	for (int kind = 0; kind < MapKind::COUNT; ++kind)
	{
		const int must = TruncateToInt(range[kind].x);
		const int most = TruncateToInt(range[kind].y);
		if (must < 0 || most < must || most > MAX_KIND_COUNT)
			problems.push_back("range of \"" + pointNames[kind] + "\" (" + Text(must) + ", " + Text(most) +
			                   ") must satisfy 0 <= x <= y <= " + Text(MAX_KIND_COUNT));
	}
	if (TruncateToInt(range[MapKind::ENEMY].x) < 1)
		problems.push_back("range of \"Enemy\": x must be at least 1, every path starts with one");
	// AssignBattle and the bag filter compare node types with these literals; a template with any
	// other name would end in the "NO NAME" branch without a battle id.
	static const std::array<std::string, MapKind::COUNT> NAMES{"Unknown", "Merchant", "Rest", "Enemy", "Elite"};
	for (int kind = 0; kind < MapKind::COUNT; ++kind)
		if (pointNames[kind] != NAMES[kind])
			problems.push_back("node template " + Text(kind) + " is named \"" + pointNames[kind] + "\", not \"" +
			                   NAMES[kind] + "\"");
	if (act >= 1 && act <= 4 && static_cast<int>(battleGuide.size()) < act)
		problems.push_back("battleGuide has no entry for act " + Text(act));
	for (std::size_t i = 0; i < battleGuide.size(); ++i)
		if (battleGuide[i].easyBattles < 1 || battleGuide[i].mediumBattles < 1)
			problems.push_back("battleGuide entry " + Text(static_cast<int>(i)) +
			                   " must count at least 1 easy and 1 medium battle");
	return problems;
}

MapGenerationValues MapGenerationValues::Clamped() const
{
	MapGenerationValues v = *this;
	const int lowPaths = std::clamp(TruncateToInt(startingPoints.x), 1, MAX_PATHS - 1);
	// The upper bound follows from the clamped lower one so that the draw is never empty: (5, 3)
	// becomes (5, 6), so P is 5 and the map has six paths.
	const int highPaths = std::clamp(TruncateToInt(startingPoints.y), lowPaths + 1, MAX_PATHS);
	v.startingPoints = {static_cast<float>(lowPaths), static_cast<float>(highPaths)};
	v.minNodesPerLine = std::clamp(minNodesPerLine, 1, MAX_NODES_PER_LINE);
	v.maxNodesPerLine = std::clamp(maxNodesPerLine, v.minNodesPerLine, MAX_NODES_PER_LINE);
	for (int kind = 0; kind < MapKind::COUNT; ++kind)
	{
		const int floor = kind == MapKind::ENEMY ? 1 : 0;
		const int must = std::clamp(TruncateToInt(range[kind].x), floor, MAX_KIND_COUNT);
		const int most = std::clamp(TruncateToInt(range[kind].y), must, MAX_KIND_COUNT);
		v.range[kind] = {static_cast<float>(must), static_cast<float>(most)};
	}
	for (MapBattleGuide::BattleGuide &guide : v.battleGuide)
	{
		guide.easyBattles = std::max(1, guide.easyBattles);
		guide.mediumBattles = std::max(1, guide.mediumBattles);
	}
	return v;
}

MapNodeRecord *MapPlan::Find(const std::string &id)
{
	return const_cast<MapNodeRecord *>(static_cast<const MapPlan &>(*this).Find(id));
}

const MapNodeRecord *MapPlan::Find(const std::string &id) const
{
	if (id == boss.mapId)
		return &boss;
	for (const MapPathRecord &path : paths)
		for (const MapNodeRecord &node : path.points)
			if (node.mapId == id)
				return &node;
	return nullptr;
}

MapGenerator::MapGenerator(MapGenerationValues values) : values(std::move(values))
{
}

void MapGenerator::InitializeFlags2()
{
	min.clear();
	max.clear();
	// A range of (2, 5) puts two copies of the kind into min and three into max. Draws pick by
	// index, so the fill order is part of what a seed reproduces.
	for (int kind = 0; kind < MapKind::COUNT; ++kind)
	{
		const int must = TruncateToInt(values.range[kind].x);
		const int most = TruncateToInt(values.range[kind].y);
		min.insert(min.end(), static_cast<std::size_t>(std::max(0, must)), kind);
		max.insert(max.end(), static_cast<std::size_t>(std::max(0, most - must)), kind);
	}
}

MapPlan MapGenerator::GenerateMap()
{
	MapPlan plan;
	int minNodes = values.minNodesPerLine;
	int maxNodes = values.maxNodesPerLine;
	if (values.allBoss)
		minNodes = maxNodes = 1;

	const int P = Engine::Random::Range(TruncateToInt(values.startingPoints.x), TruncateToInt(values.startingPoints.y));
	plan.P = P;
	// E only bounds the elite row; with one node per path its range is empty and no elite fits.
	const int E = Engine::Random::Range(minNodes, maxNodes + 1);
	eliteRow = Engine::Random::Range(4, E - 1);

	for (int i = 0; i <= P; ++i)
	{
		// n is the last position, not the node count: a path has n + 1 nodes. With allBoss n is 1,
		// which leaves one enemy and one rest.
		const int n = Engine::Random::Range(minNodes, maxNodes + 1);
		InitializeFlags2();
		lastNode.clear();
		// Each path starts again from the shared row because GeneratePoint may move elitePoint.
		// With row 6 and n = 12 the treasure is at 6, so the elite goes to 7 or 8.
		elitePoint = eliteRow;
		// The elite never stands on the treasure.
		if (eliteRow == n / 2)
			elitePoint = eliteRow + Engine::Random::Range(1, 3);
		MapPathRecord path;
		for (int k = 0; k <= n; ++k)
		{
			MapNodeRecord node = GeneratePoint(i, k, P, n);
			if (k > 0)
				path.points.back().unlocks.push_back(node.mapId);
			path.points.push_back(std::move(node));
		}
		plan.paths.push_back(std::move(path));
	}

	eliteRow = 0;
	plan.boss.mapId = "END";
	plan.boss.type = "Boss";
	plan.boss.path = -1;
	// A boss's id does not use the position; 18 matters only in not being 1, which would restart
	// the battle counters.
	AssignBattle("Boss", 18, P, plan.boss);
	return plan;
}

// The order of the branches is their priority: first, last and middle positions are settled before
// the elite, and the bags fill what is left. With n = 12 position 6 is the treasure even if
// elitePoint is 6.
MapNodeRecord MapGenerator::GeneratePoint(int i, int k, int P, int n)
{
	MapNodeRecord node;
	node.path = i;
	node.position = k;
	std::string type;
	auto kindNode = [&](int kind) {
		node.point = kind;
		type = values.pointNames[kind];
		lastNodeNumber = kind;
	};

	if (k == 0)
	{
		kindNode(MapKind::ENEMY);
		RemoveOne(min, MapKind::ENEMY);
	}
	else if (k == n)
		kindNode(MapKind::REST);
	else if (k == n / 2)
	{
		// The treasure leaves lastNodeNumber alone: the next filter uses the kind before it.
		node.point = MapKind::TREASURE;
		// The type is written out because pointNames has no entry for TREASURE, whose value is one
		// past its end.
		type = "Treasure";
	}
	else if (k == elitePoint)
	{
		if (lastNode != "Elite")
		{
			kindNode(MapKind::ELITE);
			TakeKind(MapKind::ELITE);
		}
		else
		{
			// Two elites never stand in a row: a rest here, and the elite one position on.
			kindNode(MapKind::REST);
			// If a bag draw made position 7 an elite and elitePoint is 8, then 8 becomes a rest
			// and 9 the elite, unless 9 is the middle or last position, whose branches come first.
			++elitePoint;
		}
	}
	else if (lastNode == "Elite" && Engine::Random::Range(0, 101) < 50)
		kindNode(MapKind::REST);
	else
		type = SelectRandomPoint2(node, k, n);

	// Path 1, position 12 gives "ID112". Ids stay distinct because the path takes exactly one
	// digit, which holds while P is at most 9.
	node.mapId = "ID" + Text(i) + Text(k);
	node.type = type;
	lastNode = type;
	AssignBattle(type, k, P, node);
	return node;
}

std::string MapGenerator::SelectRandomPoint2(MapNodeRecord &node, int k, int n)
{
	auto filtered = [&](const std::vector<int> &bag) {
		std::vector<int> candidates = bag;
		// Unknown and Enemy may repeat, other kinds may not follow themselves. After a treasure
		// the kind before it is barred, so an Enemy ahead of the treasure rules out drawing one
		// right after it.
		if (lastNode != "Unknown" && lastNode != "Enemy")
			RemoveAll(candidates, lastNodeNumber);
		if (k + 1 == n)
			RemoveAll(candidates, MapKind::REST);
		if (k <= 2)
			RemoveAll(candidates, MapKind::ELITE);
		return candidates;
	};

	int kind = MapKind::ENEMY;
	// Required kinds go first; max is used only when the filter leaves nothing of min.
	if (const std::vector<int> fromMin = filtered(min); !fromMin.empty())
	{
		kind = fromMin[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(fromMin.size())))];
		RemoveOne(min, kind);
	}
	else if (const std::vector<int> fromMax = filtered(max); !fromMax.empty())
	{
		kind = fromMax[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(fromMax.size())))];
		RemoveOne(max, kind);
	}
	else
	{
		Engine::Debug::LogWarning("maximum nodes are not enough");
		// The filter may have barred an Enemy that is still in a bag, so a copy is used up for the
		// one placed here.
		TakeKind(MapKind::ENEMY);
	}
	node.point = kind;
	lastNodeNumber = kind;
	return values.pointNames[kind];
}

void MapGenerator::AssignBattle(const std::string &nodeType, int k, int P, MapNodeRecord &node)
{
	const int a = values.act;
	// Medium battles begin at position 2 * d: P = 9 gives d = 3 and medium from position 6, P = 3
	// gives medium from 2. Below 3, d is 0; q is then set to 0, which avoids the division and
	// makes every enemy easy.
	const int d = P / 3;
	const int q = d == 0 ? 0 : k / d;
	const bool medium = q >= 2;
	// Counters restart at position 1, so position 0 takes what the previous path left.
	if (k == 1)
		easyNumber = mediumNumber = 1;

	const std::string prefix = "Battles/" + Text(a);
	if (nodeType == "Enemy")
	{
		if (medium)
		{
			node.battleId = prefix + "Medium" + Text(mediumNumber);
			// The number stops at the battle count, so the last battle repeats: with three medium
			// battles the nodes get 1, 2, 3, 3.
			mediumNumber = std::clamp(mediumNumber + 1, 1, BattleCount(true));
		}
		else
		{
			node.battleId = prefix + "Easy" + Text(easyNumber);
			easyNumber = std::clamp(easyNumber + 1, 1, BattleCount(false));
		}
	}
	else if (nodeType == "Elite")
		node.battleId = prefix + "ElitesOnly";
	else if (nodeType == "Boss")
		node.battleId = prefix + "Bosses";
	else if (nodeType == "Merchant" || nodeType == "Rest" || nodeType == "Treasure" || nodeType == "Unknown")
		node.battleId = nodeType;
	else
		Engine::Debug::LogWarning("NO NAME");
}

void MapGenerator::TakeKind(int kind)
{
	if (!RemoveOne(min, kind))
		RemoveOne(max, kind);
}

int MapGenerator::BattleCount(bool medium) const
{
	// Acts count from 1, entries from 0. The result is at least 1 because AssignBattle uses it as
	// the upper bound of a clamp starting at 1.
	const int a = values.act;
	if (a < 1 || a > static_cast<int>(values.battleGuide.size()))
		return 1;
	const MapBattleGuide::BattleGuide &guide = values.battleGuide[static_cast<std::size_t>(a - 1)];
	return std::max(1, medium ? guide.mediumBattles : guide.easyBattles);
}

} // namespace Rivo
