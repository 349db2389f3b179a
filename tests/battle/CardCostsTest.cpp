/*
 * Checks what a card costs, who may pick it up and what paying for it changes: points, health,
 * bullets, relic effects and the costs of other cards. Each test builds a Payment around a fresh
 * battle, writes the battle manager's and the player's fields directly, and then asks for a
 * verdict, pays a card or calls a cost operation. The chosen character lives in the session
 * singleton and outlasts a battle, so Payment sets it at both ends. Where a random pick matters,
 * its index is scripted before the call that draws it.
 */
#include "support/BattleFlow.h"

#include "battle/BattleManager.h"
#include "battle/CardCosts.h"
#include "battle/CardHook.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/StringTable.h"
#include "engine/TextRenderer.h"
#include "run/SessionManager.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

using Refusal = CardCosts::Refusal;

// A battle whose hand is made by the test and whose cards are paid directly.
class Payment
{
public:
	// Starts with 3 of 3 points and character 1, which has no bullet chamber. Tests of bullets
	// must choose character 2 after this constructor has run, or it would overwrite their choice.
	Payment()
	{
		bm().actionPoints = 3;
		bm().maxActionPoints = 3;
		SessionManager::singleton().selectedCharacter = 1;
	}
	// Puts the character back for the next test, because the singleton is not rebuilt along with
	// the battle.
	~Payment() { SessionManager::singleton().selectedCharacter = 1; }

	BattleManager &bm() { return flow.Battle(); }
	ControllerHook &player() { return flow.Player(); }
	// A card of the JSON in the hand (last).
	CardHook &InHand(const std::string &json)
	{
		// Places the card in the hand without AddCardToHand, so the cost cuts for cards reaching
		// the hand do not touch it and the test starts from the cost in the JSON.
		CardHook &card = *bm().CreateCard(flow.Headless().DefineCard(json));
		bm().handCards.emplace_back(card);
		return card;
	}
	CardHook &InPile(std::vector<Engine::Ref<CardHook>> &pile, const std::string &json)
	{
		CardHook &card = *bm().CreateCard(flow.Headless().DefineCard(json));
		pile.emplace_back(card);
		return card;
	}
	// Pays a card as a play does: counted first, then paid.
	void Pay(CardHook &card)
	{
		// The count has to rise before the payment, since the first card of a turn is recognised
		// by it: a fresh battle must read 1, not 0, while the cost is applied.
		bm().cardsPlayedThisTurn += 1;
		bm().ApplyCost(card);
	}
	// Reads the cost from the definition the card plays at this moment, so changes made during the
	// battle are included.
	int Cost(const CardHook &card) const { return card.cardBase->cardCost; }
	int Flashes(const std::string &relic)
	{
		// Counts the entries of one relic's name in the list of flashes. The list grows over a
		// test, so a second payment raises the count to 2.
		return static_cast<int>(std::count(bm().relicFlashes.begin(), bm().relicFlashes.end(), relic));
	}

	// As a member it is built before the constructor's body, which already reaches into the
	// battle, and it is destroyed after the destructor's body.
	BattleFlow flow;
};

std::string Card(const std::string &name, int cost, const std::string &more = "")
{
	// The extra text is pasted in as raw JSON fields after a comma, without braces of its own.
	// Card("Two", 2) gives {"cardName": "Two", "cardCost": 2}. Names are not escaped, so they must
	// not contain quotes.
	return R"({"cardName": ")" + name + R"(", "cardCost": )" + std::to_string(cost) +
	       (more.empty() ? "" : ", " + more) + "}";
}

const std::string ATTACK = R"("cardType": "Attributes/CardTypes/Attack")";
const std::string SKILL = R"("cardType": "Attributes/CardTypes/Skill")";

// --- Affordability at pick-up --------------------------------------------------------------------

struct Afford
{
	const char *name;
	int ap, cost, bullets, bulletCost;
	bool ethereal;
	// canPayWithHealth is the health asked per point, with 0 meaning that health cannot stand in
	// for points.
	int canPayWithHealth, health;
	// Makes health the currency of the whole cost: points, bullets and the ethereal mark are then
	// not looked at.
	bool payHealthNotMoney;
	int limit; // -1: no playable-cards limit
	bool pickedUp;
	// The rate the verdict is expected to carry when health pays. It is 1 under payHealthNotMoney
	// and otherwise canPayWithHealth.
	int rate; // -1: payWithHealth left as it is
	Refusal refusal;
};

