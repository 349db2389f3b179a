/*
 * Brings up the act map at scene start and feeds the map generator. Start seeds the random
 * generator from the run, then either adopts one of the scene's fixed node lists or has a plan
 * generated and drawn, so that mapPoints holds the live paths in both cases. Saved ids are checked
 * only after that, because the check looks nodes up in mapPoints. The run state is the shared
 * store: it supplies the act, seed and save flags, and receives this map as mapMgn together with
 * its canvas and root.
 */
#include "run/MapManager.h"

#include "battle/BattleManager.h"
#include "content/BattleHolder.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "run/MapPoint.h"
#include "run/SessionManager.h"
#include "shell/TutorialManager.h"
#include "shell/UIManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr int CASTLE_ACT = 5;
constexpr int ENDLESS_ACT = 6;

} // namespace

MapGenerationValues MapManager::GenerationValues() const
{
	MapGenerationValues values;
	values.startingPoints = startingPoints;
	values.minNodesPerLine = minNodesPerLine;
	values.maxNodesPerLine = maxNodesPerLine;
	for (int kind = 0; kind < MapKind::COUNT; ++kind)
	{
		// The authored lists may be shorter than MapKind::COUNT: a missing range keeps the default
		// of the value, and a missing template gives an empty name.
		if (kind < static_cast<int>(range.size()))
			values.range[kind] = range[static_cast<std::size_t>(kind)];
		// The node type of a drawn node is its template's name.
		values.pointNames[kind] =
		    kind < static_cast<int>(pointImages.size()) ? pointImages[static_cast<std::size_t>(kind)].Name() : std::string();
	}
	values.battleGuide = battleGuide;
	// The content asset fills in only for an empty authored guide; if it cannot be loaded, the
	// guide stays empty.
	if (values.battleGuide.empty())
		if (const MapBattleGuide *asset = Engine::Resources::Load<MapBattleGuide>(MapBattleGuide::PATH))
			values.battleGuide = asset->battleGuide;
	values.act = Act();
	values.allBoss = SessionManager::singleton().allBoss;
	return values;
}

void MapManager::InitializeFlags2()
{
	generator.InitializeFlags2();
}

void MapManager::GenerateMap()
{
	// Problems are read from the raw values and only logged; the generator gets the clamped ones,
	// so a bad authored number does not stop the map.
	const MapGenerationValues values = GenerationValues();
	ReportValues(values.Problems());
	generator = MapGenerator(values.Clamped());
	plan = generator.GenerateMap();
	// The final boss point is an authored reference outside mapPoints, so its battle has to be
	// copied from the plan here.
	if (MapPoint *boss = finalBossMapPoint.Get())
		boss->battleId = plan.boss.battleId;
}

void MapManager::AssignEndlessBattle()
{
	// The upper bound is exclusive: the draw gives 1 to 4, and a 3, for example, loads
	// Battles/3Bosses.
	const int n = Engine::Random::Range(1, 5);
	const std::string path = "Battles/" + std::to_string(n) + "Bosses";
	const BattleHolder *definition = Engine::Resources::Load<BattleHolder>(path);
	// With no definition to load, endlessBattle keeps what it held before.
	if (!definition)
	{
		Engine::Debug::LogError("Endless battle: no battle definition at " + path);
		return;
	}
	// The reward flags are set on a clone, so the loaded definition keeps its own.
	endlessBattle = Engine::Resources::Clone(*definition);
	endlessBattle->givesRelicReward = false;
	endlessBattle->noGoldReward = true;
	Engine::Debug::Log("Endless battle: " + path);
}

void MapManager::LoadRandomScene()
{
	SessionManager &run = SessionManager::singleton();
	run.random = true;
	run.currentAct = Engine::Random::Range(1, 5);
}

