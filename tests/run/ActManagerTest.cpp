/*
 * Checks which corruption band, region cards and scenery pieces the act manager picks, and which
 * effects the soul manager gathers for a level. Most table tests build small tables by hand, with
 * cards written as JSON under a temporary root and told apart by name; one reads the shipped
 * tables instead. The scenery tests fill the manager with named templates, run a headless app past
 * the build delay and compare the names of the manager's live children with the expected pieces.
 */
#include "combat/PresentationRandom.h"
#include "content/ActTables.h"
#include "content/CardBase.h"
#include "content/SoulTable.h"
#include "content/registerContentTypes.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "run/ActManager.h"
#include "run/SessionManager.h"
#include "run/SoulManager.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

using namespace Rivo;

namespace
{

ActTables::EffectsForCorruption Band(float from, float to)
{
	ActTables::EffectsForCorruption band;
	band.from = from;
	band.to = to;
	return band;
}

// Cards written under a temporary resource root, so rows can name them.
struct Cards
{
	// The file is written first, then named by its path under the root without the extension. The
	// name goes into the JSON unescaped, so it must hold no quote or backslash.
	Engine::AssetRef<CardBase> Make(const std::string &name)
	{
		root.Write("Test Cards/" + name + ".json", R"({"type": "CardBase", "cardName": ")" + name + R"("})");
		return Engine::AssetRef<CardBase>("Test Cards/" + name);
	}
	Rivo::Testing::TempResourceRoot root;
};

std::vector<std::string> Names(const std::vector<const CardBase *> &cards)
{
	std::vector<std::string> names;
	for (const CardBase *card : cards)
		names.push_back(card->cardName);
	return names;
}

// A scenery piece that says what it is by its name.
Engine::Template Piece(const std::string &name)
{
	return Engine::Template(name, [](Engine::GameObject &) {});
}

std::vector<Engine::Template> Pieces(const std::string &kind, int count)
{
	std::vector<Engine::Template> list;
	for (int i = 0; i < count; ++i)
		list.push_back(Piece(kind + " " + std::to_string(i)));
	return list;
}

// Names of the manager's children in child order. Children that are no longer alive are skipped,
// so a destroyed piece doesn't count even if it is still listed.
std::vector<std::string> Built(const ActManager &manager)
{
	std::vector<std::string> names;
	for (const Engine::Transform *child : manager.GetTransform().Children())
		if (child->GetGameObject().IsAlive())
			names.push_back(child->GetGameObject().name);
	return names;
}

} // namespace

TEST(ActManager, TheBandOfALevelIsTheLastThatHoldsItElseTheFirst)
{
	// Bands 1 and 2 overlap at 8 and 9, and no band holds 13, 14 or anything above 20. So level 8
	// fits both 5 to 9 and 8 to 12 and gives index 2, the later one, while 13 and 25 fall back to
	// index 0.
	const std::vector<ActTables::EffectsForCorruption> bands = {Band(0, 4), Band(5, 9), Band(8, 12), Band(15, 20)};
	const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {8, 2}, {9, 2}, {12, 2}, {13, 0}, {20, 3}, {25, 0}};
	// Compares addresses, so the result must point into the list passed in, not at a copy.
	for (const auto &[level, band] : cases)
		EXPECT_EQ(ActManager::CorruptionBand(bands, level), &bands[static_cast<std::size_t>(band)]) << "level " << level;
	// With no bands there is no first one to fall back on, hence null.
	EXPECT_EQ(ActManager::CorruptionBand({}, 3), nullptr);
	// A band read without values covers 0 to 10.
	EXPECT_TRUE(ActTables::EffectsForCorruption().Contains(10));
}

