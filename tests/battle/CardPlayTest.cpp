/*
 * Plays cards in a headless battle, mostly by dragging them from the hand, and checks the piles,
 * counters, health and bars that result. Most tests build a Played, which prepares the deck and
 * enemies and starts the battle; those needing other card definitions or another deck count set up
 * a CardPlayRig themselves. Player and manager fields are then set directly on the running battle,
 * just before the play that should react to them. Checks straight after the play see what applies
 * at once, while animation hits, redraws and new turns show only after RunFor or RunUntilInputOpen
 * has advanced the battle.
 */
#include "support/CardPlayRig.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "content/CardBase.h"
#include "content/EffectHolder.h"
#include "content/ReduceCost.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

// A battle of the given deck against enemies of 40 health, input open, where the effect kind
// "none" records whom it was applied to.
struct Played
{
	// Deck, enemies and effect kinds are all in place before Start, so a test can use the drawn
	// hand as soon as the constructor returns. Passing false for stubKinds skips UseStubKinds, for
	// tests that run without the stub effect kinds.
	Played(const std::vector<std::string> &deck, int enemyCount, bool stubKinds = true)
	{
		if (stubKinds)
			rig.Headless().UseStubKinds();
		// Takes 1 off a card's cost at a turn start and lasts two of them. It is defined for every
		// Played but matters only to cards that name it in cardEffectsToAdd.
		rig.Headless().Define<ReduceCost>("CardEffects/Test/Cheaper", R"({"value": -1, "life": 2})");
		// The callback keeps a pointer to this object, so a Played must stay where it was built
		// and must not be copied or moved while the override is in use.
		EffectKinds::Override(AttributeType::none,
		                      [this](EffectContext &c) { applied.push_back(c.self.Name()); });
		rig.SetDeck(deck, 10);
		for (int i = 0; i < enemyCount; ++i)
			enemies.push_back(&rig.AddEnemy(40, "Enemy " + std::to_string(i)));
		rig.Start();
	}

	BattleManager &bm() { return rig.Battle(); }
	int Posted(const char *event) { return rig.Headless().Posted(event); }
	// Returns the first match when several cards share the name, and null when none is in hand, so
	// the result needs a check before use.
	CardHook *FindInHand(const std::string &name)
	{
		for (const auto &card : bm().handCards)
			if (card->cardBase->cardName == name)
				return card.Get();
		return nullptr;
	}
	// Compares addresses, not names, because a hand can hold several cards of the same name. A
	// result of -1 means that this very card has left the hand.
	int IndexInHand(const CardHook &card)
	{
		for (std::size_t i = 0; i < bm().handCards.size(); ++i)
			if (bm().handCards[i].Get() == &card)
				return static_cast<int>(i);
		return -1;
	}

	CardPlayRig rig;
	// Borrowed pointers in the order of adding, so enemies[i] is the one named "Enemy i".
	std::vector<ControllerHook *> enemies;
	// Names in the order the "none" effect reached them, one entry for each application.
	std::vector<std::string> applied;
};

// Builds a card's JSON with a fixed cost of 1. The extra text must be bare members without outer
// braces or a leading comma: Card("Rite", "self") gives {"cardName": "Rite", "cardCost": 1,
// "targetType": "self"}.
std::string Card(const std::string &name, const std::string &target, const std::string &more = "")
{
	return R"({"cardName": ")" + name + R"(", "cardCost": 1, "targetType": ")" + target + R"(")" +
	       (more.empty() ? "" : ", " + more) + "}";
}

// An effect that only leaves a trace in Played::applied, meant for the last argument of Card.
const std::string MARK = R"("effects": [{"attributeType": "none", "value": 0}])";

} // namespace

