/*
 * Plays small cards, written as JSON effect lines, in a simulated battle and compares the
 * resulting health, shield, flags, status displays and console lines with values worked out by
 * hand. A table holds one entry per rule, and a parameterized test runs each entry in a fresh
 * battle: build the card, arrange the combatants, apply the card, then check. Other tests hold
 * that table and its sister tables against the list of effect kinds, so a kind with a handler but
 * no case fails. The remaining tests cover what needs several cards or turns: announcing an
 * intent, displays, cards that end early and counters that reset at a turn start. Player and enemy
 * start at 80 and 40 health, and many expected numbers rest on that.
 */
#include "tests/combat/KindCases.h"
#include "support/PendingAchievement.h"

#include "combat/EffectKindTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Rivo;
using namespace Rivo::KindTests;
using Kind = AttributeType;

namespace
{

// Each entry gives, in order, its name, the card's effect lines, who plays the card on whom, the
// preparation, the target's expected health and shield, extra checks and the console lines the
// card must write. The health and shield belong to the target of the chosen way: 80 is an
// untouched player, 40 an untouched enemy.
const std::vector<KindCase> &Cases()
{
	// A function-local static is built on the first call and then shared, so the suite
	// instantiation and the coverage test below read the same table, whichever asks first.
	static const std::vector<KindCase> cases = {
	    // --- Damage -------------------------------------------------------------------------
	    {"dmg_health",
	     R"([{"attributeType": "dmg_health", "value": 6}])",
	     Way::playerOnEnemy,
	     Nothing,
	     34,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.enemy.lastDmgDone, 6); },
	     {Did(PLAYER, 6, ONI)}},
	    {"dmg_health announced counts repeated hits",
	     R"([{"attributeType": "dmg_health", "value": 6},
	        {"attributeType": "dmg_health", "value": 6}])",
	     Way::enemyAnnounce,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // Both lines add to one announced attack, 6 + 6 = 12, while the player's 80 health
		     // shows that announcing deals nothing.
		     EXPECT_EQ(b.Player().health, 80);
		     EXPECT_EQ(b.enemy.attack, 12);
	     },
	     {""}},
	    {"dmg_health totalPosEffectRemoved",
	     R"([{"attributeType": "dmg_health", "value": 1, "description": "totalPosEffectRemoved"}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.totalPosEffectRemoved = 4; },
	     36,
	     0,
	     Nothing,
	     {Did(PLAYER, 4, ONI)}},
	    {"dmg_health repeated below a health share",
	     R"([{"attributeType": "repeatBelowPercentHealth", "value": 50},
	        {"attributeType": "setNumberOfRepetitions", "value": 2}, {"attributeType": "dmg_health", "value": 5}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.health = 20; },
	     5,
	     0,
	     [](KindBattle &b)
	     {
		     // The enemy falls from 20 to 5, which is the normal hit of 5 plus the two
		     // repetitions. The hit also clears the marks, so a later damage line doesn't repeat
		     // again; the repetition count goes back to 1, not 0.
		     EXPECT_FALSE(b.enemy.repeatCardAttack);
		     EXPECT_EQ(b.enemy.repeatHealthPercentage, 0);
		     EXPECT_EQ(b.enemy.numberOfRepetitions, 1);
	     },
	     {Did(PLAYER, 5, ONI), Did(PLAYER, 5, ONI), Did(PLAYER, 5, ONI)}},
	    {"dmg_health deals the amount a bullet line set",
	     R"([{"attributeType": "dmg_health", "value": 4}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.dmgVarDepBullets = 7; },
	     33,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.enemy.dmgVarDepBullets, 0); },
	     {Did(PLAYER, 7, ONI)}},
	    {"dmg_health multiplied by damageMultiplier",
	     R"([{"attributeType": "damageMultiplier", "value": 3}, {"attributeType": "dmg_health", "value": 4}])",
	     Way::playerOnEnemy,
	     Nothing,
	     28,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.enemy.dmgMultiplierValue, 0); },
	     {Did(PLAYER, 12, ONI)}},
	    {"dmg_health as random hits after randomDamage",
	     R"([{"attributeType": "randomDamage", "value": 2}, {"attributeType": "dmg_health", "value": 3}])",
	     Way::playerOnEnemy,
	     Nothing,
	     34,
	     0,
	     [](KindBattle &b)
	     {
		     // Two random hits of 3 bring the lone enemy from 40 to 34. The last damage holds a
		     // single hit, 3, not the sum of 6, and the flag is gone so the next damage line hits
		     // normally.
		     EXPECT_FALSE(b.enemy.randomDmg);
		     EXPECT_EQ(b.enemy.lastDmgDone, 3);
	     },
	     {""}},
	    {"dmg_health heals the owner's parent after cureParent",
	     R"([{"attributeType": "cureParent", "value": 0}, {"attributeType": "dmg_health", "value": 5}])",
	     Way::enemyOnPlayer,
	     [](KindBattle &b)
	     {
		     // The parent's health is lowered below the 40 it is created with, since a heal on a
		     // full parent would leave nothing to see.
		     ControllerHook &parent = b.More(40);
		     parent.health = 20;
		     b.enemy.parentController = parent;
	     },
	     75,
	     0,
	     [](KindBattle &b)
	     {
		     // The parent gains exactly the damage dealt to the player, 20 + 5 = 25. The flag sits
		     // on the enemy that played the card and is used up by this one hit.
		     EXPECT_EQ(b.enemy.parentController->health, 25);
		     EXPECT_FALSE(b.enemy.cureParent);
	     },
	     {Did(ONI, 5, PLAYER)}},
	    {"dmg_health on oneself runs the health check",
	     R"([{"attributeType": "dmg_health", "value": 5}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Player().health = 3; },
	     0,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.Battle().deathReports.size(), 1u); },
	     {Did(PLAYER, 5, PLAYER)}},
	    {"attack",
	     R"([{"attributeType": "attack", "value": 5}])",
	     Way::playerOnEnemy,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The line raises the target's attack and its displayed attack by 5 and deals no
		     // damage, so the target stays at 40 health.
		     EXPECT_EQ(b.enemy.attack, 5);
		     EXPECT_EQ(b.enemy.visualAttack, 5);
	     },
	     {""}},
	    {"dmg_caster",
	     R"([{"attributeType": "dmg_caster", "value": 3}])",
	     Way::playerOnSelf,
	     Nothing,
	     77,
	     0,
	     Nothing,
	     {"\n<color=green>The Accursed</color> dealt <color=red>3</color> damage to himself with Fixture"}},
	    {"dmg_caster that kills the caster runs its health check",
	     R"([{"attributeType": "dmg_caster", "value": 5}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.Player().health = 3; },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The caster takes 5 with 3 health left and stops at 0 instead of going to -2. The
		     // card was aimed at the enemy, yet the one death report shows that the caster's own
		     // health was checked.
		     EXPECT_EQ(b.Player().health, 0);
		     EXPECT_EQ(b.Battle().deathReports.size(), 1u);
	     },
	     {"\n<color=green>The Accursed</color> dealt <color=red>5</color> damage to himself with Fixture"}},
	    {"perc_health truncates",
	     R"([{"attributeType": "perc_health", "value": 10}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.health = 35; },
	     32,
	     0,
	     Nothing,
	     {Did(PLAYER, 3, ONI)}},
	    {"shield_strike",
	     R"([{"attributeType": "shield_strike", "value": 1}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.Player().defense = 7; },
	     33,
	     0,
	     Nothing,
	     {Did(PLAYER, 7, ONI)}},
	    {"dmg_rec_last_turn",
	     R"([{"attributeType": "dmg_rec_last_turn", "value": 1}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.Player().damageReceivedLastTurn = 9; },
	     31,
	     0,
	     Nothing,
	     {Did(PLAYER, 9, ONI)}},
	    {"anticipate_dmg doubles after damage taken",
	     R"([{"attributeType": "anticipate_dmg", "value": 7}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.Player().damageReceivedLastTurn = 1; },
	     26,
	     0,
	     Nothing,
	     {Did(PLAYER, 14, ONI)}},
	    {"anticipate_dmg plain",
	     R"([{"attributeType": "anticipate_dmg", "value": 7}])",
	     Way::playerOnEnemy,
	     Nothing,
	     33,
	     0,
	     Nothing,
	     {Did(PLAYER, 7, ONI)}},
	    {"dmgPerTurn",
	     R"([{"attributeType": "dmgPerTurn", "value": 2, "cardToCheck": "Attributes/CardTypes/Attack"}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b)
	     {
		     // The card type given here must be the same tag that the line names in cardToCheck,
		     // or the registered cards would not count.
		     const CardBase &attack =
		         b.DefineCard(R"({"cardName": "Cut", "cardType": "Attributes/CardTypes/Attack"})");
		     // Three registered attacks times the line's value of 2 make one hit of 6, which takes
		     // the enemy from 40 to 34.
		     for (int i = 0; i < 3; ++i)
			     b.Player().RegisterCard(attack);
	     },
	     34,
	     0,
	     Nothing,
	     {Did(PLAYER, 6, ONI)}},
	    {"incapStrike",
	     R"([{"attributeType": "incapStrike", "value": 4}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.barWidgets->nextActionValue = "9"; },
	     36,
	     0,
	     [](KindBattle &b)
	     {
		     // Besides the 4 damage, the strike paralyzes the enemy and empties the number shown
		     // for its next action, here the 9 set beforehand.
		     EXPECT_TRUE(b.enemy.paralyzedEnemy);
		     EXPECT_EQ(b.enemy.barWidgets->nextActionValue, "");
	     },
	     {Did(PLAYER, 4, ONI)}},
	    {"incapStrike on an enemy immune to crowd control",
	     R"([{"attributeType": "incapStrike", "value": 4}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b)
	     {
		     // The same start as the case before, plus the immunity, so a difference in the result
		     // can come from nothing else.
		     b.enemy.immuneToCrowdControl = true;
		     b.enemy.barWidgets->nextActionValue = "9";
	     },
	     36,
	     0,
	     [](KindBattle &b)
	     {
		     // Immunity blocks the paralysis and keeps the announced 9 on show, but not the
		     // damage: the enemy still falls from 40 to 36.
		     EXPECT_FALSE(b.enemy.paralyzedEnemy);
		     EXPECT_EQ(b.enemy.barWidgets->nextActionValue, "9");
	     },
	     {Did(PLAYER, 4, ONI)}},
	    {"bounceDamage",
	     R"([{"attributeType": "bounceDamage", "value": 1}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b)
	     {
		     // The bounce is computed from the target's last damage, so that is set by hand. The
		     // two further enemies take positions 1 and 2 in the battle's list, behind the card's
		     // target.
		     b.enemy.lastDmgDone = 5;
		     b.More(30);
		     b.More(30);
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The bounce lands with the passing of battle time, so the battle has to run before
		     // the check. Either of the two others may be hit, hence the sum: 30 + 30 less one
		     // bounce of 2 x 5 leaves 50.
		     b.RunFor(1);
		     const int others =
		         b.Battle().enemyControllers[1]->health + b.Battle().enemyControllers[2]->health;
		     EXPECT_EQ(others, 50); // one bounce of twice the last damage, never on the card's target
	     },
	     {""}},
	    {"perc_healthInv below the owner's maximum deals nothing",
	     R"([{"attributeType": "perc_healthInv", "value": 40}])",
	     Way::playerOnEnemy,
	     Nothing,
	     40,
	     0,
	     Nothing,
	     {""}},
	    {"perc_healthInv",
	     R"([{"attributeType": "perc_healthInv", "value": 160}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.Player().health = 15; },
	     10,
	     0,
	     Nothing,
	     {Did(PLAYER, 30, ONI)}},
	    {"dmgBySummon red",
	     R"([{"attributeType": "dmgBySummon", "value": 3, "description": "red"}])",
	     Way::enemyOnPlayer,
	     [](KindBattle &b)
	     {
		     // With the description "red" the line counts the enemy's summoned list and stores the
		     // count in amountSummoned. Two entries times the value 3 deal 6, so the player ends
		     // at 74.
		     b.enemy.summoned.emplace_back(b.More(10));
		     b.enemy.summoned.emplace_back(b.More(10));
	     },
	     74,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.enemy.amountSummoned, 2); },
	     {Did(ONI, 6, PLAYER)}},
	    {"dmgBySummon announced",
	     R"([{"attributeType": "dmgBySummon", "value": 3}])",
	     Way::enemyAnnounce,
	     [](KindBattle &b) { b.enemy.amountSummoned = 2; },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // Without "red" the stored amountSummoned of 2 is used as it is, though the summoned
		     // list is empty: 3 x 2 = 6.
		     EXPECT_EQ(b.enemy.attack, 6);
		     EXPECT_EQ(b.Player().health, 80);
	     },
	     {""}},
	    {"dmgBySummon red announced counts the summoned and hits no one",
	     R"([{"attributeType": "dmgBySummon", "value": 3, "description": "red"}])",
	     Way::enemyAnnounce,
	     [](KindBattle &b)
	     {
		     b.enemy.summoned.emplace_back(b.More(10));
		     b.enemy.summoned.emplace_back(b.More(10));
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // Counting the list also takes place while announcing: amountSummoned goes from 0 to
		     // 2, the announced attack becomes 3 x 2 = 6, and the player keeps all 80 health.
		     EXPECT_EQ(b.enemy.amountSummoned, 2);
		     EXPECT_EQ(b.enemy.attack, 6);
		     EXPECT_EQ(b.Player().health, 80);
	     },
	     {""}},
	    {"moreDmgForLessHealth announced shows the growth from the owner's missing health",
	     R"([{"attributeType": "moreDmgForLessHealth", "value": 10}])",
	     Way::enemyAnnounce,
	     [](KindBattle &b) { b.enemy.health = 20; },
	     20,
	     0,
	     [](KindBattle &b)
	     {
		     // 10 / 40 x 20 missing.
		     EXPECT_EQ(b.enemy.attack, 5);
		     // The flag and the remembered value of 5 are stored along with the announced attack,
		     // so the growing part of the attack is known apart from the rest.
		     EXPECT_TRUE(b.enemy.moreDmgForLessHealth);
		     EXPECT_EQ(b.enemy.moreDmgForLessHealthLastValue, 5);
		     EXPECT_EQ(b.Player().health, 80);
	     },
	     {""}},
	    {"dmgPerSkillUsed writes its line at once",
	     R"([{"attributeType": "dmgPerSkillUsed", "value": 3}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.Player().skillsUsedThisTurn = 2; },
	     34,
	     0,
	     Nothing,
	     {Did(PLAYER, 6, ONI), ""}},
	    {"dmgFromDmgReceived",
	     R"([{"attributeType": "dmgFromDmgReceived", "value": 0}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b)
	     {
		     // The expected hit of 7 is the 12 damage another enemy took this turn less the 5 the
		     // player took. Different numbers on the two sides make a mix-up visible.
		     b.More(30).damageReceivedThisTurn = 12;
		     b.Player().damageReceivedThisTurn = 5;
	     },
	     33,
	     0,
	     Nothing,
	     {Did(PLAYER, 7, ONI), ""}},
	    {"moreDmgForLessHealth",
	     R"([{"attributeType": "moreDmgForLessHealth", "value": 10}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.Player().health = 40; },
	     35,
	     0,
	     [](KindBattle &b)
	     {
		     // The hit itself comes from the player's missing health, 10 / 80 x 40 = 5. The flag
		     // and the remembered value, however, are kept on the target, which is why the next
		     // number differs: 1.25 is stored as 1.
		     EXPECT_TRUE(b.enemy.moreDmgForLessHealth);
		     // The hit refreshes the growing attack from the target's own missing health: 10 / 40 x 5.
		     EXPECT_EQ(b.enemy.moreDmgForLessHealthLastValue, 1);
	     },
	     {Did(PLAYER, 5, ONI)}},
	    {"suicideStab",
	     R"([{"attributeType": "suicideStab", "value": 0}])",
	     Way::enemyOnSelf,
	     Nothing,
	     0,
	     0,
	     [](KindBattle &b)
	     {
		     // The enemy plays this on itself and both sides end at 0 health, but a single death
		     // report is expected.
		     EXPECT_EQ(b.Player().health, 0);
		     EXPECT_EQ(b.Battle().deathReports.size(), 1u);
	     },
	     {""}},
	    {"updateHealthBar",
	     R"([{"attributeType": "updateHealthBar", "value": 0}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.health = 0; },
	     0,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.Battle().deathReports.size(), 1u); },
	     {""}},
	    {"directDamage",
	     R"([{"attributeType": "directDamage", "value": 6}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.defense = 2; },
	     36,
	     0,
	     Nothing,
	     {""}},
	    {"dmgFromHand",
	     R"([{"attributeType": "dmgFromHand", "value": 2}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b)
	     {
		     // Three cards in hand times the value 2 deal 6, so the enemy ends at 34.
		     for (int i = 0; i < 3; ++i)
			     b.HandCard();
	     },
	     34,
	     0,
	     Nothing,
	     {""}},
	    {"dmgBasedOnMissingHealth",
	     R"([{"attributeType": "dmgBasedOnMissingHealth", "value": 10}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.Player().health = 40; },
	     25,
	     0,
	     Nothing,
	     {""}},
	    {"dmgBasedOnMissingHealth part",
	     R"([{"attributeType": "dmgBasedOnMissingHealth", "value": 5, "description": "part"}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.Player().health = 40; },
	     32,
	     0,
	     Nothing,
	     {""}},
	    {"dmgForBleeding modifiersAffect hits once per started point",
	     R"([{"attributeType": "dmgForBleeding", "value": 3, "description": "modifiersAffect"}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.bleeding = 2.5f; },
	     31,
	     0,
	     Nothing,
	     {""}},
	    {"dmgForBleeding modifiersAffect without bleeding",
	     R"([{"attributeType": "dmgForBleeding", "value": 3, "description": "modifiersAffect"}])",
	     Way::playerOnEnemy,
	     Nothing,
	     40,
	     0,
	     Nothing,
	     {""}},
	    {"dmgForBleeding extraDmg",
	     R"([{"attributeType": "dmgForBleeding", "value": 4, "description": "extraDmg"}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.bleeding = 1; },
	     36,
	     0,
	     Nothing,
	     {""}},
	    {"dmgForBleeding per point",
	     R"([{"attributeType": "dmgForBleeding", "value": 2}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.bleeding = 3.5f; },
	     33,
	     0,
	     Nothing,
	     {""}},
	    {"dmgForRelics all",
	     R"([{"attributeType": "dmgForRelics", "value": 6, "description": "all"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // Four uncommon relics at 6 damage each make 24, and the uncommon ones are used up by
		     // the card. Each needs a path of its own, or it would be the same definition again.
		     for (const char *name : {"A", "B", "C", "D"})
			     b.Player().relics.push_back(&b.Define<RelicHolder>(std::string("Relics/Test/") + name,
			                                                        R"({"name": ")" + std::string(name) +
			                                                            R"(", "rarity": "uncommon"})"));
		     // An accursed relic neither counts toward the damage nor is taken away, which the
		     // check below confirms from both sides.
		     b.Player().relics.push_back(&b.Define<RelicHolder>(
		         "Relics/Test/Loadout", R"({"name": "Loadout", "rarity": "accursed"})"));
		     // One dodge charge on each side separates the two roles: the second enemy's charge
		     // must absorb its hit, while the player, whose card this is, must keep his.
		     b.More(30).negateAttacks = 1;
		     b.Player().negateAttacks = 1;
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The first enemy has no charge and takes the full 4 x 6 = 24, falling from 40 to 16.
		     // A fifth counted relic would leave it at 10.
		     EXPECT_EQ(b.enemy.health, 16);
		     EXPECT_EQ(b.Battle().enemyControllers[1]->health, 30); // its own dodge charge took the hit
		     EXPECT_EQ(b.Player().negateAttacks, 1);
		     // A fatal assertion, because front() on an empty list in the next line would be
		     // undefined behavior.
		     ASSERT_EQ(b.Player().relics.size(), 1u);
		     EXPECT_EQ(b.Player().relics.front()->name, "Loadout");
	     },
	     {""}},
	    {"dmgForRelics without a pool relic",
	     R"([{"attributeType": "dmgForRelics", "value": 6}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.enemy.health, 35); },
	     {""}},
	    {"dmgForPoison from the player",
	     R"([{"attributeType": "dmgForPoison", "value": 2}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // Different amounts on the two enemies show whether poison is counted per enemy or in
		     // total, and the 2.5 shows what becomes of a fraction.
		     b.GiveStatus(b.enemy, Kind::poison, 3);
		     b.GiveStatus(b.More(30), Kind::poison, 2.5f);
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // Both enemies lose 10, not an amount of their own: the poison of all enemies counts
		     // together, with 2.5 taken as 2, so 2 x (3 + 2) = 10. The poison is then set to 0.
		     EXPECT_EQ(b.enemy.health, 30);
		     EXPECT_EQ(b.Battle().enemyControllers[1]->health, 20);
		     EXPECT_EQ(b.enemy.poison, 0);
		     EXPECT_TRUE(b.enemy.statusEffects.Contains(Kind::poison)); // undone, not deleted
	     },
	     {""}},
	    {"dmgForPoison of an enemy",
	     R"([{"attributeType": "dmgForPoison", "value": 2}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b)
	     {
		     // The demonic bullets multiply the damage as well: 2 x 3 poison x 2 bullets = 12,
		     // which leaves the enemy at 28.
		     b.enemy.poison = 3;
		     b.Battle().demonicBullets = 2;
	     },
	     28,
	     0,
	     Nothing,
	     {""}},

	    // --- Shields ------------------------------------------------------------------------
	    {"defense drops an enemy's old shield",
	     R"([{"attributeType": "defense", "value": 5}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b)
	     {
		     // The expected shield of 7 fixes two rules. The old 4 is dropped rather than added
		     // to, and frail cuts the card's own 5 but not the dexterity: 5 x 0.75 + 3 = 6.75
		     // becomes 7, whereas (5 + 3) x 0.75 would give 6.
		     b.enemy.defense = 4;
		     b.enemy.dexterity = 3;
		     b.enemy.frail = 0.25f;
	     },
	     40,
	     7,
	     [](KindBattle &b)
	     {
		     // The shield's maximum and the amount received this turn both follow the final 7, not
		     // the 5 written on the card.
		     EXPECT_EQ(b.enemy.maxDefense, 7);
		     EXPECT_EQ(b.enemy.defenseReceivedThisTurn, 7);
		     EXPECT_TRUE(b.enemy.usedDefenseCard);
		     EXPECT_TRUE(b.enemy.dontRemoveDefense);
		     EXPECT_EQ(b.enemy.castType, "shield");
	     },
	     {Gained(ONI, 7, "shield with Fixture")}},
	    {"defense cumulative",
	     R"([{"attributeType": "defense", "value": 5, "description": "cumulative"}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b) { b.enemy.defense = 4; },
	     40,
	     9,
	     Nothing,
	     {Gained(ONI, 5, "shield with Fixture")}},
	    {"defense keeps the player's shield",
	     R"([{"attributeType": "defense", "value": 5}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Player().defense = 4; },
	     80,
	     9,
	     Nothing,
	     {Gained(PLAYER, 5, "shield with Fixture")}},
	    {"defense No Demonic Bullets for the Huntress",
	     R"([{"attributeType": "defense", "value": 6, "description": "No Demonic Bullets"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Run().selectedCharacter = 2; },
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.Player().NoDemonBulletsShield, 6); },
	     {""}},
	    {"defense announced does nothing",
	     R"([{"attributeType": "defense", "value": 5}])",
	     Way::enemyAnnounce,
	     [](KindBattle &b) { b.enemy.defense = 4; },
	     40,
	     4,
	     Nothing,
	     {""}},
	    {"def_caster keeps the mitigated damage",
	     R"([{"attributeType": "def_caster", "value": 0}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.mitigatedDamage = 4; },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // With a value of 0 the shield comes from the damage the target mitigated, 4. The
		     // shield goes to the player who played the card, but usedDefenseCard is set on the
		     // card's target.
		     EXPECT_EQ(b.Player().defense, 4);
		     EXPECT_TRUE(b.enemy.usedDefenseCard);
	     },
	     {""}},
	    {"def_caster",
	     R"([{"attributeType": "def_caster", "value": 5}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b)
	     {
		     // A player's old shield is kept, so the new total is 2 + 5 + 1 dexterity = 8. The
		     // console line also names this total, not the 6 gained.
		     b.Player().defense = 2;
		     b.Player().dexterity = 1;
	     },
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.Player().defense, 8); },
	     {Gained(PLAYER, 8, "shield with Fixture")}},
	    {"counterblock",
	     R"([{"attributeType": "counterblock", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Player().damageReceivedLastTurn = 9; },
	     80,
	     9,
	     [](KindBattle &b) { EXPECT_TRUE(b.Player().usedDefenseCard); },
	     {""}},
	    {"defenseExtendedToAdds",
	     R"([{"attributeType": "defenseExtendedToAdds", "value": 8}])",
	     Way::enemyOnSelf,
	     Nothing,
	     40,
	     8,
	     [](KindBattle &b)
	     {
		     // The enemy gets the 8 shield itself, and the flag records that the shield extends to
		     // others; the player sees that as a status display.
		     EXPECT_TRUE(b.enemy.defenseExtended);
		     EXPECT_TRUE(ShowsAny(b.enemy, "Special attack"));
	     },
	     {""}},
	    {"shieldForUnmitigatedDmg",
	     R"([{"attributeType": "shieldForUnmitigatedDmg", "value": 0}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b)
	     {
		     // The shield is the damage the player dealt this turn less what the target mitigated,
		     // 10 - 3 = 7.
		     b.Player().damageDealtThisTurn = 10;
		     b.enemy.mitigatedDamage = 3;
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The maximum is raised together with the shield, so the two stay equal after a gain
		     // from nothing.
		     EXPECT_EQ(b.Player().defense, 7);
		     EXPECT_EQ(b.Player().maxDefense, 7);
	     },
	     {""}},
	    {"reduceDamage",
	     R"([{"attributeType": "reduceDamage", "value": 3}])",
	     Way::enemyOnSelf,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.enemy.reduceDamage, 3); },
	     {""}},
	    {"reduceDamage percentage",
	     R"([{"attributeType": "reduceDamage", "value": 20, "description": "percentage"}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b) { b.enemy.reduceDamagePerc = 0.1f; },
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_FLOAT_EQ(b.enemy.reduceDamagePerc, 0.3f); },
	     {""}},
	    {"defenceForBleeding",
	     R"([{"attributeType": "defenceForBleeding", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // Bleeding of all enemies counts, without the fraction: 2 + 3 = 5, and the player's
		     // dexterity adds 1, which gives the shield of 6.
		     b.enemy.bleeding = 2.5f;
		     b.More(30).bleeding = 3;
		     b.Player().dexterity = 1;
	     },
	     80,
	     6,
	     Nothing,
	     {""}},
	    {"disableShield",
	     R"([{"attributeType": "disableShield", "value": 0}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.defense = 5; },
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_TRUE(b.enemy.disableShield); },
	     {""}},
	    {"modifyDefense multiplies the next shield line",
	     R"([{"attributeType": "modifyDefense", "value": 20, "description": "percentage", "cardToCheck": "Attributes/Conditions/Health"},
	        {"attributeType": "defense", "value": 4}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     b.Player().health = 30;
		     b.Player().frail = 0.25f;
	     },
	     30,
	     11,
	     [](KindBattle &b) { EXPECT_EQ(b.Player().modifyDefense, 0); },
	     {Gained(PLAYER, 11, "shield with Fixture")}},

	    // --- Health -------------------------------------------------------------------------
	    {"heal",
	     R"([{"attributeType": "heal", "value": 5}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Player().health = 60; },
	     65,
	     0,
	     Nothing,
	     {"\n<color=orange>The Accursed</color> healed for <color=green>5</color> hp with Fixture"}},
	    {"heal percentage shows the line's number",
	     R"([{"attributeType": "heal", "value": 25, "description": "percentage"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // Lowering the maximum to 60 and the health to 20 tells the possible bases apart: 25
		     // percent of the maximum is 15, giving 35, while 25 percent of the current health
		     // would give 25. The console still prints the 25 of the line, not the 15 healed.
		     b.Player().maxHealth = 60;
		     b.Player().health = 20;
	     },
	     35,
	     0,
	     Nothing,
	     {"\n<color=orange>The Accursed</color> healed for <color=green>25</color> hp with Fixture"}},
	    {"heal announced does nothing",
	     R"([{"attributeType": "heal", "value": 5}])",
	     Way::enemyAnnounce,
	     [](KindBattle &b) { b.enemy.health = 20; },
	     20,
	     0,
	     Nothing,
	     {""}},
	    {"lifesteal_caster",
	     R"([{"attributeType": "lifesteal_caster", "value": 10}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_FLOAT_EQ(b.Player().lifesteal, 10);
		     EXPECT_TRUE(Shows(b.Player(), "Lifesteal", 10));
	     },
	     {""}},
	    {"lifesteal_caster next turn",
	     R"([{"attributeType": "lifesteal_caster", "value": 10, "description": "Next turn"}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The "Next turn" description puts the amount in extraLifeSteal and leaves the
		     // current lifesteal at 0.
		     EXPECT_FLOAT_EQ(b.Player().lifesteal, 0);
		     EXPECT_FLOAT_EQ(b.Player().extraLifeSteal, 10);
	     },
	     {""}},
	    {"healWeakestSummoned",
	     R"([{"attributeType": "healWeakestSummoned", "value": 6}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b)
	     {
		     // Two add-ons share the lowest health, so the case also settles the tie.
		     for (int health : {5, 3, 3})
		     {
			     // A maximum of 10 leaves room for the heal of 6 on top of 3, so the result is not
			     // cut off by the maximum.
			     ControllerHook &add = b.More(10);
			     add.health = health;
			     b.enemy.summoned.emplace_back(add);
		     }
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The first of the two weakest gets the whole heal, 3 + 6 = 9, and the other one
		     // stays at 3: a tie goes to the earlier entry in the list, and the heal is not split.
		     EXPECT_EQ(b.enemy.summoned[0]->health, 5);
		     EXPECT_EQ(b.enemy.summoned[1]->health, 9);
		     EXPECT_EQ(b.enemy.summoned[2]->health, 3);
	     },
	     {""}},
	    {"leech first names the owner, then drains",
	     R"([{"attributeType": "leech", "value": 4}, {"attributeType": "leech", "value": 4}])",
	     Way::enemyOnPlayer,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // Two lines of 4 leave a total of 4, not 8, because the first finds no owner and just
		     // records the enemy as such; the drain starts with the second. The player's health
		     // stays at 80.
		     EXPECT_EQ(b.Player().leechOwner.Get(), &b.enemy);
		     EXPECT_EQ(b.Player().totalLeech, 4);
		     EXPECT_TRUE(Shows(b.Player(), "leech", 4));
	     },
	     {""}},
	    {"setHealth",
	     R"([{"attributeType": "setHealth", "value": 12}])",
	     Way::playerOnEnemy,
	     Nothing,
	     12,
	     0,
	     Nothing,
	     {""}},
	    {"healthForBleeding",
	     R"([{"attributeType": "healthForBleeding", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // GiveStatus also creates the status entry, which setting the bleeding number alone
		     // would not, and the check looks for that entry. The heal is 2 + 3 = 5, with the half
		     // point lost, so 50 becomes 55.
		     b.Player().health = 50;
		     b.GiveStatus(b.enemy, Kind::bleeding, 2.5f);
		     b.GiveStatus(b.More(30), Kind::bleeding, 3);
	     },
	     55,
	     0,
	     [](KindBattle &b)
	     {
		     // The bleeding is consumed completely here: the status entry is deleted as well as
		     // the number cleared. Compare dmgForPoison, which keeps its entry.
		     EXPECT_FALSE(b.enemy.statusEffects.Contains(Kind::bleeding));
		     EXPECT_EQ(b.enemy.bleeding, 0);
	     },
	     {""}},
	    {"healthForPoison",
	     R"([{"attributeType": "healthForPoison", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     b.Player().health = 50;
		     b.GiveStatus(b.enemy, Kind::poison, 4);
	     },
	     54,
	     0,
	     [](KindBattle &b) { EXPECT_FALSE(b.enemy.statusEffects.Contains(Kind::poison)); },
	     {""}},
	    {"setMaxHealth percentage",
	     R"([{"attributeType": "setMaxHealth", "value": 10}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b) { b.enemy.health = 20; },
	     44,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.enemy.maxHealth, 44); },
	     {""}},
	    {"setMaxHealth integer",
	     R"([{"attributeType": "setMaxHealth", "value": -5, "description": "integer"}])",
	     Way::playerOnSelf,
	     Nothing,
	     75,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.Player().maxHealth, 75); },
	     {""}},
	    {"setMaxHealth for elites and bosses ends the card on a common enemy",
	     R"([{"attributeType": "setMaxHealth", "value": 10, "description": "elites and bosses"},
	        {"attributeType": "dmg_health", "value": 5}])",
	     Way::enemyOnSelf,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.enemy.maxHealth, 40); },
	     {}},

	    // --- Stats and statuses -------------------------------------------------------------
	    {"blockCardType",
	     R"([{"attributeType": "blockCardType", "value": 0, "cardToCheck": "Attributes/CardTypes/Attack"}])",
	     Way::enemyOnPlayer,
	     [](KindBattle &b) { b.Player().cantPlayType.push_back(&b.Tag("Attributes/CardTypes/Skill")); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The Skill tag put in beforehand is gone, so a new block replaces the earlier list
		     // instead of adding to it. The size is asserted first because front() needs an entry.
		     ASSERT_EQ(b.Player().cantPlayType.size(), 1u);
		     EXPECT_TRUE(Attribute::IsNamed(b.Player().cantPlayType.front(), "Attack"));
		     EXPECT_TRUE(Shows(b.Player(), "Disarm", 1));
	     },
	     {""}},
	    {"strength",
	     R"([{"attributeType": "strength", "value": 2}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // Strength gained by the player also counts toward the battle's might total; the next
		     // case expects 0 there when an enemy gains it.
		     EXPECT_FLOAT_EQ(b.Player().strength, 2);
		     EXPECT_EQ(b.Battle().mightInBattle, 2);
		     EXPECT_TRUE(Shows(b.Player(), "Might", 2));
	     },
	     {Gained(PLAYER, 2, "Strength with Fixture")}},
	    {"strength refreshes the enemy's announced attack",
	     R"([{"attributeType": "strength", "value": 2}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b)
	     {
		     // The intent tag is created before the card whose intent names it.
		     b.Tag("Attributes/Intents/AttackIntent");
		     const CardBase &intent = b.DefineCard(
		         R"({"cardName": "Swing", "intent": ["Attributes/Intents/AttackIntent"], "effects": [{"attributeType": "dmg_health", "value": 6}]})");
		     // The intent must be announced before the strength line runs, since the case checks
		     // that an attack already on show is refreshed.
		     b.enemy.ApplyCard(&intent, true, b.Battle(), &b.enemy, false, false);
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The number shown goes from 6 to 6 + 2 = 8 without announcing again.
		     EXPECT_EQ(b.Battle().mightInBattle, 0);
		     EXPECT_EQ(b.enemy.barWidgets->nextActionValue, "8");
	     },
	     {Gained(ONI, 2, "Strength with Fixture")}},
	    {"dexterity",
	     R"([{"attributeType": "dexterity", "value": 2}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Player().temp_dexterity = 1; },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The lasting and the temporary agility are stored apart, but the display shows their
		     // sum, 2 + 1 = 3.
		     EXPECT_EQ(b.Player().dexterity, 2);
		     EXPECT_TRUE(Shows(b.Player(), "Agility", 3));
	     },
	     {Gained(PLAYER, 2, "Agility with Fixture")}},
	    {"temp_strength",
	     R"([{"attributeType": "temp_strength", "value": 3}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Player().strength = 1; },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The stored temporary strength is just the 3 from the line; the display adds the
		     // lasting 1 and shows 4.
		     EXPECT_FLOAT_EQ(b.Player().temp_strength, 3);
		     EXPECT_TRUE(Shows(b.Player(), "Might", 4));
	     },
	     {Gained(PLAYER, 3, "Strength ")}},
	    {"temp_dexterity",
	     R"([{"attributeType": "temp_dexterity", "value": 3}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_EQ(b.Player().temp_dexterity, 3);
		     EXPECT_TRUE(Shows(b.Player(), "Agility", 3));
	     },
	     {Gained(PLAYER, 3, "Agility ")}},
	    {"negate_attacks",
	     R"([{"attributeType": "negate_attacks", "value": 2}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Player().negateAttacks = 1; },
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.Player().negateAttacks, 2); },
	     {""}},
	    {"negate_attacks clean every turn",
	     R"([{"attributeType": "negate_attacks", "value": 2, "description": "clean every turn"}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // With this description the line grants no charges, and its value of 2 is ignored. It
		     // merely marks that charges are to be cleared each turn, so a card that wants both
		     // needs a second line.
		     EXPECT_EQ(b.Player().negateAttacks, 0);
		     EXPECT_TRUE(b.Player().cleanNegateAttacks);
	     },
	     {""}},
	    {"lastWill",
	     R"([{"attributeType": "lastWill", "value": 0}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_TRUE(Shows(b.Player(), "Last Will Waiting", 1)); },
	     {""}},
	    {"reflectDamage",
	     R"([{"attributeType": "reflectDamage", "value": 3}])",
	     Way::enemyOnSelf,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_TRUE(b.enemy.reflectDamage);
		     EXPECT_EQ(b.enemy.reflectValue, 3);
		     EXPECT_TRUE(Shows(b.enemy, "Reflect Damage", 3));
	     },
	     {""}},
	    {"guaranteedCritical",
	     R"([{"attributeType": "guaranteedCritical", "value": 1}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Player().guaranteedCritDmgNumber = 1; },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The display shows the sum of the guaranteed critical hits, the 1 already there plus
		     // the 1 from the card.
		     EXPECT_TRUE(b.Player().guaranteedCritical);
		     EXPECT_TRUE(Shows(b.Player(), "Critical aim", 2));
	     },
	     {""}},
	    {"preparationState",
	     R"([{"attributeType": "preparationState", "value": 2}])",
	     Way::enemyOnSelf,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_TRUE(Shows(b.enemy, "Preparation", 2)); },
	     {""}},
	    {"poison",
	     R"([{"attributeType": "poison", "value": 3}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b)
	     {
		     // A start of 1 separates the two counters: poison reaches 1 + 3 = 4, while
		     // appliedPoison counts just the 3 applied by the card.
		     b.enemy.poison = 1;
		     // The pending achievement asks for 3 poison, exactly what the card applies, so it can
		     // be reached within this one card.
		     Testing::PendingAchievement(b.Battle(), AchievementType::poison, 3);
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_FLOAT_EQ(b.enemy.poison, 4);
		     EXPECT_EQ(b.enemy.appliedPoison, 3);
		     EXPECT_TRUE(Shows(b.enemy, "poison", 4));
		     EXPECT_TRUE(b.Battle().overallAchievement.empty()); // evaluated and unlocked
	     },
	     {""}},
	    {"poison on a dodging target",
	     R"([{"attributeType": "poison", "value": 3, "visualEffect": "DisplayEffects/poison"}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.negateAttacks = 1; },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // A dodge blocks both the poison and its display, even though the line names a
		     // display of its own.
		     EXPECT_FLOAT_EQ(b.enemy.poison, 0);
		     EXPECT_FALSE(ShowsAny(b.enemy, "poison"));
	     },
	     {""}},
	    {"poison announced",
	     R"([{"attributeType": "poison", "value": 3}])",
	     Way::enemyAnnounce,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // Announced poison is collected in a separate field, so the enemy announcing it on
		     // itself is not poisoned by its own intent.
		     EXPECT_FLOAT_EQ(b.enemy.poisonIntentAmount, 3);
		     EXPECT_FLOAT_EQ(b.enemy.poison, 0);
		     EXPECT_FALSE(ShowsAny(b.enemy, "poison"));
	     },
	     {""}},
	    {"cumulativeReflectionDmg",
	     R"([{"attributeType": "cumulativeReflectionDmg", "value": 2, "description": "not removable"},
	        {"attributeType": "cumulativeReflectionDmg", "value": 2}])",
	     Way::enemyOnSelf,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The amounts of both lines add up, 2 + 2 = 4, and the mark set by the first line
		     // survives the second, which doesn't carry that description.
		     EXPECT_EQ(b.enemy.reflectionDamage, 4);
		     EXPECT_TRUE(b.enemy.reflectDmgNotRemovable);
		     EXPECT_TRUE(Shows(b.enemy, "reflect", 4));
	     },
	     {""}},
	    {"showBossEffects with a display",
	     R"([{"attributeType": "showBossEffects", "value": 1, "description": "web",
	        "visualEffect": "DisplayEffects/Shieldbreak Brambleskin"}])",
	     Way::enemyOnSelf,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // This display is also remembered in a field of its own, as the same shared
		     // definition, hence the comparison by address.
		     EXPECT_TRUE(ShowsText(b.enemy, "Shieldbreak Brambleskin", "web"));
		     EXPECT_EQ(b.enemy.brambleskin, &b.Display("Shieldbreak Brambleskin"));
	     },
	     {""}},
	    {"showBossEffects hides",
	     R"([{"attributeType": "showBossEffects", "value": -1, "visualEffect": "DisplayEffects/Web"}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b) { b.enemy.DisplayHolder(b.Display("Web"), 1); },
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_FALSE(ShowsAny(b.enemy, "Web")); },
	     {""}},
	    {"showBossEffects by name",
	     R"([{"attributeType": "showBossEffects", "value": 2, "description": "stun2/Stunned soon"}])",
	     Way::enemyOnSelf,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_TRUE(ShowsName(b.enemy, "stun2", 2)); },
	     {""}},
	    {"bleeding",
	     R"([{"attributeType": "bleeding", "value": 3, "visualEffect": "DisplayEffects/Bleeding"}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.bleeding = 1; },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The enemy's bleeding includes the 1 it had, but the battle's count of applied
		     // bleeding takes just the card's 3.
		     EXPECT_FLOAT_EQ(b.enemy.bleeding, 4);
		     EXPECT_TRUE(Shows(b.enemy, "Bleeding", 4));
		     EXPECT_EQ(b.Battle().appliedBleeding, 3);
		     // The count is loaded again from the session data, which proves that it was stored
		     // there and not merely kept in the battle.
		     EXPECT_EQ(GameSessionInfo::LoadData().appliedBleeding, 3);
	     },
	     {""}},
	    {"bleeding on a dodging target",
	     R"([{"attributeType": "bleeding", "value": 3, "visualEffect": "DisplayEffects/Bleeding"}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b) { b.enemy.negateAttacks = 1; },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_FLOAT_EQ(b.enemy.bleeding, 0);
		     EXPECT_FALSE(ShowsAny(b.enemy, "Bleeding"));
	     },
	     {""}},
	    {"poisonByAttack coats, a second coating doubles",
	     R"([{"attributeType": "poisonByAttack", "value": 0, "cardToApply": "Cards/Test/Coating", "visualEffect": "DisplayEffects/Poison Coating"},
	        {"attributeType": "poisonByAttack", "value": 0, "cardToApply": "Cards/Test/Coating", "visualEffect": "DisplayEffects/Poison Coating"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     b.DefineCard(
		         R"({"cardName": "Coating", "targetType": "self", "effects": [{"attributeType": "poison", "value": 2}]})");
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The coating is kept as a card, and the second line doubles its poison from 2 to 4.
		     ASSERT_NE(b.Player().poisonByAttack, nullptr);
		     EXPECT_EQ(b.Player().poisonByAttack->effects.front().value, 4);
		     // The shared definition is left as it was.
		     EXPECT_EQ(Engine::Resources::Load<CardBase>("Cards/Test/Coating")->effects.front().value, 2);
		     EXPECT_TRUE(Shows(b.Player(), "Poison Coating", 4));
	     },
	     {""}},
	    {"removeEnemyPoison",
	     R"([{"attributeType": "removeEnemyPoison", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.GiveStatus(b.enemy, Kind::poison, 4); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The number drops to 0 but the status entry stays, unlike healthForPoison, which
		     // deletes the entry.
		     EXPECT_FLOAT_EQ(b.enemy.poison, 0);
		     EXPECT_TRUE(b.enemy.statusEffects.Contains(Kind::poison));
	     },
	     {""}},
	    {"stunEnemy",
	     R"([{"attributeType": "stunEnemy", "value": 0}])",
	     Way::playerOnEnemy,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_TRUE(b.enemy.paralyzedEnemy); },
	     {""}},
	    {"removeStatusEffects negative hands them on",
	     R"([{"attributeType": "removeStatusEffects", "value": 0, "description": "negative", "cardToApply": "Cards/Test/Hand On"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // The removed statuses travel through this card, so its target type decides who
		     // receives them, here the enemies.
		     b.DefineCard(R"({"cardName": "Hand On", "targetType": "group_enemy"})");
		     b.GiveStatus(b.Player(), Kind::poison, 3);
		     // The entry is given with 0 and the weakness is then set by hand, so the check can
		     // see that removing the status clears the number on the player too.
		     b.GiveStatus(b.Player(), Kind::weakness, 0);
		     b.Player().weakness = 0.25f;
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // Removed from the player and present on the enemy: the statuses are moved, not
		     // copied. The two empty console lines belong to the two cards, the played one and the
		     // one that hands on.
		     EXPECT_FALSE(b.Player().statusEffects.Contains(Kind::poison));
		     EXPECT_FLOAT_EQ(b.Player().weakness, 0);
		     EXPECT_FLOAT_EQ(b.enemy.poison, 3);
		     ASSERT_TRUE(b.enemy.statusEffects.Contains(Kind::weakness));
		     EXPECT_EQ(b.enemy.statusEffects.Find(Kind::weakness)->life, 4);
	     },
	     {"", ""}},
	    {"removeStatusEffects positive",
	     R"([{"attributeType": "removeStatusEffects", "value": 0}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b)
	     {
		     b.enemy.strength = 3;
		     b.enemy.negateAttacks = 2;
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The removed total is 3, although the strength of 3 and the 2 charges add up to 5,
		     // so the amounts are not simply summed. A damage line with the description
		     // totalPosEffectRemoved deals this number.
		     EXPECT_FLOAT_EQ(b.enemy.strength, 0);
		     EXPECT_EQ(b.enemy.negateAttacks, 0);
		     EXPECT_EQ(b.enemy.totalPosEffectRemoved, 3);
	     },
	     {""}},
	    {"displayTurnEffect",
	     R"([{"attributeType": "displayTurnEffect", "value": 0, "description": "soon", "visualEffect": "DisplayEffects/Web"}])",
	     Way::enemyOnSelf,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The display is remembered on the enemy as well as shown, and its text comes from
		     // the line's description.
		     EXPECT_EQ(b.enemy.displayTurnEffect, &b.Display("Web"));
		     EXPECT_TRUE(ShowsText(b.enemy, "Web", "soon"));
	     },
	     {""}},
	    {"modForBuff spends the poison on a card",
	     R"([{"attributeType": "modForBuff", "value": 2, "description": "poison", "cardToApply": "Cards/Test/Burst"}])",
	     Way::playerOnSelf,
	     [](KindBattle &b)
	     {
		     // The applied card does only 1 damage, so the 6 that arrive can come from nothing but
		     // the spent poison: 3 poison x 2 = 6, and the enemy ends at 34. Its console line
		     // comes before the empty line of the card that triggered it.
		     b.DefineCard(
		         R"({"cardName": "Burst", "targetType": "enemy", "effects": [{"attributeType": "dmg_health", "value": 1}]})");
		     b.Player().poison = 3;
	     },
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.enemy.health, 34); },
	     {"\n<color=green>The Accursed</color> did <color=red>6</color> to <color=yellow>Oni</color> with "
	      "Burst",
	      ""}},

	    // --- Marks for later rules ------------------------------------------------------------
	    {"marks of the attack pipeline",
	     R"([{"attributeType": "evadeShield", "value": 0}, {"attributeType": "deathByCritic", "value": 0},
	        {"attributeType": "repeatIfCriticalAttack", "value": 0}, {"attributeType": "criticalToShields", "value": 2},
	        {"attributeType": "criticDestroysShields", "value": 0}, {"attributeType": "blockedDmgBuff", "value": 0},
	        {"attributeType": "cureForDmgDone", "value": 30}, {"attributeType": "dmgBuffForDefense", "value": 20},
	        {"attributeType": "dmgBuffForDefense", "value": 20}, {"attributeType": "parentdmgByDeath", "value": 7}])",
	     Way::playerOnEnemy,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // These lines only leave marks on the target, and with no damage line in the card
		     // nothing uses them up before the check.
		     const ControllerHook &e = b.enemy;
		     EXPECT_TRUE(e.evadeShield && e.deathByCritic && e.repeatAttack && e.criticalToShields &&
		                 e.criticDestroysShields && e.blockedDmgBuff && e.intensificationPerc);
		     EXPECT_EQ(e.critRateToShields, 2);
		     // The scales differ: this percentage is stored as written, 30, while the two buff
		     // lines of 20 are stored as fractions and add up to 0.4.
		     EXPECT_FLOAT_EQ(e.cureForDmgDone, 30);
		     EXPECT_FLOAT_EQ(e.intensificationValue, 0.4f);
		     EXPECT_EQ(e.parentdmgByDeath, 7);
	     },
	     {""}},
	    {"marks of the next damage line",
	     R"([{"attributeType": "randomDamage", "value": 2},
	        {"attributeType": "repeatBelowPercentHealth", "value": 30}, {"attributeType": "setNumberOfRepetitions", "value": 3},
	        {"attributeType": "damageMultiplier", "value": 2}, {"attributeType": "cureParent", "value": 0}])",
	     Way::playerOnEnemy,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     const ControllerHook &e = b.enemy;
		     EXPECT_TRUE(e.randomDmg && e.repeatCardAttack);
		     EXPECT_EQ(e.randomValue, 2);
		     EXPECT_EQ(e.repeatHealthPercentage, 30);
		     EXPECT_EQ(e.numberOfRepetitions, 3);
		     EXPECT_EQ(e.dmgMultiplierValue, 2);
		     // The one mark here that goes to the player who played the card and not to the
		     // target, because it concerns the attacker's own parent.
		     EXPECT_TRUE(b.Player().cureParent);
		     EXPECT_FALSE(e.cureParent);
	     },
	     {""}},
	    {"damagePenalty and apForCritic",
	     R"([{"attributeType": "damagePenalty", "value": 0, "cardToApply": "Cards/Test/Penalty"}, {"attributeType": "apForCritic", "value": 0}])",
	     Way::playerOnEnemy,
	     [](KindBattle &b)
	     {
		     b.DefineCard(R"({"cardName": "Penalty"})");
		     // The critical-hit refund reads the cost of the battle's current card, so a played
		     // card has to exist. A clone is loaded so that the hook works on its own copy and not
		     // on the shared definition.
		     CardHook &played = b.HandCard();
		     played.LoadCard(
		         Engine::Resources::Clone(b.DefineCard(R"({"cardName": "Played", "cardCost": 2})")));
		     b.Battle().currentCard = played;
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The value of 2 is the cost of the current card. It remains after the card ends,
		     // while the flag that goes with it is cleared.
		     EXPECT_TRUE(b.enemy.damagePenalty);
		     ASSERT_NE(b.enemy.damagePenaltyCard, nullptr);
		     EXPECT_EQ(b.enemy.damagePenaltyCard->cardName, "Penalty");
		     EXPECT_EQ(b.enemy.apForCriticValue, 2);
		     EXPECT_FALSE(b.enemy.apForCritic); // it only lives for the card that sets it
	     },
	     {""}},
	    {"percentageMitigation",
	     R"([{"attributeType": "percentageMitigation", "value": 0}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Player().health = 30; },
	     30,
	     0,
	     [](KindBattle &b) { EXPECT_FLOAT_EQ(b.Player().percentageMitigation, 0.05f); },
	     {""}},
	    {"modifyHealth",
	     R"([{"attributeType": "modifyHealth", "value": 5}, {"attributeType": "modifyHealth", "value": 2}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_FLOAT_EQ(b.Player().modifyHealthBonus, 7); },
	     {""}},
	    {"immunities and the pain absorption",
	     R"([{"attributeType": "immuneToCrowdControl", "value": 0},
	        {"attributeType": "immuneToEffects", "value": 0}, {"attributeType": "absorbThePain", "value": 0}])",
	     Way::enemyOnSelf,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b)
	     { EXPECT_TRUE(b.enemy.immuneToCrowdControl && b.enemy.immuneToEffects && b.enemy.absorbThePain); },
	     {""}},
	    {"banCardType",
	     R"([{"attributeType": "banCardType", "value": 0, "cardToCheck": "Attributes/CardTypes/Skill"}])",
	     Way::enemyOnPlayer,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_TRUE(Attribute::IsNamed(b.Player().cardTypeBanned, "Skill")); },
	     {""}},
	    {"characterValues",
	     R"([{"attributeType": "characterValues", "value": 1}])",
	     Way::enemyOnSelf,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_TRUE(b.enemy.theRedShield); },
	     {""}},
	    {"characterValues announced",
	     R"([{"attributeType": "characterValues", "value": 1}])",
	     Way::enemyAnnounce,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_FALSE(b.enemy.theRedShield); },
	     {""}},
	    {"loadedCard",
	     R"([{"attributeType": "loadedCard", "value": 0, "cardToApply": "Cards/Test/Broken"},
	        {"attributeType": "loadedCard", "value": 1, "cardToApply": "Cards/Test/Whole"}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b)
	     {
		     b.DefineCard(R"({"cardName": "Broken"})");
		     b.DefineCard(R"({"cardName": "Whole"})");
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The line's value picks the slot: 0 stores the card for a broken shield, 1 the one
		     // for an unbroken shield. The pointers are asserted first since the next lines
		     // dereference them.
		     ASSERT_NE(b.enemy.loadCardOnBrokenShield, nullptr);
		     ASSERT_NE(b.enemy.loadCardOnUnbrokenShield2, nullptr);
		     EXPECT_EQ(b.enemy.loadCardOnBrokenShield->cardName, "Broken");
		     EXPECT_EQ(b.enemy.loadCardOnUnbrokenShield2->cardName, "Whole");
	     },
	     {""}},
	};
	return cases;
}

} // namespace

