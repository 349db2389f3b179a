#include "support/MapScene.h"

#include "battle/BattleManager.h"
#include "content/registerContentTypes.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "run/MapManager.h"
#include "run/MapPoint.h"
#include "run/SessionManager.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyScene.h"

#include <sstream>

namespace Rivo::Testing
{

namespace
{

// The map is added 4 s after the battle scene starts.
constexpr float MAP_TIMEOUT = 8;

bool Shown(const MapPoint &node, int part)
{
	const Engine::GameObject *object = node.Part(part);
	return object && object->activeSelf();
}

} // namespace

MapScene::MapScene(const Options &options)
{
	Engine::HeadlessApp::Options appOptions;
	appOptions.quietLog = options.quietLog;
	app = std::make_unique<Engine::HeadlessApp>(appOptions);
	RegisterContentTypes();
	ForestScene1::Register();
	MapCopyScene::Register();
	const int seed = options.seed;
	Engine::Time::SetTickCountSource([seed] { return seed; });
	SessionManager &run = SessionManager::singleton();
	// A fresh data folder is a first launch, which would play the tutorial battle instead.
	run.loadTutorial = false;
	run.loadTutorial2 = false;
	run.currentAct = options.act;
	run.selectedCharacter = options.character;
	if (options.setUp)
		options.setUp(run);
	app->Boot(ForestScene1::NAME);
	app->RunUntil([] { return SessionManager::singleton().mapMgn.Get() != nullptr; }, MAP_TIMEOUT);
	// The drawn nodes start in the frame after the map.
	app->Step(2);
}

MapScene::~MapScene()
{
	Engine::Time::SetTickCountSource(nullptr);
	app.reset();
}

MapManager &MapScene::Map() const
{
	return *SessionManager::singleton().mapMgn.Get();
}

MapPoint *MapScene::Node(const std::string &id) const
{
	return Map().FindNode(id);
}

MapScene::Snapshot MapScene::Take() const
{
	Snapshot snapshot;
	std::vector<MapPoint *> nodes = Map().AllNodes();
	if (MapPoint *boss = Map().finalBossMapPoint.Get())
		nodes.push_back(boss);
	for (const MapPoint *node : nodes)
	{
		NodeState state;
		state.available = node->isUnlocked;
		state.completed = node->complete;
		state.overlay = Shown(*node, MapPoint::DISABLED_OVERLAY);
		state.marker = Shown(*node, MapPoint::AVAILABLE_MARKER);
		state.mark = Shown(*node, MapPoint::MARK_CHARACTER_1) ? 3 : (Shown(*node, MapPoint::MARK_CHARACTER_2) ? 4 : 0);
		snapshot[node->mapId] = state;
	}
	return snapshot;
}

std::string MapScene::Describe(const Snapshot &snapshot)
{
	std::ostringstream out;
	for (const auto &[id, s] : snapshot)
		out << id << (s.available ? " available" : "") << (s.completed ? " completed" : "")
		    << (s.overlay ? " overlay" : "") << (s.marker ? " marker" : "") << (s.mark ? " mark" + std::to_string(s.mark) : "")
		    << "\n";
	return out.str();
}

void MapScene::Press(const std::string &id)
{
	SessionManager &run = SessionManager::singleton();
	if (MapPoint *node = Node(id))
		node->OnPress();
	// The node itself is not played here.
	run.StopAllRoutines();
}

void MapScene::Return()
{
	// The node's end: the screen clears as the dispatch would have cleared it, and the map is back.
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->StartRoutine(bm->SceneTransition(0, bm->transition));
	SessionManager::singleton().ActivateMap();
}

void MapScene::Play(const std::string &id)
{
	Press(id);
	Return();
}

} // namespace Rivo::Testing
