#include "support/BattleFlow.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "battle/CardUtilities.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "shell/UIManager.h"

#include "scenes/CardInputLayout.h"
#include "engine/RectTransform.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

using namespace Rivo;
using Rivo::Testing::BattleFlow;

namespace
{

const std::string STRIKE = R"({"cardName": "Strike", "cardCost": 1, "cardDesc": "Deal /$6/ damage."})";
const std::string GUARD = R"({"cardName": "Guard", "cardCost": 1, "cardDesc": "Gain /&5/ block."})";
const std::string FLEETING = R"({"cardName": "Fleeting", "ethereal": true})";
const std::string BURST = R"({"cardName": "Burst", "exhaust": true})";
const std::string HOLD = R"({"cardName": "Hold", "retain": true})";

using Pile = std::vector<Engine::Ref<CardHook>>;

// The deck is built and nothing is dealt yet.
void Build(BattleFlow &flow, const std::vector<std::string> &cards, int count)
{
	flow.SetDeck(cards, count);
	flow.Battle().CreateDeckCards();
	flow.Step();
}

// Moves the top n cards of the draw pile into the hand, as a draw does.
void Deal(BattleManager &bm, int n)
{
	for (int i = 0; i < n && !bm.deckCards.empty(); ++i)
	{
		CardHook *card = bm.deckCards.front().Get();
		bm.deckCards.erase(bm.deckCards.begin());
		bm.AddCardToHand(*card);
	}
}

CardHook &Card(const Pile &pile, std::size_t i)
{
	return *pile.at(i).Get();
}

} // namespace

TEST(CardUtilities, ShuffleIsFisherYatesFromTheFront)
{
	Rivo::Testing::HeadlessBattle battle;
	std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
	Engine::Random::InitState(42);
	CardUtilities::Shuffle(list);

	std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7};
	Engine::Random::InitState(42);
	for (int i = 0; i < 7; ++i)
		std::swap(expected[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(Engine::Random::Range(i, 8))]);
	EXPECT_EQ(list, expected);

	// Empty and single lists draw nothing; the tutorial keeps its order.
	std::vector<int> empty, one = {9};
	const Engine::RandomState before = Engine::Random::state();
	CardUtilities::Shuffle(empty);
	CardUtilities::Shuffle(one);
	EXPECT_EQ(Engine::Random::state(), before);
	EXPECT_EQ(one, std::vector<int>{9});
	SessionManager::singleton().loadTutorial = true;
	std::vector<int> ordered = {1, 2, 3};
	CardUtilities::Shuffle(ordered);
	EXPECT_EQ(ordered, (std::vector<int>{1, 2, 3}));
	SessionManager::singleton().loadTutorial = false;
}

TEST(BattlePiles, DrawPileIsBuiltFromTheRunDecksOwnDefinitions)
{
	BattleFlow flow;
	Build(flow, {STRIKE, GUARD}, 6);
	BattleManager &bm = flow.Battle();
	ASSERT_EQ(bm.deckCards.size(), 6u);
	EXPECT_EQ(flow.Headless().Hud().deckNumber, "6");
	EXPECT_EQ(flow.Headless().Hud().discardNumber, "0");
	// Each card plays the run deck's definition and keeps its first copy as the original.
	const auto &runDeck = SessionManager::singleton().sessionDeck;
	for (const auto &ref : bm.deckCards)
	{
		CardHook &card = *ref.Get();
		EXPECT_NE(std::find(runDeck.begin(), runDeck.end(), card.cardBase), runDeck.end());
		EXPECT_NE(card.originalCard, card.cardBase);
		EXPECT_EQ(card.State(), CardState::deck);
		EXPECT_EQ(card.GetTransform().LocalScale().x, 0.2f);
		EXPECT_EQ(card.GetGameObject().name, card.cardBase->cardName);
	}
}

