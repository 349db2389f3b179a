#include "support/PendingAchievement.h"
#include "support/HeadlessBattle.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/GameAchievements.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "shell/UIEffect.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;
using Rivo::Testing::PendingAchievement;

namespace
{

using SetUp = std::function<void(ControllerHook &attacker, ControllerHook &target, BattleManager &bm)>;

struct PipelineCase
{
	const char *name;
	int attack;
	SetUp setUp;
	int result;     // what the pipeline returns
	int healthLoss; // what the target loses
};

// The player attacks an enemy with 100 health; the modifiers apply in the pipeline's order.
const PipelineCase PIPELINE_CASES[] = {
    {"plain hit", 6, [](auto &, auto &, auto &) {}, 6, 6},
    {"damage scale truncates", 5, [](ControllerHook &a, auto &, auto &) { a.damageScale = 1.5f; }, 7, 7},
    {"strength 2.5 adds 2 (tie to even)", 6, [](ControllerHook &a, auto &, auto &) { a.strength = 2.5f; }, 8,
     8},
    {"strength 3.5 adds 4 (tie to even)", 6, [](ControllerHook &a, auto &, auto &) { a.strength = 3.5f; }, 10,
     10},
    {"temporary strength adds to strength", 6,
     [](ControllerHook &a, auto &, auto &)
     {
	     a.strength = 1.25f;
	     a.temp_strength = 1.25f;
     },
     8, 8},
    {"weakness 0.5 of 5 removes 2", 5, [](ControllerHook &a, auto &, auto &) { a.weakness = 0.5f; }, 3, 3},
    {"weakness weakens the scaled value only, not strength", 10,
     [](ControllerHook &a, auto &, auto &)
     {
	     a.weakness = 0.5f;
	     a.strength = 3;
     },
     8, 8},
    {"negative strength floors the attack at 0", 5,
     [](ControllerHook &a, auto &, auto &) { a.strength = -20; }, 0, 0},
    {"flat bonuses", 6,
     [](ControllerHook &a, auto &, auto &)
     {
	     a.attackBonus1 = 2;
	     a.attackBonus2 = 3;
     },
     11, 11},
    {"percent bonus truncates", 7, [](ControllerHook &a, auto &, auto &) { a.attackBonus3 = 50; }, 10, 10},
    {"reduction pool", 10, [](auto &, ControllerHook &t, auto &) { t.defBonus = 4; }, 6, 6},
    {"low-health doubling", 5,
     [](ControllerHook &a, ControllerHook &t, auto &)
     {
	     a.doubleDmgBelowXHealth = 0.5f;
	     t.health = 40;
     },
     10, 10},
    {"stolen gold 50 %", 10,
     [](ControllerHook &a, auto &, auto &)
     {
	     a.dmgForStolenGold = true;
	     a.lastStolenGold = 50;
     },
     15, 15},
    {"unmitigated bonus 25 %", 8, [](ControllerHook &a, auto &, auto &) { a.unmitigatedDmgBuff = 25; }, 10,
     10},
    {"blocked-damage bonus 50 %", 10, [](ControllerHook &a, auto &, auto &) { a.blockedDmgBuffValue = 50; },
     15, 15},
    {"target reduction 0.5 of 9", 9, [](auto &, ControllerHook &t, auto &) { t.reduceDamagePerc = 0.5f; }, 5,
     5},
    {"vulnerable 0.5 of 5 adds 2 (tie to even)", 5,
     [](auto &, ControllerHook &t, auto &) { t.vulnerable = 0.5f; }, 7, 7},
    {"vulnerable 0.5 of 7 adds 4 (tie to even)", 7,
     [](auto &, ControllerHook &t, auto &) { t.vulnerable = 0.5f; }, 11, 11},
    {"one-attack variation", 6, [](ControllerHook &a, auto &, auto &) { a.demonVariation = 3; }, 9, 9},
    {"soul bonus", 10, [](ControllerHook &a, auto &, auto &) { a.soulDmgBonus = 0.5f; }, 15, 15},
    {"first-turn doubling", 6, [](ControllerHook &a, auto &, auto &) { a.doubleDmgDealt = true; }, 12, 12},
    {"no first-turn doubling on turn 2", 6,
     [](ControllerHook &a, auto &, BattleManager &bm)
     {
	     a.doubleDmgDealt = true;
	     bm.fightTurn = 2;
     },
     6, 6},
    {"fixed reduction turns 100 into 3", 100, [](auto &, ControllerHook &t, auto &) { t.reduceDamage = 3; },
     3, 3},
    {"fixed reduction turns 1 into 3", 1, [](auto &, ControllerHook &t, auto &) { t.reduceDamage = 3; }, 3,
     3},
    {"broken-shield factor", 10, [](auto &, ControllerHook &t, auto &) { t.brokenShieldDoubleDamage = 1.5f; },
     15, 15},
    {"damage variation is added once", 10, [](ControllerHook &a, auto &, auto &) { a.damageVariation = 2; },
     12, 12},
    {"mitigation", 10, [](auto &, ControllerHook &t, auto &) { t.percentageMitigation = 0.25f; }, 8, 8},
    {"intensification from the attacker's shield", 10,
     [](ControllerHook &a, auto &, auto &)
     {
	     a.intensificationPerc = true;
	     a.intensificationValue = 0.05f;
	     a.defense = 10;
     },
     15, 15},
    {"rage mode doubles the hit dealt", 6, [](ControllerHook &a, auto &, auto &) { a.doubleDamage = true; },
     6, 12},
    {"execute takes health and shield", 5,
     [](ControllerHook &a, ControllerHook &t, auto &)
     {
	     a.executeBelowXHealth = 0.5f;
	     t.health = 30;
	     t.defense = 4;
     },
     30, 30},
};

} // namespace