// The rows fix both the limits and which refusal wins. At a rate of 2 and a cost of 3, the pick-up
// asks for more than 2 x 3 = 6 health, on the full cost, although 2 points are there: 7 passes and
// 6 does not. Health must also stay above the cost under payHealthNotMoney, so 6 against 6 is
// refused. Missing points are reported before missing bullets, and a reached card limit comes
// before everything else, even for a free card.
const Afford AFFORD[] = {
    {"enough", 3, 1, 0, 0, false, 0, 50, false, -1, true, -1, Refusal::none},
    {"exactly the points", 2, 2, 0, 0, false, 0, 50, false, -1, true, -1, Refusal::none},
    {"ethereal with points", 3, 1, 0, 0, true, 0, 50, false, -1, false, -1, Refusal::unplayable},
    {"ethereal without points", 0, 1, 0, 0, true, 0, 50, false, -1, false, -1, Refusal::unplayable},
    {"bullets short", 3, 1, 1, 2, false, 0, 50, false, -1, false, -1, Refusal::bullets},
    {"points and bullets short", 1, 2, 0, 2, false, 0, 50, false, -1, false, -1, Refusal::points},
    {"points short", 1, 2, 5, 0, false, 0, 50, false, -1, false, -1, Refusal::points},
    {"health pays 2 x 3 below 7", 2, 3, 0, 0, false, 2, 7, false, -1, true, 2, Refusal::none},
    {"health pays 2 x 3, not below 6", 2, 3, 0, 0, false, 2, 6, false, -1, false, -1, Refusal::points},
    {"health cannot pay short bullets", 2, 3, 0, 1, false, 2, 50, false, -1, false, -1, Refusal::points},
    {"paid with health", 0, 5, 0, 3, true, 0, 6, true, -1, true, 1, Refusal::none},
    {"paid with health, cost equals health", 3, 6, 0, 0, false, 0, 6, true, -1, false, -1, Refusal::health},
    {"card limit reached", 3, 0, 0, 0, false, 0, 50, true, 0, false, -1, Refusal::maxCards},
    {"card limit left", 3, 1, 0, 0, false, 0, 50, false, 1, true, -1, Refusal::none},
};

} // namespace

TEST(CardCosts, AffordabilityAtPickUp)
{
	for (const Afford &row : AFFORD)
	{
		SCOPED_TRACE(row.name);
		// A new battle for each row, so no points, flags or limits carry over.
		Payment p;
		p.bm().actionPoints = row.ap;
		p.bm().demonicBullets = row.bullets;
		p.bm().canPayWithHealth = row.canPayWithHealth;
		p.bm().payHealthNotMoney = row.payHealthNotMoney;
		p.player().health = row.health;
		// The player keeps the limit as a flag and a number. A row's -1 switches the flag off,
		// while 0 is a real limit that allows no card.
		p.player().limitedcards = row.limit >= 0;
		p.player().limitPlayableCards = std::max(row.limit, 0);
		const CardBase &card =
		    p.flow.Headless().DefineCard(Card("Card", row.cost,
		                                      R"("demonicBulletsCost": )" + std::to_string(row.bulletCost) +
		                                          R"(, "ethereal": )" + (row.ethereal ? "true" : "false")));
		const CardCosts::Verdict v = CardCosts::Affordability(p.bm(), card, p.player());
		EXPECT_EQ(v.pickedUp, row.pickedUp);
		// PickedUp answers the same question without a reason, and the two must agree on every
		// row.
		EXPECT_EQ(CardCosts::PickedUp(p.bm(), card, p.player()), row.pickedUp);
		EXPECT_EQ(v.payWithHealth, row.rate);
		EXPECT_EQ(v.refusal, row.refusal);
	}
}

TEST(CardCosts, BannedTypesAndUnmetRequirementsAreRefusedSilently)
{
	Payment p;
	// The ban holds a pointer to the tag found under the path that SKILL names, so the skill
	// matches it and the attack does not.
	p.player().cantPlayType.push_back(&p.flow.Headless().Tag("Attributes/CardTypes/Skill"));
	const CardBase &skill = p.flow.Headless().DefineCard(Card("Skill", 0, SKILL));
	const CardBase &attack = p.flow.Headless().DefineCard(Card("Attack", 0, ATTACK));
	EXPECT_FALSE(CardCosts::Affordability(p.bm(), skill, p.player()).pickedUp);
	EXPECT_FALSE(CardCosts::PickedUp(p.bm(), skill, p.player()));
	// A silent refusal gives no reason at all, so callers have to read pickedUp; Refusal::none
	// alone does not mean that the card may be played.
	EXPECT_EQ(CardCosts::Affordability(p.bm(), skill, p.player()).refusal, Refusal::none);
	EXPECT_TRUE(CardCosts::Affordability(p.bm(), attack, p.player()).pickedUp);
	EXPECT_TRUE(CardCosts::PickedUp(p.bm(), attack, p.player()));
	// Silence comes before the card limit.
	p.player().limitedcards = true;
	EXPECT_EQ(CardCosts::Affordability(p.bm(), skill, p.player()).refusal, Refusal::none);
	const CardBase &chamber = p.flow.Headless().DefineCard(Card("Empty", 0, R"("noBulletsInChamber": true)"));
	// Lifts the limit again, so that the chamber requirement alone decides the checks below.
	p.player().limitedcards = false;
	p.bm().demonicBullets = 1;
	EXPECT_FALSE(CardCosts::Affordability(p.bm(), chamber, p.player()).pickedUp);
	EXPECT_FALSE(CardCosts::PickedUp(p.bm(), chamber, p.player()));
	EXPECT_EQ(CardCosts::Affordability(p.bm(), chamber, p.player()).refusal, Refusal::none);
	p.bm().demonicBullets = 0;
	EXPECT_TRUE(CardCosts::Affordability(p.bm(), chamber, p.player()).pickedUp);
	EXPECT_TRUE(CardCosts::PickedUp(p.bm(), chamber, p.player()));
}

