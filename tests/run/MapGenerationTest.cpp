/*
 * Checks the map generator step by step with its fields set by hand, and runs it whole once. A
 * node's kind comes from a fixed position (start, treasure, elite, end) or from a draw out of two
 * bags, the mandatory one first and the optional one after it; the battle id then follows from
 * kind, position and act. The generator carries its bags, the node placed before and a battle
 * counter from call to call, so the order of calls inside a test matters. The random state is
 * global, so tests whose outcome hangs on a draw seed it first.
 */
#include "run/MapFixtures.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "run/MapGeneration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace Rivo;
using Rivo::Testing::ActValues;
using Rivo::Testing::WideValues;

namespace
{

// A generator in the middle of a path: its bags and the node placed before.
MapGenerator MidPath(std::vector<int> min, std::vector<int> max, std::string lastNode, int lastNodeNumber)
{
	// The last node is given twice, as a name and as a kind number, because the two differ after a
	// treasure: the name says "Treasure" while the number still holds the kind before it.
	MapGenerator generator(ActValues());
	generator.min = std::move(min);
	generator.max = std::move(max);
	generator.lastNode = std::move(lastNode);
	generator.lastNodeNumber = lastNodeNumber;
	return generator;
}

} // namespace


// Both bounds are cut to whole numbers before they are subtracted. Kind 0 has {1.9, 3.2}, read as
// 1 and 3: one copy goes into the mandatory bag and 3 - 1 = 2 into the optional one. Kind 4 has
// {0.5, 2.7}, read as 0 and 2: nothing mandatory and two optional copies. Equal bounds, as for
// kind 2, leave no optional copy.
TEST(MapGeneration, BagsHoldTheMandatoryKindsAndTheOptionalExtrasInKindOrder)
{
	MapGenerationValues values = ActValues();
	values.range = {Engine::Vector2{1.9f, 3.2f}, {0, 1}, {1, 1}, {2, 4}, {0.5f, 2.7f}};
	MapGenerator generator(values);
	generator.InitializeFlags2();
	EXPECT_EQ(generator.min, (std::vector<int>{0, 2, 3, 3}));
	EXPECT_EQ(generator.max, (std::vector<int>{0, 0, 1, 3, 3, 4, 4}));
	// Refilling replaces what was left.
	generator.min.clear();
	// Only the mandatory bag was emptied, so a size of 4 shows that a refill starts afresh and
	// does not append to what is there.
	generator.InitializeFlags2();
	EXPECT_EQ(generator.min.size(), 4u);
}

// The number in an id counts the enemies met in a tier, not the positions: with P 1, positions 2,
// 5 and 9 give Easy2, Easy3 and Easy4. It stays at the guide's battle count for the tier, 4 in act
// 1, so position 13 gives Easy4 again. Entering the medium tier starts again at 1.
TEST(MapGeneration, BattleIdsFollowTheTierOfThePathCountDrawAndCountUpFromPositionOne)
{
	struct Case
	{
		const char *name;
		// One less than the path count in the case's name: 1 for two paths, 6 for seven.
		int P;
		std::vector<int> positions; // enemy nodes of one path, in order
		std::vector<std::string> expected;
	};
	const Case cases[] = {
	    // P below 3: no medium tier at all, however far up the path.
	    {"two paths", 1, {0, 1, 2, 5, 9, 13}, {"Battles/1Easy1", "Battles/1Easy1", "Battles/1Easy2", "Battles/1Easy3", "Battles/1Easy4", "Battles/1Easy4"}},
	    // P 3 to 5: d = 1, medium from position 2.
	    {"four paths", 3, {0, 1, 2, 3, 4, 6, 8}, {"Battles/1Easy1", "Battles/1Easy1", "Battles/1Medium1", "Battles/1Medium2", "Battles/1Medium3", "Battles/1Medium4", "Battles/1Medium4"}},
	    // P 6 to 8: d = 2, medium from position 4.
	    {"seven paths", 6, {0, 1, 3, 4, 5}, {"Battles/1Easy1", "Battles/1Easy1", "Battles/1Easy2", "Battles/1Medium1", "Battles/1Medium2"}},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		// One generator serves all positions of a case, since the counter lives in it between
		// calls.
		MapGenerator generator(ActValues());
		for (std::size_t i = 0; i < c.positions.size(); ++i)
		{
			MapNodeRecord node;
			generator.AssignBattle("Enemy", c.positions[i], c.P, node);
			EXPECT_EQ(node.battleId, c.expected[i]) << "position " << c.positions[i];
		}
	}
}

