/*
 * Drives the battle screen's card input with scripted finger and mouse gestures and checks what
 * the battle does: plays, aiming, cancels, refusals, discards, pile buttons and tooltips. Most
 * tests build a table with one repeated card and two enemies, queue gestures on the headless
 * input, step the rig so the battle sees them, then read the battle's state and the counts of
 * posted sounds. Queued input has no effect until the rig steps or runs its gestures, so each
 * check follows one of those calls. Where touch and mouse should agree, the same body runs once
 * for each branch on a fresh table.
 */
#include "support/CardPlayRig.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ArrowGenerator.h"
#include "combat/ControllerHook.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/FastLookUp.h"
#include "content/ReduceCost.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/StringTable.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "shell/InterfaceHook.h"
#include "shell/LocalizationUtility.h"
#include "scenes/CardInputLayout.h"
#include "shell/UIManager.h"
#include "shell/ZoomManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

// The damage of 6 is what later checks rest on: an enemy that starts at 40 health is at 34 after
// one Strike.
const char *STRIKE = R"({"cardName": "Strike", "cardCost": 1, "cardType": "Attributes/CardTypes/Attack",
	"targetType": "enemy", "effects": [{"attributeType": "dmg_health", "value": 6}]})";
const char *GUARD = R"({"cardName": "Guard", "cardCost": 1, "cardType": "Attributes/CardTypes/Skill",
	"targetType": "self", "onPlayAnim": "cast", "effects": [{"attributeType": "defense", "value": 5}]})";
const char *SWEEP = R"({"cardName": "Sweep", "cardCost": 1, "cardType": "Attributes/CardTypes/Attack",
	"targetType": "group_enemy", "effects": [{"attributeType": "dmg_health", "value": 3}]})";
// The target is picked by index rather than by the pointer, so a test that plays this card scripts
// the index beforehand to know which enemy loses 4 health.
const char *PICK = R"({"cardName": "Pick", "cardCost": 1, "targetType": "ran_enemy",
	"effects": [{"attributeType": "dmg_health", "value": 4}]})";
// It has no effects of its own. It only adds a modifier to another card, so its outcome is read
// from cardEffects and not from health or defense.
const char *HONE = R"({"cardName": "Hone", "cardCost": 1, "targetType": "card", "onPlayAnim": "cast",
	"cardEffectsToAdd": ["CardEffects/Test/Cheaper"]})";
const char *RALLY =
    R"({"cardName": "Rally", "cardCost": 1, "targetType": "all_hand_cards", "onPlayAnim": "cast",
	"cardEffectsToAdd": ["CardEffects/Test/Cheaper"]})";
// It differs from Rally in reach alone: the deck pile is modified as well as the hand.
const char *STORM = R"({"cardName": "Storm", "cardCost": 1, "targetType": "all_cards", "onPlayAnim": "cast",
	"cardEffectsToAdd": ["CardEffects/Test/Cheaper"]})";

// Touch plays a card in one drag, while the mouse needs one click to pick up and another to drop.
enum class Branch
{
	touch,
	mouse,
};

// A battle of ten copies of one card against two enemies of 40 health, input open.
struct Table
{
	// The order matters: kinds and the modifier are registered first, then the deck and enemies
	// are set, and only then does the battle start. Afterwards five of the ten cards are in hand,
	// five are in the deck, and the player has 3 action points.
	explicit Table(const std::string &card)
	{
		rig.Headless().UseStubKinds();
		// Hone, Rally and Storm name this path in cardEffectsToAdd, so the modifier has to be
		// defined under exactly this string.
		rig.Headless().Define<ReduceCost>("CardEffects/Test/Cheaper", R"({"value": -1, "life": 2})");
		rig.SetDeck({card}, 10);
		first = &rig.AddEnemy(40, "First");
		second = &rig.AddEnemy(40, "Second");
		rig.Start();
	}

	BattleManager &Battle() { return rig.Battle(); }
	// Both gestures take the same card index and end point, so a test can run either branch
	// without knowing how it is carried out.
	void Play(Branch branch, int card, Engine::Vector2 to)
	{
		if (branch == Branch::touch)
			rig.DragPlay(card, to);
		else
			rig.ClickPlay(card, to);
	}
	int Posted(const char *event) { return rig.Headless().Posted(event); }
	// Null when no card is held, which lets tests use the result directly as a condition.
	CardHook *Held() { return Battle().currentCard.Get(); }

	CardPlayRig rig;
	// Both enemies are created through the rig, so the pointers are good only as long as this
	// table is. Tests reach enemies through them and not by index.
	ControllerHook *first = nullptr;
	ControllerHook *second = nullptr;
};

// Sums the modifiers over the pile rather than counting modified cards, so a card carrying two
// adds 2.
int Modifiers(const std::vector<Engine::Ref<CardHook>> &pile)
{
	int n = 0;
	for (const auto &card : pile)
		n += static_cast<int>(card->cardEffects.size());
	return n;
}

const char *BranchName(Branch b)
{
	return b == Branch::touch ? "touch" : "mouse";
}

// --- Every target type, played by either branch ------------------------------------------------

struct TargetCase
{
	const char *name;
	const char *card;
	// Where the gesture ends: over the first enemy, over the open field, or over hand card 0.
	enum
	{
		onEnemy,
		onField,
		onCard,
	} aim;
	// Receives the played card separately because it has left the hand by then and can no longer
	// be found by its hand index.
	std::function<void(Table &, const CardHook &played)> check;
};

// Seven target types, each paired with a card, a place to let go, and the effect that tells this
// type apart from its neighbours. All checks assume that card 1 was played from a fresh table.
const TargetCase TARGET_CASES[] = {
    {"self", GUARD, TargetCase::onField,
     [](Table &t, const CardHook &) { EXPECT_EQ(t.rig.Player().defense, 5); }},
    {"enemy", STRIKE, TargetCase::onEnemy,
     [](Table &t, const CardHook &)
     {
	     // 40 - 6 = 34 for the aimed enemy. The second must stay at 40, or the card acted as a
	     // group attack.
	     EXPECT_EQ(t.first->health, 34);
	     EXPECT_EQ(t.second->health, 40);
     }},
    {"group_enemy", SWEEP, TargetCase::onField,
     [](Table &t, const CardHook &)
     {
	     // 40 - 3 = 37 for both, although the card was let go over the field and over neither
	     // enemy.
	     EXPECT_EQ(t.first->health, 37);
	     EXPECT_EQ(t.second->health, 37);
     }},
    {"ran_enemy", PICK, TargetCase::onField,
     [](Table &t, const CardHook &)
     {
	     // The test scripts index 1 before the play, which selects the second enemy: 40 - 4 = 36,
	     // with the first untouched.
	     EXPECT_EQ(t.first->health, 40);
	     EXPECT_EQ(t.second->health, 36);
     }},
    {"card", HONE, TargetCase::onCard,
     [](Table &t, const CardHook &played)
     {
	     // The aimed card (now first in hand again) got the modifier, nobody else.
	     EXPECT_EQ(t.Battle().handCards[0]->cardEffects.size(), 1u);
	     EXPECT_EQ(Modifiers(t.Battle().handCards), 1);
	     EXPECT_TRUE(played.cardEffects.empty());
	     // The aiming flag sits on the card's base and has to be cleared once the play is done, or
	     // the card would still count as aiming at the hand.
	     EXPECT_FALSE(played.cardBase->aimCards);
     }},
    {"all_hand_cards", RALLY, TargetCase::onField,
     [](Table &t, const CardHook &played)
     {
	     // Five cards were dealt and one was played, so four are left to receive one modifier
	     // each.
	     EXPECT_EQ(Modifiers(t.Battle().handCards), 4);
	     // This sets the type apart from all_cards, where the deck is modified too.
	     EXPECT_EQ(Modifiers(t.Battle().deckCards), 0);
	     EXPECT_TRUE(played.cardEffects.empty());
     }},
    {"all_cards", STORM, TargetCase::onField,
     [](Table &t, const CardHook &played)
     {
	     EXPECT_EQ(Modifiers(t.Battle().handCards), 4);
	     // Ten cards less the five dealt leaves five in the deck. With the four in hand, nine
	     // cards are modified and the played one is not.
	     EXPECT_EQ(Modifiers(t.Battle().deckCards), 5);
	     EXPECT_TRUE(played.cardEffects.empty());
     }},
};

} // namespace