TEST(CardPlay, AGroupCardActsOnEveryEnemyLastToFirstAndCountsOnce)
{
	Played t({Card("Sweep", "group_enemy",
	               MARK + R"(, "onPlayAnim": "attack", "cardType": "Attributes/CardTypes/Attack")")},
	         3);
	ControllerHook &player = t.rig.Player();
	player.dmgMulActive = true;
	player.dmgMulNumbAttacks = 3;
	player.maskCardLimit = 5;
	// Drops anything recorded before the play, so the comparison below covers this card alone.
	t.applied.clear();
	t.rig.DragPlay(0, t.rig.FieldPoint());
	EXPECT_EQ(t.applied,
	          (std::vector<std::string>{t.enemies[2]->Name(), t.enemies[1]->Name(), t.enemies[0]->Name()}));
	// The once-per-card steps ran once.
	EXPECT_EQ(t.Posted("Card_Discard_Play"), 1);
	// With three enemies hit, a step repeated per target would show 3 here, and the multiplier's 3
	// attacks would fall to 0 instead of 2.
	EXPECT_EQ(player.cardsUsedThisTurn, 1);
	EXPECT_EQ(t.bm().relicInfo["Mask of Rage"], "1");
	EXPECT_EQ(player.dmgMulNumbAttacks, 2);
	EXPECT_EQ(t.bm().numberOfCardsPlayed, 1);
	EXPECT_EQ(t.bm().attackCardsPlayed, 1);
	EXPECT_TRUE(t.bm().usedAttackCard);
	EXPECT_FALSE(player.groupAttackRelicTest);
	// The attack in place hits them all, and the player is back 1.3 s after the play.
	t.rig.RunFor(1.4f);
	EXPECT_FALSE(player.groupAttack);
}

// An attack on every enemy played in place (attack moves off) leaves no group flag behind, or the
// next single attack would be taken for a group one and miss its hit.
TEST(CardPlay, AGroupAttackInPlaceLeavesNoGroupFlagBehind)
{
	Played t({Card("Sweep", "group_enemy",
	               MARK + R"(, "onPlayAnim": "attack", "cardType": "Attributes/CardTypes/Attack")")},
	         2);
	t.bm().disableAttackMove = true;
	t.rig.DragPlay(0, t.rig.FieldPoint());
	// Checked right after the play and again 1.4 s later, so a delayed step that raises the flag
	// would be caught too.
	EXPECT_FALSE(t.rig.Player().groupAttack);
	t.rig.RunFor(1.4f);
	EXPECT_FALSE(t.rig.Player().groupAttack);
}

TEST(CardPlay, ModifiersGivenToOtherCardsTickAtTheirOwnTurnStarts)
{
	// Decision: a modifier sits on the card and counts down its turns there; the play itself does
	// not tick it.
	Played t({Card("Storm", "all_cards", R"("cardEffectsToAdd": ["CardEffects/Test/Cheaper"])"),
	          R"({"cardName": "Keep", "cardCost": 3, "retain": true, "targetType": "self"})"},
	         1);
	CardHook *storm = t.FindInHand("Storm");
	CardHook *keep = t.FindInHand("Keep");
	ASSERT_TRUE(storm && keep);
	t.rig.DragPlay(t.IndexInHand(*storm), t.rig.FieldPoint());
	// The card that hands out the modifier does not receive it, while the rest of the hand and the
	// draw pile do.
	EXPECT_TRUE(storm->cardEffects.empty());
	ASSERT_EQ(keep->cardEffects.size(), 1u);
	EXPECT_EQ(keep->cardBase->cardCost, 3);
	for (const auto &card : t.bm().deckCards)
		EXPECT_EQ(card->cardEffects.size(), 1u);
	// Each turn start takes one off the cost, for the modifier's two turns.
	for (int expected : {2, 1, 1})
	{
		t.bm().EndTurnForPlayer();
		ASSERT_TRUE(t.rig.RunUntilInputOpen(15));
		EXPECT_EQ(keep->cardBase->cardCost, expected);
	}
	EXPECT_TRUE(keep->cardEffects.empty());
}

