/*
 * Tests when a card may be played, how its cost is lowered and what makes two cards equal. The
 * playability cases come from a table: a row sets up a fresh card and describes a combatant and a
 * battle, and the loop copies that into a RequirementContext before asking isMeetinRequirements.
 * Conditions name state tags by resource path while the context lists tags by pointer, so both
 * sides must reach the same registered asset. The equality test instead reads its cards from JSON
 * under a temporary root.
 */
#include "content/CardBase.h"
#include "content/Attribute.h"
#include "content/RequirementContext.h"
#include "engine/Resources.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Rivo;

namespace
{

// Tag assets made in code, shared by every test of this file.
const Attribute *Tag(const std::string &path)
{
	// Looking before adding keeps a second call from registering a new tag under the same path, so
	// a pointer taken by an earlier call still names the tag that the conditions find.
	if (const Attribute *tag = Engine::Resources::Load<Attribute>(path))
		return tag;
	Engine::Resources::Add(path, std::make_unique<Attribute>());
	return Engine::Resources::Load<Attribute>(path);
}

// One row of the table below, filled by position: after the states come kills, last-round kills,
// bullets, chamber size, bullets used, ranks and draw pile, with the verdict last. Swapping two of
// the int fields would still compile and quietly change what the rows mean.
struct RequirementCase
{
	const char *name;
	std::function<void(CardBase &)> author;
	// The combatant and battle.
	std::vector<const Attribute *> states;
	int killed = 0;
	int killedLastRound = 0;
	int bullets = 0;
	// Free slots are this minus bullets: with a condition of 2, five bullets leave 6 - 5 = 1 and
	// fail, four leave 2 and pass.
	int maxBullets = 6;
	int bulletsUsed = 0;
	std::vector<RankType> ranks;
	std::vector<std::function<void(CardBase &)>> drawPile;
	bool expected = false;
};

} // namespace

TEST(CardBase, ConditionsCheck)
{
	const Attribute *rage = Tag("Test/States/Rage");
	const Attribute *calm = Tag("Test/States/Calm");
	const auto needs = [](std::vector<std::string> paths)
	{
		// The inner lambda holds its own copy of the paths, because the loop calls it long after
		// the outer argument is gone.
		return [paths](CardBase &card)
		{
			for (const std::string &path : paths)
				card.conditions.emplace_back(path);
		};
	};
	const auto plain = [](CardBase &) {};
	const auto deckCheck = [](CardBase &card) { card.cardsInDeck = true; };
	const auto boss = [](CardBase &card) { card.rankTypeCondition = {RankType::boss}; };

	const RequirementCase cases[] = {
	    {"no requirements", plain, {}, 0, 0, 0, 6, 0, {}, {}, true},
	    {"only an empty chamber, empty",
	     [](CardBase &c) { c.noBulletsInChamber = true; },
	     {},
	     0,
	     0,
	     0,
	     6,
	     0,
	     {},
	     {},
	     true},
	    {"only an empty chamber, one bullet",
	     [](CardBase &c) { c.noBulletsInChamber = true; },
	     {},
	     0,
	     0,
	     1,
	     6,
	     0,
	     {},
	     {},
	     false},
	    {"state missing", needs({"Test/States/Rage"}), {}, 0, 0, 0, 6, 0, {}, {}, false},
	    {"state held", needs({"Test/States/Rage"}), {rage}, 0, 0, 0, 6, 0, {}, {}, true},
	    {"one of two states held",
	     needs({"Test/States/Rage", "Test/States/Calm"}),
	     {rage},
	     0,
	     0,
	     0,
	     6,
	     0,
	     {},
	     {},
	     false},
	    {"both states held",
	     needs({"Test/States/Rage", "Test/States/Calm"}),
	     {calm, rage},
	     0,
	     0,
	     0,
	     6,
	     0,
	     {},
	     {},
	     true},
	    {"boss present, states missing",
	     [&](CardBase &c)
	     {
		     // One boss among the ranks meets the rank condition, and the missing Rage state then
		     // no longer stops the card.
		     boss(c);
		     needs({"Test/States/Rage"})(c);
	     },
	     {},
	     0,
	     0,
	     0,
	     6,
	     0,
	     {RankType::common, RankType::boss},
	     {},
	     true},
	    {"commons only, counters met",
	     [&](CardBase &c)
	     {
		     // Three kills exceed the one asked for, yet two commons include no boss, so the card
		     // is refused.
		     boss(c);
		     c.killedEnemyCondition = 1;
	     },
	     {},
	     3,
	     0,
	     0,
	     6,
	     0,
	     {RankType::common, RankType::common},
	     {},
	     false},
	    {"boss present, chamber not empty",
	     [&](CardBase &c)
	     {
		     // A met rank condition does not lift the chamber rule: two bullets are loaded, so the
		     // card is refused.
		     boss(c);
		     c.noBulletsInChamber = true;
	     },
	     {},
	     0,
	     0,
	     2,
	     6,
	     0,
	     {RankType::boss},
	     {},
	     false},
	    {"kills short", [](CardBase &c) { c.killedEnemyCondition = 2; }, {}, 1, 0, 0, 6, 0, {}, {}, false},
	    {"kills met", [](CardBase &c) { c.killedEnemyCondition = 2; }, {}, 2, 0, 0, 6, 0, {}, {}, true},
	    {"last-round kills short",
	     [](CardBase &c) { c.killedEnemyLastRoundCondition = 1; },
	     {},
	     5,
	     0,
	     0,
	     6,
	     0,
	     {},
	     {},
	     false},
	    {"bullets short",
	     [](CardBase &c) { c.demonicChamberCondition = 3; },
	     {},
	     0,
	     0,
	     2,
	     6,
	     0,
	     {},
	     {},
	     false},
	    {"bullets met", [](CardBase &c) { c.demonicChamberCondition = 3; }, {}, 0, 0, 3, 6, 0, {}, {}, true},
	    {"empty slots short",
	     [](CardBase &c) { c.demonicEmptyCondition = 2; },
	     {},
	     0,
	     0,
	     5,
	     6,
	     0,
	     {},
	     {},
	     false},
	    {"empty slots met",
	     [](CardBase &c) { c.demonicEmptyCondition = 2; },
	     {},
	     0,
	     0,
	     4,
	     6,
	     0,
	     {},
	     {},
	     true},
	    {"bullets used short",
	     [](CardBase &c) { c.demonicUsedCondition = 1; },
	     {},
	     0,
	     0,
	     0,
	     6,
	     0,
	     {},
	     {},
	     false},
	    {"draw pile empty", deckCheck, {}, 0, 0, 0, 6, 0, {}, {}, false},
	    {"draw pile with a plain card", deckCheck, {}, 0, 0, 0, 6, 0, {}, {plain}, true},
	    {"draw pile only of deck-checking cards", deckCheck, {}, 0, 0, 0, 6, 0, {}, {deckCheck}, false},
	    {"draw pile card needs a missing state",
	     deckCheck,
	     {},
	     0,
	     0,
	     0,
	     6,
	     0,
	     {},
	     {needs({"Test/States/Calm"})},
	     false},
	    {"deck check ignores its own states",
	     [&](CardBase &c)
	     {
		     // Calm is not held, and the card passes all the same, because the plain card in the
		     // pile satisfies the deck check.
		     deckCheck(c);
		     needs({"Test/States/Calm"})(c);
	     },
	     {},
	     0,
	     0,
	     0,
	     6,
	     0,
	     {},
	     {plain},
	     true},
	};

	for (const RequirementCase &c : cases)
	{
		SCOPED_TRACE(c.name);
		CardBase card;
		card.cardName = "Tested";
		c.author(card);
		// The pile owns the cards and the view lists their addresses. Each card has its own
		// allocation, so the addresses stay valid when the pile's vector grows, and both vectors
		// outlive the context filled from them.
		std::vector<std::unique_ptr<CardBase>> pile;
		std::vector<const CardBase *> pileView;
		for (const auto &author : c.drawPile)
		{
			pile.push_back(std::make_unique<CardBase>());
			author(*pile.back());
			pileView.push_back(pile.back().get());
		}
		RequirementContext h;
		h.playerStates = c.states;
		h.killedUnit = c.killed;
		h.lastRoundKilledUnit = c.killedLastRound;
		h.demonicBullets = c.bullets;
		h.maxDemonicAmmo = c.maxBullets;
		h.playerDemonicBulletConsumed = c.bulletsUsed;
		h.enemyRanks = c.ranks;
		h.deckCards = pileView;
		EXPECT_EQ(card.isMeetinRequirements(h), c.expected);
	}
}

