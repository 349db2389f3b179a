/*
 * Plays nodes on a live map and checks which ones are then open, closed, covered, marked or
 * tinted, and that a map rebuilt from a run's saved lists matches the one it was saved from.
 * MapScene builds the scene from a seed and an act; Press enters a node, Play carries it through
 * to completion, and Take returns a snapshot keyed by node id. BuildMap makes the plan of a map
 * from a seed without a scene, which serves to search for seeds with a fork and as the reference
 * for the live map. The run state sits in the SessionManager singleton, so whatever must outlast a
 * scene is copied out before the scene ends.
 */
#include "support/MapScene.h"

#include "battle/BattleManager.h"
#include "content/BattleHolder.h"
#include "engine/Collider2D.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "scenes/ActScenery.h"
#include "engine/SpriteShape.h"
#include "run/MapRoad.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "run/MapManager.h"
#include "run/MapPoint.h"
#include "run/SessionManager.h"
#include "scenes/MapCopyScene.h"
#include "run/MapFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Rivo;
using Rivo::Testing::MapScene;

namespace
{

// Act 1 unless told otherwise; the castle is built with act 5 and the endless map with act 6.
MapScene::Options Seed(int seed, int act = 1)
{
	MapScene::Options options;
	options.seed = seed;
	options.act = act;
	return options;
}

// A continued run of the same act: the seed and the three node lists the run state keeps.
MapScene::Options Continued(int seed, int act, const SessionManager &played)
{
	MapScene::Options options = Seed(seed, act);
	// Copied here and captured by value below, because setUp runs when the next scene is built,
	// and the run state played refers to may be gone by then.
	const std::vector<std::string> completed = played.completedNodes;
	const std::vector<std::string> unlocked = played.unlockedPoints;
	const std::string current = played.currentMapPoint;
	options.setUp = [=](SessionManager &run) {
		run.gameSaved = true;
		run.seed = seed;
		run.completedNodes = completed;
		run.unlockedPoints = unlocked;
		run.currentMapPoint = current;
	};
	return options;
}

bool IsFirst(const std::string &id)
{
	return MapPoint::IsFirstNodeId(id);
}

// A seed whose map has a fork on a middle path: a node that also opens a node of the next path.
struct Fork
{
	// Stays -1 when no seed fits, so callers assert that it is at least 0 before they build a
	// scene from it.
	int seed = -1;
	std::vector<std::string> way; // from the path's first node to the fork's node
	std::string across;           // the other path's node the fork opens
};

// A fork, or with convergence a node whose second successor's road is recorded on that successor.
Fork FindFork(bool convergence = false)
{
	// Keeps the log quiet while up to 400 maps are built.
	Engine::LogCapture quiet(true);
	// Takes the first seed that fits, so the same map is found on each run as long as map
	// generation doesn't change.
	for (int seed = 0; seed < 400; ++seed)
	{
		const Rivo::Testing::BuiltMap built =
		    Rivo::Testing::BuildMap(seed, Rivo::Testing::ActValues(), MapCopyScene::LayoutValues());
		for (const MapPathRecord &path : built.plan.paths)
			for (const MapNodeRecord &node : path.points)
				if (node.unlocks.size() > 1 &&
				    (!convergence || std::any_of(built.plan.roads.begin(), built.plan.roads.end(), [&](const MapRoadRecord &r) {
					    // An owner equal to the target means that the road is listed on the node
					    // it leads to instead of the one it leaves.
					    return r.from == node.mapId && r.to == node.unlocks[1] && r.owner == r.to;
				    })))
				{
					Fork fork;
					fork.seed = seed;
					// Positions count from 0, so a fork at position 2 gives a way of three nodes:
					// points 0, 1 and 2 of its path.
					for (int k = 0; k <= node.position; ++k)
						fork.way.push_back(path.points[static_cast<std::size_t>(k)].mapId);
					// The first entry of unlocks goes on along the path; the second is the link to
					// the other path.
					fork.across = node.unlocks[1];
					return fork;
				}
	}
	return {};
}

} // namespace