TEST(CardPlay, CreatedCardsGoToTheDiscardPileOrTheBottomOfTheDrawPile)
{
	const std::string adds =
	    R"("addCardsToPlayer": ["Cards/Test/Wound"], "addCardToPlayer": "Cards/Test/Curse")";
	struct Row
	{
		const char *name;
		std::string card;
		int target; // 0 field, 1 enemy, 2 hand card
		bool addsToDrawPile;
	};
	// The drop target decides where "Wound" goes: the discard pile for a field play, the draw pile
	// for an enemy or a hand card. "Curse" comes from the separate addCardToPlayer member and
	// lands in the discard pile in both rows that have it.
	const Row rows[] = {
	    {"field", Card("Rally", "self", adds), 0, false},
	    {"enemy", Card("Strike", "enemy", adds), 1, true},
	    {"hand card", Card("Hone", "card", R"("addCardsToPlayer": ["Cards/Test/Wound"])"), 2, true},
	};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(row.name);
		CardPlayRig rig;
		rig.Headless().UseStubKinds();
		rig.Headless().DefineCard(R"({"cardName": "Wound", "targetType": "self"})");
		rig.Headless().DefineCard(R"({"cardName": "Curse", "targetType": "self"})");
		rig.SetDeck({row.card}, 10);
		ControllerHook &enemy = rig.AddEnemy(40);
		rig.Start();
		BattleManager &bm = rig.Battle();
		// Taken after Start, so the opening draw is already out of the count.
		const std::size_t deck = bm.deckCards.size();
		const Engine::Vector2 to = row.target == 0   ? rig.FieldPoint()
		                           : row.target == 1 ? rig.PointOf(enemy)
		                                             : rig.CardPoint(0);
		// Card 1 is played because card 0 has to stay in hand as the target of the third row.
		rig.DragPlay(1, to);
		std::vector<std::string> discard = BattleFlow::Names(bm.discardCards);
		if (row.addsToDrawPile)
		{
			ASSERT_EQ(bm.deckCards.size(), deck + 1);
			// The back of deckCards is the bottom of the draw pile; the front is the top.
			EXPECT_EQ(bm.deckCards.back()->cardBase->cardName, "Wound");
		}
		else
			EXPECT_NE(std::find(discard.begin(), discard.end(), "Wound"), discard.end());
		// The third row's card has no addCardToPlayer member, so there "Curse" must be absent.
		const bool curseAdded = row.target != 2;
		EXPECT_EQ(std::find(discard.begin(), discard.end(), "Curse") != discard.end(), curseAdded);
		if (curseAdded)
		{
			const std::vector<std::string> lines = rig.Headless().ConsoleLines();
			EXPECT_NE(std::find(lines.begin(), lines.end(),
			                    "\n<color=yellow>Curse</color> has been added to your discard pile."),
			          lines.end());
		}
	}
}

TEST(CardPlay, ASelfCastingCardPlayedOnTheFieldIsPaidButStaysInHand)
{
	Played t({Card("Rite", "self")}, 1);
	CardHook &rite = t.rig.Hand(0);
	// Set once the card is already in hand, so the flag is tested on the drag play and not on the
	// draw.
	rite.cardBase->selfCastOnDraw = true;
	t.rig.DragPlay(0, t.rig.FieldPoint());
	EXPECT_EQ(t.bm().actionPoints, 2);
	EXPECT_EQ(t.IndexInHand(rite), 0);
	EXPECT_TRUE(t.bm().discardCards.empty());
}

TEST(CardPlay, AnExhaustCardVanishesWhenPlayed)
{
	Played t({Card("Flash", "self", R"("exhaust": true)")}, 1);
	CardHook &flash = t.rig.Hand(0);
	t.rig.DragPlay(0, t.rig.FieldPoint());
	ASSERT_EQ(t.bm().exhaustCards.size(), 1u);
	// The exhaust pile holds the same object that was in hand, with its container switched off,
	// and not a copy.
	EXPECT_EQ(t.bm().exhaustCards[0].Get(), &flash);
	EXPECT_TRUE(t.bm().discardCards.empty());
	EXPECT_TRUE(flash.playedCard);
	EXPECT_FALSE(flash.cardContainer->activeSelf());
}

