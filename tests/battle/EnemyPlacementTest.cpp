/*
 * Checks how a battle arranges and prepares its enemies: grid slots, turn order, layers and depth,
 * elite group choice, endless scaling and summoned enemies, plus the parsing of a colour from hex
 * text. The layout tests add enemies of chosen widths and ranks to a seven-slot grid, run the two
 * placement steps, then read the outcome from the transforms' parents and the controller list.
 * Others call a single battle method directly. Where an outcome takes time, the simulated clock
 * must be advanced before it is read.
 */
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/BattleHolder.h"
#include "content/Characters.h"
#include "content/ScaleStats.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// A battle with the seven grid slots and the enemy template.
class Grid : public HeadlessBattle
{
public:
	Grid()
	{
		for (int i = 0; i < 7; ++i)
		{
			Engine::GameObject &slot = Engine::GameObject::Create("Slot " + std::to_string(i));
			// Slots stand 3 apart, from x = 0 for slot 0 to x = 18 for slot 6. The order they are
			// appended in makes the index in enemyPositions the slot number that SlotOf returns.
			slot.GetTransform().SetPosition(Engine::Vector3(static_cast<float>(i) * 3, 0, 0));
			Battle().enemyPositions.emplace_back(slot.GetTransform());
		}
		Battle().hookTemplate = EnemyTemplate();
	}

	// An enemy of a rank whose body is width wide.
	ControllerHook &Enemy(const std::string &name, float width, const std::string &rank = "common")
	{
		// The name is pasted unescaped into the JSON and also forms the model path, so it must
		// hold no quote or backslash.
		ControllerHook &e = AddEnemy(R"({"enemyName": ")" + name + R"(", "modelTemplate": "Models/)" + name +
		                             R"(", "health": 30, "rankType": ")" + rank + R"("})");
		// The collider must be in place before Place runs, because the width of its box decides
		// which slot a common enemy gets.
		e.collider = e.GetGameObject().AddComponent<Engine::BoxCollider2D>(
		    [&](Engine::BoxCollider2D &box) { box.size = {width, 1}; });
		return e;
	}
	// Lays the enemies out as the battle's start does.
	void Place()
	{
		Battle().PlaceEnemies2();
		Battle().ReorganizeForAttack();
	}
	// Finds the slot by the identity of the parent transform, not by position. An enemy parented
	// to none of the slots gives -1, so a failed placement shows up as a plain mismatch.
	int SlotOf(const ControllerHook &e)
	{
		const Engine::Transform *parent = e.GetTransform().Parent();
		for (std::size_t i = 0; i < Battle().enemyPositions.size(); ++i)
			if (Battle().enemyPositions[i].Get() == parent)
				return static_cast<int>(i);
		return -1;
	}
	// Names from front to back of the controller list, which is the reverse of the order in which
	// the enemies act.
	std::vector<std::string> Order()
	{
		std::vector<std::string> names;
		for (const auto &ref : Battle().enemyControllers)
			names.push_back(ref->Name());
		return names;
	}
};

} // namespace

TEST(EnemyPlacement, CommonsGoWidestFirstAndActInTheirTurnOrder)
{
	Grid grid;
	ControllerHook &a = grid.Enemy("A", 3);
	ControllerHook &b = grid.Enemy("B", 2);
	ControllerHook &c = grid.Enemy("C", 1);
	grid.Place();
	// Widths 3, 2 and 1 fill slots 1, 2 and 3; without a boss, slot 0 stays empty.
	EXPECT_EQ(grid.SlotOf(a), 1);
	EXPECT_EQ(grid.SlotOf(b), 2);
	EXPECT_EQ(grid.SlotOf(c), 3);
	// The enemy turn runs from the last to the first: C, then A, then B.
	EXPECT_EQ(grid.Order(), (std::vector<std::string>{"B", "A", "C"}));
	// The enemy sits exactly on its slot: local x is 0 under slot 1, which itself stands at x = 3.
	EXPECT_EQ(a.GetTransform().LocalPosition().x, 0);
}

