#include "run/MapFixtures.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace Rivo;
using Rivo::Testing::ActValues;
using Rivo::Testing::BuildMap;
using Rivo::Testing::BuiltMap;
using Rivo::Testing::WideLayout;
using Rivo::Testing::WideValues;

namespace
{

struct ValueSet
{
	const char *name;
	MapGenerationValues values;
	MapLayoutValues layout;
};

std::vector<ValueSet> Sets()
{
	return {{"act", ActValues(), MapCopyScene::LayoutValues()}, {"wide", WideValues(), WideLayout()}};
}

int Number(const std::string &battleId, const std::string &tier)
{
	const std::size_t at = battleId.find(tier);
	return at == std::string::npos ? -1 : std::stoi(battleId.substr(at + tier.size()));
}

// The elite row: the generator's third draw, after the path count and E.
int EliteRow(int seed, const MapGenerationValues &values)
{
	Engine::Random::InitState(seed);
	Engine::Random::Range(TruncateToInt(values.startingPoints.x), TruncateToInt(values.startingPoints.y));
	const int E = Engine::Random::Range(values.minNodesPerLine, values.maxNodesPerLine + 1);
	return Engine::Random::Range(4, E - 1);
}

// Whether the unlocks of the map ever lead back to a node.
bool HasCycle(const MapPlan &plan)
{
	std::map<std::string, int> state; // 0 new, 1 on the current chain, 2 done
	std::function<bool(const std::string &)> visit = [&](const std::string &id) {
		int &s = state[id];
		if (s == 1)
			return true;
		if (s == 2)
			return false;
		s = 1;
		if (const MapNodeRecord *node = plan.Find(id))
			for (const std::string &next : node->unlocks)
				if (visit(next))
					return true;
		state[id] = 2;
		return false;
	};
	for (const MapPathRecord &path : plan.paths)
		for (const MapNodeRecord &node : path.points)
			if (visit(node.mapId))
				return true;
	return false;
}

} // namespace