TEST(MapNodes, ANewActOffersTheFirstNodeOfEveryPathAndNothingElse)
{
	MapScene scene(Seed(7));
	const MapScene::Snapshot snapshot = scene.Take();
	// Stops the test early on an empty or tiny map, where the loop below would check next to
	// nothing.
	ASSERT_GT(snapshot.size(), 20u);
	for (const auto &[id, state] : snapshot)
	{
		SCOPED_TRACE(id);
		EXPECT_EQ(state.available, IsFirst(id));
		EXPECT_EQ(state.marker, IsFirst(id));
		EXPECT_FALSE(state.overlay);
		EXPECT_FALSE(state.completed);
		EXPECT_EQ(state.mark, 0);
		// The first nodes pulse, the others keep their size.
		const MapPoint *node = scene.Node(id);
		if (IsFirst(id))
		{
			// The pulse moves between sizes, so only its lower end of 1.3 can be checked, whatever
			// the moment of the snapshot.
			EXPECT_GE(node->GetTransform().LocalScale().x, 1.3f - 1e-4f);
		}
	}
	// The value while no path is chosen; it is text, like the "1" that entering ID10 sets.
	EXPECT_EQ(BattleManager::singleton->currentPath, "-1");
}

TEST(MapNodes, EnteringAFirstNodeChoosesItsPath)
{
	MapScene scene(Seed(7));
	const MapManager &map = scene.Map();
	ASSERT_GE(map.mapPoints.size(), 2u);
	// Kept from before the press: the check further down that it wasn't white shows that turning
	// white was a real change.
	const Engine::Color ink = scene.Node("ID00")->spriteRenderer->color;
	scene.Press("ID10");
	EXPECT_EQ(BattleManager::singleton->currentPath, "1");
	EXPECT_EQ(SessionManager::singleton().currentMapPoint, "ID10");
	EXPECT_FALSE(SessionManager::singleton().selectingBattle);
	const MapScene::Snapshot snapshot = scene.Take();
	for (const MapPoint *node : map.AllNodes())
	{
		SCOPED_TRACE(node->mapId);
		// The third character is the path's digit: '1' in "ID10", '0' in "ID03". An id such as
		// "END" has 'D' there and so counts as outside the chosen path.
		const bool ownPath = node->mapId[2] == '1';
		// Other paths' first nodes close; every node of another path turns white.
		if (IsFirst(node->mapId) && !ownPath)
		{
			EXPECT_FALSE(node->isUnlocked);
		}
		EXPECT_EQ(node->spriteRenderer->color == MapPoint::HexToColor("#FFFFFF"), !ownPath);
		// Only what lies ahead of the chosen node looks enabled (the chosen path, and any node of
		// another path a cross link leads to).
		if (ownPath)
		{
			EXPECT_FALSE(snapshot.at(node->mapId).overlay);
		}
	}
	EXPECT_NE(ink, MapPoint::HexToColor("#FFFFFF"));
	// ID00 is covered because its path was not chosen, while END lies ahead of the chosen path and
	// must stay uncovered.
	EXPECT_TRUE(snapshot.at("ID00").overlay);
	EXPECT_FALSE(snapshot.at("END").overlay);
	// The map closed for the node; the dispatch would now play it.
	EXPECT_FALSE(SessionManager::singleton().mapParent->GetGameObject().activeSelf());
}

TEST(MapNodes, CompletingANodeOpensItsSuccessorsAndMarksOnlyTheLastCompleted)
{
	MapScene scene(Seed(7));
	scene.Play("ID00");
	scene.Play("ID01");
	const SessionManager &run = SessionManager::singleton();
	EXPECT_EQ(run.completedNodes, (std::vector<std::string>{"ID00", "ID01"}));
	const MapScene::Snapshot snapshot = scene.Take();
	EXPECT_TRUE(snapshot.at("ID00").completed);
	// ID00 carried the mark until ID01 was completed; a node gives up its mark when a later one is
	// finished, yet stays completed.
	EXPECT_EQ(snapshot.at("ID00").mark, 0);
	EXPECT_EQ(snapshot.at("ID01").mark, 3);
	EXPECT_FALSE(snapshot.at("ID01").available);
	for (const std::string &id : run.unlockedPoints)
	{
		EXPECT_TRUE(snapshot.at(id).available) << id;
		EXPECT_TRUE(snapshot.at(id).marker) << id;
	}
	// The loop above shows that each unlocked id is available; equal counts then show that nothing
	// else is.
	std::size_t available = 0;
	for (const auto &[id, state] : snapshot)
		available += state.available;
	EXPECT_EQ(available, run.unlockedPoints.size());
	EXPECT_TRUE(run.selectingBattle);
	EXPECT_TRUE(run.mapParent->GetGameObject().activeSelf());
}