TEST(BattlePiles, HandSlotsAndTilts)
{
	struct Row
	{
		int n;
		std::vector<float> xs; // in units of the spacing in force
		std::vector<float> tilts;
	};
	const Row rows[] = {
	    {1, {0}, {0}},
	    {4, {-1.5f, -0.5f, 0.5f, 1.5f}, {20, 10, -10, -20}},
	    {5, {-2, -1, 0, 1, 2}, {20, 10, 0, -10, -20}},
	    {10, {-4.5f, -3.5f, -2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f, 3.5f, 4.5f}, {25, 20, 15, 10, 5, -5, -10, -15, -20, -25}},
	};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(row.n);
		BattleFlow flow;
		Build(flow, {STRIKE}, row.n);
		BattleManager &bm = flow.Battle();
		Deal(bm, row.n);
		const float spacing = row.n >= 6 ? bm.distanceBetween - 0.1f * (row.n - 5) : bm.distanceBetween;
		const float height = row.n >= 6 ? bm.parabolicHeight - 0.5f * (row.n - 5) : bm.parabolicHeight;
		const std::vector<Engine::Vector3> slots = bm.TakeCardPositions();
		ASSERT_EQ(slots.size(), static_cast<std::size_t>(row.n));
		for (int i = 0; i < row.n; ++i)
		{
			const float x = row.xs[static_cast<std::size_t>(i)] * spacing;
			EXPECT_FLOAT_EQ(slots[static_cast<std::size_t>(i)].x, x);
			EXPECT_FLOAT_EQ(slots[static_cast<std::size_t>(i)].y,
			                -height * x * x / (bm.parabolicWidth * bm.parabolicWidth) - 5.0f);
			EXPECT_EQ(BattleManager::CardTilt(i, row.n), row.tilts[static_cast<std::size_t>(i)]);
		}
	}
}

TEST(BattlePiles, TurnDrawReshufflesTheDiscardPileWhenShort)
{
	BattleFlow flow;
	Build(flow, {STRIKE}, 5);
	BattleManager &bm = flow.Battle();
	// 2 in the draw pile, 3 in the discard pile.
	for (int i = 0; i < 3; ++i)
		bm.DiscardCardFromDeck(Card(bm.deckCards, 0));
	ASSERT_EQ(bm.deckCards.size(), 2u);
	ASSERT_EQ(bm.discardCards.size(), 3u);
	bm.numberOfCards = 5;
	bm.AddCardHands();
	EXPECT_TRUE(bm.reset);
	EXPECT_EQ(bm.handCards.size(), 2u); // the two at once
	EXPECT_EQ(bm.deckCards.size(), 3u);
	EXPECT_TRUE(bm.discardCards.empty());
	flow.RunFor(0.5f);
	EXPECT_EQ(bm.handCards.size(), 5u);
	EXPECT_TRUE(bm.deckCards.empty());
	EXPECT_FALSE(bm.shuffling); // the resumed turn draw cleared it
}

TEST(BattlePiles, TurnDrawWithAnEmptyDiscardPileDrawsWhatThereIs)
{
	BattleFlow flow;
	Build(flow, {STRIKE}, 2);
	flow.Battle().numberOfCards = 5;
	flow.Battle().AddCardHands();
	EXPECT_FALSE(flow.Battle().reset);
	EXPECT_EQ(flow.Battle().handCards.size(), 2u);
}

TEST(BattlePiles, EffectDrawRespectsTheHandLimit)
{
	struct Row
	{
		int inHand;
		bool relic;
		int drawn;
	};
	const Row rows[] = {{9, false, 2}, {9, true, 1}, {11, false, 0}, {4, false, 3}};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(std::to_string(row.inHand) + (row.relic ? " relic" : ""));
		BattleFlow flow;
		Build(flow, {STRIKE}, 16);
		BattleManager &bm = flow.Battle();
		Deal(bm, row.inHand);
		bm.standby = false;
		bm.StartRoutine(bm.DrawACardWithDelay(3, 0.2f, row.relic));
		EXPECT_EQ(bm.standby, row.drawn > 0);
		flow.RunFor(1.5f);
		EXPECT_EQ(static_cast<int>(bm.handCards.size()), row.inHand + row.drawn);
		EXPECT_FALSE(bm.extraCards);
	}
}