TEST(EnemyPlacement, ALoneBossTakesTheFirstSlot)
{
	Grid grid;
	ControllerHook &a = grid.Enemy("A", 3);
	ControllerHook &x = grid.Enemy("X", 4, "boss");
	ControllerHook &b = grid.Enemy("B", 1);
	grid.Place();
	EXPECT_EQ(grid.SlotOf(x), 0);
	EXPECT_EQ(grid.SlotOf(a), 1);
	EXPECT_EQ(grid.SlotOf(b), 2);
	// Read from the back, A acts first, then B, and the boss last, although it holds slot 0.
	EXPECT_EQ(grid.Order(), (std::vector<std::string>{"X", "B", "A"}));
}

TEST(EnemyPlacement, SlotsSetTheSortingOrderAndTheDepth)
{
	struct Slot
	{
		int slot;
		int order;
		bool inFront;
	};
	const Slot slots[] = {{0, 12, false}, {1, 6, false}, {2, 21, true}, {3, 18, true},
	                      {4, 9, false},  {5, 21, true}, {6, 15, false}};
	Grid grid;
	ControllerHook &e = grid.Enemy("E", 1);
	for (const Slot &s : slots)
	{
		SCOPED_TRACE(s.slot);
		// One enemy is reused for all seven slots, so its depth is reset first; otherwise the -1
		// from slot 3 could still be there when slot 4 expects 0.
		e.GetTransform().SetPosition(Engine::Vector3(0, 0, 0));
		grid.Battle().TakeLayer(s.slot, e);
		EXPECT_EQ(e.modelSortingLayer, s.order);
		EXPECT_EQ(e.GetTransform().Position().z, s.inFront ? -1 : 0);
	}
}

TEST(EnemyPlacement, AnElitesOnlyBattleRepeatsNoGroupUntilAllWereFought)
{
	HeadlessBattle battle;
	for (const char *name : {"Oni", "Tengu", "Kappa"})
		battle.DefineEnemy(R"({"enemyName": ")" + std::string(name) + R"(", "health": 60, "rankType": "elite"})");
	const BattleHolder &elites = battle.Define<BattleHolder>(
	    "Battles/Test ElitesOnly",
	    R"({"enemyGroups": [{"enemies": ["Enemies/Test/Oni"]}, {"enemies": ["Enemies/Test/Tengu"]},
	                        {"enemies": ["Enemies/Test/Kappa"]}]})");
	BattleManager &bm = battle.Battle();
	std::set<std::string> fought;
	for (int i = 0; i < 3; ++i)
		fought.insert(bm.RandomEnemies(elites).front()->enemyName);
	// A set drops duplicates, so three names after three draws prove that no group came twice,
	// whatever the random order was.
	EXPECT_EQ(fought.size(), 3u);
	EXPECT_EQ(bm.elitesPlayed.size(), 3u);
	// The fourth takes any group and the list starts again with it.
	const std::string fourth = bm.RandomEnemies(elites).front()->enemyName;
	ASSERT_EQ(bm.elitesPlayed.size(), 1u);
	// elitesPlayed holds group indices, and the names here are listed in the order of enemyGroups,
	// so the one remaining index must lead to the enemy just drawn.
	EXPECT_EQ(fourth, std::vector<std::string>({"Oni", "Tengu", "Kappa"})[static_cast<std::size_t>(bm.elitesPlayed[0])]);
}

TEST(EnemyPlacement, EndlessScalingWorksOnACopyOfTheLevelsStats)
{
	Grid grid;
	ScaleStats &stats = grid.Define<ScaleStats>("Scale/Test", R"({"healthScale": 1, "damageScale": 0, "defenseScale": 1})");
	BattleManager &bm = grid.Battle();
	bm.stats = &stats;
	bm.currentLevel = 6;
	bm.endlessLevel = 3;
	grid.Run().endlessMode = true;
	ControllerHook &e = grid.AddEnemy(100, "Endless");
	e.defense = 10;
	bm.ScaleEnemies(e);
	// 1 + 0.3 + 0.3 in single precision is just below 1.6, and health truncates.
	EXPECT_EQ(e.maxHealth, 159);
	EXPECT_EQ(e.health, 159);
	EXPECT_FLOAT_EQ(e.damageScale, 4);
	EXPECT_EQ(e.defense, 13);
	// The definition still reads 1 after an enemy was scaled by about 1.6. If the growth were
	// written back, it would pile up with every further enemy.
	EXPECT_FLOAT_EQ(stats.healthScale, 1);

	// The first level is not scaled.
	bm.currentLevel = 1;
	// Endless mode and endlessLevel 3 are still set here, so currentLevel 1 alone keeps the health
	// at 100.
	ControllerHook &first = grid.AddEnemy(100, "First");
	bm.ScaleEnemies(first);
	EXPECT_EQ(first.maxHealth, 100);
}