TEST(MapNodes, AForkOffersBothSuccessorsAndTheOneNotTakenClosesAgain)
{
	const Fork fork = FindFork();
	ASSERT_GE(fork.seed, 0);
	MapScene scene(Seed(fork.seed));
	// Playing the way up to and including the fork leaves exactly its two successors unlocked:
	// first the one along the path, then the one across.
	for (const std::string &id : fork.way)
		scene.Play(id);
	const SessionManager &run = SessionManager::singleton();
	ASSERT_EQ(run.unlockedPoints.size(), 2u);
	EXPECT_TRUE(scene.Node(run.unlockedPoints[0])->isUnlocked);
	EXPECT_TRUE(scene.Node(fork.across)->isUnlocked);
	// A copy, not a reference, because playing the next node changes unlockedPoints.
	const std::string along = run.unlockedPoints[0];
	scene.Play(fork.across);
	EXPECT_FALSE(scene.Node(along)->isUnlocked);
	EXPECT_EQ(scene.Node(along)->spriteRenderer->color, MapPoint::HexToColor("#FFFFFF"));
}

// Playing k nodes and continuing from the saved lists shows the same map.
TEST(MapNodes, ARebuiltMapEqualsTheMapItWasSavedFrom)
{
	const Fork fork = FindFork();
	ASSERT_GE(fork.seed, 0);
	struct Case
	{
		const char *name;
		int seed;
		int act;
		// A std::function, since several of the ways capture the fork or their own parameters,
		// which a plain function pointer can't hold.
		std::function<std::vector<std::string>(MapScene &)> way;
	};
	// Follows a path from its first node, always on along the path.
	auto along = [](const std::string &first, int steps) {
		// Captures by value: the returned function runs long after first and steps have gone out
		// of scope.
		return [first, steps](MapScene &scene) {
			std::vector<std::string> way{first};
			// The first node is already in the list, so steps is the number of nodes played: 4
			// from "ID10" means that node and the three after it.
			for (int i = 1; i < steps; ++i)
				way.push_back(scene.Node(way.back())->unlocks.front()->mapId);
			return way;
		};
	};
	const Case cases[] = {
	    {"one node", 7, 1, along("ID10", 1)},
	    {"the node before the boss", 7, 1,
	     [](MapScene &scene) {
		     std::vector<std::string> way{"ID00"};
		     // Stops at the last node before END, so the boss is open but not yet played when the
		     // run is saved.
		     while (scene.Node(way.back())->unlocks.front()->mapId != "END")
			     way.push_back(scene.Node(way.back())->unlocks.front()->mapId);
		     return way;
	     }},
	    {"a fork", fork.seed, 1, [&](MapScene &) { return fork.way; }},
	    {"a path changed by a cross link", fork.seed, 1,
	     [&](MapScene &scene) {
		     std::vector<std::string> way = fork.way;
		     // Leaves the path at the fork and then plays one more node on the other path, so the
		     // saved lists span both paths.
		     way.push_back(fork.across);
		     way.push_back(scene.Node(fork.across)->unlocks.front()->mapId);
		     return way;
	     }},
	    {"the castle", 3, 5, along("ID10", 4)},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		MapScene::Snapshot live;
		MapScene::Options continued;
		{
			// This inner block ends the first scene before the second is built, as both use the
			// same singletons. Only the snapshot and the copied lists outlive it.
			MapScene scene(Seed(c.seed, c.act));
			// The way is worked out once, before the first Play, from the links between nodes and
			// not from what is open at the time.
			for (const std::string &id : c.way(scene))
				scene.Play(id);
			live = scene.Take();
			continued = Continued(c.seed, c.act, SessionManager::singleton());
		}
		MapScene rebuilt(continued);
		EXPECT_EQ(MapScene::Describe(rebuilt.Take()), MapScene::Describe(live));
		// And the map goes on from there: some node can be pressed.
		bool pressable = false;
		for (const auto &[id, state] : rebuilt.Take())
			pressable = pressable || state.available;
		EXPECT_TRUE(pressable);
	}
}