// The counter goes back to 1 at position 1, not at position 0. After three enemies it stands at 4,
// so the next path's first node gets Easy4, and the node after it gets Easy1.
TEST(MapGeneration, PositionZeroTakesTheCounterThePreviousPathLeft)
{
	MapGenerator generator(ActValues(2));
	MapNodeRecord node;
	for (int k : {1, 2, 3})
		generator.AssignBattle("Enemy", k, 1, node);
	generator.AssignBattle("Enemy", 0, 1, node);
	EXPECT_EQ(node.battleId, "Battles/2Easy4");
	generator.AssignBattle("Enemy", 1, 1, node);
	EXPECT_EQ(node.battleId, "Battles/2Easy1");
}

TEST(MapGeneration, BattleIdsOfTheOtherTypes)
{
	const std::pair<const char *, const char *> cases[] = {
	    {"Elite", "Battles/4ElitesOnly"}, {"Boss", "Battles/4Bosses"},  {"Merchant", "Merchant"},
	    {"Rest", "Rest"},                 {"Treasure", "Treasure"},      {"Unknown", "Unknown"},
	};
	for (const auto &[type, id] : cases)
	{
		MapGenerator generator(ActValues(4));
		MapNodeRecord node;
		generator.AssignBattle(type, 5, 2, node);
		EXPECT_EQ(node.battleId, id) << type;
	}
	// A type that has no battle id leaves the id empty and logs one line; the capture has to exist
	// before the call to count it.
	Engine::LogCapture log(true);
	MapGenerator generator(ActValues(4));
	MapNodeRecord node;
	generator.AssignBattle("Boss End", 5, 2, node);
	EXPECT_EQ(node.battleId, "");
	EXPECT_EQ(log.CountContaining("NO NAME"), 1u);
}

// Each case draws one node under 40 seeds and collects the kinds that came up. Comparing that set
// with the expected one checks both directions: a filtered kind must never appear, and each
// permitted kind must appear at least once.
TEST(MapGeneration, BagDrawsSkipTheKindJustPlacedTheRestBeforeTheLastAndEarlyElites)
{
	struct Case
	{
		const char *name;
		std::vector<int> min, max;
		std::string lastNode;
		int lastNodeNumber;
		// Position of the node and position of the path's last node. With 11 and 12 the node
		// stands right before the final rest, so rests are filtered out.
		int k, n;
		std::set<int> possible;
		// Tells which bag the draw has to come from, and so which one must shrink.
		bool fromMax;
	};
	const Case cases[] = {
	    {"a merchant is not followed by a merchant", {1, 1, 3}, {}, "Merchant", 1, 5, 12, {3}, false},
	    {"enemies may repeat", {3, 3}, {}, "Enemy", 3, 5, 12, {3}, false},
	    {"unknown nodes may repeat", {0, 1}, {}, "Unknown", 0, 5, 12, {0, 1}, false},
	    {"no rest right before the final rest", {2, 0}, {}, "Enemy", 3, 11, 12, {0}, false},
	    {"no elite among the first three", {4, 0}, {}, "Enemy", 3, 2, 12, {0}, false},
	    {"an elite from position 3", {4}, {}, "Enemy", 3, 3, 12, {4}, false},
	    // After a treasure the kind before it still counts: here an enemy.
	    {"the kind before a treasure", {3, 0}, {}, "Treasure", 3, 7, 12, {0}, false},
	    {"the optional bag when the mandatory one is filtered empty", {1}, {1, 2, 2}, "Merchant", 1, 5, 12, {2}, true},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		std::set<int> seen;
		for (int seed = 0; seed < 40; ++seed)
		{
			Engine::Random::InitState(seed);
			// Built anew for each seed, because a draw takes its copy out of the bag.
			MapGenerator generator = MidPath(c.min, c.max, c.lastNode, c.lastNodeNumber);
			MapNodeRecord node;
			const std::string type = generator.SelectRandomPoint2(node, c.k, c.n);
			seen.insert(node.point);
			EXPECT_EQ(type, ActValues().pointNames[node.point]);
			// The drawn kind becomes the one that the next draw avoids.
			EXPECT_EQ(generator.lastNodeNumber, node.point);
			// One copy left the bag it was drawn from, the other bag is untouched.
			const std::vector<int> &drawn = c.fromMax ? generator.max : generator.min;
			const std::vector<int> &source = c.fromMax ? c.max : c.min;
			EXPECT_EQ(drawn.size() + 1, source.size());
			EXPECT_EQ((c.fromMax ? generator.min : generator.max), (c.fromMax ? c.min : c.max));
		}
		EXPECT_EQ(seen, c.possible);
	}
}