// Pairs each target case with each branch: 7 cases x 2 branches gives 14 tests.
class CardInputTargets : public testing::TestWithParam<std::tuple<TargetCase, Branch>>
{
};

// Plays hand card 1 with the given gesture, checks the bookkeeping that is common to all target
// types, and leaves the type's own effect to the case's check.
TEST_P(CardInputTargets, PlaysEachTargetTypeByGesture)
{
	const auto &[c, branch] = GetParam();
	Table t(c.card);
	BattleManager &bm = t.Battle();
	const int ap = bm.actionPoints;
	// The reference is taken before the play, because afterwards index 1 stands for a different
	// card of the hand.
	CardHook &played = t.rig.Hand(1);
	// The field is the default end point. The two aimed cases replace it below.
	Engine::Vector2 to = t.rig.FieldPoint();
	if (c.aim == TargetCase::onEnemy)
		to = t.rig.PointOf(*t.first);
	else if (c.aim == TargetCase::onCard)
		to = t.rig.CardPoint(0);
	// Has to come before the play, since the random target is drawn while the card resolves. Only
	// the ran_enemy case depends on it.
	t.rig.Headless().ScriptIndexes({1});
	t.Play(branch, 1, to);

	// Shows that the intended branch really ran, so a mouse case cannot pass by way of touch
	// handling.
	EXPECT_EQ(bm.touchInput, branch == Branch::touch);
	// Each card in the table costs 1, so exactly one point is gone whatever the target type.
	EXPECT_EQ(bm.actionPoints, ap - 1);
	EXPECT_EQ(bm.cardsPlayedThisTurn, 1);
	EXPECT_EQ(bm.lastCardUsed.Get(), &played);
	// An ASSERT, because the next line reads element 0 and would run past the end of an empty
	// pile.
	ASSERT_EQ(bm.discardCards.size(), 1u);
	EXPECT_EQ(bm.discardCards[0].Get(), &played);
	EXPECT_EQ(bm.handCards.size(), 4u);
	EXPECT_FALSE(bm.currentCard);
	EXPECT_FALSE(bm.arrowOn);
	EXPECT_FALSE(t.rig.arrow->activeSelf());
	// The refusal sound must be silent on a successful play, even though the cost was checked on
	// the way.
	EXPECT_EQ(t.Posted("Battle_Not_Enough_Points_Play"), 0);
	c.check(t, played);
	// Nothing stays marked as a target.
	EXPECT_FALSE(t.rig.Indicated(t.rig.Player()));
	EXPECT_FALSE(t.rig.Indicated(*t.first));
	EXPECT_FALSE(t.rig.Indicated(*t.second));
}

// Test names join the case and the branch, as in group_enemy_touch. The names use only letters and
// underscores, which googletest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(
    Cards, CardInputTargets,
    testing::Combine(testing::ValuesIn(TARGET_CASES), testing::Values(Branch::touch, Branch::mouse)),
    [](const testing::TestParamInfo<CardInputTargets::ParamType> &info)
    { return std::string(std::get<0>(info.param).name) + "_" + BranchName(std::get<1>(info.param)); });

// --- Holding, the play line, aiming ------------------------------------------------------------

TEST(CardInput, FieldCardShowsItsTargetsOnlyPastThePlayLine)
{
	// One card that targets the player and one that targets both enemies. Neither needs aiming, so
	// the height of the finger alone decides whether targets are shown.
	for (const char *card : {GUARD, SWEEP})
	{
		SCOPED_TRACE(card);
		Table t(card);
		Engine::HeadlessInput &input = Engine::Input::Headless();
		// Between two hand cards, so that nothing is under the finger once the card is back.
		const Engine::Vector2 below = CardPlayRig::ScreenOf({2, CardPlayRig::PLAY_LINE_Y - 1.5f, 0});
		const Engine::Vector2 above = CardPlayRig::ScreenOf({2, CardPlayRig::PLAY_LINE_Y + 2, 0});
		// Compares pointers and not text. This works because the loop's list holds the very
		// pointer GUARD.
		const bool self = card == GUARD;
		ControllerHook &marked = self ? t.rig.Player() : *t.first;

		input.TouchDown(1, t.rig.CardPoint(2));
		// The finger is put down and moved in separate steps, so the battle sees the pick-up
		// before it sees the movement.
		t.rig.Step(2);
		ASSERT_EQ(t.Held(), &t.rig.Hand(2));
		input.TouchMove(1, below);
		t.rig.Step(2);
		// The card follows the finger, in front of the hand.
		EXPECT_NEAR(t.Held()->GetTransform().Position().y, CardPlayRig::PLAY_LINE_Y - 1.5f, 1e-3);
		EXPECT_FLOAT_EQ(t.Held()->GetTransform().Position().z, -1);
		EXPECT_FALSE(t.rig.Indicated(marked));
		input.TouchMove(1, above);
		t.rig.Step(2);
		EXPECT_TRUE(t.rig.Indicated(marked));
		// The second enemy is marked for Sweep only. Guard marks the player and must leave the
		// enemies unmarked.
		EXPECT_EQ(t.rig.Indicated(*t.second), !self);
		// Having once been past the line is remembered in returnOn. Further down, the bottom-edge
		// test shows the mouse branch cancelling only once this is set.
		EXPECT_TRUE(t.Battle().returnOn);
		// Back below the line before the lift: nothing is played.
		input.TouchMove(1, below);
		t.rig.Step(2);
		EXPECT_FALSE(t.rig.Indicated(marked));
		input.TouchUp(1);
		// Lifting starts a flight back, so the card needs these steps before its position can be
		// compared with its resting place.
		t.rig.Step(30);
		EXPECT_FALSE(t.Held());
		EXPECT_EQ(t.Battle().handCards.size(), 5u);
		EXPECT_EQ(t.Battle().actionPoints, 3);
		EXPECT_EQ(t.Battle().cardsPlayedThisTurn, 0);
		// It is back at its place in the hand.
		const Engine::Vector3 rest = t.rig.Hand(2).unhighlight;
		EXPECT_NEAR(t.rig.Hand(2).GetTransform().Position().x, rest.x, 1e-3);
		EXPECT_NEAR(t.rig.Hand(2).GetTransform().Position().y, rest.y, 1e-3);
	}
}

