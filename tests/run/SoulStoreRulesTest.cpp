/*
 * Pins the rules for buying permanent improvements with souls: what the next tier costs, why a
 * purchase is refused, how costs and descriptions read, and when the endless improvement opens.
 * The rules are called directly on small improvements built in memory, without a scene. Tiers
 * count from 0 and -1 means nothing owned, so the next tier to buy is the owned one plus one.
 */
#include "content/ImprovementHolder.h"
#include "run/SoulStoreRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Rivo;
using Refusal = SoulStoreRules::Refusal;

namespace
{

// Makes one tier for each cost, in order, so the position in the list is the tier index. The
// default of -1 for owned describes an improvement not bought yet.
std::shared_ptr<ImprovementHolder> Improvement(const std::string &name, std::vector<int> costs, bool infinite = false,
                                               int owned = -1)
{
	auto made = std::make_shared<ImprovementHolder>();
	made->name = name;
	made->infinite = infinite;
	made->actualTier = owned;
	for (const int cost : costs)
	{
		ImprovementHolder::Tier tier;
		tier.cost = cost;
		made->tiers.push_back(tier);
	}
	return made;
}

} // namespace

TEST(SoulStoreRules, PriceLimitAndRefusalOfTheNextTier)
{
	struct Case
	{
		const char *name;
		bool infinite;
		int owned, souls;
		bool midRun;
		int nextIndex, limit, price;
		Refusal refusal;
	};
	// With 80, 200 and 400 as costs, owning tier 0 makes tier 1 next at 200, so 150 souls are
	// refused although they would cover tier 0. Past the last tier the price is 0. An endless
	// improvement keeps its limit one above the next index, so it is not exhausted: owned 5 gives
	// next 6 and limit 7. The last row would also fail on its tiers, which shows that a run in
	// progress is tested first.
	const Case cases[] = {
	    {"first tier", false, -1, 100, false, 0, 3, 80, Refusal::none},
	    {"bought in an earlier visit: priced at its next tier", false, 0, 250, false, 1, 3, 200, Refusal::none},
	    {"tested against the souls at the next tier", false, 0, 150, false, 1, 3, 200, Refusal::souls},
	    {"souls exactly the price", false, 1, 400, false, 2, 3, 400, Refusal::none},
	    {"every tier owned", false, 2, 9999, false, 3, 3, 0, Refusal::highestTier},
	    {"a saved tier past the tiers", false, 7, 9999, false, 8, 3, 0, Refusal::highestTier},
	    {"infinite, never bought", true, -1, 300, false, 0, 1, 300, Refusal::none},
	    {"infinite, always the first tier's price", true, 5, 300, false, 6, 7, 300, Refusal::none},
	    {"infinite without the souls", true, 5, 299, false, 6, 7, 300, Refusal::souls},
	    {"a run in progress comes first", false, 2, 0, true, 3, 3, 0, Refusal::midRun},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		// The improvement itself is left at -1; the owned tier goes in as an argument, and the
		// results must follow that argument.
		const auto improvement = c.infinite ? Improvement("Endless", {300}, true) : Improvement("Health", {80, 200, 400});
		const SoulStoreRules::Purchase purchase = SoulStoreRules::PricePurchase(*improvement, c.owned, c.souls, c.midRun);
		EXPECT_EQ(purchase.nextIndex, c.nextIndex);
		EXPECT_EQ(purchase.limit, c.limit);
		EXPECT_EQ(purchase.price, c.price);
		EXPECT_EQ(purchase.refusal, c.refusal);
	}
	// Without tiers nothing is for sale, infinite or not.
	EXPECT_EQ(SoulStoreRules::PricePurchase(*Improvement("Empty", {}, true), -1, 999, false).refusal, Refusal::highestTier);
}

TEST(SoulStoreRules, RefusalTextsAsTheGameShowsThem)
{
	// The escaped bytes are a single UTF-8 character in the place of an apostrophe, unlike the
	// plain one in the souls text. Typing an ordinary apostrophe here would fail the comparison.
	EXPECT_EQ(SoulStoreRules::RefusalText(Refusal::midRun), "you can\xCE\x84t buy in the middle of a game");
	EXPECT_EQ(SoulStoreRules::RefusalKey(Refusal::midRun), "ErrorUpgrades1");
	EXPECT_EQ(SoulStoreRules::RefusalText(Refusal::souls), "You don't have enough souls");
	EXPECT_EQ(SoulStoreRules::RefusalKey(Refusal::souls), "ErrorUpgrades2");
	EXPECT_EQ(SoulStoreRules::RefusalText(Refusal::highestTier), "You reached the highest tier");
	EXPECT_EQ(SoulStoreRules::RefusalKey(Refusal::highestTier), "ErrorUpgrades3");
}