// The fallback enemy is still paid for when a bag holds one: the mandatory bag loses a copy first,
// the optional bag only if the mandatory one has none. With {3} and {3, 3} the result is {} and
// {3, 3}.
TEST(MapGeneration, BothBagsEmptyAfterTheFiltersGiveAnEnemyAndOneDiagnostic)
{
	struct Case
	{
		const char *name;
		std::vector<int> min, max;
		std::string lastNode;
		int lastNodeNumber;
		std::vector<int> minAfter, maxAfter;
	};
	// After a treasure that followed an enemy, enemies are filtered out too.
	const Case cases[] = {
	    {"the enemy leaves the mandatory bag", {3}, {3, 3}, "Treasure", 3, {}, {3, 3}},
	    {"else the optional bag", {}, {3}, "Treasure", 3, {}, {}},
	    {"a bag without an enemy is left alone", {2}, {2}, "Rest", 2, {2}, {2}},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		Engine::LogCapture log(true);
		MapGenerator generator = MidPath(c.min, c.max, c.lastNode, c.lastNodeNumber);
		MapNodeRecord node;
		EXPECT_EQ(generator.SelectRandomPoint2(node, 6, 12), "Enemy");
		EXPECT_EQ(node.point, MapKind::ENEMY);
		EXPECT_EQ(generator.min, c.minAfter);
		EXPECT_EQ(generator.max, c.maxAfter);
		EXPECT_EQ(log.CountContaining("maximum nodes are not enough"), 1u);
	}
}

TEST(MapGeneration, FixedPositionsComeBeforeTheBags)
{
	MapGenerator generator(ActValues());
	generator.InitializeFlags2();
	// Set by hand so that the test knows where the elite belongs.
	generator.elitePoint = 5;
	const std::size_t enemies = std::count(generator.min.begin(), generator.min.end(), MapKind::ENEMY);

	// The first node is an enemy whatever the bags hold, yet it uses up one mandatory enemy, so
	// the bags still add up over the path.
	MapNodeRecord first = generator.GeneratePoint(2, 0, 3, 12);
	EXPECT_EQ(first.mapId, "ID20");
	EXPECT_EQ(first.type, "Enemy");
	EXPECT_EQ(first.battleId, "Battles/1Easy1");
	EXPECT_EQ(std::count(generator.min.begin(), generator.min.end(), MapKind::ENEMY) + 1, static_cast<long>(enemies));

	// The treasure keeps the kind before it as the one the next draw avoids.
	generator.lastNodeNumber = MapKind::MERCHANT;
	// Position 6 of a path ending at 12 holds the treasure. Only the name of the last node changes
	// here.
	MapNodeRecord treasure = generator.GeneratePoint(2, 6, 3, 12);
	EXPECT_EQ(treasure.type, "Treasure");
	EXPECT_EQ(treasure.point, MapKind::TREASURE);
	EXPECT_EQ(generator.lastNodeNumber, MapKind::MERCHANT);
	EXPECT_EQ(generator.lastNode, "Treasure");

	MapNodeRecord last = generator.GeneratePoint(2, 12, 3, 12);
	// Path and position are joined without a separator: path 2, position 12 gives ID212.
	EXPECT_EQ(last.mapId, "ID212");
	EXPECT_EQ(last.type, "Rest");
	EXPECT_EQ(last.battleId, "Rest");

	// The elite takes one from the mandatory bag, else from the optional one.
	generator.lastNode = "Enemy";
	const std::vector<int> min = generator.min;
	MapNodeRecord elite = generator.GeneratePoint(2, 5, 3, 12);
	EXPECT_EQ(elite.type, "Elite");
	EXPECT_EQ(elite.battleId, "Battles/1ElitesOnly");
	EXPECT_EQ(generator.min.size() + 1, min.size());
	// An empty mandatory bag forces the elite to be taken from the optional one.
	generator.min.clear();
	const std::size_t max = generator.max.size();
	// The node in front must not be an elite, or position 5 would become a rest as in the last
	// step below.
	generator.lastNode = "Enemy";
	generator.GeneratePoint(2, 5, 3, 12);
	EXPECT_EQ(generator.max.size() + 1, max);

	// An elite already in front: a rest, and the elite moves one position on.
	generator.lastNode = "Elite";
	MapNodeRecord moved = generator.GeneratePoint(2, 5, 3, 12);
	EXPECT_EQ(moved.type, "Rest");
	EXPECT_EQ(generator.elitePoint, 6);
}