TEST(CardCosts, RefusalTexts)
{
	Payment p;
	// No key is set yet, so these are the built-in English texts.
	EXPECT_EQ(CardCosts::Message(p.bm(), Refusal::points), "You don't have enough action points");
	EXPECT_EQ(CardCosts::Message(p.bm(), Refusal::bullets), "You don't have enough demonicBullets");
	EXPECT_EQ(CardCosts::Message(p.bm(), Refusal::unplayable), "This card is unplayable");
	EXPECT_EQ(CardCosts::Message(p.bm(), Refusal::maxCards), "You used the maximum number of cards allowed");
	EXPECT_EQ(CardCosts::Message(p.bm(), Refusal::health), "You dont have enough health to use this card");
	EXPECT_EQ(CardCosts::Message(p.bm(), Refusal::none), "");

	// A key set in the scene gives the text of the player's language; an empty key, a key the
	// table lacks or a HUD without its text lookup gives the English text.
	Engine::Resources::RegisterType<Engine::StringTable>();
	p.flow.Headless().Define<Engine::StringTable>(
	    "Localization/vandraLocalization/en",
	    R"({"table": "vandraLocalization", "locale": "en", "entries": {"NoPoints": "Not enough AP",
	        "NoHealth": "Too hurt", "Unplayable": "Cannot be played", "MaxCards": "No more cards"}})");
	Engine::Localization::Reset();
	p.bm().insufficientPointskey = "NoPoints";
	p.bm().withoutEnoughHealthkey = "NoHealth";
	p.bm().unplayableCardkey = "Unplayable";
	p.bm().maxCardsAllowedkey = "MaxCards";
	// This key is deliberately absent from the table above, to reach the fallback for an unknown
	// key.
	p.bm().insufficientBulletskey = "Missing";
	// The keys are set but the HUD has no text lookup yet, so the English text still comes out.
	// The same call gives the table's text once the lookup exists.
	EXPECT_EQ(CardCosts::Message(p.bm(), Refusal::points), "You don't have enough action points");
	p.flow.Headless().Hud().localization =
	    Engine::GameObject::Create("Texts").AddComponent<LocalizationUtility>();
	EXPECT_EQ(CardCosts::Message(p.bm(), Refusal::points), "Not enough AP");
	EXPECT_EQ(CardCosts::Message(p.bm(), Refusal::health), "Too hurt");
	EXPECT_EQ(CardCosts::Message(p.bm(), Refusal::unplayable), "Cannot be played");
	EXPECT_EQ(CardCosts::Message(p.bm(), Refusal::maxCards), "No more cards");
	EXPECT_EQ(CardCosts::Message(p.bm(), Refusal::bullets), "You don't have enough demonicBullets");
	p.bm().insufficientPointskey.clear();
	EXPECT_EQ(CardCosts::Message(p.bm(), Refusal::points), "You don't have enough action points");
	// Drops the localization state again, so that this test's table does not reach later tests.
	Engine::Localization::Reset();
}

// --- Payment, one cost kind at a time -----------------------------------------------------------

TEST(CardCostsPayment, ActionPoints)
{
	Payment p;
	CardHook &card = p.InHand(Card("Two", 2));
	p.Pay(card);
	EXPECT_EQ(p.bm().actionPoints, 1);
	// The payment also refreshes the shown points: 3 - 2 leaves 1 of 3.
	EXPECT_EQ(p.bm().apText, "1/3");
	// A self-cast card is paid without the pick-up test: the points may go below 0.
	p.Pay(card);
	EXPECT_EQ(p.bm().actionPoints, -1);
}

TEST(CardCostsPayment, MissingPointsArePaidWithHealthAtTheRate)
{
	Payment p;
	p.player().maxHealth = 20;
	p.player().health = 7;
	p.bm().actionPoints = 1;
	// Sets the rate by hand, standing in for what a pick-up verdict would carry.
	p.bm().payWithHealth = 2;
	p.Pay(p.InHand(Card("Three", 3)));
	EXPECT_EQ(p.player().health, 3); // 2 x (3 - 1)
	// The points stop at 0 here, since the two missing ones were paid with 4 health; they do not
	// go to -2.
	EXPECT_EQ(p.bm().actionPoints, 0);
	// The rate holds for one payment. Left in place, it would make the next card take health too.
	EXPECT_EQ(p.bm().payWithHealth, 0);
	EXPECT_EQ(p.Flashes("Unholy Grail"), 1);
}