TEST(SoulStoreRules, CostTextOfAView)
{
	const auto health = Improvement("Health", {80, 200, 400});
	const auto endless = Improvement("Endless", {300}, true);
	EXPECT_EQ(SoulStoreRules::CostText(*health, 0), "80");
	EXPECT_EQ(SoulStoreRules::CostText(*health, 2), "400");
	// Three tiers end at index 2, so 3 is the first index without a cost. An endless improvement
	// has no such end and repeats its first cost.
	EXPECT_EQ(SoulStoreRules::CostText(*health, 3), "MAX");
	EXPECT_EQ(SoulStoreRules::CostText(*health, 9), "MAX");
	EXPECT_EQ(SoulStoreRules::CostText(*endless, 0), "300");
	EXPECT_EQ(SoulStoreRules::CostText(*endless, 12), "300");
}

TEST(SoulStoreRules, TheEndlessImprovementOpensOnceEveryOtherIsComplete)
{
	const SoulStoreRules::Owned items = {Improvement("Health", {1, 2, 3}), Improvement("Fire", {5}),
	                                     Improvement("Endless", {300}, true)};
	struct Case
	{
		const char *name;
		SoulStoreRules::Owned owned;
		bool complete;
	};
	// The last tier is the number of tiers minus one: 2 for Health, 0 for Fire. The owned entries
	// are separate objects from those in items, so a match cannot rest on the pointer. The endless
	// improvement is left out by name and neither helps nor blocks completion.
	const Case cases[] = {
	    {"nothing owned", {}, false},
	    {"only the endless one owned", {Improvement("Endless", {300}, true, 3)}, false},
	    {"one short of the last tier", {Improvement("Health", {1, 2, 3}, false, 1), Improvement("Fire", {5}, false, 0)}, false},
	    {"one missing", {Improvement("Health", {1, 2, 3}, false, 2)}, false},
	    {"every last tier", {Improvement("Health", {1, 2, 3}, false, 2), Improvement("Fire", {5}, false, 0)}, true},
	    {"a tier past the last counts as the last",
	     {Improvement("Health", {1, 2, 3}, false, 6), Improvement("Fire", {5}, false, 0)},
	     true},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(SoulStoreRules::Complete(items, c.owned, "Endless"), c.complete);
	}
}

TEST(SoulStoreRules, TierPiecesInBoldWithoutBreaks)
{
	// The text is split at each slash. Pieces for tiers 1 to 3 come out bold with no line break,
	// while other pieces get a break after them; a Tier 4 piece is treated like plain text, and an
	// empty text still yields one break.
	EXPECT_EQ(SoulStoreRules::TierDescription("More health./Tier 1: +5/Tier 2: +10"), "More health.\n<b>Tier 1: +5</b><b>Tier 2: +10</b>");
	EXPECT_EQ(SoulStoreRules::TierDescription("Plain"), "Plain\n");
	EXPECT_EQ(SoulStoreRules::TierDescription("A/B/Tier 3: x/Tier 4: y"), "A\nB\n<b>Tier 3: x</b>Tier 4: y\n");
	EXPECT_EQ(SoulStoreRules::TierDescription(""), "\n");
}

TEST(SoulStoreRules, OwnedTierByName)
{
	// The null entry stands for a gap in the list: searching for the absent Wind has to get past
	// it and still end at -1.
	const SoulStoreRules::Owned owned = {Improvement("Health", {1}, false, 0), nullptr, Improvement("Fire", {1, 2}, false, 1)};
	EXPECT_EQ(SoulStoreRules::OwnedTier(owned, "Fire"), 1);
	EXPECT_EQ(SoulStoreRules::OwnedTier(owned, "Health"), 0);
	EXPECT_EQ(SoulStoreRules::OwnedTier(owned, "Wind"), -1);
	EXPECT_EQ(SoulStoreRules::OwnedEntry(owned, "Fire"), owned[2].get());
}