TEST(CardPlay, PlayCardMakesANewCardAndLeavesTheGivenOneAlone)
{
	// A single enemy makes the random choice of target certain, so the 5 damage must take its
	// health from 40 to 35.
	Played t({Card("Spark", "enemy",
	               R"("exhaust": true, "effects": [{"attributeType": "dmg_health", "value": 5}])")},
	         1);
	BattleManager &bm = t.bm();
	CardHook &top = *bm.deckCards.front().Get();
	const Engine::Vector3 at = top.GetTransform().Position();
	const int ap = bm.actionPoints;
	bm.PlayCard(t.rig.Player(), top);
	// The triggered card of the player goes to a random enemy.
	EXPECT_EQ(t.enemies[0]->health, 35);
	ASSERT_EQ(bm.exhaustCards.size(), 1u);
	// The card that ends up exhausted is a different object with the same name. The given one
	// keeps its place on top of the draw pile, and neither action points nor the turn's card count
	// change.
	EXPECT_NE(bm.exhaustCards[0].Get(), &top);
	EXPECT_EQ(bm.exhaustCards[0]->cardBase->cardName, "Spark");
	EXPECT_FALSE(bm.exhaustCards[0]->cardBase->sendToVanish);
	EXPECT_FALSE(top.cardBase->sendToVanish);
	EXPECT_EQ(bm.deckCards.front().Get(), &top);
	EXPECT_EQ(top.GetTransform().Position().x, at.x);
	EXPECT_EQ(bm.actionPoints, ap);
	EXPECT_EQ(bm.cardsPlayedThisTurn, 0);
	UIManager &hud = t.rig.Headless().Hud();
	EXPECT_EQ(hud.rExhaustText, "1");
}

TEST(CardPlay, TheHitLandsAfterThePlayAndEveryBarFollows)
{
	Played t({Card("Strike", "enemy", R"("effects": [{"attributeType": "dmg_health", "value": 6}])")}, 2,
	         false);
	// The second of two enemies is the target, so a play that simply picked the first would fail.
	ControllerHook &enemy = *t.enemies[1];
	CharacterUI *bar = enemy.barWidgets.Get();
	ASSERT_NE(bar, nullptr);
	const std::string before = bar->healthText;
	t.rig.DragPlay(0, t.rig.PointOf(enemy));
	// The health drops at once, the bar at the hit.
	EXPECT_EQ(enemy.health, 34);
	EXPECT_EQ(bar->healthText, before);
	EXPECT_EQ(t.rig.Player().attackTarget.Get(), &enemy);
	// The dash: the hit moment at 0.9 s, the enemy's reaction 0.19 s later.
	t.rig.RunFor(1.05f);
	EXPECT_EQ(bar->healthText, before);
	EXPECT_TRUE(t.rig.Player().attackDone);
	t.rig.RunFor(0.1f);
	EXPECT_EQ(bar->healthText, "34/40");
}

TEST(CardPlay, GroupAttackHitsEveryEnemyAndReportsTheDead)
{
	Played t({Card("Blank", "self")}, 3);
	BattleManager &bm = t.bm();
	// Writing health directly leaves the bars stale, so the new text below can only come from
	// GroupAttack.
	t.enemies[0]->health = 0;
	t.enemies[2]->health = 12;
	bm.GroupAttack();
	EXPECT_EQ(t.enemies[2]->barWidgets->healthText, "12/40");
	ASSERT_EQ(bm.deathReports.size(), 1u);
	EXPECT_EQ(bm.deathReports[0].Get(), t.enemies[0]);
	EXPECT_TRUE(t.rig.Player().attackDone);
	// A second pass over the same dead enemy must not report it again.
	bm.GroupAttack();
	EXPECT_EQ(bm.deathReports.size(), 1u);
}