TEST(CardCostsPayment, AHealthPaymentNeverHeals)
{
	// Points that cover the cost at payment (under the health turn, or gained while the card
	// acted) leave nothing missing: no health is taken and none given.
	struct Row
	{
		const char *name;
		bool healthTurn;
		int rate, ap, cost, apAfter;
	};
	// Multiplying the shortfall without a lower bound would turn it into healing: the second row
	// would take 2 x (3 - 5) = -4 health, that is, give 4. The rows expect 20 health throughout
	// and the plain difference in points, for example 5 - 3 = 2.
	const Row rows[] = {
	    {"health turn, points cover the cost", true, 1, 3, 1, 2},
	    {"points gained while the card acted", false, 2, 5, 3, 2},
	    {"exactly covered", false, 3, 3, 3, 0},
	};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(row.name);
		Payment p;
		p.player().maxHealth = 50;
		p.player().health = 20;
		p.bm().payHealthNotMoney = row.healthTurn;
		p.bm().payWithHealth = row.rate;
		p.bm().actionPoints = row.ap;
		p.Pay(p.InHand(Card("Card", row.cost)));
		EXPECT_EQ(p.player().health, 20);
		EXPECT_EQ(p.bm().actionPoints, row.apAfter);
		// The rate is used up even when no health was owed.
		EXPECT_EQ(p.bm().payWithHealth, 0);
	}
	// Under the health turn, points short: the missing points cost 1 health each.
	Payment p;
	p.player().maxHealth = 50;
	p.player().health = 20;
	p.bm().payHealthNotMoney = true;
	p.bm().payWithHealth = 1;
	p.bm().actionPoints = 1;
	// 4 - 1 = 3 points are missing at 1 health each, so 20 falls to 17.
	p.Pay(p.InHand(Card("Four", 4)));
	EXPECT_EQ(p.player().health, 17);
	EXPECT_EQ(p.bm().actionPoints, 0);
}

TEST(CardCostsPayment, HuntressBulletsAreSpentAndRefunded)
{
	struct Row
	{
		const char *name;
		int character, bullets, cost;
		bool disableGain, dontUse;
		int after, spent;
	};
	// A negative cost loads bullets: 2 - (-3) = 5, capped by the chamber of 6. disableGain blocks
	// loading alone, while dontUse leaves the bullets untouched in both directions.
	const Row rows[] = {
	    {"spent", 2, 4, 2, false, false, 2, 1},
	    {"spent down to 0, never below", 2, 1, 1, false, false, 0, 1},
	    {"refunded", 2, 2, -3, false, false, 5, 0},
	    {"refunded up to the chamber", 2, 6, -2, false, false, 6, 0},
	    {"no gain: no refund", 2, 2, -2, true, false, 2, 0},
	    {"no gain: still spent", 2, 4, 2, true, false, 2, 1},
	    {"bullets not used in this battle", 2, 4, 2, false, true, 4, 0},
	    {"the Accursed has no chamber", 1, 4, 2, false, false, 4, 0},
	};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(row.name);
		Payment p;
		// Has to follow the Payment, whose constructor selects character 1.
		SessionManager::singleton().selectedCharacter = row.character;
		p.bm().demonicBullets = row.bullets;
		p.bm().maxDemonicAmmo = 6;
		p.bm().disableBulletGain = row.disableGain;
		p.bm().dontUseDemonicBullets = row.dontUse;
		p.Pay(p.InHand(Card("Shot", 0, R"("demonicBulletsCost": )" + std::to_string(row.cost))));
		EXPECT_EQ(p.bm().demonicBullets, row.after);
		// These two counters go up by one for each card that spends, however many bullets it
		// takes. A cost of 2 gives 1 here and 2 in spentBulletsPerTurn below.
		EXPECT_EQ(p.bm().spentBullets, row.spent);
		EXPECT_EQ(p.bm().bulletsForTurn, row.spent);
		// The spending reactions ran with the bullets spent.
		EXPECT_EQ(p.player().spentBulletsPerTurn, row.spent ? row.cost : 0);
	}
}

TEST(CardCostsPayment, LoadedBulletsRaiseTheCriticalRateWithinItsBounds)
{
	for (float initial : {0.1f, 0.4f})
	{
		SCOPED_TRACE(initial);
		Payment p;
		SessionManager::singleton().selectedCharacter = 2;
		p.player().critForEmptyBullets = true;
		p.player().critForEmptyBulletsValue = 0.1f;
		p.player().criticalRate = 0.5f;
		p.player().initialcriticalRate = initial;
		p.Pay(p.InHand(Card("Reload", 0, R"("demonicBulletsCost": -2)")));
		// Two bullets loaded at 0.1 each take 0.5 down to 0.3, but not below the initial rate.
		// With an initial 0.1 the result is 0.3, with 0.4 it stops at 0.4.
		EXPECT_FLOAT_EQ(p.player().criticalRate, std::max(0.3f, initial));
	}
}

TEST(CardCostsPayment, TheLastBulletLightsTheCardThatDealsForIt)
{
	for (int bullets : {2, 3})
	{
		SCOPED_TRACE(bullets);
		Payment p;
		SessionManager::singleton().selectedCharacter = 2;
		p.bm().demonicBullets = bullets;
		CardHook &card = p.InHand(Card(
		    "Last Shot", 0,
		    R"("demonicBulletsCost": 1, "effects": [{"attributeType": "dmgVarDepBullets", "value": 1}])"));
		p.Pay(card);
		// The card looks at the bullets left after its own payment: 2 - 1 = 1 lights it, 3 - 1 = 2
		// does not.
		EXPECT_EQ(card.requirementsMaskActivated, bullets == 2);
	}
}