TEST(DamagePipeline, ModifiersApplyInOrderWithTheirRounding)
{
	for (const PipelineCase &c : PIPELINE_CASES)
	{
		SCOPED_TRACE(c.name);
		HeadlessBattle battle;
		ControllerHook &player = battle.Player();
		ControllerHook &enemy = battle.AddEnemy(100);
		c.setUp(player, enemy, battle.Battle());
		const int before = enemy.health;
		EXPECT_EQ(enemy.DamageCalculation(c.attack, player, false), c.result);
		EXPECT_EQ(before - enemy.health, c.healthLoss);
	}
}

TEST(DamagePipeline, SpentMarksAndPoolsAfterAnAttack)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	ControllerHook &enemy = battle.AddEnemy(100);
	enemy.defBonus = 4;
	player.demonVariation = 3;
	player.executeBelowXHealth = 0.5f;
	player.doubleDmgBelowXHealth = 0.5f;
	const GameAchievements &blow = PendingAchievement(battle.Battle(), AchievementType::damageDone, 2);
	enemy.DamageCalculation(3, player, false);
	EXPECT_EQ(enemy.defBonus, 1); // the pool shrinks by the attack value
	EXPECT_EQ(player.demonVariation, 0);
	// Not below the share yet: the execute and the doubling stay armed.
	EXPECT_FLOAT_EQ(player.executeBelowXHealth, 0.5f);
	EXPECT_EQ(player.damageDealtThisTurn, 2);
	EXPECT_EQ(enemy.mitigatedDamage, 1);
	EXPECT_TRUE(blow.unlocked);
	EXPECT_EQ(battle.Battle().lastDmgDoneByPlayer, 2);
}

TEST(DamagePipeline, RageModeDoublesHitsThePlayerTakes)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	battle.Player().doubleDamage = true;
	battle.Player().DamageCalculation(5, enemy, false);
	EXPECT_EQ(battle.Player().health, 70);
	EXPECT_EQ(battle.Hud().redBlurs, 1);
	EXPECT_FLOAT_EQ(battle.Battle().dmgReceived, 10);
}

TEST(DamagePipeline, BlindAttackMissesAndSpendsNothingElse)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	ControllerHook &enemy = battle.AddEnemy(20);
	player.missAttack = 2;
	enemy.evadeShield = true;
	player.guaranteedCritical = true;
	battle.ScriptRolls({0.5f});

	EXPECT_EQ(enemy.DamageCalculation(10, player, false), 0);
	EXPECT_EQ(enemy.health, 20);
	EXPECT_EQ(player.missAttack, 1);
	ASSERT_FALSE(enemy.floatingNumbers.empty());
	EXPECT_EQ(enemy.floatingNumbers.back().value, -100);
	EXPECT_TRUE(enemy.evadeShield);
	EXPECT_EQ(Rivo::GameRandom::ScriptOfCurrentWorld().values.size(), 1u); // no roll was made
	ASSERT_EQ(player.negAndPosEffects.size(), 1u);
	EXPECT_EQ(player.negAndPosEffects[0]->originalID, "blind");
	EXPECT_EQ(player.negAndPosEffects[0]->buffText, "1");
	EXPECT_EQ(battle.ConsoleLines().back(),
	          "\n<color=green>The Accursed</color> missed the attack on  <color=yellow>" + enemy.Name());

	enemy.DamageCalculation(10, player, false);
	EXPECT_EQ(player.missAttack, 0);
	EXPECT_TRUE(player.negAndPosEffects.empty());
}

