#pragma once

#include "content/MapBattleGuide.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <array>
#include <string>
#include <vector>

namespace Rivo
{

// The kinds the generator draws: indexes of the node templates and of the per-kind ranges.
namespace MapKind
{
constexpr int UNKNOWN = 0;
constexpr int MERCHANT = 1;
constexpr int REST = 2;
constexpr int ENEMY = 3;
constexpr int ELITE = 4;
constexpr int COUNT = 5;
// The treasure node has a template of its own, outside the bags.
constexpr int TREASURE = 5;
} // namespace MapKind

// The scene values the generator reads. The map manager copies them from its authored fields.
struct MapGenerationValues
{
	// The most paths and nodes per path a map may have: node ids carry the path as one digit.
	static constexpr int MAX_PATHS = 10;
	static constexpr int MAX_NODES_PER_LINE = 20;
	// The most nodes of one kind a path's bags may hold.
	static constexpr int MAX_KIND_COUNT = 64;

	Engine::Vector2 startingPoints{1, 4}; // bounds of the path-count draw (truncated)
	int minNodesPerLine = 11;
	int maxNodesPerLine = 14;
	// Per kind: x nodes every path must get, y the most a path may get (both truncated).
	std::array<Engine::Vector2, MapKind::COUNT> range{};
	// The names of the five kind templates: the node type of a drawn node.
	std::array<std::string, MapKind::COUNT> pointNames{"Unknown", "Merchant", "Rest", "Enemy", "Elite"};
	std::vector<MapBattleGuide::BattleGuide> battleGuide; // per act, entry act - 1
	int act = 1;
	bool allBoss = false; // every path gets one node before its rest

	// One line per value a map cannot be built from as authored.
	std::vector<std::string> Problems() const;
	// The values with every problem mended (bounds clamped, counts raised to 1).
	MapGenerationValues Clamped() const;
};

// One node of a generated or laid-out map.
struct MapNodeRecord
{
	std::string mapId;    // "ID" + path digit + position; "END" for the final boss node
	std::string battleId; // a battle resource path, or the node type for nodes without a battle
	std::string type;
	int point = -1; // the template it is drawn from: a kind, or MapKind::TREASURE
	int path = 0;
	int position = 0;
	std::vector<std::string> unlocks; // ids of the nodes completing this one opens

	// Set by the layout.
	Engine::Vector3 position3;
	std::vector<std::string> joinedPoints; // cross-linked nodes of other paths
	std::vector<int> roads;                // indexes into MapPlan::roads, in creation order
	bool unlocked = false;                 // available at the start of the act
};

// A road: a strip between two nodes, drawn at position with its two control points relative to it.
struct MapRoadRecord
{
	Engine::Vector3 position;
	Engine::Vector3 firstPoint;
	Engine::Vector3 lastPoint;
	float firstHeight = 1;
	float lastHeight = 1;
	float offSet = 0;
	std::string owner; // the node whose road list holds it
	std::string from;  // the node that opens the one it leads to
	std::string to;    // the node it leads to
	bool crossLink = false;
};

struct MapPathRecord
{
	std::vector<MapNodeRecord> points;
};

// A whole act map: its paths in order, the final boss node and the roads.
struct MapPlan
{
	int P = 0; // the path-count draw: the map has P + 1 paths
	std::vector<MapPathRecord> paths;
	MapNodeRecord boss;
	std::vector<MapRoadRecord> roads;

	// The node with that id (the boss node for "END"), or null.
	MapNodeRecord *Find(const std::string &id);
	const MapNodeRecord *Find(const std::string &id) const;
};

// The generation of an act map's node records from the global generator, in a fixed order of
// draws so that a stored seed rebuilds the same map. It keeps the working state of one generation
// (the two bags of kinds of the current path, the elite row, the battle counters).
class MapGenerator
{
public:
	explicit MapGenerator(MapGenerationValues values);

	// Builds the paths and the final boss node's battle id. Values are used as given: clamp them
	// first (MapGenerationValues::Clamped) where they may be bad.
	MapPlan GenerateMap();
	// Refills the two bags of the current path from the ranges.
	void InitializeFlags2();
	// Decides the kind and ids of the node at position k of path i (P the path-count draw, n the
	// path's last position).
	MapNodeRecord GeneratePoint(int i, int k, int P, int n);
	// Draws a kind from the bags for the node at position k; returns the node type.
	std::string SelectRandomPoint2(MapNodeRecord &node, int k, int n);
	// The node's battle id from its type, position and the path-count draw.
	void AssignBattle(const std::string &nodeType, int k, int P, MapNodeRecord &node);

	bool IsLastNode(int kind) const { return kind == lastNodeNumber; }
	static bool IsRestNode(int kind) { return kind == MapKind::REST; }
	static bool IsEliteNode(int kind) { return kind == MapKind::ELITE; }

	const MapGenerationValues &Values() const { return values; }

	// Working state, public for the map manager's inspection and tests.
	std::vector<int> min; // kinds the current path must still get, ascending
	std::vector<int> max; // optional extra kinds, ascending
	int eliteRow = 0;
	int elitePoint = 0;
	std::string lastNode;   // type of the previous node of the path; "" at a path's start
	int lastNodeNumber = -1; // kind of the last node that set it
	int easyNumber = 1;
	int mediumNumber = 1;

private:
	// Takes one copy of kind out of min, else out of max; nothing when neither holds one.
	void TakeKind(int kind);
	int BattleCount(bool medium) const;

	MapGenerationValues values;
};

// Truncation of a float toward zero that saturates instead of overflowing.
int TruncateToInt(float value);

} // namespace Rivo