TEST(CardCostsPayment, CostsThatFollowThePointsAndTheBullets)
{
	Payment p;
	CardHook &energy = p.InHand(Card("All In", 3, R"("costEqualToCurrentEnergy": true)"));
	CardHook &chamber = p.InHand(Card("Barrage", 3, R"("costVariesByBullets": true)"));
	p.Pay(p.InHand(Card("One", 1)));
	EXPECT_EQ(p.Cost(energy), 2); // the points left after the payment
	struct Row
	{
		int bullets, cost;
	};
	// One point off the printed 3 for each bullet, not below 0. The order of the counts matters:
	// after 5 bullets brought the cost to 0, a single bullet must give 3 - 1 = 2, so the cut
	// starts from the printed cost each time and not from the last result.
	for (const Row row : {Row{5, 0}, Row{1, 2}, Row{0, 3}, Row{3, 0}})
	{
		p.bm().demonicBullets = row.bullets;
		p.bm().SetCostVariesByBullets();
		EXPECT_EQ(p.Cost(chamber), row.cost) << row.bullets << " bullets";
	}
	// The shown cost follows.
	EXPECT_EQ(energy.cardCost->text(), "2");
}

TEST(CardCostsPayment, GoldenBraceletEndsTheFreeTurnAtTheFirstCardAndTheRelicCutsComeBack)
{
	Payment p;
	p.player().goldenBracelet = true;
	CardHook &two = p.InHand(Card("Two", 2));
	CardHook &kept = p.InHand(Card("Kept", 3, R"("retain": true)"));
	CardHook &three = p.InHand(Card("Three", 3));
	// The cost a retained card goes back to, in place of its printed 3.
	kept.actualRetainCost = 1;
	for (CardHook *card : {&two, &kept, &three})
		card->SetCost(0, true);
	// Created after the loop, so its own cost of 0 is printed and not part of the free turn.
	CardHook &played = p.InHand(Card("Zero", 0));
	p.player().noblePipeValue = 1;
	p.player().noblePipeLimit = 2;
	p.Pay(played);
	EXPECT_EQ(p.Cost(two), 1); // restored to 2, then the pipe's cut
	EXPECT_TRUE(two.resetNoblePipeValue);
	EXPECT_EQ(p.Cost(kept), 1); // the retained cost
	// Restored to 3, which lies above the pipe's limit of 2, so no cut follows.
	EXPECT_EQ(p.Cost(three), 3);
	EXPECT_EQ(p.Flashes("Noble Pipe"), 1);

	// Later cards of the turn restore nothing.
	three.SetCost(0, true);
	// The second payment raises the played count to 2, and the cost of 0 set just before must
	// therefore stay.
	p.Pay(played);
	EXPECT_EQ(p.Cost(three), 0);
}

TEST(CardCostsPayment, GoldenBraceletSetsTheLimitCostAgain)
{
	// The limit-cost rule sets its cost again and is restored at the end of the match.
	Payment q;
	q.player().goldenBracelet = true;
	q.player().reduceCostWithLimit = true;
	q.player().reduceCostLim = 3;
	// This is the cost that gets set, not an amount taken off: a card of 3 ends at 1, not at 2.
	q.player().reduceCostValue = 1;
	CardHook &inHand = q.InHand(Card("Three", 3));
	CardHook &inDeck = q.InPile(q.bm().deckCards, Card("Deep", 3));
	CardHook &other = q.InPile(q.bm().discardCards, Card("Four", 4));
	q.Pay(q.InHand(Card("Zero", 0)));
	EXPECT_EQ(q.Cost(inHand), 1);
	// The rule reaches beyond the hand into the draw pile. The card of 4 in the discard pile is
	// over the limit of 3 and keeps its cost.
	EXPECT_EQ(q.Cost(inDeck), 1);
	EXPECT_EQ(q.Cost(other), 4);
	EXPECT_TRUE(q.bm().resetCardCostAtEndOfFight);
}

TEST(CardCostsPayment, ADoubledHandCostsTwiceUntilDiscarded)
{
	Payment p;
	p.player().activeReductionOrIncrease = 2;
	CardHook &two = p.InHand(Card("Two", 2));
	p.Pay(p.InHand(Card("Zero", 0)));
	EXPECT_EQ(p.Cost(two), 4);
	EXPECT_TRUE(two.resetCardCost);
	// Cleared by the payment, otherwise the next card paid would double the hand once more.
	EXPECT_EQ(p.player().activeReductionOrIncrease, 0);
	// The discard gives the old cost back because resetCardCost marked the card.
	p.bm().DiscardCard(two, false);
	EXPECT_EQ(p.Cost(two), 2);
}

