/*
 * Pins the rules behind map nodes as tables of inputs and expected results: what an unknown node
 * turns into, which battles a position draws from, how reward cards are rolled, and how gold,
 * sales, gambles and card text come out. Most rules are plain functions called directly.
 * DrawRewards takes its random numbers from GameRandom, so its tests queue the results in the
 * current world's script and then compare the names of the cards that come back.
 */
#include "run/NodeRules.h"

#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/EventHolder.h"
#include "engine/HeadlessApp.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Rivo;
using NodeRules::UnknownOutcome;

namespace
{

// A world for the scripted draws, with a quiet log.
struct Draws
{
	// Must stay declared before script: members are initialised in order, and the script belongs
	// to the world this app creates. The options are built in a lambda because the log has to be
	// quiet from construction on.
	Engine::HeadlessApp app{[] {
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		return options;
	}()};
	// What a test puts in ranges answers the integer draws in order, and values answers the float
	// draws of the obtain test.
	GameRandom::Script &script = GameRandom::ScriptOfCurrentWorld();
};

std::shared_ptr<CardBase> Card(const std::string &name, float difficulty = 0)
{
	auto card = std::make_shared<CardBase>();
	card->cardName = name;
	card->difficultyInObtaining = difficulty;
	return card;
}

std::vector<std::string> Names(const std::vector<std::shared_ptr<CardBase>> &cards)
{
	std::vector<std::string> names;
	for (const auto &card : cards)
		names.push_back(card->cardName);
	return names;
}

} // namespace

// Roll 0 is an event, then the shares stack up from 1: treasure ends at 3, merchant at 3 + 25 =
// 28, battle at 28 + 17 = 45, and the rest is an event again.
TEST(NodeRules, TheUnknownRollSplitsIntoItsSharesAtTheirBoundaries)
{
	// The tuning's defaults: treasure 3, merchant 25, enemy 17.
	const std::vector<std::pair<int, UnknownOutcome>> rows = {
	    {0, UnknownOutcome::event},     {1, UnknownOutcome::treasure}, {3, UnknownOutcome::treasure},
	    {4, UnknownOutcome::merchant},  {28, UnknownOutcome::merchant}, {29, UnknownOutcome::battle},
	    {45, UnknownOutcome::battle},   {46, UnknownOutcome::event},    {100, UnknownOutcome::event},
	};
	for (const auto &[roll, outcome] : rows)
		EXPECT_EQ(NodeRules::ResolveUnknown(roll, 3, 25, 17), outcome) << roll;

	// Rolls run from 0 to 100 inclusive, 101 in all, so events get 101 - 45 = 56 and not 55.
	std::map<UnknownOutcome, int> shares;
	for (int roll = 0; roll <= 100; ++roll)
		++shares[NodeRules::ResolveUnknown(roll, 3, 25, 17)];
	EXPECT_EQ(shares[UnknownOutcome::treasure], 3);
	EXPECT_EQ(shares[UnknownOutcome::merchant], 25);
	EXPECT_EQ(shares[UnknownOutcome::battle], 17);
	EXPECT_EQ(shares[UnknownOutcome::event], 56);

	// Shares that overflow together still add up without wrapping.
	EXPECT_EQ(NodeRules::ResolveUnknown(50, 0, 2147483647, 2147483647), UnknownOutcome::merchant);
}

// The first digit is the path and the digits after it are the position, so ID112 is position 12 on
// path 1; a second ID in between is skipped. An id without a readable position gives nullopt, not
// 0, because 0 is a real position.
TEST(NodeRules, ANodeIdReadsAsItsPositionAlongThePath)
{
	const std::vector<std::pair<const char *, std::optional<int>>> rows = {
	    {"ID03", 3}, {"ID112", 12}, {"ID2ID5", 5}, {"ID1", std::nullopt}, {"END", std::nullopt}, {"", std::nullopt},
	    {"ID1x", std::nullopt},
	};
	for (const auto &[id, position] : rows)
		EXPECT_EQ(NodeRules::NodePosition(id), position) << id;
}