TEST(MapNodes, ARunSavedDuringANodeOrBeforeTheFirstGoesOnWithANodeToPress)
{
	struct Case
	{
		const char *name;
		std::vector<std::string> completed, unlocked;
		std::string current;
		// These must be among the available nodes. Others may be available too, as long as none of
		// them is already completed.
		std::vector<std::string> expectedAvailable;
	};
	const Case cases[] = {
	    // Saved in the rest after ID01: the rest is entered again.
	    {"during a node", {"ID00", "ID01"}, {"ID02"}, "ID02", {"ID02"}},
	    // Saved during the first node: the act starts again from its first nodes.
	    {"during the first node", {}, {}, "ID10", {"ID00", "ID10"}},
	    {"before any node", {}, {}, "", {"ID00", "ID10"}},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		MapScene::Options options = Seed(7);
		// The case is captured by reference, so the scene has to be built within the same turn of
		// the loop.
		options.setUp = [&](SessionManager &run) {
			run.gameSaved = true;
			run.seed = 7;
			run.completedNodes = c.completed;
			run.unlockedPoints = c.unlocked;
			run.currentMapPoint = c.current;
		};
		MapScene scene(options);
		std::vector<std::string> available;
		for (const auto &[id, state] : scene.Take())
			if (state.available)
				available.push_back(id);
		for (const std::string &id : c.expectedAvailable)
			EXPECT_NE(std::find(available.begin(), available.end(), id), available.end()) << id;
		// A completed node must not open again, or the continued run could play it twice.
		for (const std::string &id : available)
			EXPECT_FALSE(std::find(c.completed.begin(), c.completed.end(), id) != c.completed.end()) << id;
	}
}

TEST(MapNodes, SavedIdsThatNameNoNodeAreIgnoredWithOneLineEach)
{
	MapScene::Options options = Seed(7);
	// The unknown ids below are reported in the log, so the scene is told to keep it quiet.
	options.quietLog = true;
	options.setUp = [](SessionManager &run) {
		run.gameSaved = true;
		run.seed = 7;
		// The unknown id sits between two known ones, which shows that dropping it keeps both
		// neighbours and their order.
		run.completedNodes = {"ID00", "ID99", "ID01"};
		run.unlockedPoints = {"ID02", "nowhere"};
		run.currentMapPoint = "ID01";
	};
	MapScene scene(options);
	const SessionManager &run = SessionManager::singleton();
	EXPECT_EQ(run.completedNodes, (std::vector<std::string>{"ID00", "ID01"}));
	EXPECT_EQ(run.unlockedPoints, (std::vector<std::string>{"ID02"}));
	// One line for "ID99" and one for "nowhere"; the valid ids add none.
	EXPECT_EQ(scene.App().Log().CountContaining("names no node of this map"), 2u);
	EXPECT_TRUE(scene.Node("ID02")->isUnlocked);
}

TEST(MapNodes, TheLiveMapStandsWhereTheRecordsWereLaidOut)
{
	Engine::LogCapture quiet(true);
	const Rivo::Testing::BuiltMap built =
	    Rivo::Testing::BuildMap(11, Rivo::Testing::ActValues(), MapCopyScene::LayoutValues());
	MapScene scene(Seed(11));
	const MapManager &map = scene.Map();
	// The sizes are asserted before the loops, since both sides are indexed with the same p and k.
	ASSERT_EQ(map.mapPoints.size(), built.plan.paths.size());
	for (std::size_t p = 0; p < built.plan.paths.size(); ++p)
	{
		ASSERT_EQ(map.mapPoints[p].points.size(), built.plan.paths[p].points.size());
		for (std::size_t k = 0; k < map.mapPoints[p].points.size(); ++k)
		{
			const MapPoint &node = *map.mapPoints[p].points[k].Get();
			const MapNodeRecord &record = built.plan.paths[p].points[k];
			EXPECT_EQ(node.mapId, record.mapId);
			EXPECT_EQ(node.type, record.type);
			// A treasure's object is named "Treasure" whatever its type text says; other nodes
			// carry their type as the name.
			EXPECT_EQ(node.GetGameObject().name, record.point == MapKind::TREASURE ? "Treasure" : record.type);
			EXPECT_EQ(node.battleId, record.battleId);
			// Compared without a tolerance: the plan and the scene use the same seed and layout
			// values, so the positions must come out identical.
			EXPECT_EQ(node.originalPosition, record.position3);
			EXPECT_EQ(node.unlocks.size(), record.unlocks.size());
			EXPECT_EQ(node.associatedPath.size(), record.roads.size());
		}
	}
	EXPECT_EQ(map.finalBossMapPoint->battleId, "Battles/1Bosses");
}