TEST(CardPlay, KillsLoadBulletsAndGroupDamagePerCard)
{
	Played t({Card("Strike", "enemy", R"("onPlayAnim": "attack", "demonicBulletsCost": 1)")}, 2);
	BattleManager &bm = t.bm();
	ControllerHook &player = t.rig.Player();
	bm.demonicBullets = 2;
	player.bulletsForDeath = 3;
	player.dmgGroupForCard = true;
	player.dmgGroupValue = 2;
	player.limitedcards = true;
	player.limitPlayableCards = 2;
	t.rig.DragPlay(0, t.rig.PointOf(*t.enemies[0]));
	// The 3 waiting bullets join the 2 loaded ones, 2 + 3 = 5, and bulletsForDeath is emptied. The
	// card's own cost of 1 shows in demonicBulletConsumed but is not taken from the total here,
	// unlike in the test that selects character 2.
	EXPECT_EQ(bm.demonicBullets, 5);
	EXPECT_EQ(player.bulletsForDeath, 0);
	EXPECT_EQ(player.demonicBulletConsumed, 1);
	// The card has no effects of its own, so the 2 points lost by both enemies, 40 - 2 = 38, come
	// from the group damage per card.
	EXPECT_EQ(t.enemies[0]->health, 38);
	EXPECT_EQ(t.enemies[1]->health, 38);
	EXPECT_EQ(player.limitPlayableCards, 1);
}

TEST(CardPlay, ARedrawCardRedrawsTheHandAfterItsPlay)
{
	Played t({Card("Shuffle", "self")}, 1);
	BattleManager &bm = t.bm();
	const std::vector<std::string> before = BattleFlow::Names(bm.handCards);
	// Starts at 1 because card 0 is the one played. Pointers are kept since every card here has
	// the same name, and names could not tell old cards from new.
	std::vector<CardHook *> kept;
	for (std::size_t i = 1; i < bm.handCards.size(); ++i)
		kept.push_back(bm.handCards[i].Get());
	bm.redrawAtTheEnd = true;
	t.rig.DragPlay(0, t.rig.FieldPoint());
	// The request is cleared during the play itself, while the discards and draws need the time
	// that follows.
	EXPECT_FALSE(bm.redrawAtTheEnd);
	t.rig.RunFor(1);
	// The four cards left were discarded and four new ones drawn.
	EXPECT_EQ(bm.handCards.size(), 4u);
	for (CardHook *card : kept)
		EXPECT_EQ(t.IndexInHand(*card), -1);
}

TEST(CardPlay, EveryCardShowsTheCountOfAttacksOnTheCrown)
{
	Played t({Card("Strike", "enemy", R"("cardType": "Attributes/CardTypes/Attack")"),
	          Card("Guard", "self", R"("cardType": "Attributes/CardTypes/Skill")")},
	         1);
	BattleManager &bm = t.bm();
	t.rig.Player().everyXCard = 2;
	struct Step
	{
		const char *card;
		const char *crown;
		int attacks;
	};
	// With everyXCard at 2 the crown shows attacks modulo 2: the first attack gives 1, the skill
	// leaves it alone, and the second attack wraps it to 0.
	for (const Step step : {Step{"Strike", "1", 1}, Step{"Guard", "1", 1}, Step{"Strike", "0", 2}})
	{
		SCOPED_TRACE(step.card);
		t.rig.RunFor(1); // the hand settles after the last play
		CardHook *card = t.FindInHand(step.card);
		ASSERT_NE(card, nullptr);
		const int i = t.IndexInHand(*card);
		// The std::string makes this a comparison of text; two plain char pointers would compare
		// addresses.
		t.rig.DragPlay(i, step.card == std::string("Strike") ? t.rig.PointOf(*t.enemies[0])
		                                                     : t.rig.FieldPoint());
		EXPECT_EQ(bm.relicInfo["Huntress Crown"], step.crown);
		EXPECT_EQ(bm.attackCardsPlayed, step.attacks);
	}
	EXPECT_TRUE(bm.usedAttackCard);
	EXPECT_EQ(bm.cardsPlayedThisTurn, 3);
}