TEST(DamagePipeline, ShieldAbsorbsBreaksAndNeverGrows)
{
	struct Case
	{
		const char *name;
		int shield;
		int attack;
		int defBonus;
		int result;
		int shieldAfter;
		int healthLoss;
		bool breaks;
	};
	const Case cases[] = {
	    {"shield holds", 10, 4, 0, -6, 6, 0, false},
	    {"shield breaks exactly", 6, 6, 0, 0, 0, 0, true},
	    {"shield breaks and health takes the rest", 5, 8, 0, 3, 0, 3, true},
	    // The pool makes the hit negative: the shield absorbs nothing and keeps its points.
	    {"a negative hit leaves the shield as it was", 5, 4, 10, -11, 5, 0, false},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		HeadlessBattle battle;
		ControllerHook &enemy = battle.AddEnemy(30);
		enemy.defense = c.shield;
		enemy.defBonus = c.defBonus;
		enemy.reflectionDamage = 2;
		const int breaksBefore = enemy.shieldBreaks;
		EXPECT_EQ(enemy.DamageCalculation(c.attack, battle.Player(), false), c.result);
		EXPECT_EQ(enemy.defense, c.shieldAfter);
		EXPECT_EQ(30 - enemy.health, c.healthLoss);
		EXPECT_EQ(enemy.shieldBreaks - breaksBefore, c.breaks ? 1 : 0);
		// Thorns mark the attacker when the shield took the whole hit.
		EXPECT_EQ(battle.Player().reflectLastDamage, 2);
		// No hurt sound without a hit on health.
		EXPECT_EQ(battle.Posted("Enemy_Hurt_Play"), c.healthLoss > 0 ? 1 : 0);
	}
}

TEST(DamagePipeline, MitigatedDamageStaysWithinTheAttackValue)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	enemy.defense = 10;
	enemy.DamageCalculation(4, battle.Player(), false);
	EXPECT_EQ(enemy.mitigatedDamage, 4);
	enemy.defense = 0;
	enemy.DamageCalculation(4, battle.Player(), false);
	EXPECT_EQ(enemy.mitigatedDamage, 0);
}

TEST(DamagePipeline, ShieldMarksAndReactions)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();

	ControllerHook &evading = battle.AddEnemy(30);
	evading.defense = 10;
	evading.evadeShield = true;
	evading.DamageCalculation(6, player, false);
	EXPECT_EQ(evading.health, 24);
	EXPECT_EQ(evading.defense, 10);
	EXPECT_FALSE(evading.evadeShield);

	ControllerHook &crushed = battle.AddEnemy(30);
	crushed.defense = 10;
	crushed.criticalToShields = true;
	crushed.critRateToShields = 2;
	crushed.DamageCalculation(4, player, false); // the shield first loses 8, then absorbs 2 of 4
	EXPECT_EQ(crushed.defense, 0);
	EXPECT_EQ(crushed.health, 28);

	ControllerHook &spiked = battle.AddEnemy(30);
	spiked.defense = 3;
	spiked.shieldBreakDmg = true;
	spiked.shieldBreakValue = 5;
	spiked.defenseExtended = true;
	spiked.DamageCalculation(3, player, false);
	EXPECT_EQ(player.health, 75);
	EXPECT_FALSE(spiked.undestroyedShield);

	player.blockedDmgBuff = true;
	ControllerHook &lanced = battle.AddEnemy(30);
	lanced.defense = 4;
	lanced.DamageCalculation(6, player, false);
	EXPECT_FLOAT_EQ(player.blockedDmgBuffValue, 4);
	ASSERT_FALSE(player.negAndPosEffects.empty());
	EXPECT_EQ(player.negAndPosEffects.back()->originalID, "Crystal Lancer");
	EXPECT_EQ(player.negAndPosEffects.back()->buffText, "4");
}