TEST(CardCostsPayment, CrossTypeCutsCanPickAnyEligibleCardTheLastIncluded)
{
	struct Row
	{
		const char *name;
		bool skillCutsAttacks;
		std::string paidType, handType, relic;
	};
	const Row rows[] = {
	    {"a skill cuts an attack", true, SKILL, ATTACK, "Amulet of the Abyss"},
	    {"an attack cuts a skill", false, ATTACK, SKILL, "Magica Scroll"},
	};
	for (const Row &row : rows)
		for (int pick : {0, 1})
		{
			// The pick is an index into the eligible cards, those of the other type that cost more
			// than 0. Here they are First and Last: index 0 brings First from 2 to 1, index 1
			// brings Last from 1 to 0. Free costs nothing and Other has the wrong type, so neither
			// takes up an index.
			SCOPED_TRACE(std::string(row.name) + " pick " + std::to_string(pick));
			Payment p;
			(row.skillCutsAttacks ? p.player().skillReducesAttackCost : p.player().attackReducesSkillCost) =
			    true;
			CardHook &free = p.InHand(Card("Free", 0, row.handType));
			CardHook &first = p.InHand(Card("First", 2, row.handType));
			CardHook &other = p.InHand(Card("Other", 2, row.paidType == SKILL ? SKILL : ATTACK));
			CardHook &last = p.InHand(Card("Last", 1, row.handType));
			p.flow.Headless().ScriptIndexes({pick});
			p.Pay(p.InHand(Card("Paid", 0, row.paidType)));
			EXPECT_EQ(p.Cost(first), pick == 0 ? 1 : 2);
			EXPECT_EQ(p.Cost(last), pick == 1 ? 0 : 1);
			EXPECT_EQ(p.Cost(free), 0);
			EXPECT_EQ(p.Cost(other), 2);
			EXPECT_EQ((pick == 0 ? first : last).resetCardCost, true);
			EXPECT_EQ(p.Flashes(row.relic), 1);
		}
	// No eligible card: the relic still flashes, nothing changes.
	Payment p;
	p.player().skillReducesAttackCost = true;
	p.Pay(p.InHand(Card("Paid", 0, SKILL)));
	EXPECT_EQ(p.Flashes("Amulet of the Abyss"), 1);
}

TEST(CardCostsPayment, RelicReactionsToAPaidCard)
{
	Payment p;
	ControllerHook &enemy0 = p.flow.Headless().AddEnemy(30);
	ControllerHook &enemy1 = p.flow.Headless().AddEnemy(30);
	p.player().maxHealth = 80;
	p.player().health = 40;
	p.player().healForCardCostLimit = 2;
	p.player().healForCardCost = 5;
	p.player().dmgFromUsedCard = 3;
	// Aims the damage of the first payment at the second enemy. The later payment is not scripted,
	// so only its flash is checked and no enemy's health.
	p.flow.Headless().ScriptIndexes({1});
	p.Pay(p.InHand(Card("Two", 2)));
	// The cost of 2 reaches the limit of 2, so 40 + 5 = 45; the limit itself counts.
	EXPECT_EQ(p.player().health, 45);
	EXPECT_EQ(p.Flashes("Forbidden Lore"), 1);
	EXPECT_EQ(enemy0.health, 30);
	EXPECT_EQ(enemy1.health, 27);
	EXPECT_EQ(p.Flashes("Apprentice Kunai"), 1);
	p.Pay(p.InHand(Card("One", 1)));
	EXPECT_EQ(p.player().health, 45); // below the limit
	EXPECT_EQ(p.Flashes("Apprentice Kunai"), 2);
}

TEST(CardCostsPayment, InfernalBulletForAnAttack)
{
	Payment p;
	const CardBase &infernal = p.flow.Headless().DefineCard(
	    R"({"cardName": "Infernal Bullet", "actualUpgrade": 0, "effects": [{"attributeType": "dmg_health", "value": 0}]})");
	p.player().infernalForPlayAttack = &infernal;
	p.player().infernalForPlayAttNum = 2;
	p.Pay(p.InHand(Card("Skill", 0, SKILL)));
	EXPECT_TRUE(p.bm().deckCards.empty());
	p.Pay(p.InHand(Card("Attack", 0, ATTACK)));
	ASSERT_EQ(p.bm().deckCards.size(), 1u);
	// The attack makes one card in the draw pile, and it carries the stacking name with its count
	// in place of the name in the definition.
	EXPECT_EQ(p.bm().deckCards[0]->cardBase->cardName, "Stacking Bullet x1");
}

TEST(CardCostsPayment, SoundsOfThePaidCardAndTheRequirementOutlines)
{
	Payment p;
	// Set beforehand, so that the check below shows the payment clearing it.
	p.bm().attackSFXHasTriggered = true;
	CardHook &waiting = p.InPile(p.bm().deckCards, Card("Empty", 0, R"("noBulletsInChamber": true)"));
	// Puts the outline out first, so that the lit mask at the end can only come from the payment.
	// The card sits in the draw pile, so the refresh has to reach past the hand.
	waiting.ResetMask();
	p.Pay(p.InHand(Card(
	    "Loud", 0,
	    R"("UpgradedCardCharge": "Charge_Play", "CharaAnimAudio": "Swing_Play", "UpgradedCardDamage": "Hit_Play")")));
	EXPECT_FALSE(p.bm().attackSFXHasTriggered);
	for (const char *event : {"Charge_Play", "Swing_Play", "Hit_Play", "Attack_Player_VO_Play"})
		EXPECT_EQ(p.flow.Headless().Posted(event, p.bm().GetGameObject()), 1) << event;
	EXPECT_TRUE(waiting.requirementsMaskActivated);
}