TEST(EnemyPlacement, SummonedAddsAreLaidOutSideBySide)
{
	for (int count : {4, 3})
	{
		SCOPED_TRACE(count);
		HeadlessBattle battle;
		BattleManager &bm = battle.Battle();
		Engine::GameObject &parent = Engine::GameObject::Create("Parent");
		std::vector<Engine::GameObject *> adds;
		for (int i = 0; i < count; ++i)
		{
			Engine::GameObject &add = Engine::GameObject::Create("Add");
			add.AddComponent<Engine::BoxCollider2D>([](Engine::BoxCollider2D &box) { box.size = {2, 1}; });
			bm.summoned.emplace_back(add);
			adds.push_back(&add);
		}
		bm.RearrangeSummoned(0.5f, parent.GetTransform(), false);
		battle.RunFor(0.55f);
		// Neighbours end up 1 apart, half the box width of 2. Four adds are centred on the parent,
		// from -1.5 to 1.5, while three start at the parent's own position and run to 2.
		const std::vector<float> expected =
		    count == 4 ? std::vector<float>{-1.5f, -0.5f, 0.5f, 1.5f} : std::vector<float>{0, 1, 2};
		for (int i = 0; i < count; ++i)
		{
			EXPECT_EQ(adds[static_cast<std::size_t>(i)]->GetTransform().Parent(), &parent.GetTransform());
			EXPECT_FLOAT_EQ(adds[static_cast<std::size_t>(i)]->GetTransform().LocalPosition().x,
			                expected[static_cast<std::size_t>(i)]);
		}
		EXPECT_TRUE(bm.summoned.empty());
	}
}

TEST(EnemyPlacement, ActColoursAreReadFromHexText)
{
	const Engine::Color purple = BattleManager::HexToColor("#B700FF");
	// B7 is 11 * 16 + 7 = 183. Six digits carry no alpha, and the colour comes out opaque.
	EXPECT_FLOAT_EQ(purple.r, 183.0f / 255.0f);
	EXPECT_FLOAT_EQ(purple.g, 0);
	EXPECT_FLOAT_EQ(purple.b, 1);
	EXPECT_FLOAT_EQ(purple.a, 1);
}

// An enemy summoned by a death appears 0.9 s later, stunned for its first turn and in its second
// behaviour state; the battle does not end while it is on its way.
TEST(EnemyPlacement, AnEnemySummonedOnDeathHoldsTheBattleOpen)
{
	Grid grid;
	const Characters &spawn = grid.DefineEnemy(
	    R"({"enemyName": "Spawn", "modelTemplate": "Models/Spawn", "health": 12, "characterState": [{}, {}]})");
	grid.DefineModel(spawn);
	ControllerHook &mother = grid.Enemy("Mother", 2);
	BattleManager &bm = grid.Battle();
	// The summon is announced before the mother dies. summonedWaiting is then already set when her
	// health check empties the enemy list, and the match stays open.
	bm.CreateEnemySummoned(spawn, mother);
	EXPECT_TRUE(bm.summonedWaiting);
	mother.health = 0;
	mother.HealthCheck(bm);
	EXPECT_TRUE(bm.enemyControllers.empty());
	EXPECT_FALSE(bm.endMatchCalled);
	grid.RunFor(0.95f);
	ASSERT_EQ(bm.enemyControllers.size(), 1u);
	ControllerHook &child = *bm.enemyControllers.front().Get();
	EXPECT_EQ(child.character->enemyName, "Spawn");
	EXPECT_TRUE(child.paralyzedEnemy);
	EXPECT_TRUE(child.summonParalysis);
	// The index counts from 0, so 1 is the second state; the definition above lists two states so
	// that it exists.
	EXPECT_EQ(child.character->stateIndex, 1);
	grid.Step(2);
	EXPECT_FALSE(bm.summonedWaiting);
}
