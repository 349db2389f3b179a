/*
 * Builds a table of card-effect cases about demonic bullets and runs it through a parameterised
 * test. Each case pairs a JSON list of effects with a setup step that arranges the battle, the
 * health and shield expected afterwards, and a check of the remaining state. The effects of one
 * case share a single battle and build on one another, so their order in the JSON matters. The
 * small helpers at the top write battle fields directly, which lets a case start from a chosen
 * ammunition count, overcharge or crit rate without playing cards to get there.
 */
#include "tests/combat/KindCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Rivo;
using namespace Rivo::KindTests;

namespace
{

// The chamber holds n of max bullets.
void Load(KindBattle &b, int n, int max = 6)
{
	// The default chamber of 6 enters the arithmetic of cases that pass only n. Load(b, 2) leaves
	// four empty slots, so dmgForEmptyBullets with value 2 costs the enemy 8 health (40 to 32),
	// and emptyDemonicForDefence with value 3 gives a shield of 12. Changing the default would
	// shift those expected numbers.
	b.Battle().maxDemonicAmmo = max;
	b.Battle().demonicBullets = n;
}

// The overcharge: the bullets count times the multiplier until the next bullets are spent.
void Overcharge(KindBattle &b, int multiplier)
{
	// All three fields are set together to imitate an overcharge that is already running. The
	// increaseDamage case relies on the spend clearing dbMultiplier again.
	b.Battle().dbMultiplier = true;
	b.Battle().demonicBulletsMultiplier = multiplier;
	b.Battle().dbMulForCard = 1;
}

// The crit rate that each empty slot of the chamber raises.
void CritForEmptySlots(KindBattle &b, float rate, float perSlot)
{
	// The current rate is written as given and is not derived from the initial rate or the empty
	// slots. A case therefore checks only how far its effect moves the rate from that starting
	// point.
	ControllerHook &p = b.Player();
	p.critForEmptyBullets = true;
	p.critForEmptyBulletsValue = perSlot;
	p.initialcriticalRate = 0.1f;
	p.criticalRate = rate;
}

// Has the signature of a setup step, so a case can pass it directly or call it inside a longer
// setup. It must run before any effect whose cardToApply names this card. The card starts with
// actualUpgrade 1, the stack size that the addInfernalBullet cases count from.
void DefineBullet(KindBattle &b)
{
	b.DefineCard(R"({"cardName": "Stacking Bullet x1", "actualUpgrade": 1,
	              "effects": [{"attributeType": "dmg_health", "value": 1}]})");
}

} // namespace

