// The reward relic draw: its band, the pick made after every relic of the pool with the obtain
// test outside the common band, what is never offered, and the fallback of a relic reward.
#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Rivo;

namespace
{

struct Kind
{
	Rarity rarity;
	float difficulty = 0;
	bool cantBeReward = false;
};

// C common, U uncommon, R rare. "U hard" passes the obtain test at 0.5 or less; "C hard" would
// fail nearly every test, were one made.
const std::map<std::string, Kind> KINDS = {
    {"C1", {Rarity::common}},
    {"C2", {Rarity::common}},
    {"C hard", {Rarity::common, 0.001f}},
    {"C banned", {Rarity::common, 0, true}},
    {"U1", {Rarity::uncommon}},
    {"U hard", {Rarity::uncommon, 0.5f}},
    {"R1", {Rarity::rare}},
    {"Starter", {Rarity::starting}},
};

struct Row
{
	const char *what;
	std::vector<std::string> pool;
	std::vector<std::string> held;
	int rarity;
	std::vector<int> ranges;    // scripted integer draws: the band roll (rarity 0), then the picks
	std::vector<float> values;  // scripted obtain tests
	bool givesRelicReward;
	std::string expected;       // empty: none
};

// The battle manager of a bare world, asleep: only its pool, flag and player are read.
struct Draw
{
	Engine::HeadlessApp app{[] {
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		return options;
	}()};
	Engine::GameObject &object = [] () -> Engine::GameObject & {
		Engine::GameObject &made = Engine::GameObject::Create("Battle");
		made.SetActive(false);
		return made;
	}();
	BattleManager &bm = object.AddComponent<BattleManager>();
	ControllerHook &player = object.AddComponent<ControllerHook>();
	std::vector<std::shared_ptr<RelicHolder>> heldCopies;

	RelicHolder *Run(const Row &row)
	{
		for (const std::string &name : row.pool)
		{
			auto relic = std::make_shared<RelicHolder>();
			const Kind &kind = KINDS.at(name);
			relic->name = name;
			relic->rarity = kind.rarity;
			relic->difficultyInObtaining = kind.difficulty;
			relic->cantBeReward = kind.cantBeReward;
			bm.relicRewards.push_back(relic);
		}
		for (const std::string &name : row.held)
		{
			heldCopies.push_back(std::make_shared<RelicHolder>());
			heldCopies.back()->name = name;
			player.relics.push_back(heldCopies.back().get());
		}
		bm.playerController = player;
		bm.givesRelicReward = row.givesRelicReward;
		GameRandom::Script &script = GameRandom::ScriptOfCurrentWorld();
		script.ranges = {row.ranges.begin(), row.ranges.end()};
		script.values = {row.values.begin(), row.values.end()};
		RelicHolder *drawn = bm.SelectRelicReward(row.rarity);
		EXPECT_TRUE(script.ranges.empty()) << "integer draws left";
		EXPECT_TRUE(script.values.empty()) << "obtain tests left";
		return drawn;
	}
};

} // namespace

TEST(RelicReward, TheBandThePicksTheObtainTestAndTheFallback)
{
	const std::vector<Row> rows = {
	    // The band of rarity 0 by its roll: 0..40 common, 41..75 uncommon, 76.. rare.
	    {"40 is common", {"C1", "U1", "R1"}, {}, 0, {40, 0, 0, 0}, {}, false, "C1"},
	    {"41 is uncommon", {"C1", "U1", "R1"}, {}, 0, {41, 0, 0}, {}, false, "U1"},
	    {"75 is uncommon", {"C1", "U1", "R1"}, {}, 0, {75, 0, 0}, {}, false, "U1"},
	    {"76 is rare", {"C1", "U1", "R1"}, {}, 0, {76, 0}, {}, false, "R1"},
	    {"2 is uncommon only", {"C1", "R1", "U1"}, {}, 2, {0}, {}, false, "U1"},
	    {"3 is rare only", {"U1", "R1", "C1"}, {}, 3, {0, 0}, {}, false, "R1"},
	    {"another value is common", {"U1", "C1"}, {}, 7, {0}, {}, false, "C1"},
	    // A pick after every relic once there are candidates: the last one stands.
	    {"the last pick stands", {"C1", "C2", "U1"}, {}, 1, {0, 1, 0}, {}, false, "C1"},
	    {"the last pick stands (2)", {"C1", "C2", "U1"}, {}, 1, {0, 0, 1}, {}, false, "C2"},
	    // The obtain test: kept at its value, dropped above it for an untested other.
	    {"a hard relic kept at its value", {"U hard"}, {}, 2, {0}, {0.5f}, false, "U hard"},
	    {"a hard relic dropped, another drawn", {"U1", "U hard"}, {}, 2, {0, 1, 0}, {0.9f}, false, "U1"},
	    {"dropped with none left: none", {"U hard"}, {}, 2, {0}, {0.9f}, false, ""},
	    {"the common band has no test", {"C hard"}, {}, 1, {0}, {}, false, "C hard"},
	    // Never offered: a relic held (by name) or one that cannot be a reward.
	    {"a held relic", {"C1", "C2"}, {"C2"}, 1, {0, 0}, {}, false, "C1"},
	    {"a banned relic", {"C banned", "C1"}, {}, 1, {0}, {}, false, "C1"},
	    // Nothing in the band: the last relic of the pool of the three rarities, not held and not
	    // banned, when the battle gives a relic reward.
	    {"no fallback without a reward", {"U1"}, {"U1"}, 2, {}, {}, false, ""},
	    {"the fallback", {"C1", "R1", "U1", "C banned", "Starter"}, {"U1"}, 2, {}, {}, true, "R1"},
	    {"the fallback with none left", {"U1", "Starter"}, {"U1"}, 2, {}, {}, true, ""},
	};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(row.what);
		Draw draw;
		const RelicHolder *drawn = draw.Run(row);
		if (row.expected.empty())
		{
			EXPECT_EQ(drawn, nullptr);
			continue;
		}
		ASSERT_NE(drawn, nullptr);
		EXPECT_EQ(drawn->name, row.expected);
		// The run's own copy, never the pool's definition.
		for (const auto &definition : draw.bm.relicRewards)
			EXPECT_NE(drawn, definition.get());
	}
}