// The upper bound is exclusive, the battle count plus one. With four easy battles position 5 gives
// 3 to 5, so battle 3 or 4 is drawn. The lower bound steps up at positions 3 and 5, the pool
// changes to medium at 7, and the steps come again at 10 and 13.
TEST(NodeRules, LaterPositionsSkipTheFirstBattlesOfTheirPool)
{
	struct Row
	{
		// easy and medium are the numbers of battles in each pool, not battle numbers.
		int position, easy, medium;
		std::string pool;
		int lower, upper;
	};
	const std::vector<Row> rows = {
	    // Four easy and three medium battles.
	    {0, 4, 3, "Easy", 1, 5},    {2, 4, 3, "Easy", 1, 5},    {3, 4, 3, "Easy", 2, 5},   {4, 4, 3, "Easy", 2, 5},
	    {5, 4, 3, "Easy", 3, 5},    {6, 4, 3, "Easy", 3, 5},    {7, 4, 3, "Medium", 1, 4}, {9, 4, 3, "Medium", 1, 4},
	    {10, 4, 3, "Medium", 2, 4}, {12, 4, 3, "Medium", 2, 4}, {13, 4, 3, "Medium", 3, 4}, {40, 4, 3, "Medium", 3, 4},
	    // One easy battle: the later range is empty and draws its lower bound.
	    {5, 1, 3, "Easy", 2, 2},
	    // None: the bounds meet at 1.
	    {3, 0, 0, "Easy", 1, 1},    {13, 0, 0, "Medium", 1, 1},
	    // A negative count: the last rows fall back to 1.
	    {5, -5, 0, "Easy", 1, -4},  {3, -5, 0, "Easy", -4, -4},
	};
	for (const Row &row : rows)
	{
		const NodeRules::BattleRange range = NodeRules::BattleRangeFor(row.position, row.easy, row.medium);
		EXPECT_EQ(range.pool, row.pool) << row.position << " " << row.easy;
		EXPECT_EQ(range.lower, row.lower) << row.position << " " << row.easy;
		EXPECT_EQ(range.upper, row.upper) << row.position << " " << row.easy;
	}
}

TEST(NodeRules, TheRewardRollPicksTheRarityByTheWeights)
{
	// Weights 60 and 37: up to 60 common, up to 97 uncommon, above rare.
	const std::vector<std::pair<int, std::string>> rows = {
	    {0, "common"}, {60, "common"}, {61, "uncommon"}, {97, "uncommon"}, {98, "rare"}, {100, "rare"},
	};
	for (const auto &[roll, name] : rows)
	{
		// A fresh world for each row, so a number left over in one script cannot answer a draw of
		// the next row.
		Draws draws;
		// Each card takes two integers: the rarity roll, then the index within the chosen pool.
		// The pools hold one card here, so the index is 0.
		draws.script.ranges = {roll, 0};
		const auto drawn = NodeRules::DrawRewards({{Card("common")}, {Card("uncommon")}, {Card("rare")}}, 60, 37, 1);
		EXPECT_EQ(Names(drawn), std::vector<std::string>{name}) << roll;
	}
}

TEST(NodeRules, AModifiedWeightMovesTheBoundaries)
{
	// A level's modifiers added to common (+10) and uncommon (-15): roll 70 is now common, 93 rare.
	Draws draws;
	// Two cards, so two pairs of roll and index. Common now ends at 60 + 10 = 70 and uncommon at
	// 70 + 22 = 92, which makes 93 the first rare roll.
	draws.script.ranges = {70, 0, 93, 0};
	const auto drawn =
	    NodeRules::DrawRewards({{Card("common")}, {Card("uncommon")}, {Card("rare")}}, 60 + 10, 37 - 15, 2);
	EXPECT_EQ(Names(drawn), (std::vector<std::string>{"common", "rare"}));
}

// A rare card stays when the float drawn is at most its difficulty. The replacement has difficulty
// 0.01, so a test at 0.31 would drop it too; getting it back shows that it was not tested.
TEST(NodeRules, TheObtainTestDropsAHardCardAndTakesAnotherUntested)
{
	struct Row
	{
		const char *why;
		float draw;
		std::vector<std::string> expected;
	};
	const std::vector<Row> rows = {
	    {"a draw at the difficulty keeps the card", 0.3f, {"hard"}},
	    {"a draw above drops it; the next card comes without a test", 0.31f, {"hard too"}},
	};
	for (const Row &row : rows)
	{
		Draws draws;
		// Rare roll, the first card; then, after a drop, the first of what is left.
		draws.script.ranges = {100, 0, 0};
		// A single float is queued, for the first card's test. When that card is kept, the third
		// integer above stays unused.
		draws.script.values = {row.draw};
		const auto drawn = NodeRules::DrawRewards({{}, {}, {Card("hard", 0.3f), Card("hard too", 0.01f)}}, 60, 37, 1);
		EXPECT_EQ(Names(drawn), row.expected) << row.why;
		EXPECT_TRUE(draws.script.values.empty()) << row.why << ": the second card is taken untested";
	}

	// A common card is never tested, whatever its difficulty.
	Draws draws;
	draws.script.ranges = {0, 0};
	// A draw of 1.0 would drop a card of difficulty 0.01. The card comes back and the value is
	// still queued at the end, so no test was made.
	draws.script.values = {1.0f};
	EXPECT_EQ(Names(NodeRules::DrawRewards({{Card("common", 0.01f)}, {}, {}}, 60, 37, 1)),
	          std::vector<std::string>{"common"});
	EXPECT_EQ(draws.script.values.size(), 1u);
}

