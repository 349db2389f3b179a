/*
 * Checks how CardDescription turns card text with slash-delimited markers into display text, with
 * predicted numbers coloured against the printed ones. Most cases build a HeadlessBattle, set the
 * player's and an enemy's stats through Prepare, then compare RenderText's whole output string.
 * Rendering reads the battle state at the moment of the call, so a test changes stats between
 * calls and expects the next result to follow. One case runs with only a HeadlessApp, to cover
 * text shown when no battle exists. Colored and ParseNumber are also checked directly.
 */
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "battle/CardDescription.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "engine/HeadlessApp.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// The player of every battle case: 2 might, 3 agility, 3 action points, 2 skills used this turn,
// 1 demonic bullet consumed. An aimed enemy takes 4 less than the player's prediction.
struct PlayerSetup
{
	int strength = 2;
	int dexterity = 3;
	float weakness = 0;
	int skillsUsed = 2;
	int bulletsConsumed = 1;
};

// One row of the marker table: the text, how it is rendered and the exact string wanted, tags and
// spaces included.
struct MarkupCase
{
	const char *name;
	const char *source;
	// Selects whether the prepared enemy or null is passed as the target.
	bool aimed;
	bool baseDamage;
	const char *expected;
};

// With PlayerSetup's defaults, $6 predicts 6 + 2 = 8, and 8 - 4 = 4 against the aimed enemy, red
// because 4 is below the printed 6. Block &5 gives 5 + 3 = 8. The # forms add might before
// multiplying: #A3 is (3 + 2) * 2 skills = 10, #B3 is (3 + 2) * 1 bullet = 5. X is 3 + 1 = 4. For
// $ -2 the result 0 is green, since it lies above -2.
const MarkupCase BATTLE_CASES[] = {
    {"no slash is shown unchanged", "Deal 6 damage.", false, false, "Deal 6 damage."},
    {"a lone marker without slash is unchanged", "$6", false, false, "$6"},
    {"damage prediction above the printed value is green", "Deal /$6/ damage.", false, false,
     "Deal <color=green>8</color> damage."},
    {"aimed at an enemy it shows what the enemy takes", "Deal /$6/ damage.", true, false,
     "Deal <color=red>4</color> damage."},
    {"printed damage when asked for", "Deal /$6/ damage.", false, true, "Deal 6 damage."},
    {"the value alone", "/$6/", false, false, "<color=green>8</color>"},
    {"empty parts add nothing", "//Gain /&5// block.//", false, false, "Gain <color=green>8</color> block."},
    {"block without colour", "Gain /*5/ block.", false, false, "Gain 8 block."},
    {"damage per skill used", "Deal /#A3/ damage.", false, false, "Deal <color=green>10</color> damage."},
    {"damage per bullet consumed", "Deal /#B3/.", false, false, "Deal <color=green>5</color>."},
    {"other # parts add nothing", "Deal /#C3/ damage.", false, false, "Deal  damage."},
    {"X is the action points plus one", "Deal /X/ times.", false, false, "Deal 4 times."},
    {"X drops the rest of its part", "Hit /X more/ times.", false, false, "Hit 4 times."},
    {"a sign and spaces around the number read", "Deal /$ -2 / damage.", false, false,
     "Deal <color=green>0</color> damage."},
    {"a number that does not read is shown unchanged", "Deal /$six/ damage.", false, false, "Deal $six damage."},
    {"plain parts stay as they are", "A/B/C", false, false, "ABC"},
};

// Writes the setup into the battle's player and adds a new enemy on every call, so call it once
// per battle. The returned reference is to that enemy, for tests that aim at it or change its
// defence.
ControllerHook &Prepare(HeadlessBattle &battle, const PlayerSetup &setup)
{
	ControllerHook &player = battle.Player();
	player.strength = static_cast<float>(setup.strength);
	player.dexterity = setup.dexterity;
	player.weakness = setup.weakness;
	player.skillsUsedThisTurn = setup.skillsUsed;
	player.demonicBulletConsumed = setup.bulletsConsumed;
	battle.Battle().actionPoints = 3;
	ControllerHook &enemy = battle.AddEnemy(40);
	enemy.defBonus = 4;
	return enemy;
}

} // namespace

TEST(CardDescription, MarkersInBattle)
{
	HeadlessBattle battle;
	ControllerHook &enemy = Prepare(battle, PlayerSetup());
	CardBase card;
	card.cardName = "Test";
	for (const MarkupCase &c : BATTLE_CASES)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(CardDescription::RenderText(c.source, card, c.aimed ? &enemy : nullptr, c.baseDamage), c.expected);
	}
}