TEST(DamagePipeline, ScriptedEnemiesReactToTheirShieldBreaking)
{
	HeadlessBattle battle;
	battle.DefineCard(R"({"cardName": "Stunned"})");
	battle.DefineCard(R"({"cardName": "Broken"})");
	const std::string states =
	    R"("characterState": [{"abilityCards": []}, {"abilityCards": ["Cards/Test/Broken"]},
		{"abilityCards": []}, {"abilityCards": ["Cards/Test/Stunned"]}])";

	ControllerHook &brute = battle.AddEnemy(R"({"enemyName": "Brute", "modelTemplate": "Models/Brute",
		"health": 30, )" + states + "}");
	brute.defense = 2;
	brute.loadCardOnBrokenShield = Engine::Resources::Load<CardBase>("Cards/Test/Broken");
	brute.DamageCalculation(2, battle.Player(), false);
	ASSERT_NE(brute.loadedCard, nullptr);
	EXPECT_EQ(brute.loadedCard->cardName, "Broken");
	EXPECT_TRUE(brute.posStun);
	EXPECT_FLOAT_EQ(brute.brokenShieldDoubleDamage, 1.5f);
	EXPECT_EQ(brute.barWidgets->nextActionValue, "");

	ControllerHook &red = battle.AddEnemy(
	    R"({"enemyName": "Red", "modelTemplate": "Models/Red", "health": 30, )" + states + "}");
	red.defense = 2;
	red.theRedShield = true;
	red.DamageCalculation(5, battle.Player(), false);
	ASSERT_NE(red.loadedCard, nullptr);
	EXPECT_EQ(red.loadedCard->cardName, "Stunned");
	EXPECT_FALSE(red.theRedShield);
	EXPECT_EQ(red.barWidgets->nextActionIcon, "Intents/7");
	EXPECT_EQ(red.nextActionText, "This enemy is stunned. It will do nothing on its turn.");

	// A definition without the named state loads nothing, and says so once.
	ControllerHook &plain = battle.AddEnemy(30);
	plain.defense = 1;
	plain.loadCardOnBrokenShield = brute.loadCardOnBrokenShield;
	battle.Log().Clear();
	plain.DamageCalculation(3, battle.Player(), false);
	EXPECT_EQ(plain.loadedCard, nullptr);
	EXPECT_EQ(battle.Log().Count(Engine::LogLevel::Error), 1u);
}

TEST(DamagePipeline, ShieldbreakDisplaysFollowTheShield)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	enemy.DisplayHolder(battle.Display("Shieldbreak"), 9);
	enemy.defense = 9;
	enemy.DamageCalculation(4, battle.Player(), false);
	ASSERT_EQ(enemy.negAndPosEffects.size(), 1u);
	EXPECT_EQ(enemy.negAndPosEffects[0]->buffText, "5");
}

TEST(DamagePipeline, CriticalRoll)
{
	struct Case
	{
		const char *name;
		float rate;
		float roll;
		bool critical;
	};
	const Case cases[] = {
	    {"roll equal to the rate is critical", 0.25f, 0.25f, true},
	    {"roll below the rate", 0.25f, 0.1f, true},
	    {"roll above the rate", 0.25f, 0.26f, false},
	    {"a roll of 1 with rate 1", 1.0f, 1.0f, true},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		HeadlessBattle battle;
		ControllerHook &enemy = battle.AddEnemy(50);
		battle.Player().criticalRate = c.rate;
		battle.Player().initialcriticalRate = 0;
		battle.ScriptRolls({c.roll});
		enemy.DamageCalculation(5, battle.Player(), false);
		EXPECT_EQ(50 - enemy.health, c.critical ? 10 : 5);
		EXPECT_EQ(enemy.lastAttackCriticized, c.critical);
		EXPECT_EQ(enemy.floatingNumbers.back().kind,
		          c.critical ? ControllerHook::NumberKind::critical : ControllerHook::NumberKind::damage);
	}
}