namespace Rivo::KindTests
{

// The table is a function-local static, so it is built on the first call and later callers get a
// reference to the same vector. The lambdas capture nothing and receive their battle as an
// argument, which keeps state from leaking between cases through them.
const std::vector<KindCase> &BulletCases()
{
	// The fields of a case are positional: name, effects, who acts on whom, setup, expected health
	// of the target, its expected shield, check, expected text lines and, optionally, extra JSON
	// for the card. An untouched player stands at 80 health and an untouched enemy at 40, so those
	// two values mean that the effect changed no health.
	static const std::vector<KindCase> cases = {
	    // --- Marks for later rules -------------------------------------------------------------
	    {"demonicUsedCondition makes the next bullet damage cost health once enough were spent",
	     R"([{"attributeType": "demonicUsedCondition", "value": 4}, {"attributeType": "dmgByDemonBullets", "value": 5}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b)
	     {
		     // Three bullets are loaded and four already spent, which meets the condition's value
		     // of 4. The enemy then loses 5 health once (40 to 35), not 5 for each loaded bullet,
		     // which would be 15.
		     Load(b, 3);
		     b.Player().demonicBulletConsumed = 4;
	     },
	     35,
	     0,
	     [](KindBattle &b)
	     {
		     // The condition lasts for one use: the damage effect that follows clears both the
		     // flag and its threshold. The bullets in the chamber are not spent by it.
		     EXPECT_FALSE(b.enemy.demonicUsedCond);
		     EXPECT_EQ(b.enemy.demonCondValue, 0);
		     EXPECT_EQ(b.Battle().demonicBullets, 3);
	     },
	     {""}},
	    {"bulletsForDeaths, ranAttackForDeath and disableBulletGain",
	     R"([{"attributeType": "bulletsForDeaths", "value": 0}, {"attributeType": "ranAttackForDeath", "value": 7},
	        {"attributeType": "disableBulletGain", "value": 0}, {"attributeType": "addDemonicBullets", "value": 2}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { Load(b, 1); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // A value of 0 still switches this flag on, as it does for disableBulletGain; only
		     // ranAttackForDeath keeps its number.
		     EXPECT_TRUE(b.Player().bulletForDeath);
		     EXPECT_TRUE(b.Player().ranAttackForDeath);
		     EXPECT_EQ(b.Player().ranAttackForDeathValue, 7);
		     EXPECT_TRUE(b.Battle().disableBulletGain);
		     // The block is set by an earlier effect of the same list, so the last effect's two
		     // bullets are refused. With the two effects swapped, the count would reach 3.
		     EXPECT_EQ(b.Battle().demonicBullets, 1); // no more bullets are gained
	     },
	     {""}},
	    {"improveDemonicBullets marks the owner",
	     R"([{"attributeType": "improveDemonicBullets", "value": 0}])",
	     Way::playerOnEnemy,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The effect is aimed at the enemy, yet the mark lands on the player who used it.
		     EXPECT_TRUE(b.Player().improveDemonicBullets);
		     EXPECT_FALSE(b.enemy.improveDemonicBullets);
	     },
	     {""}},
	    {"dmgVarDepBullets on a last bullet",
	     R"([{"attributeType": "dmgVarDepBullets", "value": 9}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { Load(b, 1); },
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.enemy.dmgVarDepBullets, 9); },
	     {""}},
	    {"dmgVarDepBullets with more than one bullet",
	     R"([{"attributeType": "dmgVarDepBullets", "value": 9}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { Load(b, 2); },
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.enemy.dmgVarDepBullets, 0); },
	     {""}},
	    {"addDelayedDemonicBullets",
	     R"([{"attributeType": "addDelayedDemonicBullets", "value": 2}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.Player().totalRechargeTurns, std::vector<int>{3}); },
	     {""}},

	    // --- The whole chamber spent ---------------------------------------------------------
	    {"increaseDamage counts the overcharged bullets and spends the plain ones",
	     R"([{"attributeType": "increaseDamage", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // Three bullets under a multiplier of 2 separate the two counts: the gain is read
		     // from 6, the spend from 3. Without the overcharge a mix-up of the two would go
		     // unnoticed.
		     Load(b, 3);
		     Overcharge(b, 2);
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     ControllerHook &p = b.Player();
		     EXPECT_FLOAT_EQ(p.strength, 6);
		     EXPECT_EQ(b.Battle().mightInBattle, 6);
		     EXPECT_TRUE(Shows(p, "Might", 6));
		     // The bookkeeping of spent bullets uses the real 3, since only that many left the
		     // chamber, while the might above uses the multiplied 6.
		     EXPECT_EQ(p.handRedPerBullets, 3);
		     EXPECT_EQ(p.demonicBulletConsumed, 3);
		     EXPECT_EQ(p.spentBulletsPerTurn, 3);
		     EXPECT_EQ(b.Battle().demonicBullets, 0);
		     EXPECT_FALSE(b.Battle().dbMultiplier); // the overcharge ends with the spend
	     },
	     {""}},
	    {"healthByDemonBullets",
	     R"([{"attributeType": "healthByDemonBullets", "value": 2}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // The value multiplies the bullets here: 3 x 2 = 6 heals 50 to 56. The
		     // healthForBullets case has the same setup and value but ends at 55.
		     Load(b, 3);
		     b.Player().health = 50;
	     },
	     56,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_EQ(b.Battle().demonicBullets, 0);
		     EXPECT_EQ(b.Player().demonicBulletConsumed, 0); // not counted
		     EXPECT_EQ(b.Player().spentBulletsPerTurn, 3);
	     },
	     {""}},
	    {"demonicForCards draws the overcharged count and spends the plain one",
	     R"([{"attributeType": "demonicForCards", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     Load(b, 3);
		     Overcharge(b, 2);
		     // Eight cards are more than the six that should be drawn, so the hand size shows the
		     // draw count and not a deck that ran out.
		     for (int i = 1; i <= 8; ++i)
			     b.PileCard(b.Battle().deckCards, R"({"cardName": "Card )" + std::to_string(i) + "\"}");
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_EQ(b.Player().handRedPerBullets, 3);
		     EXPECT_EQ(b.Player().demonicBulletConsumed, 3);
		     EXPECT_EQ(b.Battle().demonicBullets, 0);
		     // The drawn cards reach the hand over time, so the battle has to run on before the
		     // hand is counted. The spend above is already visible without waiting.
		     b.RunFor(1);
		     EXPECT_EQ(b.Battle().handCards.size(), 6u);
	     },
	     {""}},
	    {"demonicForPoints -1 gives points up to the card's cost and spends every bullet",
	     R"([{"attributeType": "demonicForPoints", "value": -1}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // Four bullets against a card cost of 2 make the cap visible: the points go from 0 to
		     // 2 and not to 4, yet all four bullets are gone.
		     Load(b, 4);
		     b.Battle().actionPoints = 0;
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_EQ(b.Battle().actionPoints, 2);
		     EXPECT_EQ(b.Battle().apText, "2/3");
		     EXPECT_EQ(b.Player().demonicBulletConsumed, 4);
		     EXPECT_EQ(b.Battle().demonicBullets, 0);
	     },
	     {""},
	     R"("cardCost": 2)"},
	    {"demonicForPoints 0 with an empty chamber",
	     R"([{"attributeType": "demonicForPoints", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // With value 0 the effect pays only when the chamber is empty: the points rise from 1
		     // to 2. The next case loads two bullets and expects neither points nor bullets to
		     // change.
		     Load(b, 0);
		     b.Battle().actionPoints = 1;
	     },
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.Battle().actionPoints, 2); },
	     {""}},
	    {"demonicForPoints 0 with bullets",
	     R"([{"attributeType": "demonicForPoints", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     Load(b, 2);
		     b.Battle().actionPoints = 1;
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_EQ(b.Battle().actionPoints, 1);
		     EXPECT_EQ(b.Battle().demonicBullets, 2);
	     },
	     {""}},
	    {"demonicForNegative cleanses one debuff per bullet",
	     R"([{"attributeType": "demonicForNegative", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // Two bullets face three debuffs, so one has to survive. The order in which they are
		     // given matters, because the check expects the first two to go and frail, given last,
		     // to stay.
		     Load(b, 2);
		     b.GiveStatus(b.Player(), AttributeType::weakness, 0.25f);
		     b.GiveStatus(b.Player(), AttributeType::vulnerable, 0.5f);
		     b.GiveStatus(b.Player(), AttributeType::frail, 0.25f);
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     ControllerHook &p = b.Player();
		     EXPECT_FALSE(p.statusEffects.Contains(AttributeType::weakness));
		     EXPECT_FALSE(p.statusEffects.Contains(AttributeType::vulnerable));
		     EXPECT_TRUE(p.statusEffects.Contains(AttributeType::frail));
		     EXPECT_EQ(p.demonicBulletConsumed, 2);
		     EXPECT_EQ(b.Battle().demonicBullets, 0);
	     },
	     {""}},
	    {"healthForBullets",
	     R"([{"attributeType": "healthForBullets", "value": 2}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // The value is added to the bullet count instead of multiplying it: 3 + 2 = 5 heals
		     // 50 to 55. The shieldForBullets case follows the same sum and expects a shield of 5.
		     Load(b, 3);
		     b.Player().health = 50;
	     },
	     55,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_EQ(b.Battle().demonicBullets, 0);
		     EXPECT_EQ(b.Player().demonicBulletConsumed, 0);
	     },
	     {""}},
	    {"shieldForBullets",
	     R"([{"attributeType": "shieldForBullets", "value": 2}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { Load(b, 3); },
	     80,
	     5,
	     [](KindBattle &b)
	     {
		     EXPECT_TRUE(b.Player().usedDefenseCard);
		     EXPECT_EQ(b.Battle().demonicBullets, 0);
	     },
	     {""}},

	    // --- Damage, crit and shields counted from bullets -----------------------------------
	    {"dmgByDemonBullets hits once per bullet and spends none",
	     R"([{"attributeType": "dmgByDemonBullets", "value": 2}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b)
	     {
		     // The modifier raises each hit from 2 to 3, and four bullets give four hits, so the
		     // enemy drops by 12 from 40 to 28.
		     Load(b, 4);
		     b.enemy.dmgBulletsModifier = 1.5f;
	     },
	     28,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_EQ(b.enemy.demonicBulletOnEnemy, 3);
		     EXPECT_EQ(b.Battle().demonicBullets, 4);
	     },
	     {""}},
	    {"dmgByDemonBullets as random hits after randomDamage spends the chamber",
	     R"([{"attributeType": "randomDamage", "value": 1}, {"attributeType": "dmgByDemonBullets", "value": 3}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { Load(b, 2); },
	     34,
	     0,
	     [](KindBattle &b)
	     {
		     // The preceding randomDamage effect sets this mark and the bullet damage uses it up.
		     // Two bullets at 3 each take the enemy from 40 to 34.
		     EXPECT_FALSE(b.enemy.randomDmg);
		     EXPECT_EQ(b.Battle().demonicBullets, 0);
		     // The tally of this turn's spent bullets is read from the enemy, the target of the
		     // effects, and not from the player.
		     EXPECT_EQ(b.enemy.spentBulletsPerTurn, 2);
	     },
	     {""}},
	    {"dmgPerDemonicUsed",
	     R"([{"attributeType": "dmgPerDemonicUsed", "value": 2}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.Player().demonicBulletConsumed = 3; },
	     34,
	     0,
	     Nothing,
	     {Did(PLAYER, 6, ONI)}},
	    {"dmgPerDemonicUsed writes its line for no damage too",
	     R"([{"attributeType": "dmgPerDemonicUsed", "value": 2}])",
	     Way::playerOnEnemy,
	     Nothing,
	     40,
	     0,
	     Nothing,
	     {Did(PLAYER, 0, ONI)}},
	    {"dmgForEmptyBullets",
	     R"([{"attributeType": "dmgForEmptyBullets", "value": 2}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { Load(b, 2); },
	     32,
	     0,
	     Nothing,
	     {""}},
	    {"demonicForCrit",
	     R"([{"attributeType": "demonicForCrit", "value": 10}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // The value counts as percentage points per bullet: 3 x 10 adds 0.3 to the rate of
		     // 0.1, giving 0.4. The bullets are only counted, so all three remain.
		     Load(b, 3);
		     b.Player().criticalRate = 0.1f;
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_FLOAT_EQ(b.Player().criticalRate, 0.4f);
		     EXPECT_EQ(b.Battle().demonicBullets, 3);
	     },
	     {""}},
	    {"demonicForCrit never below 0",
	     R"([{"attributeType": "demonicForCrit", "value": -50}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // One bullet at -50 would bring the rate to 0.1 - 0.5 = -0.4, so the expected 0 comes
		     // from the lower limit.
		     Load(b, 1);
		     b.Player().criticalRate = 0.1f;
	     },
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_FLOAT_EQ(b.Player().criticalRate, 0); },
	     {""}},
	    {"demonicForDefence adds up",
	     R"([{"attributeType": "demonicForDefence", "value": 2}, {"attributeType": "demonicForDefence", "value": 1}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_TRUE(b.Player().demonicForDefence);
		     // Repeated effects accumulate, 2 + 1 = 3, and the displayed effect carries the total
		     // instead of the last value.
		     EXPECT_EQ(b.Player().demonicForDefValue, 3);
		     EXPECT_TRUE(Shows(b.Player(), "best defense", 3));
	     },
	     {""}},
	    {"emptyDemonicForDefence",
	     R"([{"attributeType": "emptyDemonicForDefence", "value": 3}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { Load(b, 2); },
	     80,
	     12,
	     [](KindBattle &b) { EXPECT_TRUE(b.Player().usedDefenseCard); },
	     {""}},
	    {"demonicForCost shows its cut with its text",
	     R"([{"attributeType": "demonicForCost", "value": 1}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     ControllerHook &p = b.Player();
		     EXPECT_TRUE(p.demonicForCost);
		     EXPECT_EQ(p.demonicForCostvalue, 1);
		     // An assertion that ends the check is used because the text comparison below only
		     // makes sense once the effect is on display.
		     ASSERT_TRUE(Shows(p, "Possessed Ammunition", 1));
		     const std::string text = b.Display("Possessed Ammunition").description + " 1";
		     // The list may hold empty references, so each one is tested before its text is read.
		     EXPECT_TRUE(std::any_of(p.negAndPosEffects.begin(), p.negAndPosEffects.end(),
		                             [&](const Engine::Ref<UIEffect> &e) { return e && e->effectInfo == text; }));
	     },
	     {""}},

	    // --- Bullets loaded and the chamber grown ---------------------------------------------
	    {"addDemonicBullets is capped and moves the crit by the slots filled",
	     R"([{"attributeType": "addDemonicBullets", "value": 3}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // Only one slot is free, so of the three bullets offered one goes in. The crit falls
		     // by that single filled slot, 0.5 - 0.1 = 0.4; counting the offered three would give
		     // 0.2.
		     Load(b, 4, 5);
		     CritForEmptySlots(b, 0.5f, 0.1f);
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_EQ(b.Battle().demonicBullets, 5);
		     EXPECT_FLOAT_EQ(b.Player().criticalRate, 0.4f);
	     },
	     {""}},
	    {"increaseMaxDemonBullets at the largest chamber loads two bullets",
	     R"([{"attributeType": "increaseMaxDemonBullets", "value": 1}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // The chamber is already at 6 and cannot grow, so two bullets are loaded instead.
		     // They fill two empty slots and lower the crit by 2 x 0.05, from 0.5 to 0.4.
		     Load(b, 3, 6);
		     CritForEmptySlots(b, 0.5f, 0.05f);
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_EQ(b.Battle().maxDemonicAmmo, 6);
		     EXPECT_EQ(b.Battle().demonicBullets, 5);
		     EXPECT_FLOAT_EQ(b.Player().criticalRate, 0.4f);
	     },
	     {""}},
	    {"increaseMaxDemonBullets grows a smaller chamber by an empty slot",
	     R"([{"attributeType": "increaseMaxDemonBullets", "value": 1}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     Load(b, 3, 5);
		     // One sprite per slot has to exist beforehand, so that the check can see exactly one
		     // more appended when the chamber grows from 5 to 6.
		     b.Battle().bulletSprites.assign(5, "emptyBullet");
		     CritForEmptySlots(b, 0.2f, 0.05f);
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     BattleManager &bm = b.Battle();
		     EXPECT_EQ(bm.maxDemonicAmmo, 6);
		     EXPECT_EQ(bm.demonicBullets, 3);
		     EXPECT_EQ(bm.bulletSprites.size(), 6u);
		     EXPECT_EQ(bm.bulletSprites.back(), "emptyBullet");
		     EXPECT_EQ(bm.emptyBulletsToReset, 1);
		     // The rate ends 0.15 above its starting 0.2, which matches three empty slots at 0.05
		     // each and not just the one slot that was added.
		     EXPECT_FLOAT_EQ(b.Player().criticalRate, 0.35f);
	     },
	     {""}},
	    {"consumeDemonicBullets spends half a second later",
	     R"([{"attributeType": "consumeDemonicBullets", "value": 2}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { Load(b, 3); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // Checked before any time passes: the spend is delayed, so all three bullets must
		     // still be there. Running 0.6 seconds steps just past the half second.
		     EXPECT_EQ(b.Battle().demonicBullets, 3);
		     b.RunFor(0.6f);
		     EXPECT_EQ(b.Battle().demonicBullets, 1);
	     },
	     {""}},
	    {"consumeDemonicBullets 0 spends them all",
	     R"([{"attributeType": "consumeDemonicBullets", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { Load(b, 3); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // A value of 0 stands for the whole chamber and not for no bullets. The same delay
		     // applies, so the wait is needed here too.
		     b.RunFor(0.6f);
		     EXPECT_EQ(b.Battle().demonicBullets, 0);
	     },
	     {""}},

	    // --- Stacking bullets and the overcharge -------------------------------------------
	    {"addInfernalBullet deals a new stacking bullet",
	     R"([{"attributeType": "addInfernalBullet", "value": 3, "cardToApply": "Cards/Test/Stacking Bullet x1"}])",
	     Way::playerOnSelf,
	     DefineBullet,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The size is asserted first because indexing an empty deck on the next line would be
		     // undefined behaviour.
		     ASSERT_EQ(b.Battle().deckCards.size(), 1u);
		     EXPECT_EQ(b.Battle().deckCards[0]->cardBase->actualUpgrade, 3); // the new card counts as one
	     },
	     {""}},
	    {"addInfernalBullet Double hand doubles the stack in hand",
	     R"([{"attributeType": "addInfernalBullet", "value": 0, "description": "Double hand", "cardToApply": "Cards/Test/Stacking Bullet x1"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     DefineBullet(b);
		     // The card in hand is named x2 while the effect names x1, so the stack must be
		     // recognised despite the different count in its name. Its size then doubles from 2 to
		     // 4.
		     b.PileCard(b.Battle().handCards, R"({"cardName": "Stacking Bullet x2", "actualUpgrade": 2})");
	     },
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.Battle().handCards[0]->cardBase->actualUpgrade, 4); },
	     {""}},
	    {"addInfernalBullet Double hand without a stack",
	     R"([{"attributeType": "addInfernalBullet", "value": 0, "description": "Double hand", "cardToApply": "Cards/Test/Stacking Bullet x1"}])",
	     Way::playerOnSelf,
	     DefineBullet,
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_TRUE(b.Battle().deckCards.empty()); },
	     {""}},
	    {"addInfernalBullet For demonic bullets spends the chamber",
	     R"([{"attributeType": "addInfernalBullet", "value": 1, "description": "For demonic bullets", "cardToApply": "Cards/Test/Stacking Bullet x1"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     DefineBullet(b);
		     Load(b, 2);
		     // This name has a space before the number and still has to be found as the same
		     // stack. Two bullets at value 1 add 2 to its size of 1, giving 3.
		     b.PileCard(b.Battle().handCards, R"({"cardName": "Stacking Bullet x 1", "actualUpgrade": 1})");
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_EQ(b.Battle().handCards[0]->cardBase->actualUpgrade, 3);
		     EXPECT_EQ(b.Battle().demonicBullets, 0);
		     // Bullets turned into stacking bullets leave the chamber without raising the count of
		     // consumed ones, unlike those spent by increaseDamage.
		     EXPECT_EQ(b.Player().demonicBulletConsumed, 0);
	     },
	     {""}},
	    {"addInfernalBullet For play a attack card and For take damage",
	     R"([{"attributeType": "addInfernalBullet", "value": 0, "description": "For play a attack card", "cardToApply": "Cards/Test/Stacking Bullet x1"},
	        {"attributeType": "addInfernalBullet", "value": 0, "description": "For play a attack card", "cardToApply": "Cards/Test/Stacking Bullet x1"},
	        {"attributeType": "addInfernalBullet", "value": 0, "description": "For take damage", "cardToApply": "Cards/Test/Stacking Bullet x1"}])",
	     Way::playerOnSelf,
	     DefineBullet,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     ControllerHook &p = b.Player();
		     ASSERT_NE(p.infernalForPlayAttack, nullptr);
		     EXPECT_EQ(p.infernalForPlayAttack->cardName, "Stacking Bullet x1");
		     // The effects have value 0, so the number counts how often the effect was applied:
		     // twice for playing an attack, once for taking damage. The two triggers keep separate
		     // cards and counters.
		     EXPECT_EQ(p.infernalForPlayAttNum, 2);
		     EXPECT_TRUE(Shows(p, "Bullet For Play", 2));
		     ASSERT_NE(p.infernalForTakeAttack, nullptr);
		     EXPECT_EQ(p.infernalForTakeAttNum, 1);
		     EXPECT_TRUE(Shows(p, "Bullet For Attack", 1));
	     },
	     {""}},
	    {"demonicBulletsMultiplier For a Card",
	     R"([{"attributeType": "demonicBulletsMultiplier", "value": 2, "description": "For a Card", "visualEffect": "DisplayEffects/Overcharged"},
	        {"attributeType": "demonicBulletsMultiplier", "value": 2, "description": "For a Card", "visualEffect": "DisplayEffects/Overcharged"}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_TRUE(b.Battle().dbMultiplier);
		     // Applying the effect twice does not stack the multiplier, which stays at 2. What
		     // adds up is the number of cards it covers, now 2, and that is the number on display.
		     EXPECT_EQ(b.Battle().demonicBulletsMultiplier, 2);
		     EXPECT_EQ(b.Battle().dbMulForCard, 2);
		     EXPECT_TRUE(Shows(b.Player(), "Overcharged", 2));
		     EXPECT_FALSE(b.Player().isHypercharged);
	     },
	     {""}},
	    {"demonicBulletsMultiplier hypercharges",
	     R"([{"attributeType": "demonicBulletsMultiplier", "value": 3}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_TRUE(b.Battle().dbMultiplier);
		     EXPECT_EQ(b.Battle().demonicBulletsMultiplier, 3);
		     // Without the "For a Card" description no card count is kept, and the player is
		     // marked as hypercharged instead. The two forms are told apart by that description,
		     // not by the value.
		     EXPECT_EQ(b.Battle().dbMulForCard, 0);
		     EXPECT_TRUE(b.Player().isHypercharged);
	     },
	     {""}},
	};
	return cases;
}

} // namespace Rivo::KindTests

// Runs the parameterised tests of EffectKindCase once for each entry of the table, so a new entry
// needs no further registration. CaseName supplies the last part of each test's name, which gtest
// requires to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(BulletKinds, EffectKindCase, ::testing::ValuesIn(BulletCases()), CaseName);
