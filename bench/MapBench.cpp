// The act map, on one core:
//   BM_MapGeneration      the node records of an act from its seed (the authored values)
//   BM_MapLayout          generation and the layout of the same map (positions, roads, links)
//   BM_MapStartUp/act     the map scene's build and start-up over the battle scene: seeding,
//                         generation, the drawn nodes and roads, the view (the authored values)
//   BM_MapStartUp/largest the same at the largest values allowed: 10 paths of 21 nodes
//   BM_MapWindowFrame     a frame of game time with the map open, plus working out the frame's
//                         drawing at 1920 x 1080 (the window's CPU work before pixels are filled)
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/sdl/Screenshot.h"
#include "run/MapGeneration.h"
#include "run/MapLayout.h"
#include "run/MapManager.h"
#include "run/SessionManager.h"
#include "scenes/MapCopyScene.h"
#include "support/MapScene.h"

#include <benchmark/benchmark.h>

#include <ctime>

using namespace Rivo;

namespace
{

MapGenerationValues ActOne()
{
	MapGenerationValues values = MapCopyScene::GenerationValues();
	values.battleGuide.assign(5, {});
	for (auto &guide : values.battleGuide)
		guide.easyBattles = guide.mediumBattles = 4;
	return values;
}

double CpuSeconds()
{
	timespec now{};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
	return now.tv_sec + now.tv_nsec / 1e9;
}

void BM_MapGeneration(benchmark::State &state)
{
	Engine::LogCapture quiet(true);
	const MapGenerationValues values = ActOne();
	int seed = 0;
	for (auto _ : state)
	{
		Engine::Random::InitState(++seed);
		MapGenerator generator(values);
		benchmark::DoNotOptimize(generator.GenerateMap());
	}
}

void BM_MapLayout(benchmark::State &state)
{
	Engine::LogCapture quiet(true);
	const MapGenerationValues values = ActOne();
	const MapLayoutValues layout = MapCopyScene::LayoutValues();
	const MapBody boss{Engine::Shape2D::Circle({0, MapCopyScene::BOSS_POSITION.y}, MapCopyScene::BOSS_COLLIDER_RADIUS), "END"};
	int seed = 0;
	for (auto _ : state)
	{
		Engine::Random::InitState(++seed);
		MapGenerator generator(values);
		MapPlan plan = generator.GenerateMap();
		MapLayout drawing(
		    layout,
		    [](const MapNodeRecord &node, Engine::Vector3 p) {
			    return MapBody{Engine::Shape2D::Circle({p.x, p.y}, MapCopyScene::NODE_COLLIDER_RADIUS), node.type};
		    },
		    boss);
		drawing.DrawMap(plan, true);
		benchmark::DoNotOptimize(plan);
	}
}

// The map scene added over a running battle scene again and again, its first frame measured.
void BM_MapStartUp(benchmark::State &state)
{
	const bool largest = state.range(0) != 0;
	state.SetLabel(largest ? "largest" : "act");
	Rivo::Testing::MapScene::Options options;
	Rivo::Testing::MapScene scene(options);
	Engine::HeadlessApp &app = scene.App();
	int seed = 0;
	for (auto _ : state)
	{
		state.PauseTiming();
		Engine::SceneManager::UnloadSceneAsync(MapCopyScene::NAME);
		app.Step(2);
		SessionManager &run = SessionManager::singleton();
		run.gameSaved = false;
		Engine::Time::SetTickCountSource([s = ++seed] { return s; });
		state.ResumeTiming();
		Engine::SceneManager::LoadSceneNow(MapCopyScene::NAME, Engine::LoadSceneMode::Additive);
		if (largest)
			if (MapManager *map = Engine::GameObject::FindFirst<MapManager>())
			{
				map->startingPoints = {9, 10};
				map->minNodesPerLine = map->maxNodesPerLine = MapGenerationValues::MAX_NODES_PER_LINE;
				map->range = {Engine::Vector2{4, 12}, {2, 6}, {2, 6}, {6, 20}, {2, 6}};
			}
		// Start-up (seeding, generation, drawing, the view), then the nodes' own start.
		app.Step(2);
	}
	Engine::Time::SetTickCountSource(nullptr);
}

void BM_MapWindowFrame(benchmark::State &state)
{
	Engine::Screenshot shot(false);
	Rivo::Testing::MapScene::Options options;
	Rivo::Testing::MapScene scene(options);
	Engine::Screen::SetResolution(1920, 1080, false);
	Engine::HeadlessApp &app = scene.App();
	for (int i = 0; i < 10; ++i)
	{
		app.Step();
		shot.Draw(false);
	}
	const double before = CpuSeconds();
	for (auto _ : state)
	{
		app.Step();
		shot.Draw(false);
	}
	const double cpu = CpuSeconds() - before;
	state.counters["cpu_ms/frame"] = state.iterations() ? cpu * 1000.0 / static_cast<double>(state.iterations()) : 0.0;
}

} // namespace

BENCHMARK(BM_MapGeneration)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapStartUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapWindowFrame)->Unit(benchmark::kMillisecond);