// Generation and drawing over many seeds, with both value sets.
TEST(MapProperties, ThousandSeedsKeepEveryRule)
{
	Engine::LogCapture quiet(true);
	for (const ValueSet &set : Sets())
	{
		SCOPED_TRACE(set.name);
		const MapGenerationValues &v = set.values;
		std::set<std::string> tiersSeen;
		for (int seed = 0; seed < 1000; ++seed)
		{
			SCOPED_TRACE("seed " + std::to_string(seed));
			const BuiltMap built = BuildMap(seed, v, set.layout);
			const MapPlan &plan = built.plan;
			const int eliteRow = EliteRow(seed, v);
			ASSERT_GE(plan.P, TruncateToInt(v.startingPoints.x));
			ASSERT_LT(plan.P, TruncateToInt(v.startingPoints.y));
			ASSERT_EQ(static_cast<int>(plan.paths.size()), plan.P + 1);
			const int d = plan.P / 3;

			for (const MapPathRecord &path : plan.paths)
			{
				const int n = static_cast<int>(path.points.size()) - 1;
				ASSERT_GE(n, v.minNodesPerLine);
				ASSERT_LE(n, v.maxNodesPerLine);
				const auto &p = path.points;
				EXPECT_EQ(p[0].type, "Enemy");
				EXPECT_NE(p[0].battleId.find("Easy"), std::string::npos);
				EXPECT_EQ(p[n].type, "Rest");
				if (n / 2 > 0)
				{
					EXPECT_EQ(p[n / 2].type, "Treasure");
				}

				// The elite stands at the elite row, or one or two on when the row is the treasure's.
				if (eliteRow != n / 2 && eliteRow < n)
				{
					const int e = eliteRow;
					if (p[e - 1].type == "Elite")
					{
						EXPECT_TRUE(p[e].type == "Rest" && (e + 1 == n || e + 1 == n / 2 || p[e + 1].type == "Elite"));
					}
					else
					{
						EXPECT_EQ(p[e].type, "Elite");
					}
				}
				else if (eliteRow == n / 2 && n / 2 + 2 < n)
				{
					EXPECT_TRUE(p[n / 2 + 1].type == "Elite" || p[n / 2 + 2].type == "Elite");
				}

				int easy = 0, medium = 0;
				for (int k = 0; k <= n; ++k)
				{
					const MapNodeRecord &node = p[k];
					EXPECT_EQ(node.mapId, "ID" + std::to_string(&path - plan.paths.data()) + std::to_string(k));
					if (k <= 2)
					{
						EXPECT_NE(node.type, "Elite");
					}
					if (k > 0)
					{
						const std::string &before = p[k - 1].type;
						if (node.type == "Merchant" || node.type == "Elite")
						{
							EXPECT_NE(before, node.type) << node.mapId;
						}
						// Two rests only when a rest forced after an elite stands right before the last.
						if (node.type == "Rest" && before == "Rest")
						{
							EXPECT_EQ(k, n);
							EXPECT_EQ(p[k - 2].type, "Elite");
						}
					}
					if (node.type == "Enemy")
					{
						const bool isMedium = d > 0 && k / d >= 2;
						tiersSeen.insert(isMedium ? "Medium" : "Easy");
						const std::string tier = isMedium ? "Medium" : "Easy";
						const int number = Number(node.battleId, tier);
						EXPECT_EQ(node.battleId.rfind("Battles/" + std::to_string(v.act) + tier, 0), 0u) << node.battleId;
						const auto &guide = v.battleGuide[v.act - 1];
						EXPECT_GE(number, 1);
						EXPECT_LE(number, isMedium ? guide.mediumBattles : guide.easyBattles);
						// From position 1 the numbers count up by one and stop at the last battle.
						if (k > 0)
						{
							int &counter = isMedium ? medium : easy;
							counter = std::min(counter + 1, isMedium ? guide.mediumBattles : guide.easyBattles);
							EXPECT_EQ(number, counter) << node.mapId;
						}
					}
				}

				// Positions rise within the joint distances; x stays in or right of the band.
				float prevY = set.layout.basePoint.y;
				for (int k = 0; k <= n; ++k)
				{
					const float y = p[k].position3.y;
					EXPECT_GE(y, prevY + set.layout.minJointDistance - 1e-4f);
					EXPECT_LE(y, prevY + set.layout.maxJointDistance + 1e-4f);
					prevY = y;
				}
			}

			// Roads: one from each predecessor along a path, one from each path's last node to
			// the boss; cross links obey their rules and are never doubled.
			std::map<std::pair<std::string, std::string>, int> pathRoads;
			std::set<std::pair<std::string, std::string>> crossPairs;
			for (const MapRoadRecord &road : plan.roads)
			{
				if (!road.crossLink)
				{
					++pathRoads[{road.from, road.to}];
					EXPECT_EQ(road.owner, road.from);
					continue;
				}
				const MapNodeRecord *a = plan.Find(road.from);
				const MapNodeRecord *b = plan.Find(road.to);
				ASSERT_TRUE(a && b);
				const auto pair = std::minmax(road.from, road.to);
				EXPECT_TRUE(crossPairs.insert(pair).second) << "linked twice: " << road.from << " " << road.to;
				// Never from or to a first or last node, except a target at the other path's end.
				const MapNodeRecord *N = plan.Find(road.owner);
				ASSERT_TRUE(N);
				const MapNodeRecord *T = N == a ? b : a;
				EXPECT_GT(N->position, 0);
				EXPECT_LT(N->position, static_cast<int>(plan.paths[N->path].points.size()) - 1);
				EXPECT_GT(T->position, 0);
				EXPECT_EQ(std::abs(T->path - N->path), 1);
				// The lower end opens the higher.
				EXPECT_LE(a->position3.y, b->position3.y);
			}
			for (const MapPathRecord &path : plan.paths)
				for (std::size_t k = 0; k < path.points.size(); ++k)
				{
					const MapNodeRecord &node = path.points[k];
					const std::string next = k + 1 < path.points.size() ? path.points[k + 1].mapId : "END";
					EXPECT_EQ((pathRoads[{node.mapId, next}]), 1) << node.mapId << " -> " << next;
					ASSERT_FALSE(node.unlocks.empty());
					EXPECT_EQ(node.unlocks[0], next);
					// The road list holds the road on to the next node first, then at most one cross road.
					ASSERT_GE(node.roads.size(), 1u);
					EXPECT_LE(node.roads.size(), 2u);
					EXPECT_EQ(plan.roads[node.roads[0]].to, next);
					EXPECT_EQ(node.unlocked, k == 0);
				}
			EXPECT_EQ(pathRoads.size(), plan.roads.size() - crossPairs.size());
			EXPECT_FALSE(HasCycle(plan));
		}
		// Both tiers occur with the authored bounds only when four paths may be drawn.
		EXPECT_TRUE(tiersSeen.count("Easy"));
		EXPECT_TRUE(tiersSeen.count("Medium"));
	}
}