// The payment's fixed order, where one step reads what an earlier one wrote.
TEST(CardCostsPayment, StepsRunInTheirFixedOrder)
{
	{
		// The points are paid before the hand's energy cost and the heal for a costly card read
		// them: an all-in card paid with all the points costs 0 once paid, too little to heal.
		Payment p;
		p.player().maxHealth = 80;
		p.player().health = 40;
		p.player().healForCardCostLimit = 1;
		p.player().healForCardCost = 5;
		CardHook &allIn = p.InHand(Card("All In", 3, R"("costEqualToCurrentEnergy": true)"));
		p.Pay(allIn);
		EXPECT_EQ(p.bm().actionPoints, 0);
		EXPECT_EQ(p.Cost(allIn), 0);
		// Healing first would have seen the cost of 3, over the limit of 1, and given 45.
		EXPECT_EQ(p.player().health, 40);
	}
	{
		// The limit-cost rule sets a cost before the doubling doubles it.
		Payment q;
		q.player().goldenBracelet = true;
		q.player().reduceCostWithLimit = true;
		q.player().reduceCostLim = 2;
		q.player().reduceCostValue = 1;
		q.player().activeReductionOrIncrease = 2;
		CardHook &two = q.InHand(Card("Two", 2));
		CardHook &paid = q.InHand(Card("Zero", 0));
		q.bm().cardsPlayedThisTurn = 5; // not the first card: nothing is restored
		// Calls ApplyCost directly, since Pay would add one more to the count set above.
		q.bm().ApplyCost(paid);
		// 2 is set to 1 and then doubled to 2. Doubling first would give 4, which is over the
		// limit of 2 and would stay.
		EXPECT_EQ(q.Cost(two), 2);
	}
	{
		// A cut of a cross-type rule comes after the doubling, on the doubled cost.
		Payment r;
		r.player().activeReductionOrIncrease = 2;
		r.player().skillReducesAttackCost = true;
		CardHook &attack = r.InHand(Card("Attack", 2, ATTACK));
		r.Pay(r.InHand(Card("Skill", 0, SKILL)));
		// 2 x 2 - 1 = 3; cutting first would give (2 - 1) x 2 = 2. The attack is the one eligible
		// card, so no index needs scripting.
		EXPECT_EQ(r.Cost(attack), 3);
	}
}

// --- The hand cost pool, the per-turn change, bulk operations ------------------------------------

TEST(CardCosts, HandCostPoolIsSpentOnDrawnCards)
{
	struct Row
	{
		const char *name;
		int pool, cost, scriptedCut, costAfter, poolAfter;
	};
	// What leaves the pool equals what the card loses: 5 - 2 = 3 left and 3 - 2 = 1 to pay. A
	// scripted cut of -1 marks rows where the cut does not depend on a random pick.
	const Row rows[] = {
	    {"a pool smaller than the cost goes whole", 1, 3, -1, 2, 0},
	    {"a larger pool gives a random cut below the cost", 5, 3, 2, 1, 3},
	    {"a card of cost 1 takes 1", 4, 1, -1, 0, 3},
	    {"a free card takes nothing", 2, 0, -1, 0, 2},
	    {"an empty pool cuts nothing", 0, 3, -1, 3, 0},
	};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(row.name);
		Payment p;
		p.player().handRedPerBullets = row.pool;
		if (row.scriptedCut >= 0)
			p.flow.Headless().ScriptIndexes({row.scriptedCut});
		CardHook &card = p.InPile(p.bm().deckCards, Card("Drawn", row.cost));
		p.bm().DrawACard(1);
		ASSERT_EQ(p.bm().handCards.size(), 1u);
		EXPECT_EQ(p.Cost(card), row.costAfter);
		EXPECT_EQ(p.player().handRedPerBullets, row.poolAfter);
		// Only a card whose cost really changed is marked for restoring.
		EXPECT_EQ(card.resetCardCost, row.costAfter != row.cost);
		// The cut lasts until the card is discarded.
		p.bm().DiscardCard(card, false);
		EXPECT_EQ(p.Cost(card), row.cost);
	}
}

TEST(CardCosts, PerTurnCostChangeCutsCardsReachingTheHand)
{
	Payment p;
	p.player().costReductionPerturn = true;
	p.player().costRedPerturnValue = 1;
	CardHook &drawn = p.InPile(p.bm().deckCards, Card("Drawn", 2));
	CardHook &free = p.InPile(p.bm().deckCards, Card("Free", 0));
	CardHook &selfCast = p.InPile(p.bm().deckCards, Card("Self Cast", 2, R"("selfCastOnDraw": true)"));
	// Goes through the real entry to the hand, unlike InHand, because that is where the change is
	// applied.
	p.bm().AddCardToHand(drawn);
	p.bm().AddCardToHand(free);
	p.bm().AddCardToHand(selfCast);
	EXPECT_EQ(p.Cost(drawn), 1);
	EXPECT_TRUE(drawn.resetCardCost);
	// A free card stays at 0 instead of falling to -1.
	EXPECT_EQ(p.Cost(free), 0);
	// A self-casting card is exempt and keeps its full cost.
	EXPECT_EQ(p.Cost(selfCast), 2);
	p.bm().DiscardCard(drawn, false);
	EXPECT_EQ(p.Cost(drawn), 2);
	// Without the change nothing happens.
	p.player().costReductionPerturn = false;
	p.bm().AddCardToHand(drawn);
	EXPECT_EQ(p.Cost(drawn), 2);
}