void MapManager::Start()
{
	SessionManager &run = SessionManager::singleton();
	BattleManager *bm = BattleManager::singleton.Get();

	// The map always shows its mobile legend.
	if (bm)
	{
		Engine::SetActive(bm->mobileLegend, true);
		Engine::SetActive(bm->normalLegend, false);
	}
	// A tutorial hint holds the input until its own controls release it; without one the map
	// would stay closed to every choice.
	if (run.loadTutorial2 && bm)
		if (TutorialManager *tutorialManager = bm->tutorialManager.Get();
		    tutorialManager && tutorialManager->mobiletutorial)
		{
			breakForTutorial = true;
			Engine::SetActive(tutorialManager->mobiletutorial, true);
		}
	if (run.endlessMode && endlessBattle)
		endlessBattle = Engine::Resources::Clone(*endlessBattle);
	// Nodes take their manager from mapMgn in MapPoint::Start, so it is registered before any node
	// is drawn.
	run.mapMgn = *this;

	// A new act draws a new seed; a continued act rebuilds its map from the stored one.
	if (!run.gameSaved || run.bossCheckPoint)
		run.seed = Engine::Time::tickCountMs();
	Engine::Random::InitState(run.seed);

	if (bm)
	{
		cameraUI = bm->cameraUI;
		canvas = bm->mapCanvas;
		exit = bm->exit;
	}
	if (Engine::GameObject *shown = canvas.Get())
	{
		shown->SetActive(true);
		if (Engine::Canvas *component = shown->GetComponent<Engine::Canvas>())
			run.mapCanvas = *component;
	}
	const int nodeLayer = Engine::Layers::NameToLayer("MapNode");
	// An unknown layer gives a negative number, which must not reach the shift; layer 8, for
	// example, gives mask 256.
	nodeLayerMask = nodeLayer >= 0 ? 1u << nodeLayer : 0;

	CreateBackground();

	const int act = Act();
	if (act == CASTLE_ACT)
	{
		Engine::SetActive(finalBoss, false);
		Engine::SetActive(finalMap, true);
		mapPoints = finalPoints;
		// As on a drawn map, a new act opens the first node of every path.
		if (!run.gameSaved || run.bossCheckPoint)
			for (const MapPath &path : mapPoints)
				if (!path.points.empty())
					if (MapPoint *first = path.points.front().Get())
						first->isUnlocked = true;
		if (run.selectedCharacter == 2)
			if (MapPoint *last = finalBossPoint.Get())
				last->battleId = "Battles/5HuntressFinalBoss";
	}
	else if (act == ENDLESS_ACT)
	{
		Engine::SetActive(finalBoss, false);
		Engine::SetActive(endlessMap, true);
		if (bm)
		{
			Engine::SetActive(bm->mobileLegend, false);
			Engine::SetActive(bm->mobileEndlessLegend, true);
		}
		mapPoints = endlessPoints;
		AssignEndlessBattle();
		// Unlike the castle, the endless map opens its first node on a continued run too, and only
		// that of the first path.
		if (!mapPoints.empty() && !mapPoints.front().points.empty())
			if (MapPoint *first = mapPoints.front().points.front().Get())
				first->isUnlocked = true;
	}
	else
	{
		InitializeFlags2();
		GenerateMap();
		DrawMap();
	}
	if (Engine::GameObject *root = map.Get())
		run.mapParent = root->GetTransform();
	// Needs mapPoints filled: FindNode would otherwise miss the path nodes, and their saved ids
	// would be dropped.
	if (run.gameSaved && !run.bossCheckPoint)
		ForgetUnknownIds();

	if (bm)
	{
		if (UIManager *hud = bm->userInterface.Get())
			hud->ActivateTopBar();
		// The relics: those the run hands on, or the starting ones of a new run.
		if (run.currentLevel > 1 || run.gameSaved || run.endlessMode)
			bm->LoadSessionRelics();
		else
			bm->LoadInitialRelics();
	}
	PlaceView();
}

// If completedNodes ends up empty here, MapPoint::RebuildMap treats the act as not yet begun and
// opens the first nodes again.
void MapManager::ForgetUnknownIds()
{
	SessionManager &run = SessionManager::singleton();
	auto known = [&](const std::string &id) { return FindNode(id) != nullptr; };
	auto forget = [&](std::vector<std::string> &ids, const char *list) {
		for (auto it = ids.begin(); it != ids.end();)
			if (known(*it))
				++it;
			else
			{
				Engine::Debug::LogWarning(std::string("Map: the saved id \"") + *it + "\" of " + list +
				                          " names no node of this map and is ignored");
				it = ids.erase(it);
			}
	};
	forget(run.completedNodes, "completedNodes");
	forget(run.unlockedPoints, "unlockedPoints");
	if (!run.currentMapPoint.empty() && !known(run.currentMapPoint))
	{
		Engine::Debug::LogWarning("Map: the saved id \"" + run.currentMapPoint +
		                          "\" of currentMapPoint names no node of this map and is ignored");
		run.currentMapPoint.clear();
	}
}

void MapManager::ReportValues(const std::vector<std::string> &problems) const
{
	for (const std::string &problem : problems)
		Engine::Debug::LogError("Map values: " + problem + "; the map is built from the nearest allowed value");
}

int MapManager::Act() const
{
	// Clamped so that a stored 0 counts as act 1 and a 9 as the endless act; callers can rely on 1
	// to 6.
	const int act = SessionManager::singleton().currentAct;
	return std::clamp(act, 1, ENDLESS_ACT);
}

} // namespace Rivo