// Runs one table entry in a battle of its own, so nothing carries over between entries and they
// can run in any order.
TEST_P(EffectKindCase, ActsAsItsRuleSays)
{
	const KindCase &c = GetParam();
	KindBattle battle;
	// The tag must exist before the card is built, because a line may name it in cardToCheck, as
	// the modifyDefense entry does.
	battle.Tag("Attributes/Conditions/Health");
	// The card is built before the preparation runs, so the cards that its lines name in
	// cardToApply may be defined as late as in arrange.
	const CardBase &card = battle.Card(c.lines, c.extra);
	c.arrange(battle);
	// Taken after the preparation, which may apply cards of its own and write lines that don't
	// belong to the entry.
	const std::size_t before = battle.Battle().consoleLineCount;

	battle.Apply(card, c.way);

	ControllerHook &target = battle.Target(c.way);
	// KEEP marks an entry that makes no claim about the value, so the comparison is left out.
	if (c.health != KEEP)
	{
		EXPECT_EQ(target.health, c.health);
	}
	if (c.shield != KEEP)
	{
		EXPECT_EQ(target.defense, c.shield);
	}
	// Runs after the health and shield comparisons, because a check may let battle time pass and
	// change them, as the bounceDamage entry does.
	c.check(battle);
	const std::vector<std::string> lines = battle.ConsoleLines();
	// Cuts off the last lines, as many as the counter has grown: from 5 to 7 means the last two.
	// The list must still hold that many, or the iterator would point before its start. Lines
	// written during the check count too.
	const std::vector<std::string> written(
	    lines.end() - static_cast<long>(battle.Battle().consoleLineCount - before), lines.end());
	// The whole list has to match. A card that runs to its end without a message still writes one
	// empty line, so its entry has {""}, while {} means that the card ended early and wrote
	// nothing.
	EXPECT_EQ(written, c.console);
}