// Follows one Strike from pick-up to hit within a single touch: flight to the centre, free aiming,
// swapping between enemies, and the lift that plays it.
TEST(CardInput, EnemyCardFliesToTheCentreAndTheArrowFollowsThePointer)
{
	Table t(STRIKE);
	BattleManager &bm = t.Battle();
	Engine::HeadlessInput &input = Engine::Input::Headless();
	input.TouchDown(1, t.rig.CardPoint(0));
	t.rig.Step(2);
	input.TouchMove(1, t.rig.ScreenOf({-3, 1, 0}));
	// Long enough for the flight to finish, since the position is compared with the centre to
	// within 0.001.
	t.rig.Step(40);
	EXPECT_TRUE(bm.center);
	EXPECT_TRUE(bm.arrowOn);
	EXPECT_TRUE(t.rig.arrow->activeSelf());
	// Posted once over the 40 steps, so the sound belongs to the start of the aim and not to each
	// frame of it.
	EXPECT_EQ(t.Posted("SFX_UI_Combat_Chain_Click_Play"), 1);
	// The card waits at the centre while the arrow does the pointing.
	const Engine::Vector3 held = t.Held()->GetTransform().Position();
	EXPECT_NEAR(held.x, bm.centralPoint.x, 1e-3);
	EXPECT_NEAR(held.y, bm.centralPoint.y, 1e-3);
	// One point on the left and one on the right, to show that the arrow tracks the pointer while
	// the card stays at the centre.
	for (const Engine::Vector3 world : {Engine::Vector3(-3, 1, 0), Engine::Vector3(5, 4, 0)})
	{
		const Engine::Vector2 at = t.rig.ScreenOf(world);
		input.TouchMove(1, at);
		t.rig.Step(2);
		// EndPoint is in screen coordinates, so it is compared with the converted point and not
		// with the world position.
		EXPECT_NEAR(t.rig.arrowGenerator->EndPoint().x, at.x, 1e-2);
		EXPECT_GT(t.rig.arrowGenerator->EndPoint().y, at.y); // raised by half the head
	}
	// Over an enemy: its indicator, the selected look of the arrow, the description for it.
	input.TouchMove(1, t.rig.PointOf(*t.second));
	t.rig.Step(2);
	EXPECT_TRUE(t.rig.Indicated(*t.second));
	// Only one enemy is marked at a time, since the card strikes the single enemy under the
	// pointer.
	EXPECT_FALSE(t.rig.Indicated(*t.first));
	EXPECT_EQ(t.Posted("SFX_UI_Combat_Card_Arrow_Highlight_Play"), 1);
	input.TouchMove(1, t.rig.PointOf(*t.first));
	t.rig.Step(2);
	EXPECT_TRUE(t.rig.Indicated(*t.first));
	EXPECT_FALSE(t.rig.Indicated(*t.second));
	EXPECT_EQ(t.Posted("SFX_UI_Combat_Card_Arrow_Highlight_Play"), 1); // once until it points at nothing
	input.TouchUp(1);
	t.rig.Step(1);
	// The pointer was last over the first enemy, so that one takes the 6 damage even though the
	// second was aimed at earlier.
	EXPECT_EQ(t.first->health, 34);
	EXPECT_FALSE(bm.arrowOn);
	EXPECT_FALSE(bm.center);
	EXPECT_FLOAT_EQ(bm.tooltipTimer, 0);
}

// Letting go over the player is neither a play nor a cancel: the card stays held, the arrow stays
// up, and no points are spent.
TEST(CardInput, AnEnemyCardLiftedOverThePlayerStaysAimedUntilTheNextTouch)
{
	Table t(STRIKE);
	BattleManager &bm = t.Battle();
	t.rig.DragPlay(0, t.rig.PointOf(t.rig.Player()));
	EXPECT_TRUE(bm.arrowOn);
	// Held is checked before the second drag, because the rest of the test only means something if
	// the aim outlived the first lift.
	ASSERT_TRUE(t.Held());
	EXPECT_EQ(bm.actionPoints, 3);
	// The next touch goes on aiming; lifted over nothing it cancels.
	Engine::Input::Headless().Drag(t.rig.PointOf(t.rig.Player()), t.rig.ScreenOf({0, 5, 0}), 5);
	t.rig.RunGestures(30);
	EXPECT_FALSE(t.Held());
	EXPECT_FALSE(bm.arrowOn);
	EXPECT_FALSE(t.rig.arrow->activeSelf());
	EXPECT_EQ(bm.handCards.size(), 5u);
	EXPECT_EQ(t.first->health, 40);
}

// Both branches aim at an enemy and then drop below the line without letting go or clicking again,
// so the crossing itself must end the aim.
TEST(CardInput, TheAimEndsWhenThePointerReturnsBelowTheCancelLine)
{
	for (Branch branch : {Branch::touch, Branch::mouse})
	{
		SCOPED_TRACE(BranchName(branch));
		Table t(STRIKE);
		BattleManager &bm = t.Battle();
		Engine::HeadlessInput &input = Engine::Input::Headless();
		// Between two hand cards, below the cancel line.
		const Engine::Vector2 low = t.rig.ScreenOf({6, CardPlayRig::CANCEL_LINE_Y - 1, 0});
		if (branch == Branch::touch)
		{
			input.TouchDown(1, t.rig.CardPoint(0));
			t.rig.Step(2);
			input.TouchMove(1, t.rig.PointOf(*t.first));
			// Gives the arrow time to come up. If no aim had started, the checks for a cancelled
			// one would pass for nothing.
			t.rig.Step(20);
			ASSERT_TRUE(bm.arrowOn);
			input.TouchMove(1, low);
			t.rig.Step(2);
		}
		else
		{
			input.Click(t.rig.CardPoint(0));
			input.MoveMouse(t.rig.PointOf(*t.first));
			input.Wait(20);
			t.rig.RunGestures(0);
			ASSERT_TRUE(bm.arrowOn);
			// Only the pointer moves here. No button is pressed, so the cancel cannot come from a
			// click.
			input.MoveMouse(low);
			t.rig.RunGestures(0);
		}
		// Checked while the finger is still down in the touch case, which separates this cancel
		// from one caused by the lift.
		EXPECT_FALSE(t.Held());
		EXPECT_FALSE(bm.arrowOn);
		EXPECT_FALSE(bm.center);
		EXPECT_FALSE(t.rig.arrow->activeSelf());
		input.TouchUp(1);
		t.rig.Step(30);
		// The lift that follows must not pick anything up again, and the card must be back among
		// the five.
		EXPECT_FALSE(t.Held());
		EXPECT_EQ(bm.handCards.size(), 5u);
		EXPECT_EQ(t.first->health, 40);
	}
}

// Four target types that no gesture can satisfy, each in both branches: the card can be picked up,
// but it barely moves and nothing is paid.
TEST(CardInput, CardsNoGestureCanPlayStayPutAndGoBackOnRelease)
{
	for (const char *type : {"parent", "other_enemies", "all_characters", "cardOwner"})
		for (Branch branch : {Branch::touch, Branch::mouse})
		{
			SCOPED_TRACE(std::string(type) + " " + BranchName(branch));
			// The target type is spliced into the JSON. The defense effect of 5 is there so that
			// an unwanted play would show up in the player's defense.
			Table t(std::string(R"({"cardName": "Echo", "cardCost": 1, "targetType": ")") + type +
			        R"(", "effects": [{"attributeType": "defense", "value": 5}]})");
			BattleManager &bm = t.Battle();
			CardHook &card = t.rig.Hand(1);
			// Copied as a plain number before any gesture, so the later comparisons are made with
			// the original place in the hand.
			const float restX = card.unhighlight.x;
			Engine::HeadlessInput &input = Engine::Input::Headless();
			// Carried over the field, then let go over an enemy.
			if (branch == Branch::touch)
			{
				input.TouchDown(1, t.rig.CardPoint(1));
				t.rig.Step(2);
				ASSERT_EQ(t.Held(), &card);
				input.TouchMove(1, t.rig.FieldPoint());
				t.rig.Step(5);
				// Held but not carried: the card stays within half a unit of its resting place,
				// although the finger is over the field.
				EXPECT_NEAR(card.GetTransform().Position().x, restX, 0.5f);
				input.TouchMove(1, t.rig.PointOf(*t.first));
				t.rig.Step(2);
				input.TouchUp(1);
				t.rig.Step(30);
			}
			else
			{
				input.Click(t.rig.CardPoint(1));
				input.MoveMouse(t.rig.FieldPoint());
				input.Wait(5);
				t.rig.RunGestures(0);
				ASSERT_EQ(t.Held(), &card);
				EXPECT_NEAR(card.GetTransform().Position().x, restX, 0.5f);
				// For the mouse the second click is the letting go, matching the touch lift over
				// the same enemy.
				input.Click(t.rig.PointOf(*t.first));
				t.rig.RunGestures(30);
			}
			EXPECT_FALSE(t.Held());
			EXPECT_FALSE(bm.arrowOn);
			EXPECT_EQ(bm.actionPoints, 3);
			EXPECT_EQ(bm.cardsPlayedThisTurn, 0);
			EXPECT_EQ(bm.handCards.size(), 5u);
			EXPECT_EQ(t.rig.Player().defense, 0);
			EXPECT_EQ(t.first->health, 40);
			// The tolerance is tighter than while held, because the card must now be fully back
			// and not merely near its place.
			EXPECT_NEAR(card.GetTransform().Position().x, restX, 1e-3);
		}
}

