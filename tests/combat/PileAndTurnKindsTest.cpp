/*
 * Tabulates the effect kinds that move cards between piles, play or keep cards for later, and
 * change action points or the turn. Each case gives a card's effect lines, who applies it to whom,
 * a setup step, the target's health and shield afterwards, a check and the expected console lines.
 * The table goes to the EffectKindCase suite as its parameters. Several effects act after a wait,
 * so their checks look once before it is over and again after it, moving the battle on with RunFor
 * or Step. Two separate tests at the end cover announcing without acting and a card kept for a
 * later turn.
 */
#include "tests/combat/KindCases.h"

#include "engine/Log.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Rivo;
using namespace Rivo::KindTests;

namespace
{

// The same sentence as Did in the shared header, but with the card's name free, since cards played
// by an effect are reported under their own name and not as Fixture. The text must match the
// console character for character, colours and leading line break included.
std::string DidWith(const std::string &owner, int d, const std::string &target, const std::string &card)
{
	return "\n<color=green>" + owner + "</color> did <color=red>" + std::to_string(d) +
	       "</color> to <color=yellow>" + target + "</color> with " + card;
}

std::string AddedToDiscard(const std::string &card)
{
	return "\n<color=yellow>" + card + "</color> has been added to your discard pile.";
}

// Four damage and no stated cost. One hit takes the enemy from 40 to 36, two take it to 32.
const std::string JAB = R"({"cardName": "Jab", "targetType": "enemy", "effects": [{"attributeType": "dmg_health", "value": 4}]})";

// n cards named name + " 1" ... in a pile, each of that cost.
void Fill(KindBattle &b, std::vector<Engine::Ref<CardHook>> &pile, int n, int cost = 1,
          const std::string &name = "Card")
{
	// Numbering starts at 1 while the pile counts from 0: after filling an empty pile, "Card 1" is
	// at index 0 and "Card n" is last.
	for (int i = 1; i <= n; ++i)
		b.PileCard(pile, R"({"cardName": ")" + name + " " + std::to_string(i) + R"(", "cardCost": )" +
		                     std::to_string(cost) + "}");
}

// "Brace", a shield of 3 on the one who applies it.
void DefineBrace(KindBattle &b)
{
	// Effect lines find this card under the path Cards/Test/Brace, so a case that applies it must
	// run this in its setup step.
	b.DefineCard(R"({"cardName": "Brace", "targetType": "self", "effects": [{"attributeType": "defense", "value": 3}]})");
}

// "Jab", an attack card, and the player aiming for a critical hit.
void AimedAttack(KindBattle &b)
{
	// The card type comes first because the card below refers to it by path. It is what makes Jab
	// count as an attack; the JAB text above carries no type.
	b.Tag("Attributes/CardTypes/Attack");
	b.DefineCard(R"({"cardName": "Jab", "cardType": "Attributes/CardTypes/Attack", "targetType": "enemy",
	              "effects": [{"attributeType": "dmg_health", "value": 4}]})");
	// Only the aim is switched on here. How many aimed attacks are left, guaranteedCritDmgNumber,
	// is set by each case.
	b.Player().guaranteedCritical = true;
}

// Reads the cost from the definition the card currently holds, which is where a reduction shows
// up.
int CostOf(const Engine::Ref<CardHook> &card)
{
	return card->cardBase->cardCost;
}

} // namespace