// CaseName turns the entry's name into the test's name. GoogleTest accepts only letters, digits
// and underscores there and needs unique names, so two entries must not end up with the same one.
INSTANTIATE_TEST_SUITE_P(EffectKinds, EffectKindCase, ::testing::ValuesIn(Cases()), CaseName);

// Every kind with a line handler is acted on by at least one case of the table above.
TEST(EffectKinds, TheTableCoversEveryHandledKind)
{
	std::set<std::string> used;
	// The cases are spread over four tables, and a further table has to be added here or its kinds
	// are reported as having no case. The pointers avoid copying the tables.
	for (const std::vector<KindCase> *table : {&Cases(), &PileAndTurnCases(), &BulletCases(), &SummonAndRunCases()})
		for (const KindCase &c : *table)
			for (const auto &line : nlohmann::json::parse(c.lines))
				used.insert(line.at("attributeType").get<std::string>());
	// The comparison goes one way: a handled kind needs a case, while kinds with other roles are
	// passed over.
	for (const EffectKindTable::Row &row : EffectKindTable::Rows())
		if (row.role == EffectKindTable::Role::handled)
		{
			// The name of the enum value has to be spelled exactly as in the JSON, since the two
			// are compared as text.
			EXPECT_TRUE(used.count(std::string(EnumName(row.kind)))) << EnumName(row.kind) << " has no case";
		}
}