TEST(DamagePipeline, CriticalHitSpendsTheMarksOfTheTarget)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	player.guaranteedCritical = true;
	player.criticalMultiplier = 2;
	player.criticalStack = 0.2f;
	player.criticalRate = 0.5f;
	player.initialcriticalRate = 0.1f;
	player.apForCrit = 1;
	BattleManager &bm = battle.Battle();
	bm.actionPoints = 2;

	ControllerHook &enemy = battle.AddEnemy(30);
	enemy.deathByCritic = true;
	enemy.defense = 12;
	enemy.apForCritic = true;
	enemy.apForCriticValue = 2;
	// deathByCritic: the hit becomes the target's health, doubled, and the shield still absorbs.
	EXPECT_EQ(enemy.DamageCalculation(4, player, false), 48);
	EXPECT_EQ(enemy.health, 0);
	EXPECT_FALSE(enemy.deathByCritic);
	EXPECT_FALSE(enemy.apForCritic);
	EXPECT_EQ(bm.actionPoints, 5);
	EXPECT_EQ(bm.apText, "5/3");
	EXPECT_FLOAT_EQ(player.criticalRate, 0.3f);
	EXPECT_FLOAT_EQ(player.criticalStack, 0);
	EXPECT_EQ(player.buffTexts.back(), "+1AP");
	EXPECT_EQ(bm.relicFlashes.back(), "Huntress Bracer");
	// The operation itself never clears the guaranteed critical.
	EXPECT_TRUE(player.guaranteedCritical);

	ControllerHook &shielded = battle.AddEnemy(30);
	shielded.defense = 20;
	shielded.criticDestroysShields = true;
	shielded.DamageCalculation(4, player, false);
	EXPECT_EQ(shielded.defense, 0);
	EXPECT_EQ(shielded.health, 22);
	EXPECT_FALSE(shielded.criticDestroysShields);

	player.guaranteedCritical = false;
	player.criticalRate = -1;
	shielded.criticDestroysShields = true;
	shielded.repeatAttack = true;
	shielded.DamageCalculation(1, player, false);
	EXPECT_FALSE(shielded.criticDestroysShields);
	EXPECT_FALSE(shielded.repeatAttack);
}

TEST(DamagePipeline, CriticalRepetitionsStopAfterFour)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	player.guaranteedCritical = true;
	ControllerHook &enemy = battle.AddEnemy(200);
	enemy.repeatAttack = true;
	enemy.DamageCalculation(5, player, false);
	// The attack and four nested repetitions, each critical.
	EXPECT_EQ(200 - enemy.health, 5 * 10);
	EXPECT_FALSE(enemy.repeatAttack);
	EXPECT_EQ(enemy.maxRepetitions, 0);
}

TEST(DamagePipeline, HuntressCrownForcesACriticalHitEveryFewAttackCards)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	BattleManager &bm = battle.Battle();
	player.everyXCard = 3;

	ControllerHook &enemy = battle.AddEnemy(200);
	bm.attackCardsPlayed = 4;
	enemy.DamageCalculation(5, player, false);
	EXPECT_EQ(bm.relicInfo["Huntress Crown"], "1");
	EXPECT_EQ(enemy.health, 195);

	bm.attackCardsPlayed = 6;
	enemy.DamageCalculation(5, player, false);
	EXPECT_EQ(enemy.health, 185);
	EXPECT_EQ(bm.relicInfo["Huntress Crown"], "0");
	EXPECT_TRUE(player.guaranteedCritical);
}

TEST(DamagePipeline, HuntressGraspForcesTheFirstAttackOfTheBattleCritical)
{
	HeadlessBattle battle;
	ControllerHook &huntress = battle.Player();
	huntress.everyCard = 1;
	ControllerHook &target = battle.AddEnemy(200);
	target.DamageCalculation(5, huntress, false);
	EXPECT_TRUE(huntress.huntressGraspApplied);
	EXPECT_EQ(target.health, 190);
	EXPECT_EQ(battle.Battle().relicFlashes.back(), "Huntress Grasp");
}

TEST(DamagePipeline, HuntressFangsAddCritChancePerHitTaken)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	player.critForDamage = true;
	player.critForDamageValue = 0.1f;
	player.criticalRate = 0.05f;
	player.initialcriticalRate = 0.05f;
	ControllerHook &enemy = battle.AddEnemy(20);
	player.DamageCalculation(2, enemy, false);
	player.DamageCalculation(2, enemy, false);
	EXPECT_FLOAT_EQ(player.criticalStack, 0.2f);
	EXPECT_FLOAT_EQ(player.criticalRate, 0.25f);
	EXPECT_EQ(battle.Battle().relicInfo["Huntress Fangs"], "20");

	// The next critical hit of the player takes the stacked chance back.
	battle.ScriptRolls({0.0f});
	enemy.DamageCalculation(1, player, false);
	EXPECT_FLOAT_EQ(player.criticalRate, 0.05f);
	EXPECT_EQ(battle.Battle().relicInfo["Huntress Fangs"], "0");
}

TEST(DamagePipeline, DemonicMaskFlashesWhenItDoubles)
{
	HeadlessBattle battle;
	battle.Player().doubleDmgBelowXHealth = 0.5f;
	ControllerHook &enemy = battle.AddEnemy(40);
	enemy.health = 19;
	enemy.DamageCalculation(4, battle.Player(), false);
	EXPECT_EQ(enemy.health, 11);
	EXPECT_EQ(battle.Battle().relicFlashes.back(), "Demonic Mask");
}