namespace Rivo::KindTests
{

const std::vector<KindCase> &PileAndTurnCases()
{
	// Built on the first call and kept until the program ends, so the returned reference stays
	// valid. The values follow the field order of KindCase: the two numbers after the setup step
	// are the target's health and shield, hence 80 for the player and 40 for the enemy when
	// nothing hits.
	static const std::vector<KindCase> cases = {
	    // --- Marks the card input, the turn loop and the draw read later -----------------------
	    {"redraw",
	     R"([{"attributeType": "redraw", "value": 0}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_TRUE(b.Battle().redrawAtTheEnd); },
	     {""}},
	    {"discard",
	     R"([{"attributeType": "discard", "value": 2}])",
	     Way::enemyOnPlayer,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.Player().discardCards, 2); },
	     {""}},
	    {"cardsForDemonic",
	     R"([{"attributeType": "cardsForDemonic", "value": 0}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_TRUE(b.Battle().cardstoDiscard); },
	     {""}},
	    {"drawCardsForVanish adds up",
	     R"([{"attributeType": "drawCardsForVanish", "value": 2}, {"attributeType": "drawCardsForVanish", "value": 1}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.Battle().vanishCard, 3); },
	     {""}},
	    {"drawCardsForDeath",
	     R"([{"attributeType": "drawCardsForDeath", "value": 2}])",
	     Way::playerOnEnemy,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The mark lands on the enemy the card was aimed at, not on the player who played it.
		     // The flag says that there is a draw, the number how many cards.
		     EXPECT_TRUE(b.enemy.drawCardsForDeath);
		     EXPECT_EQ(b.enemy.numbCardsForDeath, 2);
	     },
	     {""}},
	    {"repeatDraw",
	     R"([{"attributeType": "repeatDraw", "value": 1, "cardToCheck": "Attributes/CardTypes/Skill"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Tag("Attributes/CardTypes/Skill"); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_TRUE(b.Player().repeatDraw);
		     EXPECT_EQ(b.Player().numbRepeatDraw, 1);
		     // The type comes from the line's cardToCheck path and is compared by its last part,
		     // Skill.
		     EXPECT_TRUE(Attribute::IsNamed(b.Player().repeatType, "Skill"));
	     },
	     {""}},
	    {"discardHand",
	     R"([{"attributeType": "discardHand", "value": 0}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_TRUE(b.Battle().discardHandAtEnd); },
	     {""}},
	    {"vanishAndReplaceCard",
	     R"([{"attributeType": "vanishAndReplaceCard", "value": 0, "cardToApply": "Cards/Test/Ash"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.DefineCard(R"({"cardName": "Ash"})"); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_TRUE(b.Battle().vanishAndReplace);
		     // The assertion leaves the check here if no card was kept, since the next line reads
		     // through the pointer.
		     ASSERT_NE(b.Battle().replacementCard, nullptr);
		     EXPECT_EQ(b.Battle().replacementCard->cardName, "Ash");
	     },
	     {""}},
	    {"costReductionPerturn",
	     R"([{"attributeType": "costReductionPerturn", "value": 1}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The card only leaves the mark and its amount on the player; no hand is set up, so
		     // no cost is lowered in this case.
		     EXPECT_TRUE(b.Player().costReductionPerturn);
		     EXPECT_EQ(b.Player().costRedPerturnValue, 1);
	     },
	     {""}},
	    {"finishedCombo",
	     R"([{"attributeType": "finishedCombo", "value": 0}])",
	     Way::playerOnEnemy,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_TRUE(b.Battle().finishedCombo); },
	     {""}},

	    // --- Draws and hand costs ----------------------------------------------------------------
	    {"drawCards draws after a fifth of a second",
	     R"([{"attributeType": "drawCards", "value": 2}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { Fill(b, b.Battle().deckCards, 3); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_TRUE(b.Battle().handCards.empty()); // the card is done before the draw
		     // 0.1 seconds is still inside the wait of a fifth of a second; the full second after
		     // it is well past. Two of the three cards are then in the hand and one is left.
		     b.RunFor(0.1f);
		     EXPECT_TRUE(b.Battle().handCards.empty());
		     b.RunFor(1);
		     EXPECT_EQ(b.Battle().handCards.size(), 2u);
		     EXPECT_EQ(b.Battle().deckCards.size(), 1u);
	     },
	     {""}},
	    {"addCardsToHand draws as drawCards",
	     R"([{"attributeType": "addCardsToHand", "value": 1}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { Fill(b, b.Battle().deckCards, 3); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // Long enough for the same delayed draw as drawCards to finish.
		     b.RunFor(1);
		     EXPECT_EQ(b.Battle().handCards.size(), 1u);
	     },
	     {""}},
	    {"drawCardsForPrepare draws at once",
	     R"([{"attributeType": "drawCardsForPrepare", "value": 2}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { Fill(b, b.Battle().deckCards, 3); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // A single step is enough here, where drawCards would still be waiting.
		     b.Step();
		     EXPECT_EQ(b.Battle().handCards.size(), 2u);
	     },
	     {""}},
	    {"redrawImmediately discards the hand and draws a new one",
	     R"([{"attributeType": "redrawImmediately", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     Fill(b, b.Battle().handCards, 2);
		     // Named differently from the hand cards, so that the two groups can be told apart
		     // when the case is debugged.
		     Fill(b, b.Battle().deckCards, 5, 1, "Drawn");
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // Straight after the card the old hand is still in place. Three seconds later its two
		     // cards are in the discard pile, two new ones have come from the five in the draw
		     // pile, and three remain there.
		     EXPECT_EQ(b.Battle().handCards.size(), 2u);
		     b.RunFor(3);
		     EXPECT_EQ(b.Battle().discardCards.size(), 2u);
		     EXPECT_EQ(b.Battle().handCards.size(), 2u);
		     EXPECT_EQ(b.Battle().deckCards.size(), 3u);
	     },
	     {""}},
	    {"delay waits on its own",
	     R"([{"attributeType": "delay", "value": 2}, {"attributeType": "defense", "value": 3}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     3, // the next line does not wait for it
	     Nothing,
	     {Gained(PLAYER, 3, "shield with Fixture")}},
	    {"hand_cost_reduction lowers the whole hand after the wait a line set",
	     R"([{"attributeType": "changeReductionTime", "value": 1}, {"attributeType": "hand_cost_reduction", "value": 1}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { Fill(b, b.Battle().handCards, 2, 2); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The first line set the wait to 1 second; the reduction line takes it over and puts
		     // the field back to 0, so a later reduction does not inherit it.
		     EXPECT_FLOAT_EQ(b.Player().changeReductionTime, 0);
		     // Half a second in, the costs are untouched. The 0.6 seconds below bring the total to
		     // 1.1, past the wait, and 2 becomes 1.
		     b.RunFor(0.5f);
		     EXPECT_EQ(CostOf(b.Battle().handCards[0]), 2);
		     b.RunFor(0.6f);
		     for (const Engine::Ref<CardHook> &card : b.Battle().handCards)
		     {
			     EXPECT_EQ(CostOf(card), 1);
			     // Every card that was cut carries this mark beside its new cost.
			     EXPECT_TRUE(card->resetCardCost);
		     }
	     },
	     {"", "\n<color=green>" + PLAYER + "</color> reduced card cost by <color=blue>1</color>",
	      "\n<color=green>" + PLAYER + "</color> reduced card cost by <color=blue>1</color>"}},
	    {"hand_cost_reduction with a number cuts that many other cards",
	     R"([{"attributeType": "hand_cost_reduction", "value": 1, "description": "2"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // In this line the value 1 is the size of the cut and the description "2" is the
		     // number of cards it goes to.
		     Fill(b, b.Battle().handCards, 4, 2);
		     // The card being played must not be a candidate, so with the second card current the
		     // choice is among the first, third and fourth.
		     b.Battle().currentCard = b.Battle().handCards[1];
		     // The picks are indexes into the remaining candidates, not into the hand: 1 takes
		     // card 3, then 0 takes card 1 of the two that are left. They are scripted before the
		     // card is applied, as the choice is made at that moment.
		     b.ScriptIndexes({1, 0}); // of the candidates 1, 3, 4: card 3, then card 1
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     const auto &hand = b.Battle().handCards;
		     EXPECT_EQ(CostOf(hand[0]), 1);
		     EXPECT_EQ(CostOf(hand[1]), 2); // the card being played
		     EXPECT_EQ(CostOf(hand[2]), 1);
		     EXPECT_EQ(CostOf(hand[3]), 2);
		     EXPECT_TRUE(hand[0]->resetCardCost && hand[2]->resetCardCost);
	     },
	     {""}},
	    {"hand_cost_reduction spends the pool gathered by bullets in place of the number",
	     R"([{"attributeType": "hand_cost_reduction", "value": 1, "description": "1"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     Fill(b, b.Battle().handCards, 2, 2);
		     // The pool of 5 overrides the "1" in the description. Both cards are cut once, from 2
		     // to 1, and the surplus is dropped.
		     b.Player().handRedPerBullets = 5; // more than the hand holds
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The whole pool is used up, even the part that found no card.
		     EXPECT_EQ(b.Player().handRedPerBullets, 0);
		     for (const Engine::Ref<CardHook> &card : b.Battle().handCards)
		     {
			     EXPECT_EQ(CostOf(card), 1);
		     }
	     },
	     {""}},
	    {"hand_cost_reduction double",
	     R"([{"attributeType": "hand_cost_reduction", "value": 0, "description": "double"}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The word "double" turns the line into a switch for the whole hand; a value of 0
		     // also sets the cost rule to 2.
		     EXPECT_TRUE(b.Battle().doubleCostInHandCards);
		     EXPECT_EQ(b.Player().activeReductionOrIncrease, 2);
	     },
	     {""}},
	    {"hand_cost_reduction double with -1 keeps the cost rule",
	     R"([{"attributeType": "hand_cost_reduction", "value": -1, "description": "double"}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The doubling flag is set as in the case above, but the value -1 leaves the cost
		     // rule at 0.
		     EXPECT_TRUE(b.Battle().doubleCostInHandCards);
		     EXPECT_EQ(b.Player().activeReductionOrIncrease, 0);
	     },
	     {""}},
	    {"hand_cost_reduction with a text that is no number",
	     R"([{"attributeType": "hand_cost_reduction", "value": 1, "description": "two"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { Fill(b, b.Battle().handCards, 2, 2); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // "two" is neither "double" nor a number. The failed conversion is logged and the
		     // line ends without touching a cost.
		     EXPECT_TRUE(b.Log().Contains("String cannot be converted to an integer: "));
		     EXPECT_EQ(CostOf(b.Battle().handCards[0]), 2);
		     EXPECT_EQ(CostOf(b.Battle().handCards[1]), 2);
	     },
	     {""}},

	    // --- Cards played from the piles -----------------------------------------------------
	    {"playCardInDeck plays the top card on the target",
	     R"([{"attributeType": "playCardInDeck", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // Added first and so at index 0, which is the top of the draw pile; the filler card
		     // behind it must stay.
		     b.PileCard(b.Battle().deckCards, JAB);
		     Fill(b, b.Battle().deckCards, 1);
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The fixture card is played on the player, yet Jab goes to the enemy its own target
		     // type asks for: 40 minus 4.
		     EXPECT_EQ(b.enemy.health, 36);
		     ASSERT_EQ(b.Battle().deckCards.size(), 1u);
		     EXPECT_EQ(b.Battle().deckCards[0]->cardBase->cardName, "Card 1");
		     ASSERT_EQ(b.Battle().discardCards.size(), 1u);
		     EXPECT_EQ(b.Battle().discardCards[0]->cardBase->cardName, "Jab");
		     // The count on the display has to follow the pile, from two cards to one.
		     EXPECT_EQ(b.Hud().deckNumber, "1");
	     },
	     {AddedToDiscard("Jab"), DidWith(PLAYER, 4, ONI, "Jab"), ""}},
	    {"playCardInDeck repeat if cost is 0",
	     R"([{"attributeType": "playCardInDeck", "value": 0, "description": "repeat if cost is 0"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.PileCard(b.Battle().deckCards, JAB); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The card is played twice, 40 minus 4 minus 4, and the expected console lines come
		     // in two pairs to match.
		     EXPECT_EQ(b.enemy.health, 32);
		     EXPECT_TRUE(b.Battle().deckCards.empty());
	     },
	     {AddedToDiscard("Jab"), DidWith(PLAYER, 4, ONI, "Jab"), AddedToDiscard("Jab"),
	      DidWith(PLAYER, 4, ONI, "Jab"), ""}},
	    {"playCardInDeck with an empty draw pile",
	     R"([{"attributeType": "playCardInDeck", "value": 0}])",
	     Way::playerOnEnemy,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_TRUE(b.Battle().discardCards.empty()); },
	     {""}},
	    {"playCardInDiscard replays a discarded card and draws for the vanished ones",
	     R"([{"attributeType": "playCardInDiscard", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // This card is never chosen for a replay, which leaves Jab as the only candidate and
		     // makes a scripted pick unnecessary.
		     b.PileCard(b.Battle().discardCards, R"({"cardName": "Calculated Risk"})");
		     b.PileCard(b.Battle().discardCards, JAB);
		     Fill(b, b.Battle().deckCards, 3);
		     // Two draws are owed from before; the effect pays them out after the replay and
		     // clears the counter.
		     b.Battle().vanishCard = 2;
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     BattleManager &bm = b.Battle();
		     EXPECT_EQ(b.enemy.health, 36);
		     // The replayed card left the pile; its copy came back to it.
		     ASSERT_EQ(bm.discardCards.size(), 2u);
		     // Calculated Risk kept its place at the front and Jab was added behind it, so the
		     // size of 2 is one card that stayed and one that came back.
		     EXPECT_EQ(bm.discardCards[0]->cardBase->cardName, "Calculated Risk");
		     EXPECT_EQ(bm.discardCards[1]->cardBase->cardName, "Jab");
		     EXPECT_EQ(bm.vanishCard, 0);
		     // The owed cards arrive after a wait, so the hand is counted a second later.
		     b.RunFor(1);
		     EXPECT_EQ(bm.handCards.size(), 2u);
	     },
	     {AddedToDiscard("Jab"), DidWith(PLAYER, 4, ONI, "Jab"), ""}},
	    {"playCardInDiscard sends a vanishing card to the vanish pile",
	     R"([{"attributeType": "playCardInDiscard", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // The exhaust field is what sends the replayed card to another pile than Jab in the
		     // case before.
		     b.PileCard(b.Battle().discardCards,
		                R"({"cardName": "Once", "exhaust": true, "targetType": "enemy", "effects": [{"attributeType": "dmg_health", "value": 2}]})");
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_EQ(b.enemy.health, 38);
		     // Checking both piles shows that the card moved and was not copied: gone from the
		     // discard pile, once in the vanish pile.
		     EXPECT_TRUE(b.Battle().discardCards.empty());
		     ASSERT_EQ(b.Battle().exhaustCards.size(), 1u);
		     EXPECT_EQ(b.Battle().exhaustCards[0]->cardBase->cardName, "Once");
	     },
	     {AddedToDiscard("Once"), DidWith(PLAYER, 2, ONI, "Once"), ""}},
	    {"playCardInDiscard with only cards that are never replayed",
	     R"([{"attributeType": "playCardInDiscard", "value": 0}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b)
	     {
		     // Both spellings, plain and with a plus, are excluded from the replay, so the pile
		     // has two cards and no candidate.
		     b.PileCard(b.Battle().discardCards, R"({"cardName": "Calculated Risk"})");
		     b.PileCard(b.Battle().discardCards, R"({"cardName": "Calculated Risk+"})");
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The message counts replayable cards, not cards in the pile. A pile that is empty
		     // from the start gives no message, as the next case expects.
		     EXPECT_EQ(b.Battle().errorContainerText, "0 replayable cards in the discard pile");
		     EXPECT_EQ(b.Battle().discardCards.size(), 2u);
	     },
	     {""}},
	    {"playCardInDiscard with an empty discard pile",
	     R"([{"attributeType": "playCardInDiscard", "value": 0}])",
	     Way::playerOnEnemy,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_TRUE(b.Battle().errorContainerText.empty()); },
	     {""}},
	    {"copyACard skips the card being played",
	     R"([{"attributeType": "copyACard", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     Fill(b, b.Battle().handCards, 3);
		     // The played card is the last of the three, so moving on from it has to wrap round to
		     // the first.
		     b.Battle().currentCard = b.Battle().handCards[2];
		     b.ScriptIndexes({2}); // the card being played, the last: its copy is of the first
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     BattleManager &bm = b.Battle();
		     // The copy is put into the draw pile first and reaches the hand by a draw, which is
		     // why the hand still has three cards at this point.
		     ASSERT_EQ(bm.deckCards.size(), 1u);
		     EXPECT_EQ(bm.deckCards[0]->cardBase->cardName, "Card 1");
		     // This mark tells a copy made during the battle from a card of the deck.
		     EXPECT_TRUE(bm.deckCards[0]->cardBase->created);
		     bm.currentCard = {}; // let go, so that the open input does not play it
		     // After half a second the draw is still waiting; after another full second the copy
		     // is the fourth card in the hand.
		     b.RunFor(0.5f);
		     EXPECT_EQ(bm.handCards.size(), 3u);
		     b.RunFor(1);
		     EXPECT_EQ(bm.handCards.size(), 4u);
	     },
	     {""}},
	    {"discardedCardToHand cost returns the cards of that cost",
	     R"([{"attributeType": "discardedCardToHand", "value": 0, "description": "cost"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // Two cards that cost 0, the value in the effect line, and one that costs 2 and has
		     // to stay behind.
		     Fill(b, b.Battle().discardCards, 2, 0);
		     b.PileCard(b.Battle().discardCards, R"({"cardName": "Dear", "cardCost": 2})");
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     BattleManager &bm = b.Battle();
		     ASSERT_EQ(bm.discardCards.size(), 1u);
		     EXPECT_EQ(bm.discardCards[0]->cardBase->cardName, "Dear");
		     // The matching cards pass through the draw pile and are then drawn, so they are
		     // counted there first and in the hand two seconds later.
		     EXPECT_EQ(bm.deckCards.size(), 2u);
		     b.RunFor(2);
		     EXPECT_EQ(bm.handCards.size(), 2u);
		     EXPECT_TRUE(bm.deckCards.empty());
	     },
	     {""}},
	    {"discardedCardToHand without cost returns nothing",
	     R"([{"attributeType": "discardedCardToHand", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { Fill(b, b.Battle().discardCards, 2, 0); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The same cards and the same wait as a successful return would need, so a late move
		     // would be noticed. Without the word "cost" the line does nothing.
		     b.RunFor(2);
		     EXPECT_EQ(b.Battle().discardCards.size(), 2u);
		     EXPECT_TRUE(b.Battle().handCards.empty());
	     },
	     {""}},

	    // --- Cards applied now or later -----------------------------------------------------
	    {"applyCard applies its card and counts an attack towards the critical aim",
	     R"([{"attributeType": "applyCard", "value": 0, "cardToApply": "Cards/Test/Jab"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     AimedAttack(b);
		     // Two aimed attacks left: this one uses up the first, and the aim stays on for
		     // another.
		     b.Player().guaranteedCritDmgNumber = 2;
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // Jab's 4 doubles to 8, so 40 drops to 32.
		     EXPECT_EQ(b.enemy.health, 32); // the aim makes the hit critical
		     EXPECT_EQ(b.Player().guaranteedCritDmgNumber, 1);
		     // The next hit is marked only when the count runs out, and one aimed attack still
		     // remains here.
		     EXPECT_FALSE(b.Player().setCritical);
		     EXPECT_TRUE(Shows(b.Player(), "Critical aim", 1));
		     EXPECT_TRUE(b.Log().Contains("OWNER APPLY CARD: "));
	     },
	     {DidWith(PLAYER, 8, ONI, "Jab"), ""}},
	    {"applyCard with the last aimed attack makes the next hit critical",
	     R"([{"attributeType": "applyCard", "value": 0, "cardToApply": "Cards/Test/Jab"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     AimedAttack(b);
		     // The last aimed attack: the count goes from 1 to 0, and reaching 0 is what sets
		     // setCritical. This hit is already critical, as the 8 in the console line shows.
		     b.Player().guaranteedCritDmgNumber = 1;
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_EQ(b.Player().guaranteedCritDmgNumber, 0);
		     EXPECT_TRUE(b.Player().setCritical);
	     },
	     {DidWith(PLAYER, 8, ONI, "Jab"), ""}},
	    {"applyCard announced applies only with -1",
	     R"([{"attributeType": "applyCard", "value": -1, "cardToApply": "Cards/Test/Brace"},
	        {"attributeType": "applyCard", "value": 0, "cardToApply": "Cards/Test/Brace"}])",
	     Way::enemyAnnounce,
	     DefineBrace,
	     40,
	     3,
	     Nothing,
	     {Gained(ONI, 3, "shield with Brace"), ""}},
	    {"actionByIntention applies its card when the intent matches",
	     R"([{"attributeType": "actionByIntention", "value": 0, "cardToCheck": "Attributes/Intents/DefendIntent", "cardToApply": "Cards/Test/Brace"}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b)
	     {
		     b.Tag("Attributes/Intents/DefendIntent");
		     DefineBrace(b);
		     // The condition compares the tag in cardToCheck with the intents of the card the
		     // enemy has loaded, so the loaded card is set by hand. A match applies Brace and
		     // gives the shield of 3.
		     b.enemy.loadedCard =
		         &b.DefineCard(R"({"cardName": "Guard", "intent": ["Attributes/Intents/DefendIntent"]})");
	     },
	     40,
	     3,
	     Nothing,
	     {Gained(ONI, 3, "shield with Brace"), ""}},
	    {"actionByIntention does nothing for another intent",
	     R"([{"attributeType": "actionByIntention", "value": 0, "cardToCheck": "Attributes/Intents/DefendIntent", "cardToApply": "Cards/Test/Brace"}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b)
	     {
		     b.Tag("Attributes/Intents/DefendIntent");
		     DefineBrace(b);
		     // The setup differs from the case above in this card's intent alone, so the shield of
		     // 0 comes from the mismatch and not from a missing Brace.
		     b.enemy.loadedCard =
		         &b.DefineCard(R"({"cardName": "Swing", "intent": ["Attributes/Intents/AttackIntent"]})");
	     },
	     40,
	     0,
	     Nothing,
	     {""}},
	    {"applyCardWithCondition Health from the health variation, repeated",
	     R"([{"attributeType": "applyCardWithCondition", "value": 30, "description": "use healthVariation",
	         "cardToCheck": "Attributes/Conditions/Health", "cardToApply": "Cards/Test/Brace"},
	        {"attributeType": "applyCardWithCondition", "value": 0, "description": "repeat", "cardToCheck": "Attributes/Conditions/None"}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b)
	     {
		     b.Tag("Attributes/Conditions/None");
		     // Brace has no effects here, because the case checks that it is kept for later and
		     // not that it acts.
		     b.DefineCard(R"({"cardName": "Brace"})");
		     // "use healthVariation" makes the line take this 25 in place of its own value 30, and
		     // the percentage is stored as a fraction: 0.25.
		     b.enemy.healthVariation = 25;
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_FLOAT_EQ(b.enemy.applyCardForHealth, 0.25f);
		     ASSERT_NE(b.enemy.cardForHealth, nullptr);
		     // The second line has the condition None and no card. It sets the repeat flag and
		     // leaves the card kept by the first line alone.
		     EXPECT_EQ(b.enemy.cardForHealth->cardName, "Brace");
		     EXPECT_TRUE(b.enemy.repeatConditionalCard);
		     EXPECT_TRUE(b.Log().Contains("EN: applyCardForHealth : 0.25"));
	     },
	     {""}},
	    {"applyCardWithCondition Turns, On hit and PassiveFight1",
	     R"([{"attributeType": "applyCardWithCondition", "value": 2, "description": "Next", "cardToCheck": "Attributes/Conditions/Turns", "cardToApply": "Cards/Test/Brace"},
	        {"attributeType": "applyCardWithCondition", "value": 0, "cardToCheck": "Attributes/Conditions/On hit", "cardToApply": "Cards/Test/Spite"},
	        {"attributeType": "applyCardWithCondition", "value": 40, "cardToCheck": "Attributes/Conditions/PassiveFight1", "cardToApply": "Cards/Test/Rage"}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b)
	     {
		     // One line for each condition, and each line must store its card in fields of its own
		     // without disturbing the other two.
		     for (const char *tag : {"Turns", "On hit", "PassiveFight1"})
			     b.Tag(std::string("Attributes/Conditions/") + tag);
		     for (const char *name : {"Brace", "Spite", "Rage"})
			     b.DefineCard(std::string(R"({"cardName": ")") + name + "\"}");
		     // "Next" counts from the current turn: turn 3 plus the value 2 keeps Brace for turn
		     // 5.
		     b.Battle().turnNumber = 3;
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     ControllerHook &e = b.enemy;
		     EXPECT_EQ(e.applyCardInTurn, 5);
		     ASSERT_NE(e.cardInTurn, nullptr);
		     EXPECT_EQ(e.cardInTurn->cardName, "Brace");
		     EXPECT_TRUE(e.applyCardOnHit);
		     ASSERT_NE(e.cardOnHit, nullptr);
		     EXPECT_EQ(e.cardOnHit->cardName, "Spite");
		     // Stored as a fraction like the health condition, 40 becoming 0.4.
		     EXPECT_FLOAT_EQ(e.applyCardForPassiveFight1, 0.4f);
		     ASSERT_NE(e.cardForPassiveFight1, nullptr);
		     EXPECT_EQ(e.cardForPassiveFight1->cardName, "Rage");
		     EXPECT_FLOAT_EQ(e.passiveVariationFight1, 10);
		     // None of the three lines says "repeat", so the kept cards are not marked for
		     // repetition.
		     EXPECT_FALSE(e.repeatConditionalCard);
	     },
	     {""}},
	    {"changeApplyCardsOnHit swaps the on-hit card a second after the combo ends",
	     R"([{"attributeType": "changeApplyCardsOnHit", "value": 0, "cardToApply": "Cards/Test/Spite"}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b) { b.DefineCard(R"({"cardName": "Spite"})"); },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     ControllerHook &e = b.enemy;
		     // The card that armed the swap is the on-hit card it replaces.
		     e.applyCardsOnHit.push_back(Engine::Resources::Load<CardBase>("Cards/Test/Fixture"));
		     // The swap is armed but waits for finishedCombo, so the battle runs for two seconds
		     // before the flag is set.
		     b.RunFor(2);
		     ASSERT_EQ(e.applyCardsOnHit.size(), 1u);
		     b.Battle().finishedCombo = true;
		     // Past the one second that follows the end of the combo. By then the swap has also
		     // cleared the flag.
		     b.RunFor(1.5f);
		     EXPECT_FALSE(b.Battle().finishedCombo);
		     // Still one entry: Spite took the place of the fixture card and was not added beside
		     // it.
		     ASSERT_EQ(e.applyCardsOnHit.size(), 1u);
		     EXPECT_EQ(e.applyCardsOnHit[0]->cardName, "Spite");
	     },
	     {""}},
	    {"changeState moves the owner's rotation",
	     R"([{"attributeType": "changeState", "value": 2, "description": "load new attack"}])",
	     Way::enemyOnSelf,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The value is the new state index, and the description adds the request for a new
		     // attack.
		     EXPECT_EQ(b.enemy.character->stateIndex, 2);
		     EXPECT_TRUE(b.enemy.loadNewAttack);
	     },
	     {""}},

	    // --- Action points and the turn -------------------------------------------------------
	    {"action_points",
	     R"([{"attributeType": "action_points", "value": 2}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Battle().actionPoints = 1; },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // 1 plus 2 gives 3, and the text beside it has to be refreshed in the same step.
		     EXPECT_EQ(b.Battle().actionPoints, 3);
		     EXPECT_EQ(b.Battle().apText, "3/3");
	     },
	     {Gained(PLAYER, 2, "Energy Points with Fixture")}},
	    {"action_points extra waits for the next turn",
	     R"([{"attributeType": "action_points", "value": 2, "description": "extra"}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b) { b.Battle().actionPoints = 1; },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The points at hand stay at 1. The 2 are stored on the player even though the enemy
		     // applied the card to itself.
		     EXPECT_EQ(b.Battle().actionPoints, 1);
		     EXPECT_EQ(b.Player().extraActionPoints, 2);
	     },
	     {""}},
	    {"catch_a_breath keeps the points and ends the turn",
	     R"([{"attributeType": "catch_a_breath", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     b.Battle().actionPoints = 2;
		     // Taken out of standby by hand, as in the endTurn case below, before the card ends
		     // the turn.
		     b.Battle().standby = false;
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     ControllerHook &p = b.Player();
		     // The two points left over turn into three extra ones, and the panel shows the same
		     // number.
		     EXPECT_EQ(p.extraActionPoints, 3);
		     EXPECT_TRUE(Shows(p, "positiveAp", 3));
		     EXPECT_TRUE(p.hideApEffects);
		     EXPECT_EQ(p.hideNextTurn, 0);
		     // The turn does not pass on at once: it is still the player's here and the enemy's
		     // 0.6 seconds later.
		     EXPECT_FALSE(b.Battle().enemyTurn);
		     b.RunFor(0.6f);
		     EXPECT_TRUE(b.Battle().enemyTurn);
	     },
	     {""}},
	    {"endTurn ends the turn half a second later",
	     R"([{"attributeType": "endTurn", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Battle().standby = false; },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The two runs of 0.3 seconds lie on either side of the half second, at 0.3 and at
		     // 0.6.
		     b.RunFor(0.3f);
		     EXPECT_FALSE(b.Battle().enemyTurn);
		     b.RunFor(0.3f);
		     EXPECT_TRUE(b.Battle().enemyTurn);
	     },
	     {""}},
	    {"setMaxAp",
	     R"([{"attributeType": "setMaxAp", "value": 1}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Battle().actionPoints = 0; },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The value is added to the maximum of 3, and the points are refilled from 0 to the
		     // new 4, not merely raised by one.
		     EXPECT_EQ(b.Battle().maxActionPoints, 4);
		     EXPECT_EQ(b.Battle().actionPoints, 4);
		     EXPECT_EQ(b.Battle().apText, "4/4");
	     },
	     {""}},
	    {"CardsToPlayLimit spends the chamber",
	     R"([{"attributeType": "CardsToPlayLimit", "value": 2}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Battle().demonicBullets = 3; },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The limit comes from the line's value. The three bullets are moved, not lost: the
		     // player's field records 3 as the chamber drops to 0.
		     EXPECT_EQ(b.Player().limitOfCards, 2);
		     EXPECT_EQ(b.Player().demonicBulletConsumed, 3);
		     EXPECT_EQ(b.Battle().demonicBullets, 0);
	     },
	     {""}},
	};
	return cases;
}

} // namespace Rivo::KindTests