// Holds the table of kinds, the handler lookup and the enumeration together, so that adding a kind
// in one place alone is noticed.
TEST(EffectKinds, EveryKindHasOneRowAndOnlyHandledKindsAHandler)
{
	std::set<Kind> seen;
	int handled = 0, inert = 0;
	for (const EffectKindTable::Row &row : EffectKindTable::Rows())
	{
		SCOPED_TRACE(std::string(EnumName(row.kind)));
		// The insertion reports false when the kind was already in the set, which catches a second
		// row for the same kind.
		EXPECT_TRUE(seen.insert(row.kind).second) << "listed twice";
		EXPECT_EQ(row.handler != nullptr, row.role == EffectKindTable::Role::handled);
		// The lookup by kind has to agree with the row, since the two could otherwise drift apart.
		EXPECT_EQ(EffectKinds::HasHandler(row.kind), row.handler != nullptr);
		EXPECT_FALSE(row.family.empty());
		handled += row.role == EffectKindTable::Role::handled;
		inert += row.role == EffectKindTable::Role::inert;
	}
	// As no kind may be listed twice, an equal count means that every kind has its row.
	EXPECT_EQ(seen.size(), static_cast<std::size_t>(EnumCount<Kind>()));
	// The two totals are fixed on purpose: a kind that moves from inert to handled changes both,
	// and its numbers have to be updated here together with the table.
	EXPECT_EQ(handled, 160);
	EXPECT_EQ(inert, 40);
	EXPECT_EQ(EffectKindTable::Find(Kind::vulnerable)->role, EffectKindTable::Role::inert);
	EXPECT_EQ(EffectKindTable::Find(Kind::action_points)->family, "action points and turn");
	// A value without a row yields null and not some neighboring row, so callers can test for it.
	EXPECT_EQ(EffectKindTable::Find(static_cast<Kind>(200)), nullptr);
}

