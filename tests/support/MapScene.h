#pragma once

#include "engine/HeadlessApp.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Rivo
{
class MapManager;
class MapPoint;
class SessionManager;
} // namespace Rivo

namespace Rivo::Testing
{

// The battle scene with the real act map over it, for tests and benchmarks: a headless app with
// the shipped content that boots "Forest Scene 1" and waits until "Map Copy" has started and its
// nodes have come into being. The map's seed is the tick counter on a new act, so the fixture
// pins the counter to the seed asked for.
class MapScene
{
public:
	struct Options
	{
		int seed = 1;
		int act = 1;
		int character = 1;
		// Called on the fresh run state before the scene is built (continued-run lists and flags).
		std::function<void(SessionManager &)> setUp;
		bool quietLog = true;
	};

	// What a player sees of one node.
	struct NodeState
	{
		bool available = false;
		bool completed = false;
		bool overlay = false;
		bool marker = false;
		int mark = 0; // 3 or 4 when a character's mark shows, else 0
		bool operator==(const NodeState &) const = default;
	};
	using Snapshot = std::map<std::string, NodeState>;

	explicit MapScene(const Options &options);
	~MapScene();

	MapManager &Map() const;
	MapPoint *Node(const std::string &id) const;
	// Every node of the map, the final boss included.
	Snapshot Take() const;
	static std::string Describe(const Snapshot &snapshot);

	// Enters a node as its press does, without playing the node (its dispatch is stopped), and
	// comes back to the map as every node ends.
	void Play(const std::string &id);
	void Press(const std::string &id);
	void Return();

	Engine::HeadlessApp &App() { return *app; }

private:
	std::unique_ptr<Engine::HeadlessApp> app;
};

} // namespace Rivo::Testing