// Hone picks another hand card as its target. Let go over empty space, it must return with no
// modifier given and no point spent.
TEST(CardInput, ACardAimedAtTheHandGoesBackWhenLetGoOverNothing)
{
	for (Branch branch : {Branch::touch, Branch::mouse})
	{
		SCOPED_TRACE(BranchName(branch));
		Table t(HONE);
		BattleManager &bm = t.Battle();
		CardHook &card = t.rig.Hand(1);
		Engine::HeadlessInput &input = Engine::Input::Headless();
		// Off the waiting card itself: let go over it, the card would stay held.
		const Engine::Vector2 nothing = t.rig.ScreenOf({-7, 5, 0});
		if (branch == Branch::touch)
		{
			input.TouchDown(1, t.rig.CardPoint(1));
			t.rig.Step(2);
			input.TouchMove(1, nothing);
			t.rig.Step(30);
		}
		else
		{
			input.Click(t.rig.CardPoint(1));
			input.MoveMouse(nothing);
			input.Wait(30);
			t.rig.RunGestures(0);
		}
		// It waits above the centre, aiming at the hand.
		ASSERT_EQ(t.Held(), &card);
		EXPECT_TRUE(card.cardBase->aimCards);
		// A card aimed at the hand waits 5 units above the central point, unlike an enemy card,
		// which waits at the point itself.
		EXPECT_NEAR(card.GetTransform().Position().y, bm.centralPoint.y + 5, 1e-3);
		if (branch == Branch::touch)
			input.TouchUp(1);
		else
		{
			// A click on the waiting card itself keeps it held.
			input.Click(CardPlayRig::ScreenOf(card.GetTransform().Position()));
			t.rig.RunGestures(5);
			ASSERT_EQ(t.Held(), &card);
			input.Click(nothing);
		}
		t.rig.RunGestures(30);
		EXPECT_FALSE(t.Held());
		// The flag was on while the card waited, so this shows that the cancel clears it as a
		// completed play does.
		EXPECT_FALSE(card.cardBase->aimCards);
		EXPECT_EQ(Modifiers(bm.handCards), 0);
		EXPECT_EQ(bm.actionPoints, 3);
		EXPECT_EQ(bm.handCards.size(), 5u);
		EXPECT_NEAR(card.GetTransform().Position().y, card.unhighlight.y, 1e-3);
	}
}

TEST(CardInput, TheOutlineWhileAimingTellsWhetherTheAimedEnemyMeetsTheCard)
{
	// The first enemy meets each card, the second does not; aimed at nothing, the outline asks
	// whether any enemy does. A later line decides over an earlier one.
	struct Row
	{
		const char *name;
		const char *lines;
		// Copied into demonicBullets before the pick-up. With the bullet effect, 1 meets the card
		// and 2 does not, whichever enemy is aimed at.
		int bullets;
		// Expected outline with the pointer over the first enemy, over the second, and over
		// neither, in the order the test visits them.
		bool onFirst, onSecond, onNothing;
	};
	// In the last row the bleeding effect alone would accept the first enemy, but the bullet
	// effect after it fails with 2 bullets, so all three answers are false.
	const Row rows[] = {
	    // 33 % of 40 is 13 (truncated): 13 health meets it, 14 does not.
	    {"below a share of health", R"([{"attributeType": "repeatBelowPercentHealth", "value": 33}])", 0,
	     true, false, true},
	    {"bleeding", R"([{"attributeType": "dmgForBleeding", "value": 1}])", 0, true, false, true},
	    {"the last bullet", R"([{"attributeType": "dmgVarDepBullets", "value": 1}])", 1, true, true, true},
	    {"not the last bullet", R"([{"attributeType": "dmgVarDepBullets", "value": 1}])", 2, false, false,
	     false},
	    {"the later line decides",
	     R"([{"attributeType": "dmgForBleeding", "value": 1}, {"attributeType": "dmgVarDepBullets", "value": 1}])",
	     2, false, false, false},
	};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(row.name);
		Table t(std::string(R"({"cardName": "Finisher", "cardCost": 1, "targetType": "enemy", "effects": )") +
		        row.lines + "}");
		// The first enemy has 13 health and bleeds, the second has 14 and does not. That single
		// point of health puts them on either side of the limit.
		t.first->health = 13;
		t.first->bleeding = 2;
		t.second->health = 14;
		t.Battle().demonicBullets = row.bullets;
		CardHook &card = t.rig.Hand(0);
		Engine::HeadlessInput &input = Engine::Input::Headless();
		input.TouchDown(1, t.rig.CardPoint(0));
		t.rig.Step(2);
		input.TouchMove(1, t.rig.PointOf(*t.first));
		t.rig.Step(20);
		ASSERT_TRUE(t.Battle().arrowOn);
		// The outline is read from the held card after each move, within one touch, so it must be
		// worked out again whenever the aim changes.
		EXPECT_EQ(card.requirementsMaskActivated, row.onFirst);
		input.TouchMove(1, t.rig.PointOf(*t.second));
		t.rig.Step(2);
		EXPECT_EQ(card.requirementsMaskActivated, row.onSecond);
		// With no enemy aimed at, one enemy that meets the card is enough: the bleeding row turns
		// true again because of the first.
		input.TouchMove(1, t.rig.ScreenOf({0, 5, 0}));
		t.rig.Step(2);
		EXPECT_EQ(card.requirementsMaskActivated, row.onNothing);
		// Let go over nothing: back to the hand, nobody hit.
		input.TouchUp(1);
		t.rig.Step(30);
		EXPECT_FALSE(t.Held());
		EXPECT_EQ(t.first->health, 13);
	}
}

// --- The desktop branch -------------------------------------------------------------------------

TEST(CardInput, MouseClickPicksUpAndOnlyTheNextClickDrops)
{
	Table t(GUARD);
	BattleManager &bm = t.Battle();
	Engine::HeadlessInput &input = Engine::Input::Headless();
	// A click is a press and a release, so the card has to survive the button coming up, where a
	// finger's lift would end the hold.
	input.Click(t.rig.CardPoint(1));
	input.MoveMouse(t.rig.FieldPoint());
	t.rig.RunGestures(10);
	// The button came up long ago: the card is still held and follows the mouse.
	ASSERT_EQ(t.Held(), &t.rig.Hand(1));
	// The card follows the mouse all the way to the field point, at height 2, without being played
	// there.
	EXPECT_NEAR(t.Held()->GetTransform().Position().y, 2, 1e-3);
	EXPECT_EQ(bm.actionPoints, 3);
	input.Click(t.rig.FieldPoint());
	t.rig.RunGestures();
	EXPECT_FALSE(t.Held());
	EXPECT_EQ(t.rig.Player().defense, 5);
}

// Sends the mouse to the bottom edge twice, before and after a visit to the field. Only the second
// time may cancel the held card.
TEST(CardInput, TheMouseAtTheBottomEdgeCancelsOnlyACardThatWasOverTheField)
{
	Table t(GUARD);
	BattleManager &bm = t.Battle();
	Engine::HeadlessInput &input = Engine::Input::Headless();
	const Engine::Vector2 field = t.rig.FieldPoint();
	// Keeps the field's x and changes only the height, with y = 0 as the bottom row of the screen.
	const Engine::Vector2 edge(field.x, 0);
	input.Click(t.rig.CardPoint(1));
	input.MoveMouse(edge);
	input.Wait(5);
	t.rig.RunGestures(0);
	// Never over the field: the edge leaves it held.
	EXPECT_EQ(t.Held(), &t.rig.Hand(1));
	input.MoveMouse(field);
	input.Wait(5);
	t.rig.RunGestures(0);
	// The precondition for the second half: the visit to the field has armed the cancel at the
	// edge.
	ASSERT_TRUE(bm.returnOn);
	input.MoveMouse(edge);
	t.rig.RunGestures(30);
	EXPECT_FALSE(t.Held());
	EXPECT_FALSE(bm.returnOn);
	EXPECT_FALSE(t.rig.Indicated(t.rig.Player()));
	EXPECT_EQ(bm.actionPoints, 3);
	// Guard would have given 5 defense, so 0 shows that passing over the field did not play it.
	EXPECT_EQ(t.rig.Player().defense, 0);
	EXPECT_NEAR(t.rig.Hand(1).GetTransform().Position().y, t.rig.Hand(1).unhighlight.y, 1e-3);
}