TEST(ActManager, ACompletedRegionGivesTheCardOfItsPlaceInTheCompletionOrder)
{
	Engine::HeadlessApp app;
	Cards cards;
	ActTables::PermanentEffects row;
	ActTables::PermanentEffects onlyPlayer;
	// Each card's name carries its index, so a checked name shows both which list and which entry
	// was used.
	for (int i = 0; i < 5; ++i)
	{
		row.effects.push_back(cards.Make("enemy " + std::to_string(i)));
		row.playerEffects.push_back(cards.Make("player " + std::to_string(i)));
		onlyPlayer.playerEffects.push_back(cards.Make("lone player " + std::to_string(i)));
	}
	ActTables::EffectsForCorruption low = Band(0, 4);
	ActTables::EffectsForCorruption high = Band(5, 20);
	// The act number picks the row, counted from 1, and the place in the completion order picks
	// the entry in it. For {3, 2, 4}, act 3 reads row index 2 at entry 0, act 2 reads index 1
	// (player cards only) at entry 1, and act 4 reads index 3, the empty row.
	low.effects = {row, onlyPlayer, row, ActTables::PermanentEffects(), row};
	high.effects = {onlyPlayer, onlyPlayer, onlyPlayer, onlyPlayer, onlyPlayer};
	ActManager &manager = Engine::GameObject::Create("Act Manager").AddComponent<ActManager>();
	manager.effectsForCorruption = {low, high};

	// Acts 3, 2, 4 completed in that order, at level 2.
	const auto regions = manager.PermanentEffectsOf({3, 2, 4}, 2);
	ASSERT_EQ(regions.size(), 3u);
	EXPECT_EQ(regions[0].act, 3);
	EXPECT_EQ(regions[0].enemyEffect->cardName, "enemy 0");
	EXPECT_EQ(regions[0].playerEffect->cardName, "player 0");
	// The second region takes entry 1, whatever its act number; a row without enemy buffs gives none.
	EXPECT_EQ(regions[1].enemyEffect, nullptr);
	EXPECT_EQ(regions[1].playerEffect->cardName, "lone player 1");
	// An empty row gives nothing at all.
	EXPECT_EQ(regions[2].enemyEffect, nullptr);
	EXPECT_EQ(regions[2].playerEffect, nullptr);
	// At level 7 the other band answers.
	EXPECT_EQ(manager.PermanentEffectsOf({3}, 7)[0].playerEffect->cardName, "lone player 0");
}

TEST(ActManager, TheSoulTableAddsUpEveryRowUpToTheLevel)
{
	Engine::HeadlessApp app;
	Cards cards;
	std::vector<SoulTable::SoulEffects> table(3);
	table[0].requiredLevel = 1;
	table[0].soulEnemyEffects = {cards.Make("tough")};
	table[1].requiredLevel = 2;
	table[1].fightEnemyEffects = {cards.Make("might")};
	table[1].turnPlayerEffects = {cards.Make("bleed")};
	table[2].requiredLevel = 3;
	table[2].soulEnemyEffects = {cards.Make("tougher")};
	// Level 2 adds fight and turn effects but no soul effect, so the soul list stays at one card.
	// Level 20 lies past the last row and still gathers all three rows.
	const std::pair<int, std::vector<std::string>> cases[] = {
	    {0, {}}, {1, {"tough"}}, {2, {"tough"}}, {3, {"tough", "tougher"}}, {20, {"tough", "tougher"}}};
	for (const auto &[level, enemies] : cases)
	{
		SCOPED_TRACE(level);
		const SoulManager::Collected collected = SoulManager::Collect(table, level);
		EXPECT_EQ(Names(collected.soulEnemyEffects), enemies);
		EXPECT_EQ(collected.fightEnemyEffects.size(), level >= 2 ? 1u : 0u);
		EXPECT_EQ(collected.turnPlayerEffects.size(), level >= 2 ? 1u : 0u);
	}
}

TEST(ActManager, TheShippedTablesHoldEveryLevelAndBand)
{
	Engine::HeadlessApp app;
	RegisterContentTypes();
	SoulManager &souls = Engine::GameObject::Create("Soul Manager").AddComponent<SoulManager>();
	ASSERT_EQ(souls.Rows().size(), 20u);
	// Might at 2, 10 and 15, block at 5 and 12, and both at 20.
	EXPECT_EQ(souls.Collect(20).fightEnemyEffects.size(), 7u);
	// Levels 1 and 0 sit on either side of the first row's threshold.
	EXPECT_EQ(souls.Collect(1).soulEnemyEffects.size(), 1u);
	EXPECT_TRUE(souls.Collect(0).soulEnemyEffects.empty());
	ActManager &acts = Engine::GameObject::Create("Act Manager").AddComponent<ActManager>();
	ASSERT_EQ(acts.Bands().size(), 4u);
	EXPECT_EQ(acts.Rewards().size(), 6u);
	// Act 2 is second in the order, so its row in the band for level 12 needs an entry at index 1
	// for both sides.
	const auto regions = acts.PermanentEffectsOf({1, 2}, 12);
	ASSERT_EQ(regions.size(), 2u);
	EXPECT_NE(regions[1].enemyEffect, nullptr);
	EXPECT_NE(regions[1].playerEffect, nullptr);
}