// CaseName turns each case's name into the test's suffix, with an underscore for every character
// that is not a letter or digit. GoogleTest wants these suffixes unique, so two names that differ
// in punctuation alone would clash.
INSTANTIATE_TEST_SUITE_P(PileAndTurnKinds, EffectKindCase, ::testing::ValuesIn(PileAndTurnCases()), CaseName);

// Announced as an intent, the kinds that act on the hand or the enemy's rotation change nothing.
TEST(PileAndTurnKinds, AnnouncingChangesNoHandAndNoRotation)
{
	KindBattle battle;
	// Two cards that cost 2, which the same line would cut to 1 if the card were played and not
	// announced.
	Fill(battle, battle.Battle().handCards, 2, 2);
	battle.Apply(battle.Card(R"([{"attributeType": "hand_cost_reduction", "value": 1, "description": "2"},
		{"attributeType": "changeState", "value": 2}])"),
	             Way::enemyAnnounce);
	EXPECT_EQ(CostOf(battle.Battle().handCards[0]), 2);
	EXPECT_EQ(CostOf(battle.Battle().handCards[1]), 2);
	// The second line asks for state 2, so an index still at 0 shows that the announcement left
	// the rotation alone.
	EXPECT_EQ(battle.enemy.character->stateIndex, 0);
}