TEST(BattlePiles, EffectDrawWithBothPilesEmptyLaysOutTheHandItHasAndOpensInput)
{
	BattleFlow flow;
	Build(flow, {STRIKE}, 3);
	BattleManager &bm = flow.Battle();
	Deal(bm, 3);
	bm.StartRoutine(bm.DrawACardWithDelay(2, 0.2f, false));
	flow.RunFor(0.3f);
	EXPECT_FALSE(bm.standby);
	EXPECT_FALSE(bm.extraCards);
	// Laid out: face up on the hand's slots.
	flow.RunFor(1.0f);
	const std::vector<Engine::Vector3> slots = bm.TakeCardPositions();
	for (std::size_t i = 0; i < 3; ++i)
	{
		EXPECT_EQ(Card(bm.handCards, i).State(), CardState::hand);
		EXPECT_NEAR(Card(bm.handCards, i).GetTransform().Position().x, slots[i].x, 1e-4f);
	}
}

TEST(BattlePiles, DiscardRouting)
{
	BattleFlow flow;
	Build(flow, {STRIKE, FLEETING, BURST, HOLD}, 4);
	BattleManager &bm = flow.Battle();
	Deal(bm, 4);
	auto find = [&](const char *name) -> CardHook &
	{
		for (const auto &ref : bm.handCards)
			if (ref->cardBase->cardName == name)
				return *ref.Get();
		throw std::runtime_error(name);
	};
	CardHook &strike = find("Strike");
	CardHook &fleeting = find("Fleeting");
	CardHook &burst = find("Burst");
	CardHook &hold = find("Hold");

	hold.retained = true;
	bm.DiscardCard(hold, false);
	EXPECT_FALSE(hold.retained); // leaving the hand clears it
	EXPECT_EQ(BattleFlow::Names(bm.discardCards), std::vector<std::string>{"Hold"});
	bm.DiscardCard(fleeting, false); // ethereal: vanishes unplayed
	burst.playedCard = true;
	bm.DiscardCard(burst, true); // played exhaust card vanishes
	strike.temporaryVanish = true;
	bm.DiscardCard(strike, false);
	EXPECT_EQ(BattleFlow::Names(bm.exhaustCards), (std::vector<std::string>{"Fleeting", "Burst", "Strike"}));
	EXPECT_EQ(flow.Player().vanishedCards, 3);
	EXPECT_EQ(flow.Headless().Hud().rExhaustText, "3");
	EXPECT_TRUE(bm.handCards.empty());

	// The played vanishing card flies to the draw pile and hides there; the deck count stays.
	const std::string deckBefore = flow.Headless().Hud().deckNumber;
	flow.RunFor(0.2f);
	EXPECT_FALSE(burst.GetGameObject().activeSelf());
	EXPECT_EQ(flow.Headless().Hud().deckNumber, deckBefore);
	// A vanished card never leaves its pile.
	bm.DiscardCard(fleeting, false);
	EXPECT_EQ(bm.exhaustCards.size(), 3u);
	EXPECT_EQ(bm.discardCards.size(), 1u);
}

TEST(BattlePiles, DiscardTakesTheCardFromThePileItIsIn)
{
	BattleFlow flow;
	Build(flow, {STRIKE}, 4);
	BattleManager &bm = flow.Battle();
	Deal(bm, 2);
	// A drawn card that was never laid out still says "draw pile".
	CardHook &drawn = Card(bm.handCards, 0);
	ASSERT_EQ(drawn.currentLocation, 0);
	bm.DiscardCard(drawn, false);
	EXPECT_EQ(bm.handCards.size(), 1u);
	EXPECT_EQ(bm.deckCards.size(), 2u);
	EXPECT_EQ(bm.discardCards.size(), 1u);
	// A stale hand location on a draw-pile card does not touch the hand.
	CardHook &inDeck = Card(bm.deckCards, 0);
	inDeck.currentLocation = 1;
	bm.DiscardCard(inDeck, false);
	EXPECT_EQ(bm.handCards.size(), 1u);
	EXPECT_EQ(bm.deckCards.size(), 1u);
	EXPECT_EQ(bm.discardCards.size(), 2u);
}

