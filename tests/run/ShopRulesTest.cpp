/*
 * Pins the shop's price arithmetic, the height of its card removal list and which cards and relics
 * go on sale. Prices are checked against tables of inputs and results, stock by picking from a
 * small hand-made pool and comparing names. The tests seed the engine's shared random generator
 * before drawing from a filled pool. Where they ask for more items than qualify, the expected set
 * does not depend on the seed.
 */
#include "content/CardBase.h"
#include "content/ContentEnums.h"
#include "content/RelicHolder.h"
#include "engine/Random.h"
#include "run/ShopRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

using namespace Rivo;

namespace
{

std::shared_ptr<CardBase> Card(const std::string &name, Rarity rarity)
{
	auto card = std::make_shared<CardBase>();
	card->cardName = name;
	card->rarity = rarity;
	return card;
}

std::shared_ptr<RelicHolder> Relic(const std::string &name, Rarity rarity, bool cantBeSold = false)
{
	auto relic = std::make_shared<RelicHolder>();
	relic->name = name;
	relic->rarity = rarity;
	relic->cantBeSold = cantBeSold;
	return relic;
}

// Returning a set makes the random order of a pick irrelevant, but duplicates collapse in it too,
// so they need a separate size check. The constexpr branch not taken is discarded, so a type needs
// just the name field read for it.
template <typename T> std::set<std::string> Names(const std::vector<std::shared_ptr<T>> &items)
{
	std::set<std::string> names;
	for (const auto &item : items)
	{
		if constexpr (std::is_same_v<T, CardBase>)
			names.insert(item->cardName);
		else
			names.insert(item->name);
	}
	return names;
}

} // namespace

TEST(ShopRules, PricesInSinglePrecision)
{
	struct Case
	{
		const char *name;
		int (*rule)(int);
		int cost, expected;
	};
	// A voucher leaves a fifth of the cost: 33 gives 6.6 and becomes 7. The reset multiplies by
	// five, so that 7 returns as 35 and the rounding is not undone.
	const Case cases[] = {
	    {"voucher on 50", &ShopRules::Voucher, 50, 10},
	    {"voucher on 33", &ShopRules::Voucher, 33, 7},
	    {"voucher on 150", &ShopRules::Voucher, 150, 30},
	    {"reset of 10 back to 50", &ShopRules::VoucherReset, 10, 50},
	    {"reset of 7 drifts to 35, not 33", &ShopRules::VoucherReset, 7, 35},
	    {"reset of 15 back to 75", &ShopRules::VoucherReset, 15, 75},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.rule(c.cost), c.expected);
	}

	struct Discount
	{
		int cost, percent, expected;
	};
	// Fractions go up to the next whole price: 7 at 10 % is 6.3 and costs 7. 100 at 53 % is 47 on
	// paper, yet 48 is expected, because the float product lands just above 47 before it is
	// rounded up.
	const Discount discounts[] = {{100, 35, 65}, {7, 10, 7}, {100, 53, 48}, {50, 69, 16}, {75, 10, 68}, {0, 50, 0}};
	for (const Discount &d : discounts)
		EXPECT_EQ(ShopRules::Discounted(d.cost, d.percent), d.expected) << d.cost << " at " << d.percent << " %";
}

TEST(ShopRules, RemovalListRowsReachEveryCard)
{
	// Five cards a row, 550 units each; a part-filled row still counts, or its cards could not be
	// scrolled to.
	const std::pair<int, float> cases[] = {{0, 0}, {4, 550}, {5, 550}, {10, 1100}, {12, 1650}, {15, 1650}};
	for (const auto &[count, height] : cases)
		EXPECT_FLOAT_EQ(ShopRules::RemovalListHeight(count), height) << count << " cards";
}

TEST(ShopRules, CardStockFollowsTheCompletedActs)
{
	const std::vector<std::shared_ptr<CardBase>> pool = {
	    Card("Common A", Rarity::common),     Card("Common B", Rarity::common), Card("Uncommon", Rarity::uncommon),
	    Card("Rare", Rarity::rare),           Card("Strike", Rarity::starting), Card("Made", Rarity::created),
	};
	struct Case
	{
		int completed;
		std::set<std::string> stock;
	};
	// Thresholds: uncommons from 1 completed act, every rarity from 2.
	const Case cases[] = {
	    {0, {"Common A", "Common B"}},
	    {1, {"Common A", "Common B", "Uncommon"}},
	    {2, {"Common A", "Common B", "Uncommon", "Rare"}},
	    {4, {"Common A", "Common B", "Uncommon", "Rare"}},
	};
	for (const Case &c : cases)
	{
		Engine::Random::InitState(7);
		// Ten cards are wanted and at most four qualify, so every candidate must come back. The
		// starting and created cards stay out at each number of completed acts.
		const auto stock = ShopRules::PickCardStock(pool, c.completed, 1, 2, 10);
		EXPECT_EQ(Names(stock), c.stock) << c.completed << " completed acts";
		EXPECT_EQ(stock.size(), c.stock.size()) << "no card twice";
	}

	// Fewer to sell than candidates: that many, all different, each a copy of the pool's card.
	Engine::Random::InitState(3);
	const auto two = ShopRules::PickCardStock(pool, 2, 1, 2, 2);
	ASSERT_EQ(two.size(), 2u);
	EXPECT_NE(two[0]->cardName, two[1]->cardName);
	// Compares pointers, not contents: a card on sale has to be an object of its own, apart from
	// the pool's.
	for (const auto &card : two)
		EXPECT_TRUE(std::none_of(pool.begin(), pool.end(), [&](const auto &entry) { return entry == card; }));
	// The same seed draws the same stock.
	Engine::Random::InitState(3);
	const auto again = ShopRules::PickCardStock(pool, 2, 1, 2, 2);
	EXPECT_EQ(again[0]->cardName, two[0]->cardName);
	EXPECT_EQ(again[1]->cardName, two[1]->cardName);
	EXPECT_TRUE(ShopRules::PickCardStock({}, 3, 1, 2, 8).empty());
}

TEST(ShopRules, RelicStockLeavesOutWhatCannotBeSold)
{
	const std::vector<std::shared_ptr<RelicHolder>> pool = {
	    Relic("Common", Rarity::common),        Relic("Epic", Rarity::epic),
	    Relic("Held", Rarity::rare),            Relic("Start", Rarity::starting),
	    Relic("Hers", Rarity::hauntress),       Relic("His", Rarity::accursed),
	    Relic("Curse", Rarity::negative),       Relic("From An Event", Rarity::eventRelic),
	    Relic("Unsellable", Rarity::uncommon, true),
	};
	Engine::Random::InitState(11);
	EXPECT_EQ(Names(ShopRules::PickRelicStock(pool, {"Held"}, 6)), (std::set<std::string>{"Common", "Epic"}));
	EXPECT_EQ(ShopRules::PickRelicStock(pool, {"Held"}, 1).size(), 1u);
	// With nothing owned Held is back, so above it was ownership that kept it out and not its rare
	// rarity.
	EXPECT_EQ(Names(ShopRules::PickRelicStock(pool, {}, 6)), (std::set<std::string>{"Common", "Epic", "Held"}));
}