// An inert kind does not change the stat it is named after; the value is just kept for others to
// read.
TEST(EffectKinds, AnInertLineOnlyShowsItsDisplayAndLeavesItsValue)
{
	KindBattle battle;
	const CardBase &card = battle.Card(
	    R"([{"attributeType": "vulnerable", "value": 7, "visualEffect": "DisplayEffects/Exposed"}])");
	battle.Apply(card, Way::playerOnEnemy);
	EXPECT_FLOAT_EQ(battle.enemy.vulnerable, 0);
	// The generic display shows 1, not the line's 7, because it marks presence and not an amount.
	EXPECT_TRUE(Shows(battle.enemy, "Exposed", 1));
	EXPECT_EQ(battle.enemy.actualEffectValue, 7);
}

TEST(EffectKinds, AKindWithItsOwnDisplaySkipsTheGenericOne)
{
	KindBattle battle;
	// strength shows its own number, but is not one of the kinds that skip the line's display: a
	// line that names the display as well shows 1 over it.
	battle.Apply(
	    battle.Card(R"([{"attributeType": "strength", "value": 3, "visualEffect": "DisplayEffects/Might"}])"),
	    Way::enemyOnSelf);
	EXPECT_TRUE(Shows(battle.enemy, "Might", 1));
	// bleeding shows its own number and skips it.
	battle.Apply(
	    battle.Card(
	        R"([{"attributeType": "bleeding", "value": 3, "visualEffect": "DisplayEffects/Bleeding"}])",
	        R"("cardName": "Cut")"),
	    Way::playerOnEnemy);
	// The display reads 3, the line's value; had the generic display run as well, it would read 1,
	// as for strength above.
	EXPECT_TRUE(Shows(battle.enemy, "Bleeding", 3));
}