TEST(BattlePiles, ACardThatLeavesTheHandBeforeItsDealStaysInItsNewPile)
{
	BattleFlow flow;
	Build(flow, {STRIKE}, 5);
	BattleManager &bm = flow.Battle();
	Deal(bm, 4);
	// The hand is dealt one card after another; the last one waits longest.
	bm.PositionHandCards(bm.deckSpawn->Position(), true, true);
	CardHook &last = Card(bm.handCards, 3);
	const Engine::Vector3 slot = last.unhighlight;
	bm.DiscardCard(last, true);
	flow.RunFor(3.0f);
	ASSERT_EQ(last.State(), CardState::disc);
	// Its late deal would leave it on its old slot, over the hand, where it takes the touches.
	const Engine::Vector3 at = last.GetTransform().Position();
	EXPECT_GT(std::abs(at.x - slot.x) + std::abs(at.y - slot.y), 1.0f);
	EXPECT_NEAR(at.x, bm.discardPos->Position().x, 0.01f);
	// The others are dealt on the slots of the hand they are in now.
	const std::vector<Engine::Vector3> slots = bm.TakeCardPositions();
	for (std::size_t i = 0; i < bm.handCards.size(); ++i)
		EXPECT_NEAR(Card(bm.handCards, i).GetTransform().Position().x, slots[i].x, 1e-3f) << i;
}

TEST(BattlePiles, RedrawWhoseCardsAllVanishedStops)
{
	BattleFlow flow;
	Build(flow, {FLEETING}, 5);
	BattleManager &bm = flow.Battle();
	Deal(bm, 4);
	bm.StartRoutine(bm.RedrawHandWithDelay());
	flow.RunFor(3.0f);
	// Four vanished, the one card left was drawn, and no reshuffle is pending.
	EXPECT_EQ(bm.exhaustCards.size(), 4u);
	EXPECT_EQ(bm.handCards.size(), 1u);
	EXPECT_TRUE(bm.deckCards.empty());
	EXPECT_FALSE(bm.callRedraw);
	EXPECT_EQ(bm.discarded, 0);
}

