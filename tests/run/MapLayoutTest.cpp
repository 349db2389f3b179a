#include "run/MapFixtures.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

using namespace Rivo;
using Rivo::Testing::CirclePlace;

namespace
{

// Two paths of three nodes whose positions the draws cannot move: the x band and the joint
// distances have no width, so node k of path p stands at (0.4 + 1.2 p, k + 1).
MapPlan FixedPlan()
{
	MapPlan plan;
	plan.P = 1;
	for (int p = 0; p < 2; ++p)
	{
		MapPathRecord path;
		for (int k = 0; k < 3; ++k)
		{
			MapNodeRecord node;
			node.mapId = "ID" + std::to_string(p) + std::to_string(k);
			node.type = k == 2 ? "Rest" : "Enemy";
			node.path = p;
			node.position = k;
			path.points.push_back(node);
		}
		plan.paths.push_back(path);
	}
	plan.boss.mapId = "END";
	return plan;
}

MapLayoutValues FixedLayout()
{
	MapLayoutValues values;
	values.basePoint = {0, 0, 0};
	values.areaSize = {2.4f, 3};
	values.minJointDistance = values.maxJointDistance = 1;
	return values;
}

MapBody Body(Engine::Shape2D shape)
{
	return {shape, "Obstacle"};
}

MapBody FarBoss()
{
	return Body(Engine::Shape2D::Circle({1, 10}, 0.8f));
}

MapPlan Draw(MapBody boss, int seed = 3)
{
	MapPlan plan = FixedPlan();
	Engine::Random::InitState(seed);
	MapLayout(FixedLayout(), CirclePlace(), boss).DrawMap(plan, true);
	return plan;
}

} // namespace

TEST(MapLayout, PlacementMovesOffWhatIsAlreadyThere)
{
	struct Case
	{
		const char *name;
		MapBody obstacle;
		float expectedX;
		std::size_t collisionLines;
	};
	const Case cases[] = {
	    {"nothing near", FarBoss(), 0.4f, 0},
	    // Found 2.15 to the right: past it by the joint distance and a half node.
	    {"a node to the right", Body(Engine::Shape2D::Circle({3, 1}, 0.45f)), 2.55f + 1 + 0.4f, 0},
	    // The ray starts inside: a hit at its own origin.
	    {"inside a collider", Body(Engine::Shape2D::Circle({0.5f, 1}, 0.3f)), 0.4f + 1 + 0.4f, 0},
	    // Behind the ray but touching the node: one step of 0.8.
	    {"overlapping from the left", Body(Engine::Shape2D::Circle({-0.5f, 1}, 0.6f)), 1.2f, 1},
	    // Under the ray, still overlapping after the step: the step is taken once.
	    {"a long bar underneath", Body(Engine::Shape2D::Box(Engine::Affine2D::TRS({0.7f, 0.6f}, 0, {1, 1}), {1.3f, 0.1f})), 1.2f, 1},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		Engine::LogCapture log(true);
		const MapPlan plan = Draw(c.obstacle);
		EXPECT_NEAR(plan.paths[0].points[0].position3.x, c.expectedX, 1e-5f);
		EXPECT_FLOAT_EQ(plan.paths[0].points[0].position3.y, 1);
		EXPECT_EQ(log.CountContaining("Col : Obstacle"), c.collisionLines);
	}
}

TEST(MapLayout, RoadsStopShortOfBothNodesAndTheLastLeadsToTheBoss)
{
	const MapPlan plan = Draw(FarBoss());
	const MapPathRecord &path = plan.paths[0];
	ASSERT_EQ(path.points[0].roads.size(), 1u);
	const MapRoadRecord &road = plan.roads[path.points[0].roads[0]];
	EXPECT_EQ(road.from, "ID00");
	EXPECT_EQ(road.to, "ID01");
	EXPECT_NEAR(road.position.x, 0.4f, 1e-5f);
	EXPECT_NEAR(road.position.y, 1.5f, 1e-5f);
	EXPECT_NEAR(road.firstPoint.y, 0.5f - 0.22f, 1e-5f);
	EXPECT_NEAR(road.lastPoint.y, -0.5f + 0.22f, 1e-5f);
	for (float height : {road.firstHeight, road.lastHeight})
	{
		EXPECT_GE(height, 0.5f);
		EXPECT_LE(height, 1.0f);
	}

	// The boss road starts at the boss collider's point nearest the last node.
	const MapRoadRecord &boss = plan.roads[path.points[2].roads.at(0)];
	EXPECT_EQ(boss.to, "END");
	const Engine::Vector2 start{boss.position.x + boss.firstPoint.x, boss.position.y + boss.firstPoint.y + 0.22f};
	EXPECT_NEAR(Engine::Vector2::Distance(start, {1, 10}), 0.8f, 1e-4f);
	const Engine::Vector2 end{boss.position.x + boss.lastPoint.x, boss.position.y + boss.lastPoint.y - 0.22f};
	EXPECT_NEAR(Engine::Vector2::Distance(end, {0.4f, 3}), 0, 1e-4f);
	EXPECT_EQ(path.points[2].unlocks, (std::vector<std::string>{"END"}));
	EXPECT_TRUE(path.points[0].unlocked);
	EXPECT_FALSE(path.points[1].unlocked);
}

TEST(MapLayout, ACrossLinkBetweenNodesOfEqualHeightIsOpenedByTheOtherPath)
{
	// Find seeds whose rolls link the middle nodes; both stand at y = 2.
	int linked = 0;
	for (int seed = 0; seed < 200 && linked < 5; ++seed)
	{
		const MapPlan plan = Draw(FarBoss(), seed);
		const MapNodeRecord &a = plan.paths[0].points[1];
		const MapNodeRecord &b = plan.paths[1].points[1];
		if (a.joinedPoints.empty() && b.joinedPoints.empty())
			continue;
		++linked;
		SCOPED_TRACE(seed);
		// Whichever rolled (N), the other (T) opens it: N does not lie lower.
		const bool aRolled = !plan.roads.back().owner.compare("ID01");
		const MapNodeRecord &N = aRolled ? a : b;
		const MapNodeRecord &T = aRolled ? b : a;
		EXPECT_EQ(N.joinedPoints, (std::vector<std::string>{T.mapId}));
		EXPECT_EQ(T.unlocks.back(), N.mapId);
		EXPECT_EQ(N.unlocks.size(), 1u);
		// The road is recorded on N, after its road on, and joins the two colliders' facing points.
		ASSERT_EQ(N.roads.size(), 2u);
		const MapRoadRecord &cross = plan.roads[N.roads[1]];
		EXPECT_TRUE(cross.crossLink);
		EXPECT_EQ(cross.from, T.mapId);
		EXPECT_EQ(cross.to, N.mapId);
		EXPECT_NEAR(std::abs(cross.firstPoint.x - cross.lastPoint.x), 1.2f - 2 * MapCopyScene::NODE_COLLIDER_RADIUS, 1e-4f);
		EXPECT_FLOAT_EQ(cross.offSet, 0);
		// Position 0 and the last node never take part.
		for (const MapPathRecord &path : plan.paths)
		{
			EXPECT_TRUE(path.points[0].joinedPoints.empty());
			EXPECT_TRUE(path.points[2].joinedPoints.empty() || &path.points[2] == &T);
		}
	}
	EXPECT_EQ(linked, 5);
}