TEST(CardInput, RightButtonCancelsAHeldCardAndZoomsAHandCard)
{
	// One card for each way of being held: following the mouse, aiming with the arrow, and waiting
	// above the centre to aim at the hand.
	for (const char *card : {GUARD, STRIKE, HONE})
	{
		SCOPED_TRACE(card);
		Table t(card);
		BattleManager &bm = t.Battle();
		Engine::HeadlessInput &input = Engine::Input::Headless();
		input.Click(t.rig.CardPoint(1));
		input.MoveMouse(t.rig.ScreenOf({-4, 3, 0}));
		// Lets the aimed cards reach their waiting place, so the cancel meets a fully set-up aim.
		input.Wait(40);
		// The last argument selects the button, and 1 is the right one. The click lands over the
		// field, where a left click could have played Guard.
		input.Click(t.rig.ScreenOf({-4, 3, 0}), 1);
		t.rig.RunGestures(30);
		EXPECT_FALSE(t.Held());
		EXPECT_FALSE(bm.arrowOn);
		EXPECT_FALSE(bm.returnOn);
		EXPECT_FALSE(t.rig.Hand(1).cardBase->aimCards);
		EXPECT_FALSE(t.rig.Indicated(t.rig.Player()));
		EXPECT_FALSE(t.rig.Indicated(*t.first));
		EXPECT_EQ(bm.actionPoints, 3);
		EXPECT_EQ(bm.handCards.size(), 5u);
		EXPECT_NEAR(t.rig.Hand(1).GetTransform().Position().y, t.rig.Hand(1).unhighlight.y, 1e-3);
	}

	// With no card held the right button opens the zoom, and input waits while it is open.
	Table t(GUARD);
	UIManager &hud = t.rig.Headless().Hud();
	Engine::GameObject &zoom = Engine::GameObject::Create("Zoom Panel");
	// The zoom panel needs a card object in its first slot to show the zoomed card. It is a child
	// of the panel and so is shown and hidden with it.
	Engine::GameObject &slot = Engine::Instantiate(CardInputLayout::Preview(), &zoom.GetTransform());
	ZoomManager &zoomer = zoom.AddComponent<ZoomManager>([&](ZoomManager &z) { z.cards[0] = slot; });
	// Starts hidden, so that finding it active later proves the right click opened it.
	zoom.SetActive(false);
	hud.zoomPanel = zoom;
	hud.zoomMgn = zoomer;
	Engine::HeadlessInput &input = Engine::Input::Headless();
	input.Click(t.rig.CardPoint(3), 1);
	t.rig.RunGestures();
	EXPECT_TRUE(zoom.activeSelf());
	ASSERT_NE(zoomer.currentCardBase, nullptr);
	EXPECT_EQ(zoomer.currentCardBase->cardName, "Guard");
	// The same left click is made twice, here with the zoom open and again after it is closed.
	// Only the second may pick up the card.
	input.Click(t.rig.CardPoint(2));
	t.rig.RunGestures();
	EXPECT_FALSE(t.Held());
	hud.CloseCardZoom();
	t.rig.RunGestures(10);
	EXPECT_FALSE(zoom.activeSelf());
	input.Click(t.rig.CardPoint(2));
	t.rig.RunGestures();
	EXPECT_TRUE(t.Held());
}

// Moves the mouse over card 0, then card 1, then empty space. At most one card is raised, and
// leaving the hand lowers it.
TEST(CardInput, MouseHoverRaisesTheCardUnderIt)
{
	Table t(GUARD);
	BattleManager &bm = t.Battle();
	Engine::HeadlessInput &input = Engine::Input::Headless();
	input.MoveMouse(t.rig.CardPoint(0));
	t.rig.RunGestures(20);
	EXPECT_EQ(bm.highlightCard.Get(), &t.rig.Hand(0));
	EXPECT_TRUE(t.rig.Hand(0).highlighted);
	// The mouse rests on the card for 20 frames but the sound is posted once, so it marks the
	// arrival and not the hover itself.
	EXPECT_EQ(t.Posted("Card_Hover_Play"), 1);
	input.MoveMouse(t.rig.CardPoint(1));
	t.rig.RunGestures(20);
	EXPECT_EQ(bm.highlightCard.Get(), &t.rig.Hand(1));
	EXPECT_FALSE(t.rig.Hand(0).highlighted);
	input.MoveMouse(t.rig.ScreenOf({0, 4, 0}));
	t.rig.RunGestures(20);
	EXPECT_FALSE(bm.highlightCard);
	EXPECT_FALSE(t.rig.Hand(1).highlighted);
	EXPECT_FALSE(t.Held());
}

// With two cards under one point the input picks neither. Both branches use the same table, since
// a gesture that picks nothing leaves the overlap as it was.
TEST(CardInput, OverlappingCardsUnderThePointerAreNeitherRaisedNorPicked)
{
	Table t(GUARD);
	BattleManager &bm = t.Battle();
	// Card 1 laid over card 0.
	t.rig.Hand(1).GetTransform().SetPosition(t.rig.Hand(0).GetTransform().Position() +
	                                         Engine::Vector3(0.5f, 0, 0));
	for (Branch branch : {Branch::mouse, Branch::touch})
	{
		SCOPED_TRACE(BranchName(branch));
		if (branch == Branch::mouse)
			Engine::Input::Headless().Click(t.rig.CardPoint(0));
		else
			Engine::Input::Headless().Tap(t.rig.CardPoint(0));
		t.rig.RunGestures();
		EXPECT_FALSE(t.Held());
		EXPECT_FALSE(bm.highlightCard);
	}
}

// --- Refusals ------------------------------------------------------------------------------------

struct RefusalCase
{
	const char *name;
	const char *card;
	// Runs on a battle that has already started, just before the gesture, so it changes the live
	// state rather than the starting one.
	std::function<void(Table &)> setUp;
	const char *message; // nullptr: refused without a message
};

// Eight reasons for refusal, each for both branches. Most expect the message that belongs to their
// reason, while a banned card type and unmet requirements are turned down silently.
const RefusalCase REFUSALS[] = {
    {"points", STRIKE, [](Table &t) { t.Battle().actionPoints = 0; }, "You don't have enough action points"},
    {"unplayable", R"({"cardName": "Haze", "cardCost": 0, "ethereal": true, "targetType": "self"})",
     [](Table &) {}, "This card is unplayable"},
    {"bullets", R"({"cardName": "Shot", "cardCost": 1, "demonicBulletsCost": 2, "targetType": "enemy"})",
     [](Table &t) { t.Battle().demonicBullets = 1; }, "You don't have enough demonicBullets"},
    {"points and bullets",
     R"({"cardName": "Shot", "cardCost": 2, "demonicBulletsCost": 2, "targetType": "enemy"})",
     [](Table &t)
     {
	     // Short of both, 1 point against a cost of 2 and 0 bullets against 2. The expected
	     // message names the points, so that shortage takes precedence.
	     t.Battle().actionPoints = 1;
	     t.Battle().demonicBullets = 0;
     },
     "You don't have enough action points"},
    {"card limit", GUARD,
     [](Table &t)
     {
	     // The limit applies only with the flag set. At 0 it refuses the very first card of the
	     // turn.
	     t.rig.Player().limitedcards = true;
	     t.rig.Player().limitPlayableCards = 0;
     },
     "You used the maximum number of cards allowed"},
    {"health", GUARD,
     [](Table &t)
     {
	     // Health replaces points as the currency here. A cost of 1 against 1 health is refused,
	     // so a player cannot spend the last point of health on a card.
	     t.Battle().payHealthNotMoney = true;
	     t.rig.Player().health = 1;
     },
     "You dont have enough health to use this card"},
    {"banned type", GUARD,
     [](Table &t)
     { t.rig.Player().cantPlayType.push_back(&t.rig.Headless().Tag("Attributes/CardTypes/Skill")); },
     nullptr},
    {"requirements",
     R"({"cardName": "Empty Chamber", "cardCost": 0, "targetType": "self", "noBulletsInChamber": true})",
     [](Table &t) { t.Battle().demonicBullets = 2; }, nullptr},
};