TEST(MapNodes, EveryRoadEndsUnderTheDiscsOfItsTwoNodesTheFinalBossToo)
{
	// Seeds whose maps hold cross links, as well as roads along the paths.
	Engine::LogCapture quiet(true);
	constexpr float DISC_RADIUS = 0.26f; // the node's border ring, in the node's own space
	constexpr float BOSS_DISC_RADIUS = 0.67f; // the final boss's
	int crossLinks = 0;
	for (int seed : {3, 11, 29})
	{
		MapScene scene(Seed(seed));
		const MapManager &map = scene.Map();
		for (const MapPath &path : map.mapPoints)
			for (const Engine::Ref<MapPoint> &owner : path.points)
				for (const Engine::Ref<Engine::GameObject> &object : owner->associatedPath)
				{
					// The road object itself says which nodes it joins, so the check doesn't
					// depend on which of the two nodes lists it.
					const MapRoad *info = object->GetComponent<MapRoad>();
					ASSERT_NE(info, nullptr);
					const MapPoint *a = scene.Node(info->from);
					const MapPoint *b = scene.Node(info->to);
					ASSERT_TRUE(a && b) << info->from << " -> " << info->to;
					const Engine::Transform &at = object->GetTransform();
					const Engine::SpriteShape &strip = *info->shape.Get();
					// The strip's points are in the road's own space; both ends are taken to world
					// space before they are compared with the nodes.
					const Engine::Vector3 front = at.TransformPoint(strip.points.front().position);
					const Engine::Vector3 back = at.TransformPoint(strip.points.back().position);
					auto under = [&](Engine::Vector3 end, const MapPoint *node) {
						const float radius = node == map.finalBossMapPoint.Get() ? BOSS_DISC_RADIUS : DISC_RADIUS;
						// Going back into the node's space cancels its scale, so the pulse of a
						// first node doesn't matter and the radii above hold as written.
						return node->GetTransform().InverseTransformPoint(end).Magnitude() <= radius;
					};
					// A strip may be drawn from either node, so both pairings of its ends are
					// accepted.
					EXPECT_TRUE((under(front, a) && under(back, b)) || (under(front, b) && under(back, a)))
					    << "seed " << seed << ": " << info->from << " -> " << info->to;
					crossLinks += std::any_of(a->joinedPoints.begin(), a->joinedPoints.end(),
					                          [&](const Engine::Ref<MapPoint> &joined) { return joined.Get() == b; });
				}
	}
	// Guards the choice of seeds: if no map held a cross link, the test would pass without having
	// looked at one.
	EXPECT_GT(crossLinks, 0);
}

