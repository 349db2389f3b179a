#pragma once

#include "engine/Random.h"
#include "run/MapGeneration.h"
#include "run/MapLayout.h"
#include "scenes/MapCopyScene.h"

#include <cstdint>
#include <string>

namespace Rivo::Testing
{

// The act's battle guide as the shipped asset has it.
inline std::vector<MapBattleGuide::BattleGuide> ShippedGuide()
{
	std::vector<MapBattleGuide::BattleGuide> guide(5);
	for (int act = 0; act < 4; ++act)
		guide[act].easyBattles = guide[act].mediumBattles = 4;
	guide[4].easyBattles = 1;
	guide[4].mediumBattles = 3;
	return guide;
}

// The authored values of an act.
inline MapGenerationValues ActValues(int act = 1)
{
	MapGenerationValues values = MapCopyScene::GenerationValues();
	values.act = act;
	values.battleGuide = ShippedGuide();
	return values;
}

// A second set: many paths (the medium tier starts later), short paths, sparse bags, act 3.
inline MapGenerationValues WideValues()
{
	MapGenerationValues values;
	values.startingPoints = {4, 10};
	values.minNodesPerLine = 6;
	values.maxNodesPerLine = 9;
	values.range = {Engine::Vector2{1, 3}, {0, 2}, {1, 3}, {2, 5}, {0, 3}};
	values.act = 3;
	values.battleGuide = ShippedGuide();
	values.battleGuide[2] = {};
	values.battleGuide[2].easyBattles = 2;
	values.battleGuide[2].mediumBattles = 3;
	return values;
}

inline MapLayoutValues WideLayout()
{
	MapLayoutValues layout;
	layout.basePoint = {-8, -7, 0};
	layout.areaSize = {16, 14};
	layout.minJointDistance = 0.6f;
	layout.maxJointDistance = 2.2f;
	return layout;
}

inline MapBody BossBody()
{
	const Engine::Vector3 p = MapCopyScene::BOSS_POSITION;
	return {Engine::Shape2D::Circle({p.x, p.y}, MapCopyScene::BOSS_COLLIDER_RADIUS), "Final Boss"};
}

// Nodes as the scene draws them: circles of the node collider's radius.
inline MapLayout::Place CirclePlace()
{
	return [](const MapNodeRecord &node, Engine::Vector3 p) {
		return MapBody{Engine::Shape2D::Circle({p.x, p.y}, MapCopyScene::NODE_COLLIDER_RADIUS), node.type + "(Clone)"};
	};
}

// How many draws took the generator from the seeded state to its current state.
inline int DrawsSince(int seed)
{
	const Engine::RandomState now = Engine::Random::state();
	Engine::Random::InitState(seed);
	for (int draws = 0; draws < 1000000; ++draws)
	{
		if (Engine::Random::state() == now)
			return draws;
		Engine::Random::NextUInt();
	}
	return -1;
}

struct BuiltMap
{
	MapPlan plan;
	int draws = 0;
};

// Seeds the generator, generates and lays out a map as the map manager does for acts 1 to 4.
inline BuiltMap BuildMap(int seed, const MapGenerationValues &values, const MapLayoutValues &layout,
                         bool newMap = true)
{
	Engine::Random::InitState(seed);
	MapGenerator generator(values);
	BuiltMap built;
	built.plan = generator.GenerateMap();
	MapLayout drawing(layout, CirclePlace(), BossBody());
	drawing.DrawMap(built.plan, newMap);
	built.draws = DrawsSince(seed);
	return built;
}

} // namespace Rivo::Testing