TEST(CardPlay, TheHuntressSpendsAndLoadsBulletsByPlayingAndTheChamberCostFollows)
{
	// The whole deck is the hand.
	Played t({Card("Shot", "enemy",
	               R"("demonicBulletsCost": 1, "effects": [{"attributeType": "dmg_health", "value": 4}])"),
	          R"({"cardName": "Reload", "cardCost": 0, "targetType": "self", "demonicBulletsCost": -2})",
	          R"({"cardName": "Barrage", "cardCost": 3, "targetType": "self", "costVariesByBullets": true})",
	          Card("Guard", "self"), Card("Wait", "self")},
	         1, false);
	BattleManager &bm = t.bm();
	// The selected character lives in a singleton that outlasts the test. The destructor sets it
	// to 1 even when a failed ASSERT returns early, so later tests do not run as character 2.
	struct Huntress
	{
		Huntress() { SessionManager::singleton().selectedCharacter = 2; }
		~Huntress() { SessionManager::singleton().selectedCharacter = 1; }
	} huntress;
	bm.maxDemonicAmmo = 6;
	bm.demonicBullets = 2;
	// The bullets were written directly, so the cost has to be recalculated by hand: 3 - 2 = 1.
	// After the plays below it follows without this call, giving 3 - 1 = 2 and then 3 - 3 = 0.
	bm.SetCostVariesByBullets();
	CardHook *barrage = t.FindInHand("Barrage");
	ASSERT_NE(barrage, nullptr);
	EXPECT_EQ(barrage->cardBase->cardCost, 1);

	t.rig.DragPlay(t.IndexInHand(*t.FindInHand("Shot")), t.rig.PointOf(*t.enemies[0]));
	EXPECT_EQ(t.enemies[0]->health, 36);
	EXPECT_EQ(bm.demonicBullets, 1);
	EXPECT_EQ(bm.spentBullets, 1);
	EXPECT_EQ(t.rig.Player().demonicBulletConsumed, 1);
	EXPECT_EQ(barrage->cardBase->cardCost, 2);

	t.rig.RunFor(1);
	t.rig.DragPlay(t.IndexInHand(*t.FindInHand("Reload")), t.rig.FieldPoint());
	// A negative bullet cost loads: 1 + 2 = 3, within the maximum of 6. Loading does not count as
	// spending, so spentBullets stays at 1.
	EXPECT_EQ(bm.demonicBullets, 3);
	EXPECT_EQ(bm.spentBullets, 1);
	EXPECT_EQ(barrage->cardBase->cardCost, 0);
}

TEST(CardPlay, CardsThatCheapenWithTimeLoseOneAtEachTurnStartInHandAndAtEachDiscard)
{
	// The whole deck is the hand: one kept from turn to turn, one thrown away at each turn end.
	CardPlayRig rig;
	// Set up without Played, which fixes the deck count at 10; this test needs a deck of just
	// these two cards.
	rig.Headless().UseStubKinds();
	rig.SetDeck(
	    {R"({"cardName": "Patience", "cardCost": 3, "targetType": "self", "retain": true,
		"reduceCostStartTurn": true})",
	     R"({"cardName": "Fading", "cardCost": 3, "targetType": "self", "reduceCostStartTurn": true})"},
	    2);
	rig.AddEnemy(40);
	rig.Start();
	BattleManager &bm = rig.Battle();
	auto find = [&](const std::string &name) -> CardHook *
	{
		for (const auto &card : bm.handCards)
			if (card->cardBase->cardName == name)
				return card.Get();
		return nullptr;
	};
	CardHook *patience = find("Patience");
	CardHook *fading = find("Fading");
	ASSERT_TRUE(patience && fading);
	EXPECT_EQ(patience->cardBase->cardCost, 3);
	EXPECT_EQ(fading->cardBase->cardCost, 3);
	struct Turn
	{
		int patience, fading;
	};
	// The kept card is cut at each turn start and keeps the cut; the thrown one is cut at each
	// discard and comes back drawn at that cost; neither goes below 0.
	for (const Turn turn : {Turn{2, 2}, Turn{1, 1}, Turn{0, 0}, Turn{0, 0}})
	{
		bm.EndTurnForPlayer();
		ASSERT_TRUE(rig.RunUntilInputOpen(15));
		// The same objects must be back each turn, since the cost cuts are stored on the card and
		// a fresh copy would start again at 3.
		ASSERT_EQ(find("Patience"), patience);
		ASSERT_EQ(find("Fading"), fading);
		EXPECT_EQ(patience->cardBase->cardCost, turn.patience);
		EXPECT_TRUE(patience->resetCardCost);
		EXPECT_EQ(patience->actualRetainCost, turn.patience);
		EXPECT_EQ(fading->cardBase->cardCost, turn.fading);
	}
}