TEST(MapNodes, TheRoadsToTheOpenedNodesTurnRedHalfWayAndLightTheirNodes)
{
	// A convergence: the road to the second opened node is recorded on that node.
	const Fork fork = FindFork(true);
	// Needs a seed where the second road is listed on its target; otherwise the lookup below would
	// never have to search beyond the node just played.
	ASSERT_GE(fork.seed, 0);
	MapScene scene(Seed(fork.seed));
	for (const std::string &id : fork.way)
		scene.Play(id);
	const std::string from = fork.way.back();
	const SessionManager &run = SessionManager::singleton();
	ASSERT_EQ(run.unlockedPoints.size(), 2u);
	// The road to each opened node, wherever it is recorded.
	auto road = [&](const std::string &to) -> const Engine::SpriteShape * {
		// Searches the node left and the node reached, since a road is listed on one or the other,
		// and matches both ends because a node can list several roads.
		for (const std::string &holder : {from, to})
			for (const Engine::Ref<Engine::GameObject> &object : scene.Node(holder)->associatedPath)
				if (const MapRoad *info = object->GetComponent<MapRoad>(); info && info->from == from && info->to == to)
					return info->shape.Get();
		return nullptr;
	};
	const Engine::SpriteShape *along = road(run.unlockedPoints[0]);
	const Engine::SpriteShape *across = road(run.unlockedPoints[1]);
	ASSERT_NE(along, nullptr);
	ASSERT_NE(across, nullptr);
	// Not lit straight after the play: the node has to light up during the time that runs below.
	EXPECT_FALSE(scene.Node(run.unlockedPoints[1])->Part(MapPoint::HIGHLIGHT)->activeSelf());
	scene.App().RunFor(1.5f);
	// About half way to "#C83636" from the node's tint, and held there; both nodes lit.
	const Engine::Color red = MapPoint::HexToColor("#C83636");
	const Engine::Color start = scene.Node(from)->originalColor;
	for (const Engine::SpriteShape *strip : {along, across})
	{
		// Half way between the two tints: from 0.2 towards 0.8 the strip should read 0.5, give or
		// take 0.02. The start is the tint of the node just played.
		EXPECT_NEAR(strip->color.r, start.r + (red.r - start.r) * 0.5f, 0.02f);
		EXPECT_NEAR(strip->color.g, start.g + (red.g - start.g) * 0.5f, 0.02f);
	}
	for (const std::string &id : run.unlockedPoints)
	{
		EXPECT_TRUE(scene.Node(id)->Part(MapPoint::HIGHLIGHT)->activeSelf()) << id;
		// Exactly one line per node, so the painting ran once for each opened node and didn't
		// start over while time went on.
		EXPECT_EQ(scene.App().Log().CountContaining("PAINT: " + id), 1u) << id;
	}
}

TEST(MapNodes, TheCastleAndTheEndlessModeUseTheirFixedMaps)
{
	{
		MapScene::Options options = Seed(5, 5);
		// The battle expected at ID08 below goes with this character.
		options.character = 2;
		MapScene scene(options);
		MapManager &map = scene.Map();
		ASSERT_EQ(map.mapPoints.size(), 2u);
		EXPECT_TRUE(map.finalMap->activeSelf());
		EXPECT_FALSE(map.finalBoss->activeSelf());
		EXPECT_FALSE(map.mapSheet->GetGameObject().activeSelf());
		EXPECT_EQ(scene.Node("ID08")->battleId, "Battles/5HuntressFinalBoss");
		EXPECT_EQ(scene.Node("ID08")->type, "Final Boss");
		EXPECT_EQ(scene.Node("ID04")->type, "Boss End");
		EXPECT_TRUE(scene.Node("ID00")->isUnlocked);
		EXPECT_TRUE(scene.Node("ID10")->isUnlocked);
		EXPECT_FALSE(scene.Node("ID01")->isUnlocked);
		// Both paths meet at the final boss.
		EXPECT_EQ(scene.Node("ID17")->unlocks.front()->mapId, "ID08");
	}
	{
		// A second scene in its own block, so the castle's scene and run state are gone before
		// endless mode is set up.
		MapScene::Options options = Seed(5, 6);
		options.setUp = [](SessionManager &run) { run.endlessMode = true; };
		MapScene scene(options);
		MapManager &map = scene.Map();
		EXPECT_TRUE(map.endlessMap->activeSelf());
		EXPECT_TRUE(BattleManager::singleton->mobileEndlessLegend->activeSelf());
		EXPECT_FALSE(BattleManager::singleton->mobileLegend->activeSelf());
		MapPoint *endless = scene.Node("Endless");
		// Asserted first, because the next line goes through the pointer.
		ASSERT_NE(endless, nullptr);
		EXPECT_TRUE(endless->isUnlocked);
		// A private copy of one of the four act bosses' battles, without relic or gold.
		ASSERT_NE(map.endlessBattle, nullptr);
		const std::string path = map.endlessBattle->resourcePath;
		// Any of the four will do, so the test doesn't depend on which one was drawn.
		EXPECT_TRUE(path == "Battles/1Bosses" || path == "Battles/2Bosses" || path == "Battles/3Bosses" ||
		            path == "Battles/4Bosses") << path;
		EXPECT_FALSE(map.endlessBattle->givesRelicReward);
		EXPECT_TRUE(map.endlessBattle->noGoldReward);
		// The reward settings above differ from the stored battle, so they must sit on a separate
		// object; otherwise every later load of that battle would lose its rewards too.
		EXPECT_NE(map.endlessBattle.get(), Engine::Resources::Load<BattleHolder>(path));
	}
}