class CardInputRefusals : public testing::TestWithParam<std::tuple<RefusalCase, Branch>>
{
};

// Tries to play hand card 0 onto the first enemy and expects the pick-up itself to fail, with hand
// and points unchanged.
TEST_P(CardInputRefusals, RefusedPickUpShowsItsMessageWithTheErrorSound)
{
	const auto &[c, branch] = GetParam();
	Table t(c.card);
	c.setUp(t);
	BattleManager &bm = t.Battle();
	// Read after setUp, because some cases change the points themselves and the refusal must leave
	// that changed value alone.
	const int ap = bm.actionPoints;
	t.Play(branch, 0, t.rig.PointOf(*t.first));
	EXPECT_FALSE(t.Held());
	EXPECT_EQ(bm.handCards.size(), 5u);
	EXPECT_EQ(bm.actionPoints, ap);
	if (c.message)
	{
		EXPECT_EQ(bm.errorContainerText, c.message);
		// Exactly one sound for the whole gesture, although it covers several frames and the mouse
		// branch clicks twice.
		EXPECT_EQ(t.Posted("Battle_Not_Enough_Points_Play"), 1);
	}
	else
	{
		// A silent refusal must not open the error box at all, so the flag is checked rather than
		// the text.
		EXPECT_FALSE(bm.errorContainerShown);
		EXPECT_EQ(t.Posted("Battle_Not_Enough_Points_Play"), 0);
	}
}

INSTANTIATE_TEST_SUITE_P(Cases, CardInputRefusals,
                         testing::Combine(testing::ValuesIn(REFUSALS),
                                          testing::Values(Branch::touch, Branch::mouse)),
                         [](const testing::TestParamInfo<CardInputRefusals::ParamType> &info)
                         {
	                         std::string name = std::string(std::get<0>(info.param).name) + "_" +
	                                            BranchName(std::get<1>(info.param));
	                         // Case names such as "card limit" contain spaces, which googletest
	                         // does not accept in test names. The result is card_limit_touch.
	                         std::replace(name.begin(), name.end(), ' ', '_');
	                         return name;
                         });

// A card costing 3 with only 1 point left is 2 short. At a rate of 2 health per missing point it
// costs 4 health, taking the player from 7 to 3.
TEST(CardInput, ACardShortOfPointsIsPlayedWithHealthAtTheRate)
{
	for (Branch branch : {Branch::touch, Branch::mouse})
	{
		SCOPED_TRACE(BranchName(branch));
		Table t(R"({"cardName": "Blood Cut", "cardCost": 3, "targetType": "enemy",
			"effects": [{"attributeType": "dmg_health", "value": 6}]})");
		BattleManager &bm = t.Battle();
		ControllerHook &player = t.rig.Player();
		bm.actionPoints = 1;
		// This is the rate, health per missing point. With it set, the shortage that would
		// otherwise be refused is accepted.
		bm.canPayWithHealth = 2;
		player.health = 7;
		t.Play(branch, 0, t.rig.PointOf(*t.first));
		EXPECT_EQ(t.first->health, 34);
		EXPECT_EQ(player.health, 3); // 2 x (3 - 1)
		// The one remaining point is used up first, and health covers only the rest.
		EXPECT_EQ(bm.actionPoints, 0);
		// The amount owed in health must not linger after the play, or it could carry over to the
		// next card.
		EXPECT_EQ(bm.payWithHealth, 0);
		EXPECT_EQ(std::count(bm.relicFlashes.begin(), bm.relicFlashes.end(), "Unholy Grail"), 1);
		EXPECT_EQ(t.Posted("Battle_Not_Enough_Points_Play"), 0);
	}
}

// Counts refusals across three separate touches. The total must rise by one for each touch, not
// for each frame or each card passed over.
TEST(CardInput, AFingerRestingOnAnUnplayableCardIsRefusedOncePerTouch)
{
	Table t(STRIKE);
	t.Battle().actionPoints = 0;
	Engine::HeadlessInput &input = Engine::Input::Headless();
	// The finger rests for 1.5 seconds, many frames in which the refusal could have been repeated.
	input.Hold(t.rig.CardPoint(0), 1.5f);
	t.rig.RunGestures();
	EXPECT_EQ(t.Posted("Battle_Not_Enough_Points_Play"), 1);
	// Sliding on to another card in the same touch refuses nothing more.
	input.Drag(t.rig.CardPoint(0), t.rig.CardPoint(2), 20);
	t.rig.RunGestures();
	// The drag is a new touch and adds one refusal for card 0. Passing on to card 2 without
	// lifting adds none, so the total is 2 and not 3.
	EXPECT_EQ(t.Posted("Battle_Not_Enough_Points_Play"), 2);
	input.Tap(t.rig.CardPoint(1));
	t.rig.RunGestures();
	EXPECT_EQ(t.Posted("Battle_Not_Enough_Points_Play"), 3);
	EXPECT_EQ(t.Battle().errorContainerText, "You don't have enough action points");
}

// --- Closed input --------------------------------------------------------------------------------

TEST(CardInput, ClosedWhileStandbyDuringTheEnemyTurnAndAfterTheMatch)
{
	struct Closed
	{
		const char *name;
		// Puts a started battle into the closed state under test, before any gesture is made.
		std::function<void(Table &)> close;
	};
	// Six states that close the input, each tried with both branches. In all of them the gesture
	// must leave no trace: no card held, none raised, no sound.
	const Closed cases[] = {
	    {"standby", [](Table &t) { t.Battle().standby = true; }},
	    {"enemy turn", [](Table &t) { t.Battle().enemyTurn = true; }},
	    {"match ended", [](Table &t) { t.Battle().endMatchCalled = true; }},
	    {"player dead", [](Table &t) { t.rig.Player().health = 0; }},
	    {"settings", [](Table &t) { t.Battle().SetSettingsStandby(true); }},
	    {"tutorial", [](Table &t) { t.Battle().SetStandby(true); }},
	};
	for (const Closed &c : cases)
		for (Branch branch : {Branch::touch, Branch::mouse})
		{
			SCOPED_TRACE(std::string(c.name) + " " + BranchName(branch));
			Table t(STRIKE);
			c.close(t);
			t.Battle().actionPoints = 0; // a pick-up would be refused out loud
			t.Play(branch, 0, t.rig.PointOf(*t.first));
			EXPECT_FALSE(t.Held());
			EXPECT_FALSE(t.Battle().highlightCard);
			// With 0 points an open input would have answered with this sound. Silence shows that
			// the gesture was ignored and not merely refused.
			EXPECT_EQ(t.Posted("Battle_Not_Enough_Points_Play"), 0);
			EXPECT_EQ(t.first->health, 40);
		}
}