// A card kept for a turn acts at the start of that turn only, and once.
TEST(PileAndTurnKinds, ACardKeptForATurnActsAtThatTurnStart)
{
	KindBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &enemy = battle.enemy;
	battle.Tag("Attributes/Conditions/Turns");
	DefineBrace(battle);
	// Set before the card is applied, since "Next" adds its value to the current turn: 3 plus 1
	// gives 4.
	bm.turnNumber = 3;
	battle.Apply(battle.Card(R"([{"attributeType": "applyCardWithCondition", "value": 1, "description": "Next",
		"cardToCheck": "Attributes/Conditions/Turns", "cardToApply": "Cards/Test/Brace"}])"),
	             Way::enemyOnSelf);
	// An assertion rather than an expectation, because the steps below mean nothing unless the
	// card waits for turn 4.
	ASSERT_EQ(enemy.applyCardInTurn, 4);

	bm.StartNewTurn(); // turn 3 ends its start as turn 4
	EXPECT_EQ(enemy.defense, 0);
	// The kept turn is unchanged, so the first start neither used the card up nor dropped it.
	EXPECT_EQ(enemy.applyCardInTurn, 4);
	bm.StartNewTurn(); // the start of turn 4
	EXPECT_EQ(enemy.defense, 3);
	// Back to 0 once the card has acted, which is what keeps it from acting again.
	EXPECT_EQ(enemy.applyCardInTurn, 0);
	// The shield is cleared by hand, so any shield after the next start could only come from a
	// second use of Brace.
	enemy.defense = 0;
	bm.StartNewTurn();
	EXPECT_EQ(enemy.defense, 0);
}