// Announcing an intent runs the card's lines on the enemy itself: the counted attacks only grow the
// announced attack, poison only the announced poison, and the kinds that do nothing then change
// nothing at all.
TEST(EffectKinds, AnnouncingRunsOnlyTheIntentPartOfEachKind)
{
	struct Announce
	{
		const char *line;
		int attack; // the announced attack afterwards
	};
	// Most kinds announce the plain value of 6, without the percentage, shield or last-turn damage
	// they use when they hit. Two differ: dmgBySummon gives 6 x 2 summoned = 12, and
	// moreDmgForLessHealth gives 40 / 40 x 10 missing health = 10.
	const Announce counted[] = {
	    {R"({"attributeType": "dmg_health", "value": 6})", 6},
	    {R"({"attributeType": "attack", "value": 6})", 6},
	    {R"({"attributeType": "perc_health", "value": 6})", 6},
	    {R"({"attributeType": "shield_strike", "value": 6})", 6},
	    {R"({"attributeType": "dmg_rec_last_turn", "value": 6})", 6},
	    {R"({"attributeType": "anticipate_dmg", "value": 6})", 6},
	    {R"({"attributeType": "dmgBySummon", "value": 6})", 12},
	    {R"({"attributeType": "moreDmgForLessHealth", "value": 40})", 10},
	};
	for (const Announce &a : counted)
	{
		SCOPED_TRACE(a.line);
		// A new battle for each line, since the announced attack adds up and would carry over from
		// one line to the next.
		KindBattle battle;
		// The state is chosen so that a wrong rule shows: 2 summoned, 10 health missing of 40, and
		// a shield of 9 that shield_strike must not take in place of the line's 6.
		battle.enemy.amountSummoned = 2;
		battle.enemy.health = 30;
		battle.enemy.defense = 9;
		battle.Apply(battle.Card(std::string("[") + a.line + "]"), Way::enemyAnnounce);
		EXPECT_EQ(battle.enemy.attack, a.attack);
		EXPECT_EQ(battle.enemy.visualAttack, a.attack);
		EXPECT_EQ(battle.enemy.health, 30);
		EXPECT_EQ(battle.Player().health, 80);
	}

	// Kinds whose whole effect belongs to the moment the card is played. If announcing ran them,
	// the enemy would gain it once for the intent and again for the action.
	const char *quiet[] = {
	    R"({"attributeType": "defense", "value": 6})",
	    R"({"attributeType": "heal", "value": 6})",
	    R"({"attributeType": "strength", "value": 6})",
	    R"({"attributeType": "dexterity", "value": 6})",
	    R"({"attributeType": "incapStrike", "value": 6})",
	    R"({"attributeType": "preparationState", "value": 6})",
	    R"({"attributeType": "healWeakestSummoned", "value": 6})",
	    R"({"attributeType": "defenseExtendedToAdds", "value": 6})",
	    R"({"attributeType": "cumulativeReflectionDmg", "value": 6})",
	    R"({"attributeType": "shieldForUnmitigatedDmg", "value": 6})",
	    R"({"attributeType": "suicideStab", "value": 6})",
	    R"({"attributeType": "characterValues", "value": 1})",
	    R"({"attributeType": "bleeding", "value": 6, "visualEffect": "DisplayEffects/Bleeding"})",
	    R"({"attributeType": "removeStatusEffects", "value": 0})",
	    R"({"attributeType": "displayTurnEffect", "value": 0, "visualEffect": "DisplayEffects/Web"})",
	    R"({"attributeType": "def_caster", "value": 6})",
	    R"({"attributeType": "leech", "value": 6})",
	};
	for (const char *line : quiet)
	{
		SCOPED_TRACE(line);
		KindBattle battle;
		ControllerHook &enemy = battle.enemy;
		// Gives each kind something to change, as an untouched enemy could hide an effect: missing
		// health for heal, strength for removeStatusEffects, damage dealt for the
		// unmitigated-damage shield, and an owner so that leech would drain at once instead of
		// just naming one.
		enemy.health = 30;
		enemy.strength = 1;
		enemy.damageDealtThisTurn = 8;
		enemy.leechOwner = battle.Player();
		battle.Apply(battle.Card(std::string("[") + line + "]"), Way::enemyAnnounce);
		EXPECT_EQ(enemy.health, 30);
		EXPECT_EQ(enemy.maxHealth, 40);
		EXPECT_EQ(enemy.defense, 0);
		EXPECT_FLOAT_EQ(enemy.strength, 1);
		EXPECT_EQ(enemy.dexterity, 0);
		EXPECT_FLOAT_EQ(enemy.bleeding, 0);
		EXPECT_EQ(enemy.reflectionDamage, 0);
		EXPECT_EQ(enemy.totalLeech, 0);
		EXPECT_FALSE(enemy.paralyzedEnemy || enemy.theRedShield || enemy.defenseExtended);
		EXPECT_EQ(enemy.displayTurnEffect, nullptr);
		// No display may appear either, which covers the kinds whose only trace would be an icon,
		// such as preparationState.
		EXPECT_TRUE(enemy.negAndPosEffects.empty());
		EXPECT_EQ(battle.Player().health, 80);
		EXPECT_EQ(battle.Battle().mightInBattle, 0);
	}
}