// A roll on an empty pool tries the rarities below it first. Roll 0 has none below common, so it
// moves up to uncommon. Cards are not repeated: two asked from a single common card give one, and
// with every pool empty the result is an empty list.
TEST(NodeRules, EmptyPoolsGiveWayDownThenToAnyAndFinallyFewerCards)
{
	struct Row
	{
		const char *why;
		std::vector<int> rolls;
		bool common, uncommon, rare;
		int number;
		std::vector<std::string> expected;
	};
	const std::vector<Row> rows = {
	    {"rare empty: uncommon", {100, 0}, true, true, false, 1, {"uncommon"}},
	    {"rare and uncommon empty: common", {100, 0}, true, false, false, 1, {"common"}},
	    {"common empty: the next one up", {0, 0}, false, true, true, 1, {"uncommon"}},
	    {"a drawn card leaves its pool", {0, 0, 0, 0}, true, false, false, 2, {"common"}},
	    {"every pool empty: none", {0}, false, false, false, 3, {}},
	};
	for (const Row &row : rows)
	{
		Draws draws;
		draws.script.ranges = {row.rolls.begin(), row.rolls.end()};
		NodeRules::RewardPools pools;
		if (row.common)
			pools.common = {Card("common")};
		if (row.uncommon)
			pools.uncommon = {Card("uncommon")};
		if (row.rare)
			pools.rare = {Card("rare")};
		EXPECT_EQ(Names(NodeRules::DrawRewards(pools, 60, 37, row.number)), row.expected) << row.why;
	}
}

TEST(NodeRules, GoldSalesAndGambles)
{
	// The second argument is a percentage: 20 * 150 / 100 = 30.
	EXPECT_EQ(NodeRules::RewardGold(20, 150), 30);
	EXPECT_EQ(NodeRules::RewardGold(25, 0), 0);
	EXPECT_EQ(NodeRules::RewardGold(2147483647, 200), 2147483647) << "saturates";

	const std::vector<std::pair<Rarity, int>> sales = {
	    {Rarity::common, 30}, {Rarity::uncommon, 60}, {Rarity::rare, 120}, {Rarity::starting, 70}, {Rarity::negative, 0},
	};
	for (const auto &[rarity, gold] : sales)
		EXPECT_EQ(NodeRules::SaleValue(rarity), gold) << static_cast<int>(rarity);

	OptionGambling gamble;
	gamble.baseCost = 30;
	gamble.costVariation = 10.7f;
	gamble.basePercentage = 50;
	// The variation is cut towards zero before it is added: -5.9 becomes -5, so 50 falls to 45.
	// Adding first and cutting afterwards would give 44.
	gamble.percentageVariation = -5.9f;
	gamble.relicPer = 50;
	gamble.relicPerVariation = -5;
	gamble.cardPer = 0; // never rolled: stays
	gamble.cardPerVariation = 7;
	// Losing changes the gamble in place. A chance of 0 stays 0 even with a variation of 7, so a
	// prize that was not on offer does not appear after a loss.
	NodeRules::LoseGamble(gamble);
	EXPECT_EQ(gamble.baseCost, 40);
	EXPECT_EQ(gamble.basePercentage, 45);
	EXPECT_EQ(gamble.relicPer, 45);
	EXPECT_EQ(gamble.cardPer, 0);
	EXPECT_EQ(NodeRules::GambleLabel(gamble), "[Loses 40gold ]45 chance of getting a relic");
}

// A mark is a symbol and a text between slashes. With a number in it only the number is shown, a #
// mark without one vanishes, and a $ or & mark without one keeps its symbol and text.
TEST(NodeRules, TheRewardMarkupShowsNumbersAndDropsOtherMarks)
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	Engine::HeadlessApp app(options);
	const std::vector<std::pair<const char *, const char *>> rows = {
	    {"Deal /$6/ damage.", "Deal 6 damage."},
	    {"Gain /&5/ block, /*2/ times.", "Gain 5 block, 2 times."},
	    {"Bleed /#A3/./#B/", "Bleed 3."},
	    {"No marks at all", "No marks at all"},
	    {"Deal /$/ and /$x/.", "Deal $ and $x."},
	};
	for (const auto &[text, shown] : rows)
		EXPECT_EQ(NodeRules::RewardDescription(text), shown) << text;

	// Clears what the rows above may have logged, so the count covers only the next text. That
	// text has two marks without a number and still gives one warning.
	app.Log().Clear();
	EXPECT_EQ(NodeRules::RewardDescription("/$x/ and /&y/"), "$x and &y");
	EXPECT_EQ(app.Log().Count(Engine::LogLevel::Warning), 1u) << "one line per text";
}