// The first argument is the value shown, the second the printed one: lower is red, higher is
// green, equal has no tags. The sign plays no part, so -1 against 0 is red.
TEST(CardDescription, ColourRule)
{
	EXPECT_EQ(CardDescription::Colored(3, 6), "<color=red>3</color>");
	EXPECT_EQ(CardDescription::Colored(9, 6), "<color=green>9</color>");
	EXPECT_EQ(CardDescription::Colored(6, 6), "6");
	EXPECT_EQ(CardDescription::Colored(-1, 0), "<color=red>-1</color>");

	// A weakened player sees a red number; a prediction equal to the print has no tags.
	HeadlessBattle battle;
	PlayerSetup weak;
	// Without might, weakness alone moves the damage: 6 becomes 3 at 0.5. Block ignores weakness
	// and stays 5 + 3 = 8.
	weak.strength = 0;
	weak.weakness = 0.5f;
	weak.skillsUsed = 0;
	Prepare(battle, weak);
	CardBase card;
	EXPECT_EQ(CardDescription::RenderText("/$6/", card, nullptr, false), "<color=red>3</color>");
	EXPECT_EQ(CardDescription::RenderText("/&5/", card, nullptr, false), "<color=green>8</color>");
	// No skill used this turn: a red 0.
	EXPECT_EQ(CardDescription::RenderText("/#A3/", card, nullptr, false), "<color=red>0</color>");
	// The same card and text now render differently, so a result must not be cached across stat
	// changes.
	battle.Player().weakness = 0;
	EXPECT_EQ(CardDescription::RenderText("/$6/", card, nullptr, false), "6");
}

// For such a card the first effect line's value replaces the number written after the dollar sign,
// both as the print and as the base of the prediction: 11 printed, 11 + 2 = 13 predicted.
TEST(CardDescription, UnlimitedUpgradeShowsItsFirstLineValue)
{
	HeadlessBattle battle;
	Prepare(battle, PlayerSetup());
	CardBase card;
	card.unlimitedUpgrade = true;
	card.effects.emplace_back();
	card.effects.back().value = 11;
	// Whatever number follows the '$', even one that does not read.
	EXPECT_EQ(CardDescription::RenderText("Deal /$6/.", card, nullptr, true), "Deal 11.");
	EXPECT_EQ(CardDescription::RenderText("Deal /$x/.", card, nullptr, false), "Deal <color=green>13</color>.");
	// Without effect lines the written number counts.
	card.effects.clear();
	// With the effect list empty there is no value to take, so rendering must fall back to the
	// written 6.
	EXPECT_EQ(CardDescription::RenderText("Deal /$6/.", card, nullptr, true), "Deal 6.");
}

// No BattleManager is set up here, so damage and block show their printed numbers even though
// printed damage is not asked for, and X yields nothing, leaving two spaces.
TEST(CardDescription, OutsideABattleNumbersArePrinted)
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	Engine::HeadlessApp app(options);
	CardBase card;
	card.cardName = "Widget";
	EXPECT_EQ(CardDescription::RenderText("Deal /$6/ and gain /&5/ /*4/.", card, nullptr, false), "Deal 6 and gain 5 4.");
	EXPECT_EQ(CardDescription::RenderText("Hit /X/ times.", card, nullptr, false), "Hit  times.");

	// Battle-only markers are shown as written and reported once however often rendered.
	app.Log().Clear();
	// Three renders of one text must leave a single log line, as the count below checks.
	for (int i = 0; i < 3; ++i)
		EXPECT_EQ(CardDescription::RenderText("Deal /#A3/.", card, nullptr, false), "Deal #A3.");
	EXPECT_EQ(app.Log().CountContaining("#A3"), 1u);
	EXPECT_EQ(CardDescription::RenderText("/$x/", card, nullptr, false), "$x");
	EXPECT_EQ(app.Log().CountContaining("$x"), 1u);
}