// A card whose setMaxHealth line ends it early skips the frame's end, which clears the dodge flags
// the card set; left set, they would make the target's next card add no poison and no statuses.
TEST(EffectKinds, AnEarlyEndedCardLeavesNoDodgeFlagsBehind)
{
	KindBattle battle;
	ControllerHook &enemy = battle.enemy;
	enemy.negateAttacks = 1;
	// The enemy is a common one, so the line for elites and bosses ends the card at once. The
	// status on the same card shows whether the rest was skipped.
	const CardBase &corruption =
	    battle.Card(R"([{"attributeType": "setMaxHealth", "value": 10, "description": "elites and bosses"}])",
	                R"("statusEffects": [{"attributeType": "weakness", "value": 0.25, "life": 2}])");
	battle.Apply(corruption, Way::playerOnEnemy);
	// Both flags have to be cleared on the early way out too, as each holds back a different part
	// of a card.
	EXPECT_FALSE(enemy.dodgeInThisCard);
	EXPECT_FALSE(enemy.dodgeInThisStatus);
	EXPECT_FALSE(enemy.statusEffects.Contains(Kind::weakness)); // the rest of the card was skipped

	enemy.negateAttacks = 0; // the charge is spent
	// The second card carries one poison line and one status, so each of the two flags, if left
	// set, would make one of the checks below fail.
	battle.Apply(
	    battle.Card(
	        R"([{"attributeType": "poison", "value": 3}])",
	        R"("cardName": "Venom", "statusEffects": [{"attributeType": "vulnerable", "value": 0.5, "life": 2}])"),
	    Way::playerOnEnemy);
	EXPECT_FLOAT_EQ(enemy.poison, 3);
	EXPECT_TRUE(enemy.statusEffects.Contains(Kind::vulnerable));
}