TEST(CardCosts, BulkCostOperations)
{
	Payment p;
	CardHook &held = p.InHand(Card("Held", 3));
	CardHook &other = p.InHand(Card("Other", 2));
	CardHook &deep = p.InPile(p.bm().deckCards, Card("Deep", 2));
	CardHook &thrown = p.InPile(p.bm().discardCards, Card("Thrown", 2));
	p.bm().currentCard = held;
	// The first argument is the new cost for the hand. With true the current card is spared; the
	// call with false below includes it and sets it to 0. The draw pile is not touched.
	p.bm().ReduceCostOfAllCards(1, true);
	EXPECT_EQ(p.Cost(held), 3);
	EXPECT_EQ(p.Cost(other), 1);
	EXPECT_EQ(p.Cost(deep), 2);
	p.bm().ReduceCostOfAllCards(0, false);
	EXPECT_EQ(p.Cost(held), 0);
	p.bm().ResetCardCost();
	EXPECT_EQ(p.Cost(held), 3);
	EXPECT_EQ(p.Cost(other), 2);
	// The 99 is not the size of the cut: cards of cost 2 drop by 1, in the hand and in both piles,
	// while the card of cost 3 keeps its cost.
	p.bm().ReduceCardValue(99, 2.7f);
	EXPECT_EQ(p.Cost(other), 1);
	EXPECT_EQ(p.Cost(deep), 1);
	EXPECT_EQ(p.Cost(thrown), 1);
	EXPECT_EQ(p.Cost(held), 3);
}

TEST(CardCosts, StackingBulletsGrowOneCardInHand)
{
	Payment p;
	BattleManager &bm = p.bm();
	const CardBase &stack = p.flow.Headless().DefineCard(
	    R"({"cardName": "Stacking Bullet x", "actualUpgrade": 1, "effects": [{"attributeType": "dmg_health", "value": 1}]})");
	// None in hand: made on top of the draw pile, dealt a second later, counting one.
	bm.AddStackableCardToHand(&stack, 2);
	ASSERT_EQ(bm.deckCards.size(), 1u);
	CardHook &made = *bm.deckCards[0].Get();
	// The definition already counts 1, so a new card made with an amount of 2 shows 2, not 3.
	EXPECT_EQ(made.cardBase->cardName, "Stacking Bullet x2");
	EXPECT_EQ(made.cardBase->effects[0].value, 2);
	// Just short of the one-second delay, the card must still be in the draw pile; the next
	// stretch carries it past.
	p.flow.RunFor(0.9f);
	EXPECT_TRUE(bm.handCards.empty());
	p.flow.RunFor(0.5f);
	ASSERT_EQ(bm.handCards.size(), 1u);
	// The dealt card is the same object that was made, not a copy, so the reference stays valid
	// for the checks below.
	EXPECT_EQ(bm.handCards[0].Get(), &made);

	// In hand it grows by the whole amount.
	bm.AddStackableCardToHand(&stack, 2);
	EXPECT_EQ(made.cardBase->cardName, "Stacking Bullet x4");
	// In hand the amount is added in full: 2 + 2 = 4, and the name, damage and texts all follow.
	EXPECT_EQ(made.cardBase->actualUpgrade, 4);
	EXPECT_EQ(made.cardBase->effects[0].value, 4);
	EXPECT_EQ(made.cardBase->cardDesc, "Stacking Bullets stack. Deal damage equal to the amount of Stacking "
	                                   "Bullets accumulated (4). Hold.Vanish.");
	EXPECT_EQ(made.cardName->text(), "Stacking Bullet x4");
	const std::string shown = made.cardDesc->text();
	// Compares the end alone, because the shown text stops at the count while the definition's
	// text goes on with its keywords.
	EXPECT_EQ(shown.substr(shown.size() - 4), " (4)");

	// The earring's repetition holds an amount back for the next call.
	bm.ritualEarringRepetition = true;
	bm.AddStackableCardToHand(&stack, 3);
	EXPECT_FALSE(bm.ritualEarringRepetition);
	// The 3 is stored and the flag is used up, so the card still counts 4. The next call adds it
	// together with its own amount, 4 + 3 + 1 = 8, and empties the store.
	EXPECT_EQ(made.cardBase->actualUpgrade, 4);
	bm.AddStackableCardToHand(&stack, 1);
	EXPECT_EQ(made.cardBase->actualUpgrade, 8);
	EXPECT_EQ(bm.additionalAmount, 0);
}
