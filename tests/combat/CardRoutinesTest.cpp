/*
 * Runs the controller's delayed routines on the battle's own clock, which moves only through
 * RunFor and Step. A test starts a routine, often changes the hand or the bullets while it waits,
 * and then checks the state around the end of the delay. What is changed between the start and the
 * next step therefore matters, because the routines read the state when their wait ends.
 */
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/NegativeEffect.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// Gives each card its own definition, so a cost change stays with one card. The returned view lets
// a test follow it.
CardHook &AddToHand(BattleManager &bm, int cost)
{
	CardHook &view = Engine::GameObject::Create("Card").AddComponent<CardHook>();
	auto definition = std::make_shared<CardBase>();
	definition->cardCost = cost;
	view.LoadCard(definition);
	bm.handCards.emplace_back(view);
	return view;
}

} // namespace

TEST(CardRoutines, EndingTheTurnLocksTheHandForHalfASecond)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	CardHook &first = AddToHand(bm, 1);
	CardHook &played = AddToHand(bm, 1);
	bm.currentCard = played;
	bm.standby = false; // the player's turn is open
	ControllerHook &player = battle.Player();
	player.StartRoutine(player.EndTurn(bm));
	// Checked before any time has passed, so the routine must run up to its first wait as soon as
	// it is started. The current card is left out of the lock.
	EXPECT_FALSE(first.colliderEnabled);
	EXPECT_TRUE(played.colliderEnabled);
	battle.RunFor(0.45f);
	EXPECT_FALSE(bm.enemyTurn);
	battle.RunFor(0.1f);
	EXPECT_TRUE(first.colliderEnabled);
	EXPECT_TRUE(bm.enemyTurn); // the turn was ended
}

TEST(CardRoutines, HandCostsChangeAfterTheDelayForTheHandOfThatMoment)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	CardHook &a = AddToHand(bm, 2);
	player.StartRoutine(player.HandCostReductionWithDelay(bm, 1, player, 0.3f));
	CardHook &b = AddToHand(bm, 0); // drawn during the wait
	battle.RunFor(0.25f);
	EXPECT_EQ(a.cardBase->cardCost, 2);
	battle.RunFor(0.1f);
	EXPECT_EQ(a.cardBase->cardCost, 1);
	// A free card stays at 0 and does not go negative, but it is still marked for a reset.
	EXPECT_EQ(b.cardBase->cardCost, 0);
	EXPECT_TRUE(a.resetCardCost && b.resetCardCost);
	ASSERT_EQ(battle.ConsoleLines().size(), 2u);
	EXPECT_EQ(battle.ConsoleLines()[0],
	          "\n<color=green>The Accursed</color> reduced card cost by <color=blue>1</color>");

	// A value of 0 doubles every cost.
	player.StartRoutine(player.HandCostReductionWithDelay(bm, 0, player, 0));
	// Set after the start, yet doubled to 6, so even a delay of 0 waits for the next step.
	a.cardBase->cardCost = 3;
	battle.Step();
	EXPECT_EQ(a.cardBase->cardCost, 6);
	EXPECT_EQ(b.cardBase->cardCost, 0);
}

TEST(CardRoutines, SpendingEveryBulletCountsTheChamberWhenTheWaitEnds)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	bm.bulletSprites.assign(6, "");
	bm.demonicBullets = 3;
	// An amount of 0 means all bullets, counted when the wait ends: 5 are spent, not the 3 loaded
	// at the start.
	player.StartRoutine(player.ConsumeDemonicBulletsWithDelay(0, bm));
	bm.demonicBullets = 5;
	battle.RunFor(0.55f);
	EXPECT_EQ(player.spentBulletsPerTurn, 5);
	EXPECT_EQ(bm.demonicBullets, 0);
	EXPECT_EQ(std::count(bm.bulletSprites.begin(), bm.bulletSprites.end(), "emptyBullet"), 6);

	bm.demonicBullets = 4;
	player.StartRoutine(player.ConsumeDemonicBulletsWithDelay(3, bm));
	battle.RunFor(0.55f);
	EXPECT_EQ(bm.demonicBullets, 1);
	// The turn's count keeps adding up, 5 + 3 = 8.
	EXPECT_EQ(player.spentBulletsPerTurn, 8);
}

TEST(CardRoutines, OnHitCardsAreSwappedOnceTheComboIsOver)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	const CardBase &old = battle.DefineCard(R"({"cardName": "Old"})");
	const CardBase &fresh = battle.DefineCard(R"({"cardName": "Fresh"})");
	player.applyCardsOnHit = {&old};
	player.StartRoutine(player.ChangeApplyCardsOnHit(&fresh, &old, bm));
	// The wait has no time limit; once finishedCombo is set, about one more second passes before
	// the swap, and the routine lowers the flag itself.
	battle.RunFor(2);
	EXPECT_EQ(player.applyCardsOnHit, (std::vector<const CardBase *>{&old}));
	bm.finishedCombo = true;
	battle.RunFor(0.9f);
	EXPECT_TRUE(bm.finishedCombo);
	battle.RunFor(0.2f);
	EXPECT_FALSE(bm.finishedCombo);
	EXPECT_EQ(player.applyCardsOnHit, (std::vector<const CardBase *>{&fresh}));
}

TEST(CardRoutines, ImprovedBulletsSetOffTheBurnsOfTheSpender)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	player.improveDemonicBullets = true;
	player.checkForDemonicCost = 1;
	NegativeEffect burn;
	burn.value = 1;
	burn.ticks = 1;
	burn.timebetween = 0.2f;
	player.negativeEffects.push_back(burn);
	player.DemonicCheck(1, bm, &player, nullptr); // 1 + 1 burns
	EXPECT_EQ(player.checkForDemonicCost, 0);
	battle.RunFor(0.25f);
	// Two burns of 1, each with a single tick after 0.2 seconds, take 80 to 78.
	EXPECT_EQ(player.health, 78);
}