TEST(CardDescription, ShopVariant)
{
	HeadlessBattle battle;
	Prepare(battle, PlayerSetup());
	CardBase card;
	using V = CardDescription::Variant;
	// Printed damage as the shop asks, predictions for block and skills, X as plain text.
	EXPECT_EQ(CardDescription::RenderText("Deal /$6/.", card, nullptr, true, V::shop), "Deal 6.");
	// The printed-damage flag affects only the dollar marker; block is still predicted as 5 + 3.
	EXPECT_EQ(CardDescription::RenderText("Gain /&5/.", card, nullptr, true, V::shop), "Gain <color=green>8</color>.");
	EXPECT_EQ(CardDescription::RenderText("/#A3/", card, nullptr, true, V::shop), "<color=green>10</color>");
	EXPECT_EQ(CardDescription::RenderText("Deal /#B3/.", card, nullptr, true, V::shop), "Deal .");
	// In battle X drops the rest of its part; the shop variant keeps the whole part as written.
	EXPECT_EQ(CardDescription::RenderText("Hit /X more/.", card, nullptr, true, V::shop), "Hit X more.");
	// The battle card forces printed damage only without a battle; the shop never does.
	EXPECT_EQ(CardDescription::RenderText("Deal /$6/.", card, nullptr, false, V::shop), "Deal <color=green>8</color>.");
}

// The whole text must be one int, with an optional sign and surrounding spaces. Trailing
// characters, a lone sign, empty text and values beyond the int range are refused.
TEST(CardDescription, ParseNumber)
{
	struct Row
	{
		const char *text;
		bool reads;
		int value;
	};
	const Row rows[] = {{"6", true, 6},     {" 12 ", true, 12}, {"-3", true, -3},   {"+4", true, 4},
	                    {"", false, 0},     {"-", false, 0},    {"6a", false, 0},   {"1.5", false, 0},
	                    {"99999999999", false, 0}};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(row.text);
		int value = 0;
		EXPECT_EQ(CardDescription::ParseNumber(row.text, value), row.reads);
		// The output value is checked only after a successful read; nothing is promised about it
		// on failure.
		if (row.reads)
		{
			EXPECT_EQ(value, row.value);
		}
	}
}

// Printed numbers and the player's numbers at the ends of the int and float ranges: every
// prediction stops at the int range rather than overflowing into a wrapped (or undefined) value.
TEST(CardDescription, PredictionsAtTheLimitsSaturate)
{
	constexpr int MAX = std::numeric_limits<int>::max();
	// Converting a float this large to int is undefined in C++, so a prediction has to be clamped
	// before the conversion.
	constexpr float HUGE_STAT = std::numeric_limits<float>::max();
	struct Case
	{
		const char *name;
		const char *source;
		// A float, unlike PlayerSetup's int, so that a row can hold the largest float.
		float strength;
		int dexterity;
		int skillsUsed;
		bool aimed;
		const char *expected;
	};
	// Results equal to the print carry no tags even when clamped. Damage also stops at zero, so
	// the minimal base shows a green 0, while block has no such floor and stays at the int
	// minimum.
	const Case cases[] = {
	    {"#A with a huge number", "/#A2147483647/", 2, 0, 2, false, "2147483647"},
	    {"#A with many skills used", "/#A6/", 2, 0, MAX, false, "<color=green>2147483647</color>"},
	    {"a maximal strength with a maximal base", "/$2147483647/", HUGE_STAT, 0, 0, false, "2147483647"},
	    {"aimed, a maximal strength with a maximal base", "/$2147483647/", HUGE_STAT, 0, 0, true, "2147483647"},
	    {"a minimal base with a minimal strength", "/$-2147483648/", -HUGE_STAT, 0, 0, false,
	     "<color=green>0</color>"},
	    {"a maximal dexterity with a maximal block", "/&2147483647/", 0, MAX, 0, false, "2147483647"},
	    {"a minimal block with a minimal dexterity", "/&-2147483648/", 0, std::numeric_limits<int>::min(), 0, false,
	     "-2147483648"},
	};
	HeadlessBattle battle;
	ControllerHook &enemy = Prepare(battle, PlayerSetup());
	// Replaces Prepare's 4. Negating the int minimum overflows an int, so subtracting this defence
	// must not be done in plain int arithmetic.
	enemy.defBonus = std::numeric_limits<int>::min();
	CardBase card;
	card.cardName = "Limits";
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		// Each row sets all three stats it depends on, so nothing carries over from the row
		// before; weakness stays 0 from Prepare.
		ControllerHook &player = battle.Player();
		player.strength = c.strength;
		player.dexterity = c.dexterity;
		player.skillsUsedThisTurn = c.skillsUsed;
		EXPECT_EQ(CardDescription::RenderText(c.source, card, c.aimed ? &enemy : nullptr, false), c.expected);
	}
	// X adds one to the action points, which would overflow here without the clamp.
	battle.Battle().actionPoints = MAX;
	EXPECT_EQ(CardDescription::RenderText("Hit /X/ times.", card, nullptr, false), "Hit 2147483647 times.");
}