TEST(MapGeneration, ANodeAfterAnEliteIsARestForHalfTheDrawValues)
{
	int rests = 0;
	for (int seed = 0; seed < 1010; ++seed)
	{
		Engine::Random::InitState(seed);
		// Reads the roll in advance, then seeds again so that the generator meets the same value.
		// This holds only while the roll is the first draw after seeding; a draw added earlier in
		// the generator breaks the match.
		const int roll = Engine::Random::Range(0, 101);
		Engine::Random::InitState(seed);
		MapGenerator generator(ActValues());
		generator.InitializeFlags2();
		// Keeps position 5 from being the elite's own position, which has a rule of its own.
		generator.elitePoint = 9;
		generator.lastNode = "Elite";
		generator.lastNodeNumber = MapKind::ELITE;
		const MapNodeRecord node = generator.GeneratePoint(0, 5, 3, 12);
		if (roll < 50)
		{
			EXPECT_EQ(node.type, "Rest");
			++rests;
		}
		else
			EXPECT_NE(node.type, "Elite");
	}
	// Only rolls below 50 are counted, not rests that a higher roll drew from the bag. With 50 of
	// 101 values below 50, 1010 seeds give about 500.
	EXPECT_GT(rests, 400);
	EXPECT_LT(rests, 600);
}

TEST(MapGeneration, WithAllBossesEveryPathIsAnEnemyThenARest)
{
	MapGenerationValues values = ActValues();
	values.allBoss = true;
	for (int seed : {0, 7, -3})
	{
		Engine::Random::InitState(seed);
		MapGenerator generator(values);
		const MapPlan plan = generator.GenerateMap();
		for (const MapPathRecord &path : plan.paths)
		{
			ASSERT_EQ(path.points.size(), 2u);
			EXPECT_EQ(path.points[0].type, "Enemy");
			EXPECT_EQ(path.points[1].type, "Rest");
		}
		// The boss is kept beside the paths, so it does not count among a path's two points.
		EXPECT_EQ(plan.boss.battleId, "Battles/1Bosses");
		EXPECT_EQ(plan.boss.mapId, "END");
	}
}

TEST(MapGeneration, SceneValuesAreCheckedAndClampedForTheRunningGame)
{
	// Both fixtures must start without problems, or the single problem expected from each case
	// below could not be traced to its change.
	EXPECT_TRUE(ActValues().Problems().empty());
	EXPECT_TRUE(WideValues().Problems().empty());

	struct Case
	{
		const char *name;
		void (*spoil)(MapGenerationValues &);
		// Text that must occur in the message, so that the right rule is seen to complain.
		const char *problem;
	};
	const Case cases[] = {
	    {"one path", [](MapGenerationValues &v) { v.startingPoints = {0, 1}; }, "startingPoints"},
	    {"eleven paths", [](MapGenerationValues &v) { v.startingPoints = {3, 11}; }, "startingPoints"},
	    {"reversed path bounds", [](MapGenerationValues &v) { v.startingPoints = {4, 2}; }, "startingPoints"},
	    {"no node per line", [](MapGenerationValues &v) { v.minNodesPerLine = 0; }, "nodes per line"},
	    {"more nodes than ids", [](MapGenerationValues &v) { v.maxNodesPerLine = 40; }, "nodes per line"},
	    {"no mandatory enemy", [](MapGenerationValues &v) { v.range[MapKind::ENEMY] = {0, 3}; }, "\"Enemy\""},
	    {"most below must", [](MapGenerationValues &v) { v.range[MapKind::REST] = {3, 1}; }, "\"Rest\""},
	    {"a misnamed template", [](MapGenerationValues &v) { v.pointNames[MapKind::MERCHANT] = "Shop"; }, "\"Shop\""},
	    {"no battles counted", [](MapGenerationValues &v) { v.battleGuide[0].mediumBattles = 0; }, "battleGuide"},
	    {"no entry for the act", [](MapGenerationValues &v) { v.battleGuide.resize(1); v.act = 3; }, "act 3"},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		MapGenerationValues values = ActValues();
		c.spoil(values);
		const std::vector<std::string> problems = values.Problems();
		// An assertion that ends the test, since the next line reads the first element.
		ASSERT_EQ(problems.size(), 1u);
		EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
		// What the game builds from instead: nothing left to report but a template's name.
		const MapGenerationValues clamped = values.Clamped();
		// Numbers are brought into range, such as 40 nodes per line, but a wrong template name or
		// an absent act entry may remain.
		for (const std::string &left : clamped.Problems())
			EXPECT_TRUE(left.find("template") != std::string::npos || left.find("no entry") != std::string::npos) << left;
	}
}