// The counters of "this turn" that the kinds read or write start again at each turn start of
// their combatant, and one-turn dodge charges go.
TEST(EffectKinds, CountersOfTheTurnResetAtTheTurnStart)
{
	KindBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	ControllerHook &enemy = battle.enemy;

	// The first card keeps the default name; the later ones pass a cardName of their own, which
	// keeps the cards of one battle apart.
	battle.Apply(battle.Card(R"([{"attributeType": "defense", "value": 5}])"), Way::playerOnSelf);
	// Set by hand to values other than 0, so that a counter which is not reset can be told from
	// one that never moved.
	player.skillsUsedThisTurn = 2;
	player.damageDealtThisTurn = 9;
	EXPECT_EQ(player.defenseReceivedThisTurn, 5);
	player.InitTurn(bm);
	EXPECT_EQ(player.defenseReceivedThisTurn, 0);
	EXPECT_EQ(player.skillsUsedThisTurn, 0);
	EXPECT_EQ(player.damageDealtThisTurn, 9); // the turn loop rolls the player's over after the tick
	// With the counter back at 0 the hit is 3 x 0 = 0; the 2 skills of the turn before would have
	// dealt 6.
	battle.Apply(
	    battle.Card(R"([{"attributeType": "dmgPerSkillUsed", "value": 3}])", R"("cardName": "Flurry")"),
	    Way::playerOnEnemy);
	EXPECT_EQ(enemy.health, 40);

	// An enemy's damage dealt, read by the unmitigated-damage shield, is that of its own turn.
	enemy.damageDealtThisTurn = 12;
	enemy.defenseReceivedThisTurn = 4;
	enemy.InitTurn(bm);
	// For an enemy the turn start itself moves this turn's damage over to the last turn, 12, and
	// begins again at 0, unlike the player's counter above.
	EXPECT_EQ(enemy.damageDealtThisTurn, 0);
	EXPECT_EQ(enemy.damageDealtLastTurn, 12);
	EXPECT_EQ(enemy.defenseReceivedThisTurn, 0);
	// The enemy plays the card, so its own damage dealt is read. That is now 0 and gives no
	// shield, while the old 12 would have given one.
	battle.Apply(battle.Card(R"([{"attributeType": "shieldForUnmitigatedDmg", "value": 0}])",
	                         R"("cardName": "Guard")"),
	             Way::enemyOnPlayer);
	EXPECT_EQ(enemy.defense, 0);

	// Charges that last one turn.
	battle.Apply(
	    battle.Card(R"([{"attributeType": "negate_attacks", "value": 0, "description": "clean every turn"},
		{"attributeType": "negate_attacks", "value": 2, "visualEffect": "DisplayEffects/Dodge"}])",
	                R"("cardName": "Blur")"),
	    Way::playerOnSelf);
	// The first line sets the clearing mark and the second grants the charges, so both hold until
	// the next turn start.
	EXPECT_EQ(player.negateAttacks, 2);
	player.InitTurn(bm);
	// The turn start removes the charges and their display together; a display left behind would
	// promise a dodge that is no longer there.
	EXPECT_EQ(player.negateAttacks, 0);
	EXPECT_FALSE(ShowsAny(player, "Dodge"));
}