// The act scenery is kept between battles: another template put at one of its paths must be the
// one the next battle gets.
TEST(MapNodes, ActSceneryFollowsTheTemplatesAtItsPaths)
{
	const std::string path = "Scenery/Crimson Forest/Place A";
	// A copy of the whole list, so it still holds the old templates after the scenery has been
	// refreshed.
	const std::vector<ActManager::ActEnvironment> first = *ActScenery::Environments();
	ASSERT_FALSE(first.empty());
	ASSERT_FALSE(first[0].location.empty());
	const Engine::Template *registered = Engine::Resources::Load<Engine::Template>(path);
	ASSERT_NE(registered, nullptr);
	EXPECT_EQ(first[0].location[0].Source(), registered->Source());
	// Asking again with nothing changed must give the same template.
	EXPECT_EQ((*ActScenery::Environments())[0].location[0].Source(), registered->Source());

	// Puts an empty template at the same path; the next call to Environments has to notice this
	// even though it keeps its scenery.
	const Engine::Template &other = Engine::Template::Register(path, [](Engine::GameObject &) {});
	const std::vector<ActManager::ActEnvironment> second = *ActScenery::Environments();
	EXPECT_EQ(second[0].location[0].Source(), other.Source());
	// Checks against the first list as well, so the test can't pass if both templates happened to
	// share a source.
	EXPECT_NE(second[0].location[0].Source(), first[0].location[0].Source());
	// The empty template must not stay at this path once the test is over.
	Engine::Resources::Remove(path);
}

TEST(MapNodes, AuthoredValuesAreValidAndABadValueIsReportedOnceAndClamped)
{
	// The values the game ships with have to pass their own check; the last part of the test then
	// breaks one on purpose.
	EXPECT_TRUE(Rivo::Testing::ActValues().Problems().empty());
	EXPECT_TRUE(MapCopyScene::LayoutValues().Problems().empty());
	EXPECT_EQ(ActScenery::Environments()->size(), 6u);

	MapScene scene(Seed(9));
	// Only nodes stand on the node layer: the placement is computed from them alone.
	for (Engine::Collider2D *collider : Engine::GameObject::FindAll<Engine::Collider2D>())
		if (collider->GetGameObject().layer() == MapCopyScene::NODE_LAYER)
		{
			EXPECT_NE(collider->GetGameObject().GetComponent<MapPoint>(), nullptr) << collider->GetGameObject().name;
		}

	// The map built again with eleven paths asked for: one report, ten paths.
	Engine::SceneManager::UnloadSceneAsync(MapCopyScene::NAME);
	// The unload is asynchronous, so the old map gets time to go before a new one is loaded;
	// otherwise FindFirst could return the old manager.
	scene.App().Step(2);
	// Cleared so that the count below covers only the second build.
	scene.App().Log().Clear();
	Engine::SceneManager::LoadSceneNow(MapCopyScene::NAME, Engine::LoadSceneMode::Additive);
	MapManager *map = Engine::GameObject::FindFirst<MapManager>();
	ASSERT_NE(map, nullptr);
	// Has to be set after the load, when the manager exists, and before the next step, when the
	// map is built from it.
	map->startingPoints = {10, 12};
	scene.App().Step(2);
	// One report although the value is clamped for a whole map: a bad value is named once, not
	// once per path.
	EXPECT_EQ(scene.App().Log().CountContaining("Map values: startingPoints"), 1u);
	EXPECT_EQ(map->mapPoints.size(), 10u);
}