TEST(ActManager, TheSceneryIsBuiltHalfASecondLaterFromItsDraws)
{
	struct Case
	{
		const char *name;
		bool tutorial, endless, boss;
		std::vector<std::string> expected; // empty: from the draws
	};
	// A lair is expected only for a boss outside endless mode. The tutorial case is also a boss,
	// which shows that its fixed pieces win over the boss rule.
	const Case cases[] = {
	    {"an ordinary node", false, false, false, {}},
	    {"a boss node", false, false, true, {}},
	    {"a boss in endless mode", false, true, true, {}},
	    {"the tutorial", true, false, true, {"day 3", "weather 1", "place 0"}},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		Engine::HeadlessApp app;
		SessionManager &run = SessionManager::singleton();
		run.loadTutorial = c.tutorial;
		run.endlessMode = c.endless;
		ActManager &manager = Engine::GameObject::Create("Act Manager").AddComponent<ActManager>([&](ActManager &m) {
			m.dayTime = Pieces("day", 4);
			m.weatherCondition = Pieces("weather", 2);
			m.location = Pieces("place", 3);
			m.bossLocation = Pieces("lair", 2);
		});
		manager.isABoss = c.boss;
		// A leftover from an earlier scenario. No expected list names it, so the test fails if it
		// survives.
		Engine::GameObject::Create("Old Piece", manager.GetGameObject());
		PresentationRandom::Seed(42);
		manager.LoadScenario();
		app.Step();
		// One step in, the old piece is already gone and the new ones aren't built yet; the 0.6
		// seconds that follow pass the half-second delay.
		EXPECT_TRUE(Built(manager).empty());
		app.RunFor(0.6f);
		std::vector<std::string> expected = c.expected;
		if (expected.empty())
		{
			// The same seed repeats the manager's draws, so these calls must keep its order and
			// ranges: day, weather, place, then lair. A braced list evaluates from left to right,
			// which keeps the first three in order.
			PresentationRandom::Seed(42);
			expected = {"day " + std::to_string(PresentationRandom::Range(0, 4)),
			            "weather " + std::to_string(PresentationRandom::Range(0, 2)),
			            "place " + std::to_string(PresentationRandom::Range(0, 3))};
			if (c.boss && !c.endless)
				expected.push_back("lair " + std::to_string(PresentationRandom::Range(0, 2)));
		}
		EXPECT_EQ(Built(manager), expected);
	}
}

TEST(ActManager, ASecondCallWithinHalfASecondBuildsOnce)
{
	Engine::HeadlessApp app;
	// The tutorial takes day 3, weather 1 and place 0 without drawing, so these list sizes are
	// just enough for all three.
	SessionManager::singleton().loadTutorial = true;
	ActManager &manager = Engine::GameObject::Create("Act Manager").AddComponent<ActManager>([&](ActManager &m) {
		m.dayTime = Pieces("day", 4);
		m.weatherCondition = Pieces("weather", 2);
		m.location = Pieces("place", 1);
	});
	manager.LoadScenario();
	app.RunFor(0.3f);
	// The second call restarts the wait. The first would have built at 0.5 seconds, yet nothing
	// stands at 0.6; the pieces appear by 0.9, after the new deadline of 0.8. Three children
	// rather than six show that only one build ran.
	manager.LoadScenario();
	app.RunFor(0.3f);
	EXPECT_TRUE(Built(manager).empty());
	app.RunFor(0.3f);
	EXPECT_EQ(Built(manager).size(), 3u);
}

TEST(ActManager, AMissingPieceIsLeftOutWithOneLine)
{
	Engine::HeadlessApp app;
	SessionManager::singleton().loadTutorial = true;
	ActManager &manager = Engine::GameObject::Create("Act Manager").AddComponent<ActManager>([&](ActManager &m) {
		m.dayTime = Pieces("day", 2); // the tutorial takes entry 3
		m.weatherCondition = Pieces("weather", 2);
		m.location = Pieces("place", 1);
	});
	manager.LoadScenario();
	app.RunFor(0.6f);
	// The missing day piece doesn't stop the weather and place after it from being built.
	EXPECT_EQ(Built(manager), (std::vector<std::string>{"weather 1", "place 0"}));
	EXPECT_EQ(app.Log().CountContaining("no time of day piece 3"), 1u);
}