TEST(BattlePiles, ChosenCardsGoBackOnTopInOrder)
{
	BattleFlow flow;
	Build(flow, {R"({"cardName": "A"})", R"({"cardName": "B"})", R"({"cardName": "C"})"}, 3);
	BattleManager &bm = flow.Battle();
	Deal(bm, 3);
	std::vector<Engine::Ref<CardHook>> chosen;
	for (const char *name : {"A", "B"})
		for (const auto &ref : std::vector<Engine::Ref<CardHook>>(bm.handCards))
			if (ref->cardBase->cardName == name)
			{
				bm.DiscardCard(*ref.Get(), false);
				chosen.push_back(ref);
			}
	CardHook &c = Card(bm.handCards, 0);
	bm.DiscardCard(c, false);
	bm.ReturnCardsToTheDeck();
	ASSERT_EQ(bm.deckCards.size(), 3u);
	for (const auto &ref : chosen)
		bm.DiscardCardFromDeck(*ref.Get());
	bm.ResetChosenCardsToDeck(chosen, false);
	EXPECT_EQ(BattleFlow::Names(bm.deckCards), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(BattlePiles, SelfCastingCardsPlayThemselvesWhenDrawn)
{
	BattleFlow flow;
	Build(flow, {R"({"cardName": "Spark", "selfCastOnDraw": true, "cardCost": 1})",
	             R"({"cardName": "Flash", "selfCastOnDraw": true, "ethereal": true})", STRIKE},
	      3);
	BattleManager &bm = flow.Battle();
	bm.actionPoints = 3;
	bm.StartRoutine(bm.DrawACardWithDelay(3, 0.1f, false));
	flow.RunFor(0.2f);
	EXPECT_EQ(bm.handCards.size(), 3u);
	EXPECT_EQ(bm.applyImmediately.size(), 2u);
	// The pass after the draw takes them out of the hand and plays them on the player.
	flow.RunFor(1.3f);
	EXPECT_EQ(BattleFlow::Names(bm.handCards), std::vector<std::string>{"Strike"});
	EXPECT_TRUE(bm.applyImmediately.empty());
	EXPECT_EQ(BattleFlow::Names(bm.exhaustCards), std::vector<std::string>{"Flash"});
	EXPECT_TRUE(bm.discardCards.empty()); // the plain self-casting card is in no pile
	EXPECT_TRUE(bm.deckCards.empty());
}

// Every card is in exactly one pile, none lost or duplicated, over random sequences of draws,
// plays, discards, vanishes, retains, redraws and reshuffles.
TEST(BattlePiles, EveryCardStaysInExactlyOnePile)
{
	for (unsigned seed = 1; seed <= 40; ++seed)
	{
		SCOPED_TRACE("seed " + std::to_string(seed));
		BattleFlow flow;
		Build(flow, {STRIKE, GUARD, FLEETING, BURST, HOLD}, 12);
		BattleManager &bm = flow.Battle();
		std::set<const CardHook *> all;
		for (const auto &ref : bm.deckCards)
			all.insert(ref.Get());
		std::mt19937 pick(seed);
		auto random = [&](int n) { return static_cast<int>(pick() % static_cast<unsigned>(n)); };
		auto handCard = [&]() -> CardHook * {
			return bm.handCards.empty() ? nullptr
			                            : bm.handCards[static_cast<std::size_t>(random(static_cast<int>(bm.handCards.size())))].Get();
		};

		for (int step = 0; step < 60; ++step)
		{
			switch (random(8))
			{
			case 0: // turn draw
				bm.numberOfCards = 1 + random(6);
				bm.AddCardHands();
				if (!bm.reset)
					bm.PositionHandCards(bm.deckSpawn->Position(), true, true);
				bm.reset = false;
				break;
			case 1: // effect draw
				bm.StartRoutine(bm.DrawACardWithDelay(1 + random(4), 0.1f, random(2) == 0));
				break;
			case 2: // play
				if (CardHook *card = handCard())
				{
					card->playedCard = true;
					bm.DiscardCard(*card, true);
				}
				break;
			case 3: // discard
				if (CardHook *card = handCard())
					bm.DiscardCard(*card, false);
				break;
			case 4: // vanish
				if (CardHook *card = handCard())
				{
					card->temporaryVanish = true;
					bm.DiscardCard(*card, false);
				}
				break;
			case 5: // turn end: retain cards stay
				for (int i = static_cast<int>(bm.handCards.size()) - 1; i >= 0; --i)
				{
					CardHook &card = *bm.handCards[static_cast<std::size_t>(i)].Get();
					if (card.cardBase->retain)
						card.retained = true;
					else
						bm.DiscardCard(card, false);
				}
				break;
			case 6: // redraw
				bm.StartRoutine(bm.RedrawHandWithDelay());
				break;
			case 7: // reshuffle
				if (!bm.discardCards.empty())
					bm.ReturnCardsToTheDeck();
				break;
			}
			flow.Step(1 + random(50));

			std::multiset<const CardHook *> seen;
			for (const Pile *pile : {&bm.deckCards, &bm.handCards, &bm.discardCards, &bm.exhaustCards})
				for (const auto &ref : *pile)
					seen.insert(ref.Get());
			ASSERT_EQ(seen.size(), all.size()) << "after step " << step;
			for (const CardHook *card : all)
				ASSERT_EQ(seen.count(card), 1u) << "after step " << step;
			for (const auto &ref : bm.handCards)
				if (ref->retained)
				{
					ASSERT_TRUE(ref->cardBase->retain);
				}
		}
	}
}

// After a reshuffle, the reshuffle-upgrade relic upgrades one hand card for the battle; a card
// already upgraded hands the turn to the last one that is not.
TEST(BattlePiles, AReshuffleUpgradesOneHandCard)
{
	BattleFlow flow;
	flow.Headless().DefineCard(R"({"cardName": "Strike+", "cardCost": 1, "upgraded": true})");
	Build(flow, {R"({"cardName": "Strike", "cardCost": 1, "improvedCard": "Cards/Test/Strike+"})"}, 4);
	BattleManager &bm = flow.Battle();
	bm.shufflingImprove = true;
	Deal(bm, 3);
	auto upgraded = [&]
	{
		std::vector<int> which;
		for (std::size_t i = 0; i < bm.handCards.size(); ++i)
			if (Card(bm.handCards, i).cardBase->temporaryUpgraded)
				which.push_back(static_cast<int>(i));
		return which;
	};
	// No reshuffle: nothing.
	bm.numberOfCards = 3;
	bm.AddCardHands();
	EXPECT_TRUE(upgraded().empty());

	flow.Headless().ScriptIndexes({1});
	bm.shuffling = true;
	bm.AddCardHands();
	EXPECT_EQ(upgraded(), std::vector<int>{1});
	EXPECT_EQ(Card(bm.handCards, 1).cardBase->cardName, "Strike+");
	ASSERT_EQ(bm.revertUpgrade.size(), 1u);
	EXPECT_FALSE(bm.shuffling);

	flow.Headless().ScriptIndexes({1});
	bm.shuffling = true;
	bm.AddCardHands();
	EXPECT_EQ(upgraded(), (std::vector<int>{1, 2}));
}

// A battle-upgrade card grows by the whole part of its first initial value each time a card effect
// plays it, for this battle only (its text shows the value itself): the run deck keeps its definition.
TEST(BattlePiles, ABattleUpgradeGrowsTheCardForTheBattle)
{
	BattleFlow flow;
	Build(flow, {R"({"cardName": "Wrath", "battleUpgrade": true, "initialValues": [3.7, 5],
		"effects": [{"attributeType": "dmg_health", "value": 6}], "cardDesc": "Deal /$6/ damage."})"}, 1);
	BattleManager &bm = flow.Battle();
	Deal(bm, 1);
	CardHook &wrath = Card(bm.handCards, 0);
	const std::shared_ptr<CardBase> deckCard = wrath.cardBase;
	wrath.playedCard = true;
	bm.DiscardCard(wrath, true);
	ASSERT_NE(wrath.cardBase, deckCard);
	EXPECT_EQ(wrath.cardBase->effects[0].value, 9);
	EXPECT_EQ(wrath.cardBase->actualUpgrade, deckCard->actualUpgrade + 1);
	EXPECT_EQ(wrath.cardBase->cardDesc, "Deal /$9/ Damage.Increase the damage dealt by this card by 3.7 this fight");
	EXPECT_EQ(deckCard->effects[0].value, 6);
	// Discarded by the turn's end instead: no growth.
	bm.discardCards.clear();
	bm.handCards.emplace_back(wrath);
	bm.DiscardCard(wrath, false);
	EXPECT_EQ(wrath.cardBase->effects[0].value, 9);
}

// The deck viewer shows the run deck shuffled, in deck order during the tutorial.
TEST(BattlePiles, TheDeckViewerShowsTheRunDeck)
{
	for (bool tutorial : {false, true})
	{
		SCOPED_TRACE(tutorial);
		BattleFlow flow;
		flow.SetDeck({STRIKE, GUARD, HOLD, BURST}, 4);
		BattleManager &bm = flow.Battle();
		Engine::GameObject &content = Engine::GameObject::Create("Content");
		content.AddComponent<Engine::RectTransform>();
		UIManager &hud = flow.Headless().Hud();
		hud.mobileDeck_discardContent = content.GetTransform();
		hud.cardHookPreview = CardInputLayout::Preview();
		SessionManager::singleton().loadTutorial = tutorial;
		flow.Headless().ScriptIndexes({3, 2, 1});
		bm.ShowAllCards();
		std::vector<std::string> shown;
		for (const Engine::Transform *card : content.GetTransform().Children())
			if (card->GetGameObject().IsAlive())
				shown.push_back(card->GetGameObject().name);
		ASSERT_EQ(shown.size(), 4u);
		const std::vector<std::string> order = {"Strike", "Guard", "Hold", "Burst"};
		if (tutorial)
			EXPECT_EQ(shown, order);
		else
			EXPECT_NE(shown, order);
		std::sort(shown.begin(), shown.end());
		EXPECT_EQ(shown, (std::vector<std::string>{"Burst", "Guard", "Hold", "Strike"}));
		SessionManager::singleton().loadTutorial = false;
	}
}