// Draw-pile cards are checked against the battle's player, not the combatant asked about.
TEST(CardBase, DeckCheckUsesThePlayersStates)
{
	const Attribute *rage = Tag("Test/States/Rage");
	CardBase needsRage;
	needsRage.conditions.emplace_back("Test/States/Rage");
	const std::vector<const CardBase *> pile = {&needsRage};
	const std::vector<const Attribute *> playerStates = {rage};

	RequirementContext player;
	player.playerStates = playerStates;
	RequirementContext enemy;
	enemy.deckCards = pile;

	CardBase card;
	card.cardsInDeck = true;
	// The enemy holds no Rage and no player is linked yet, so the one card in the pile fails and
	// the check with it. Linking the player, who holds Rage, is the sole change before the second
	// call.
	EXPECT_FALSE(card.isMeetinRequirements(enemy));
	enemy.player = &player;
	EXPECT_TRUE(card.isMeetinRequirements(enemy));
}

TEST(CardBase, ReduceCostByNeverGoesBelowZero)
{
	CardBase card;
	card.cardCost = 3;
	card.ReduceCostBy(1);
	EXPECT_EQ(card.cardCost, 2);
	// 2 - 5 would be -3 and is held at 0. The cut-off part is not remembered, so the negative
	// reduction that follows raises the cost from 0 to 2.
	card.ReduceCostBy(5);
	EXPECT_EQ(card.cardCost, 0);
	card.ReduceCostBy(-2);
	EXPECT_EQ(card.cardCost, 2);
}

TEST(CardBase, EqualityIsByName)
{
	Testing::TempResourceRoot root;
	root.Write("Cards/Cut.json", R"({"type": "CardBase", "cardName": "Cut", "cardCost": 1})");
	// Shares its cardName with Cut but has another path and another cost, which shows that neither
	// counts in the comparison.
	root.Write("Cards/Cut Copy.json", R"({"type": "CardBase", "cardName": "Cut", "cardCost": 2})");
	root.Write("Cards/Cut+.json", R"({"type": "CardBase", "cardName": "Cut+", "upgraded": true})");
	const CardBase *a = Engine::Resources::Load<CardBase>("Cards/Cut");
	const CardBase *b = Engine::Resources::Load<CardBase>("Cards/Cut Copy");
	const CardBase *upgraded = Engine::Resources::Load<CardBase>("Cards/Cut+");
	ASSERT_TRUE(a && b && upgraded);
	EXPECT_TRUE(a->Equals(*b));
	EXPECT_TRUE(*a == *Engine::Resources::Clone(*a));
	EXPECT_FALSE(a->Equals(*upgraded));
}