// Makes the same kind of drag twice in the second turn, during the deal and after it. The first
// must do nothing and the second must hit for 6.
TEST(CardInput, ClosedWhileTheHandIsDealtAndOpenAfterwards)
{
	CardPlayRig rig;
	rig.Headless().UseStubKinds();
	rig.SetDeck({STRIKE}, 10);
	ControllerHook &enemy = rig.AddEnemy(40);
	rig.Start();
	// The second turn's deal: the hand is there, the input not yet.
	rig.Battle().EndTurnForPlayer();
	// Waits for the deal to begin, recognised by standby. The limit of 600 steps keeps the test
	// from hanging if it never does, and the assertion below then fails.
	for (int i = 0; i < 600 && !rig.Battle().standby; ++i)
		rig.Step();
	// Waits until the hand holds five cards again, so the blocked drag starts on a real card and
	// not on an empty place.
	for (int i = 0; i < 600 && rig.Battle().handCards.size() < 5; ++i)
		rig.Step();
	ASSERT_TRUE(rig.Battle().standby);
	rig.Step(40);
	// Checked again after 40 more steps, because the drag proves nothing unless the input is still
	// closed when it is made.
	ASSERT_TRUE(rig.Battle().standby);
	Engine::Input::Headless().Drag(rig.CardPoint(0), rig.PointOf(enemy), 5);
	rig.RunGestures();
	EXPECT_EQ(enemy.health, 40);
	ASSERT_TRUE(rig.RunUntilInputOpen());
	rig.DragPlay(0, rig.PointOf(enemy));
	EXPECT_EQ(enemy.health, 34);
}

// --- The discard selection and the pile viewer ---------------------------------------------------

TEST(CardInput, DiscardSelectionTakesThreeDifferentCards)
{
	// Picks cards 0, 2 and 4. The first two choices are only collected, and the third moves all of
	// them to the discard pile at once and ends the selection.
	for (Branch branch : {Branch::touch, Branch::mouse})
	{
		SCOPED_TRACE(BranchName(branch));
		Table t(GUARD);
		BattleManager &bm = t.Battle();
		Engine::HeadlessInput &input = Engine::Input::Headless();
		// Cards and points are recorded before the first choice. The pointers can still be matched
		// with the discard pile once the hand has shrunk to two.
		std::vector<CardHook *> chosen{&t.rig.Hand(0), &t.rig.Hand(2), &t.rig.Hand(4)};
		const std::vector<Engine::Vector2> points{t.rig.CardPoint(0), t.rig.CardPoint(2), t.rig.CardPoint(4)};
		// Setting this flag switches the input from playing cards to choosing them.
		bm.cardstoDiscard = true;
		// A finger resting on a chosen card, or a second click on it, does not choose it again.
		if (branch == Branch::touch)
			input.Hold(points[0], 1);
		else
		{
			input.Click(points[0]);
			input.Wait(3);
			// The second click lands 20 pixels higher but is meant for the same card, which must
			// stay chosen and be counted once.
			input.Click(points[0] + Engine::Vector2(0, 20));
		}
		t.rig.RunGestures();
		EXPECT_EQ(bm.NumbCardstoDiscard, 1);
		ASSERT_EQ(bm.tempCardsToDiscard.size(), 1u);
		// A chosen card remains in the hand until the third choice completes the set.
		EXPECT_EQ(bm.handCards.size(), 5u);
		// Starts at 1 because point 0 has already been used for the first choice.
		for (int i = 1; i < 3; ++i)
		{
			if (branch == Branch::touch)
				input.Tap(points[static_cast<std::size_t>(i)]);
			else
				input.Click(points[static_cast<std::size_t>(i)]);
			t.rig.RunGestures();
		}
		EXPECT_FALSE(bm.cardstoDiscard);
		EXPECT_EQ(bm.NumbCardstoDiscard, 0);
		EXPECT_TRUE(bm.tempCardsToDiscard.empty());
		EXPECT_EQ(bm.handCards.size(), 2u);
		ASSERT_EQ(bm.discardCards.size(), 3u);
		// The discard pile keeps the order in which the cards were chosen.
		for (std::size_t i = 0; i < 3; ++i)
			EXPECT_EQ(bm.discardCards[i].Get(), chosen[i]);
		// Discarding through the selection is free: all 3 points are still there.
		EXPECT_EQ(bm.actionPoints, 3);
		// They fly to the discard pile.
		t.rig.Step(60);
		EXPECT_NEAR(chosen[0]->GetTransform().Position().x, t.rig.discardPos->GetTransform().Position().x,
		            1e-3);

		// A later selection takes three again.
		bm.cardstoDiscard = true;
		// Only two cards are left, so this selection cannot be completed. It must stay open with a
		// count of 2, which also shows that the counter began again at 0.
		for (int i = 0; i < 2; ++i)
		{
			input.Tap(t.rig.CardPoint(i));
			t.rig.RunGestures();
		}
		EXPECT_TRUE(bm.cardstoDiscard);
		EXPECT_EQ(bm.NumbCardstoDiscard, 2);
	}
}

namespace
{

// The HUD's pile panel: the panel and its list, which the pile buttons fill.
Engine::Transform &PileList(UIManager &hud, Engine::GameObject &panel)
{
	Engine::GameObject &list = Engine::GameObject::Create("Cards", panel);
	// The HUD has to know the panel, the list and the card preview before a pile button is tapped,
	// so tests call this first.
	hud.deck_discardPanel = panel;
	hud.mobileDeck_discardContent = list.GetTransform();
	hud.cardHookPreview = CardInputLayout::Preview();
	return list.GetTransform();
}

// The names of the cards the list shows, in order (cleared ones are gone at once).
std::vector<std::string> Shown(const Engine::Transform &list)
{
	std::vector<std::string> names;
	// Cleared entries can still hang in the tree for a while, so the ones no longer alive are
	// skipped.
	for (const Engine::Transform *child : list.Children())
		if (child->GetGameObject().IsAlive())
			names.push_back(child->GetGameObject().name);
	return names;
}

} // namespace

// Opens the deck pile twice: in a battle the list is in a different order from the deck, in the
// tutorial it matches. The deck itself keeps its order both times.
TEST(CardInput, PileViewerShowsThePileShuffledAndLeavesThePileAlone)
{
	for (bool tutorial : {false, true})
	{
		SCOPED_TRACE(tutorial ? "tutorial" : "battle");
		CardPlayRig rig;
		std::vector<std::string> deck;
		// Each card gets its own name, since a change of order could not be seen among identical
		// cards.
		for (int i = 0; i < 10; ++i)
			deck.push_back(R"({"cardName": "Card )" + std::to_string(i) + R"(", "targetType": "self"})");
		rig.SetDeck(deck, 10);
		rig.AddEnemy(40);
		rig.Start();
		UIManager &hud = rig.Headless().Hud();
		Engine::GameObject &panel = Engine::GameObject::Create("Pile Panel");
		panel.SetActive(false);
		const Engine::Transform &list = PileList(hud, panel);
		// This flag lives in a singleton that outlasts the rig, so it is put back right after the
		// gesture, before any check runs.
		SessionManager::singleton().loadTutorial = tutorial;
		BattleManager &bm = rig.Battle();
		const std::vector<std::string> before = BattleFlow::Names(bm.deckCards);
		Engine::Input::Headless().Tap(rig.ScreenOf(rig.deckButton->GetTransform().Position()));
		rig.RunGestures();
		SessionManager::singleton().loadTutorial = false;
		EXPECT_TRUE(panel.activeSelf());
		// The buttons above the panel stop taking input while it is open, and get it back when it
		// is closed.
		EXPECT_FALSE(hud.deckTopButtonRays);
		EXPECT_EQ(BattleFlow::Names(bm.deckCards), before);
		std::vector<std::string> shown = Shown(list);
		if (tutorial)
			EXPECT_EQ(shown, before);
		else
			EXPECT_NE(shown, before);
		// Sorting both lists removes the order and leaves the question of whether the same cards
		// are shown, none lost and none doubled.
		std::sort(shown.begin(), shown.end());
		std::vector<std::string> sorted = before;
		std::sort(sorted.begin(), sorted.end());
		EXPECT_EQ(shown, sorted);
		EXPECT_EQ(rig.Headless().Posted("UI_Confirm_Play"), tutorial ? 0 : 1);
		// The panel is an overlay screen: no tooltip opens under it.
		EXPECT_TRUE(hud.IsThereAnActiveScreen());
		hud.ClosePilePanel();
		EXPECT_TRUE(Shown(list).empty());
		EXPECT_TRUE(hud.deckTopButtonRays);
	}
}

// Taps the three pile buttons and one button that is no pile, with and without a localization
// object, and compares the list and title each time.
TEST(CardInput, EachPileButtonShowsItsPileUnderItsTitle)
{
	CardPlayRig rig;
	// The type must be registered before a string table can be defined. The reset further down
	// makes the localization start afresh with this table.
	Engine::Resources::RegisterType<Engine::StringTable>();
	rig.Headless().Define<Engine::StringTable>(
	    "Localization/vandraLocalization/en",
	    R"({"table": "vandraLocalization", "locale": "en", "entries": {"DrawPile": "Draw pile",
	        "DiscardPile": "Discard pile", "VanishPile": "Vanished"}})");
	Engine::Localization::Reset();
	std::vector<std::string> deck;
	for (int i = 0; i < 10; ++i)
		deck.push_back(R"({"cardName": "Card )" + std::to_string(i) + R"(", "targetType": "self"})");
	rig.SetDeck(deck, 10);
	rig.AddEnemy(40);
	rig.Start();
	BattleManager &bm = rig.Battle();
	UIManager &hud = rig.Headless().Hud();
	Engine::GameObject &panel = Engine::GameObject::Create("Pile Panel");
	panel.SetActive(false);
	const Engine::Transform &list = PileList(hud, panel);
	// Two hand cards thrown away, one vanished.
	bm.discardCards = {bm.handCards[0], bm.handCards[1]};
	// The piles are filled directly and the cards also stay in handCards. That is enough here,
	// because the viewer only reads the piles.
	bm.exhaustCards = {bm.handCards[2]};
	Engine::GameObject &other = Engine::GameObject::Create("Settings Button");
	other.SetLayer(FastLookUp::CARDS_LAYER);
	other.GetTransform().SetPosition({-12, 6.5f, 0});
	other.AddComponent<Engine::BoxCollider2D>([](Engine::BoxCollider2D &box) { box.size = {1.5f, 1.5f}; });
	// The hook's name matches no pile, so the tap still opens the panel, but with an empty list
	// and an empty title.
	other.AddComponent<InterfaceHook>([](InterfaceHook &hook) { hook.objectName = "Settings"; });

	struct Row
	{
		Engine::GameObject *button;
		// Points at the battle's own pile, so the expected names are read when the row runs.
		const std::vector<Engine::Ref<CardHook>> *pile;
		const char *title;
	};
	const std::vector<Engine::Ref<CardHook>> none;
	for (bool localised : {true, false})
	{
		// Without a localization object the panel must still open and list its cards, only with a
		// blank title.
		hud.localization = localised
		                       ? Engine::Ref<LocalizationUtility>(
		                             Engine::GameObject::Create("Texts").AddComponent<LocalizationUtility>())
		                       : Engine::Ref<LocalizationUtility>();
		const Row rows[] = {
		    {rig.deckButton, &bm.deckCards, "Draw pile"},
		    {rig.discardButton, &bm.discardCards, "Discard pile"},
		    {rig.vanishButton, &bm.exhaustCards, "Vanished"},
		    {&other, &none, ""},
		};
		for (const Row &row : rows)
		{
			SCOPED_TRACE(row.button->name + (localised ? " localised" : ""));
			Engine::Input::Headless().Tap(rig.ScreenOf(row.button->GetTransform().Position()));
			rig.RunGestures();
			EXPECT_TRUE(panel.activeSelf());
			EXPECT_EQ(hud.pileTitleText, localised ? row.title : "");
			std::vector<std::string> shown = Shown(list);
			// Both sides are sorted because the viewer may show the pile in another order.
			std::vector<std::string> expected = BattleFlow::Names(*row.pile);
			std::sort(shown.begin(), shown.end());
			std::sort(expected.begin(), expected.end());
			EXPECT_EQ(shown, expected);
			// Closing clears the list, so the next row does not find the cards of this one.
			hud.ClosePilePanel();
		}
	}
	// The string table was loaded for this test alone. The reset keeps its texts from reaching
	// tests that run later.
	Engine::Localization::Reset();
}

// --- Combatant tooltips ------------------------------------------------------------------------

TEST(CardInput, TooltipsOpenOnHoverOrALongPress)
{
	Table t(STRIKE);
	UIManager &hud = t.rig.Headless().Hud();
	Engine::HeadlessInput &input = Engine::Input::Headless();
	// Desktop: once the pointer has rested on combatants long enough.
	t.Battle().tooltipTimer = 0;
	input.MoveMouse(t.rig.PointOf(*t.first));
	t.rig.RunGestures(30);
	// 30 frames of rest are too few. The next 60 bring the total to 90, and by then the tooltip
	// must be open.
	EXPECT_FALSE(hud.activeChTooltip);
	t.rig.RunGestures(60);
	EXPECT_TRUE(hud.activeChTooltip);
	EXPECT_EQ(t.Battle().tooltipController.Get(), t.first);
	// A search that may only match at position 0 returns 0 exactly when the text begins with the
	// enemy's name.
	EXPECT_EQ(hud.tooltipText.rfind(t.first->Name(), 0), 0u);
	input.MoveMouse(t.rig.ScreenOf({0, 5, 0}));
	t.rig.RunGestures();
	EXPECT_FALSE(hud.activeChTooltip);

	// Touch: a finger held still for half a second.
	input.Hold(t.rig.PointOf(*t.second), 0.3f);
	// The hold of 0.3 seconds ends before the half second is reached, so the lift comes too early
	// for a tooltip.
	t.rig.RunGestures(0);
	EXPECT_FALSE(hud.activeChTooltip);
	input.Hold(t.rig.PointOf(*t.second), 0.7f);
	// Single steps let the tooltip be checked during the hold. The remainder of the gesture is
	// played out afterwards.
	for (int i = 0; i < 40; ++i)
		t.rig.Step();
	EXPECT_TRUE(hud.activeChTooltip);
	EXPECT_EQ(t.Battle().tooltipController.Get(), t.second);
	t.rig.RunGestures();
}

// Whose tooltip the pointer opens follows the tree: a hit box given to another combatant under
// a resting pointer speaks for that one from then on.
TEST(CardInput, TheTooltipFollowsAHitBoxGivenToAnotherCombatant)
{
	Table t(STRIKE);
	UIManager &hud = t.rig.Headless().Hud();
	Engine::HeadlessInput &input = Engine::Input::Headless();
	const Engine::Vector3 at(0, 6, 0); // over neither combatant
	// The box is a child of the first enemy, placed away from both bodies, so its parent alone can
	// tell whose tooltip it opens.
	Engine::GameObject &box = Engine::GameObject::Create("Hit Box", t.first->GetGameObject());
	box.SetLayer(FastLookUp::TARGETS_LAYER);
	box.GetTransform().SetPosition(at);
	box.AddComponent<Engine::BoxCollider2D>();
	t.Battle().tooltipTimer = 0;
	input.MoveMouse(t.rig.ScreenOf(at));
	t.rig.RunGestures(90);
	ASSERT_TRUE(hud.activeChTooltip);
	ASSERT_EQ(t.Battle().tooltipController.Get(), t.first);
	// The pointer does not move and the tooltip is already open. Only the new parent can change
	// its owner, so an answer remembered from the earlier hit would fail here.
	box.GetTransform().SetParent(&t.second->GetTransform());
	t.rig.RunGestures(90);
	EXPECT_TRUE(hud.activeChTooltip);
	EXPECT_EQ(t.Battle().tooltipController.Get(), t.second);
}
