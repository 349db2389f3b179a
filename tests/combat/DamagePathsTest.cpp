/*
 * Checks the ways a combatant loses or regains health and what each of them sets off: dodges,
 * shields, reflected damage, healing, relics, thresholds and death. The entry points are attacks
 * (DamageCalculation, DoDamage), fixed damage, poison that passes the shield, direct hits made
 * through another combatant, random damage, thorns and leech. They differ in what they respect,
 * but share the rules that last will keeps 1 health and that a death is reported once, with
 * HealthCheck free to run again afterwards. Results are read from the combatant's fields, its
 * displayed entries and the records of the battle. Many expected numbers depend on how a half is
 * rounded, which is not the same for every effect.
 */
#include "support/PendingAchievement.h"
#include "support/HeadlessBattle.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "content/GameAchievements.h"
#include "engine/GameObject.h"
#include "shell/AnimatorHook.h"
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

// Compares by address, so two enemies of the same name are counted apart. Returning a count rather
// than a yes or no lets tests catch a death that is reported twice.
int Deaths(const BattleManager &bm, const ControllerHook &who)
{
	return static_cast<int>(std::count_if(bm.deathReports.begin(), bm.deathReports.end(),
	                                      [&](const Engine::Ref<ControllerHook> &r)
	                                      { return r.Get() == &who; }));
}

// Skips empty references, so an entry that no longer exists does not break the search.
bool HasEntry(const ControllerHook &self, const std::string &id)
{
	return std::any_of(self.negAndPosEffects.begin(), self.negAndPosEffects.end(),
	                   [&](const Engine::Ref<UIEffect> &e) { return e && e->originalID == id; });
}

} // namespace

TEST(DamagePaths, DodgeChargeCancelsTheHitButNotItsSideEffects)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	player.lifesteal = 50;
	player.health = 60;
	ControllerHook &enemy = battle.AddEnemy(30);
	enemy.negateAttacks = 1;
	enemy.DisplayGeneralEffect(battle.Battle(), 18, 1);
	enemy.reflectionDamage = 3;
	enemy.critForDamage = true;
	enemy.critForDamageValue = 0.1f;
	// Both rates start at 0, so the 0.1 found after the hit is exactly one gain.
	enemy.initialcriticalRate = 0;
	enemy.criticalRate = 0;
	enemy.grinningActive = true;

	enemy.DoDamage(10, &player, false);
	EXPECT_EQ(enemy.health, 30);
	EXPECT_EQ(enemy.negateAttacks, 0);
	EXPECT_FALSE(HasEntry(enemy, "Dodge"));
	EXPECT_EQ(player.health, 60); // no lifesteal
	// The 3 points are noted on the attacker, whose health is still 60: this kind of reflection is
	// recorded here and not taken off.
	EXPECT_EQ(player.reflectLastDamage, 3);
	EXPECT_FLOAT_EQ(enemy.criticalRate, 0.1f);
	EXPECT_EQ(battle.Posted("Enemy_Hurt_Play", enemy.GetGameObject()), 1);
	EXPECT_EQ(battle.Battle().relicFlashes.back(), "Grinning Armor");
	EXPECT_FALSE(enemy.grinningActive);

	// With two charges, one remains after the hit, so the entry stays and shows the new count
	// instead of being removed.
	enemy.negateAttacks = 2;
	enemy.DoDamage(10, &player, false);
	ASSERT_TRUE(HasEntry(enemy, "Dodge"));
	EXPECT_EQ(enemy.negAndPosEffects.back()->buffText, "1");
}

TEST(DamagePaths, ReactionsToBeingHurt)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	BattleManager &bm = battle.Battle();
	const CardBase &penalty = battle.DefineCard(R"({"cardName": "Penalty"})");
	const CardBase &bullet = battle.DefineCard(R"({"cardName": "Infernal Bullet"})");

	// Made before the card whose intent refers to the tag by its path.
	battle.Tag("Attributes/Intents/AttackIntent");
	const CardBase &announced =
	    battle.DefineCard(R"({"cardName": "Announced", "intent": ["Attributes/Intents/AttackIntent"]})");

	ControllerHook &enemy = battle.AddEnemy(30);
	enemy.loadedCard = &announced;
	// The attack of 5 and the Might gained from the hit make the 6 expected for the announced
	// action.
	enemy.attack = 5;
	enemy.takeStrength = true;
	enemy.damagePenalty = true;
	enemy.damagePenaltyCard = &penalty;
	enemy.counterblock = true;
	enemy.DoDamage(7, &player, false);
	EXPECT_FLOAT_EQ(enemy.strength, 1);
	// The strength taken raises the announced attack's number.
	EXPECT_EQ(enemy.barWidgets->nextActionValue, "6");
	EXPECT_TRUE(HasEntry(enemy, "Might"));
	EXPECT_EQ(enemy.damageReceivedThisTurn, 7);
	ASSERT_TRUE(HasEntry(enemy, "Counterblock"));
	EXPECT_EQ(enemy.negAndPosEffects.back()->buffText, "3");
	// The penalty card went to the attacker: one console line of its application.
	EXPECT_EQ(battle.ConsoleLines().size(), 1u);

	player.infernalForTakeAttack = &bullet;
	player.infernalForTakeAttNum = 2;
	// The same flag as on the enemy above, but for the player the gain is also counted in
	// mightInBattle. The count of 1 shows that the enemy's own gain was not added to it.
	player.takeStrength = true;
	player.DoDamage(3, &enemy, false);
	// No stacking card in hand: one is made on top of the draw pile, counting one bullet.
	ASSERT_FALSE(bm.deckCards.empty());
	EXPECT_EQ(bm.deckCards.front()->cardBase->cardName, "Stacking Bullet x3");
	EXPECT_EQ(bm.mightInBattle, 1);

	// Thorns of the reflect kind hit the attacker first.
	ControllerHook &thorny = battle.AddEnemy(30);
	thorny.reflectDamage = true;
	thorny.reflectValue = 4;
	// Earlier hits have already changed the player's health, so the loss is measured from here.
	const int before = player.health;
	thorny.DoDamage(2, &player, false);
	EXPECT_EQ(player.health, before - 4);
	// The reflected 4 points do not replace the hit: the 2 points still land, 30 - 2.
	EXPECT_EQ(thorny.health, 28);
}

// Lifesteal sends a half to the even neighbour (2.5 to 2, 3.5 to 4), while the cure rounds 2.5 up
// to 3. One shared rounding for both would break a case here.
TEST(DamagePaths, LifestealAndCureRoundAsTheyShould)
{
	struct Case
	{
		const char *name;
		float lifesteal;
		int hit;
		int healed;
		bool consoleLine;
	};
	const Case cases[] = {
	    {"10 % of 4 heals 0", 10, 4, 0, false},
	    {"50 % of 5 heals 2 (tie to even)", 50, 5, 2, true},
	    {"50 % of 7 heals 4 (tie to even)", 50, 7, 4, true},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		HeadlessBattle battle;
		ControllerHook &player = battle.Player();
		// Starts well below the maximum of 80, so that the cap on healing cannot hide a wrong
		// amount.
		player.health = 50;
		player.lifesteal = c.lifesteal;
		ControllerHook &enemy = battle.AddEnemy(30);
		enemy.DoDamage(c.hit, &player, false);
		EXPECT_EQ(player.health, 50 + c.healed);
		ASSERT_FALSE(player.floatingNumbers.empty());
		EXPECT_EQ(player.floatingNumbers.back().kind, ControllerHook::NumberKind::heal);
		// A heal that rounds to 0 still shows a floating number, though it writes no console line.
		EXPECT_EQ(player.floatingNumbers.back().value, c.healed);
		EXPECT_EQ(battle.ConsoleLines().size(), c.consoleLine ? 1u : 0u);
	}

	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	player.health = 50;
	player.cureForDmgDone = 50;
	battle.AddEnemy(30).DoDamage(5, &player, false);
	EXPECT_EQ(player.health, 53); // 2.5 rounded up
	// The cure is used up by one hit, unlike lifesteal, which is not reset here.
	EXPECT_FLOAT_EQ(player.cureForDmgDone, 0);
}

TEST(DamagePaths, PrayerBeadsCutHeavyHitsThreeTimes)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	player.relicModifiedDamage = true;
	player.relicMod = 1;
	ControllerHook &enemy = battle.AddEnemy(30);
	player.health = 40;
	// 19 lies just below the limit: the hit lands in full, 40 - 19 = 21, and uses no activation.
	player.DoDamage(19, &enemy, false);
	EXPECT_EQ(player.health, 21);
	EXPECT_EQ(player.prayerBeadsActivation, 3);

	const int hits[] = {20, 20, 20, 20};
	// A hit of 20 costs 4 as long as activations remain. The three of them are spent in the first
	// three rounds, so the fourth hit costs the full 20.
	const int losses[] = {4, 4, 4, 20};
	for (std::size_t i = 0; i < 4; ++i)
	{
		SCOPED_TRACE(i);
		// Refilled in every round, so the loss can be read directly and the player survives the
		// last hit.
		player.health = 40;
		player.DoDamage(hits[i], &enemy, false);
		EXPECT_EQ(40 - player.health, losses[i]);
	}
	EXPECT_EQ(player.prayerBeadsActivation, 0);
	EXPECT_EQ(battle.Battle().relicInfo["Prayer Beads"], "0");
}

TEST(DamagePaths, GrowingAttackFollowsTheHealthLost)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(40);
	enemy.attack = 5;
	enemy.moreDmgForLessHealth = true;
	enemy.moreDmgForLessHealthValue = 10;
	// 10 of 40 health lost gives a share of 0.25, and 0.25 x 10 = 2.5. The attack becomes 5 + 2 =
	// 7.
	enemy.DoDamage(10, &battle.Player(), false); // a quarter lost: 2.5 rounds to 2
	EXPECT_EQ(enemy.attack, 7);
	// The growth is worked out anew from the base attack of 5, giving 5 + 5 = 10. Adding to the
	// previous 7 would give 12.
	enemy.DoDamage(10, &battle.Player(), false); // half lost: 5
	EXPECT_EQ(enemy.attack, 10);
	EXPECT_EQ(enemy.barWidgets->nextActionValue, "10");
}

TEST(DamagePaths, FixedDamageAndPoisonDamage)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &enemy = battle.AddEnemy(30);
	enemy.defense = 4;
	// The shield takes 4 of the 6 points, and the remaining 2 reach the health.
	// lastDmgDoneByPlayer holds just those 2.
	enemy.DoDirectDamage(6, bm);
	EXPECT_EQ(enemy.defense, 0);
	EXPECT_EQ(enemy.health, 28);
	EXPECT_EQ(enemy.shieldBreaks, 1);
	EXPECT_EQ(bm.lastDmgDoneByPlayer, 2);

	enemy.defense = 10;
	// Taken as it is, -3 would turn a defence of 10 into 13.
	enemy.DoDirectDamage(-3, bm); // a negative hit never raises the shield
	EXPECT_EQ(enemy.defense, 10);
	// The shield of 10 is neither used nor reduced, so the full 5 points come off: 28 to 23.
	enemy.DoDirectDmgIgnoringShield(5, bm);
	EXPECT_EQ(enemy.health, 23);
	EXPECT_EQ(enemy.defense, 10);

	enemy.negateAttacks = 1;
	enemy.DoDirectDmgIgnoringShield(5, bm); // poison ignores dodge charges
	EXPECT_EQ(enemy.health, 18);
	EXPECT_EQ(enemy.negateAttacks, 1);
	// The contrast to the poison above: fixed damage spends the charge, and the health stays at
	// 18.
	enemy.DoDirectDamage(5, bm);
	EXPECT_EQ(enemy.negateAttacks, 0);
	EXPECT_EQ(enemy.health, 18);

	battle.Player().DoDirectDmgIgnoringShield(7, bm);
	// Damage to the player is added up for the battle, also when it comes from the path that
	// ignores the shield.
	EXPECT_FLOAT_EQ(bm.dmgReceived, 7);
}

TEST(DamagePaths, DirectHitUsesTheShieldOfTheOneHitAndTheMarksOfTheOneCalledOn)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	ControllerHook &enemy = battle.AddEnemy(30);
	enemy.defense = 5;
	// Called on itself, so both roles fall to the same enemy: 8 - 5 leaves 3, and 30 becomes 27.
	enemy.HitCharacter(enemy, 8, bm, player, false);
	EXPECT_EQ(enemy.defense, 0);
	EXPECT_EQ(enemy.shieldBreaks, 1);
	EXPECT_EQ(enemy.health, 27);

	ControllerHook &other = battle.AddEnemy(30);
	enemy.negateAttacks = 1; // the dodge of the combatant called on protects the other
	enemy.HitCharacter(other, 8, bm, player, false);
	EXPECT_EQ(other.health, 30);
	EXPECT_EQ(enemy.negateAttacks, 0);

	player.guaranteedCritical = true;
	enemy.HitCharacter(other, 4, bm, player, true);
	// The critical hit doubles 4 to 8, so 30 becomes 22. The mark of it goes to the combatant
	// called on, not to the one that lost the health.
	EXPECT_EQ(other.health, 22);
	EXPECT_TRUE(enemy.lastAttackCriticized);
	EXPECT_FALSE(other.lastAttackCriticized);
}

// The hit of 99 is far above the 20 health, so every path would kill without last will. A new way
// of dealing damage belongs in this table.
TEST(DamagePaths, LastWillLeavesOneHealthOnEveryPath)
{
	const std::pair<const char *, std::function<void(HeadlessBattle &, ControllerHook &)>> paths[] = {
	    {"attack", [](HeadlessBattle &b, ControllerHook &e) { e.DamageCalculation(99, b.Player(), false); }},
	    {"hit", [](HeadlessBattle &b, ControllerHook &e) { e.DoDamage(99, &b.Player(), false); }},
	    {"fixed", [](HeadlessBattle &b, ControllerHook &e) { e.DoDirectDamage(99, b.Battle()); }},
	    {"poison", [](HeadlessBattle &b, ControllerHook &e) { e.DoDirectDmgIgnoringShield(99, b.Battle()); }},
	    {"direct hit",
	     [](HeadlessBattle &b, ControllerHook &e) { e.HitCharacter(e, 99, b.Battle(), b.Player(), false); }},
	};
	for (const auto &[name, kill] : paths)
	{
		SCOPED_TRACE(name);
		HeadlessBattle battle;
		ControllerHook &enemy = battle.AddEnemy(20);
		enemy.lastWill = true;
		kill(battle, enemy);
		// Run after every path, as the 1 health must also hold when the check for death comes
		// later.
		enemy.HealthCheck(battle.Battle());
		EXPECT_EQ(enemy.health, 1);
		EXPECT_EQ(Deaths(battle.Battle(), enemy), 0);
	}
}

// Runs each killing path twice and then adds more checks and damage, since effects can still reach
// an enemy that is already dead. deathCalled is what marks the death as handed over.
TEST(DamagePaths, ADeathIsReportedOnceWhicheverPathKills)
{
	const std::pair<const char *, std::function<void(HeadlessBattle &, ControllerHook &)>> paths[] = {
	    {"attack then check",
	     [](HeadlessBattle &b, ControllerHook &e)
	     {
		     e.DamageCalculation(99, b.Player(), false);
		     // The check is part of this path, because the test afterwards expects the death to be
		     // handed over already.
		     e.HealthCheck(b.Battle());
	     }},
	    {"fixed", [](HeadlessBattle &b, ControllerHook &e) { e.DoDirectDamage(99, b.Battle()); }},
	    {"poison", [](HeadlessBattle &b, ControllerHook &e) { e.DoDirectDmgIgnoringShield(99, b.Battle()); }},
	    {"direct hit",
	     [](HeadlessBattle &b, ControllerHook &e) { e.HitCharacter(e, 99, b.Battle(), b.Player(), false); }},
	    {"random damage", [](HeadlessBattle &b, ControllerHook &e)
	     { b.Player().RandomDamage(99, b.Battle(), e, b.Player(), nullptr); }},
	    {"thorns of a broken block",
	     [](HeadlessBattle &b, ControllerHook &e)
	     {
		     ControllerHook &player = b.Player();
		     player.shieldBreakDmg = true;
		     player.shieldBreakValue = 99;
		     // The hit of 2 uses up exactly this block, and breaking it sends 99 back to the
		     // attacker. The block is set inside the path so that the second run has one to break
		     // again.
		     player.defense = 2;
		     player.DamageCalculation(2, e, false);
	     }},
	    {"leech",
	     [](HeadlessBattle &b, ControllerHook &e)
	     {
		     e.totalLeech = 99;
		     // Leech is called on the victim, so the combatant that profits has to be set
		     // beforehand.
		     e.leechOwner = b.Player();
		     e.Leech();
	     }},
	};
	for (const auto &[name, kill] : paths)
	{
		SCOPED_TRACE(name);
		HeadlessBattle battle;
		ControllerHook &enemy = battle.AddEnemy(20);
		kill(battle, enemy);
		EXPECT_TRUE(enemy.deathCalled); // the killing path itself hands the death over
		// Every later path that ends in a health check finds the death already handed over.
		kill(battle, enemy);
		enemy.HealthCheck(battle.Battle());
		enemy.DoDirectDamage(5, battle.Battle());
		// Health stops at 0 however much damage follows.
		EXPECT_EQ(enemy.health, 0);
		EXPECT_TRUE(enemy.deathCalled);
		EXPECT_EQ(Deaths(battle.Battle(), enemy), 1);
		// The object and the collider of its hook change layer together; moving just one would
		// leave them on different layers.
		EXPECT_EQ(enemy.GetGameObject().layer(), 0);
		ASSERT_FALSE(enemy.hooks.empty());
		EXPECT_EQ(enemy.hooks[0]->colliderObj->layer(), 0);
	}
}

TEST(DamagePaths, DyingEnemiesAndThePlayerSoundAndHandTheirMarksOn)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	ControllerHook &survivor = battle.AddEnemy(50);
	ControllerHook &enemy = battle.AddEnemy(10);
	enemy.bulletForDeath = true;
	enemy.ranAttackForDeath = true;
	enemy.ranAttackForDeathValue = 6;
	enemy.drawCardsForDeath = true;
	enemy.numbCardsForDeath = 2;
	// Fixes the random choice, so the attack set off by the death has a known target: the
	// survivor, 50 - 6 = 44.
	battle.ScriptIndexes({0});
	enemy.DoDamage(10, &player, false);
	EXPECT_EQ(player.bulletsForDeath, 1);
	EXPECT_EQ(survivor.health, 44);
	EXPECT_EQ(battle.Posted("Enemy_Defeated_Play", enemy.GetGameObject()), 1);
	// The draw request is looked for after this check, while the bullet, the random attack and the
	// sound are already there after DoDamage.
	enemy.HealthCheck(bm);
	EXPECT_EQ(bm.drawRequests.back(), "DrawACardWithDelay 2");

	player.DoDamage(200, &survivor, false);
	// The audio state changes with the deadly hit itself, before HealthCheck reports the death.
	EXPECT_EQ(battle.AudioState("Health"), "Death");
	player.HealthCheck(bm);
	EXPECT_EQ(Deaths(bm, player), 1);
}

TEST(DamagePaths, HealthThresholdsOfScriptedEnemies)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	// The cards are defined before the enemy, whose ability list names them by path.
	battle.DefineCard(R"({"cardName": "Stun"})");
	battle.DefineCard(R"({"cardName": "Rage", "targetType": "self"})");
	ControllerHook &enemy =
	    battle.AddEnemy(R"({"enemyName": "Ox", "modelTemplate": "Models/Ox", "health": 100,
		"characterState": [{"abilityCards": ["Cards/Test/Rage", "Cards/Test/Rage", "Cards/Test/Rage",
		"Cards/Test/Stun"]}]})");
	enemy.stunForHealth = true;
	// Steps of 30 from a maximum of 100 put the two limits at 70 and 40.
	enemy.stunForHealthLimit = 30;
	enemy.stunForHealthEffect = &battle.Display("stun2");

	enemy.health = 75;
	enemy.HealthCheck(bm);
	EXPECT_EQ(enemy.loadedCard, nullptr);
	EXPECT_EQ(enemy.negAndPosEffects.back()->buffText, "5"); // health left before the threshold

	// Exactly 70 already counts as reaching the first limit.
	enemy.health = 70;
	enemy.HealthCheck(bm);
	ASSERT_NE(enemy.loadedCard, nullptr);
	EXPECT_EQ(enemy.loadedCard->cardName, "Stun");
	EXPECT_TRUE(enemy.firstLimit);
	EXPECT_EQ(enemy.stunMod, 2);

	// Emptied so that the stun loaded at the second limit can be told from the first one.
	enemy.loadedCard = nullptr;
	enemy.health = 39;
	enemy.HealthCheck(bm);
	EXPECT_TRUE(enemy.secondLimit);
	ASSERT_NE(enemy.loadedCard, nullptr);
	// With both limits passed there is no distance left to count down, so the entry is gone.
	EXPECT_FALSE(HasEntry(enemy, "stun2"));

	// Without the stun rule: a card below a share of the health, once unless it repeats.
	ControllerHook &other = battle.AddEnemy(100);
	// Half of 100 is 50: 60 does nothing and 49 applies the card. The share is then set to 0,
	// which keeps the second check from applying it again.
	other.applyCardForHealth = 0.5f;
	other.cardForHealth = Engine::Resources::Load<CardBase>("Cards/Test/Rage");
	other.health = 60;
	other.HealthCheck(bm);
	EXPECT_EQ(battle.ConsoleLines().size(), 0u);
	other.health = 49;
	other.HealthCheck(bm);
	other.HealthCheck(bm);
	EXPECT_EQ(battle.ConsoleLines().size(), 1u);
	EXPECT_FLOAT_EQ(other.applyCardForHealth, 0);

	// This kind repeats: at 49 the card is applied and the share drops from 0.5 to 0.4, so the
	// next use needs health below 40. The two console lines are one from each rule.
	other.applyCardForPassiveFight1 = 0.5f;
	other.cardForPassiveFight1 = other.cardForHealth;
	other.HealthCheck(bm);
	other.HealthCheck(bm); // 0.4 of 100 is not above 49
	EXPECT_EQ(battle.ConsoleLines().size(), 2u);
	EXPECT_FLOAT_EQ(other.applyCardForPassiveFight1, 0.4f);
}

TEST(DamagePaths, LifeAmountFollowsAFifthOfTheMaximum)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(50);
	// A fifth of 50 is 10. 9 lies below it and gives 1, while exactly 10 gives 0, which also shows
	// that the value goes back when the health rises.
	enemy.health = 9;
	enemy.HealthCheck(battle.Battle());
	EXPECT_FLOAT_EQ(enemy.hooks[0]->GetFloat("LifeAmount"), 1);
	enemy.health = 10;
	enemy.HealthCheck(battle.Battle());
	EXPECT_FLOAT_EQ(enemy.hooks[0]->GetFloat("LifeAmount"), 0);
}

// Healing is held between 0 and the maximum: 70 + 25 stops at 80, and 80 - 200 stops at 0.
// Reaching 0 this way reports no death.
TEST(DamagePaths, HealingStaysWithinHealthAndNeverKills)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	player.health = 70;
	player.HealCharacter(player, 25);
	EXPECT_EQ(player.health, 80);
	EXPECT_EQ(battle.Hud().mobileHealthNumber, "80/80");
	player.HealCharacter(player, -200);
	EXPECT_EQ(player.health, 0);
	EXPECT_TRUE(battle.Battle().deathReports.empty());
}

TEST(DamagePaths, ShieldGainWithAgilityAndBrittleness)
{
	struct Case
	{
		int value;
		int dexterity;
		float frail;
		int shield;
	};
	// With a brittleness of 0.5 the part taken away is rounded, a half going to the even number: 5
	// loses 2 and 7 loses 4, so both end at 3.
	const Case cases[] = {{5, 0, 0, 5}, {5, 2, 0, 7}, {5, 0, 0.5f, 3}, {7, 0, 0.5f, 3}, {2, -5, 0, 0}};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::to_string(c.value) + " dex " + std::to_string(c.dexterity));
		HeadlessBattle battle;
		ControllerHook &enemy = battle.AddEnemy(20);
		enemy.dexterity = c.dexterity;
		enemy.frail = c.frail;
		// The prediction is not held at 0: a gain of 2 with a dexterity of -5 is predicted as -3,
		// although the shield itself ends at 0.
		EXPECT_EQ(enemy.BlockPrediction(c.value, enemy),
		          c.value + c.dexterity - (c.frail > 0 ? c.value - c.shield : 0));
		enemy.CalculateShield(c.value);
		EXPECT_EQ(enemy.defense, c.shield);
		// CalculateShield leaves the number hidden when nothing was gained, unlike SetDefense
		// further down, which shows a 0.
		EXPECT_EQ(enemy.barWidgets->shieldNumberShown, c.shield > 0);
	}

	// A gain that would go below 0 leaves a shield of 0, shown.
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	player.dexterity = -4;
	// 1 - 4 would be -3.
	player.SetDefense(1);
	EXPECT_EQ(player.defense, 0);
	EXPECT_TRUE(player.barWidgets->shieldNumberShown);
}

TEST(DamagePaths, ShieldAchievementIsCheckedForThePlayer)
{
	HeadlessBattle battle;
	const GameAchievements &bulwark = PendingAchievement(battle.Battle(), AchievementType::defenseGained, 10);
	ControllerHook &player = battle.Player();
	player.CalculateShield(6);
	EXPECT_FALSE(bulwark.unlocked);
	// The counter still reads 0 after the first 6 points and jumps to 12 with the second gain,
	// which passes the goal of 10.
	EXPECT_EQ(player.defenseGained, 0);
	player.CalculateShield(6);
	EXPECT_EQ(player.defenseGained, 12);
	EXPECT_TRUE(bulwark.unlocked);
	// Once unlocked, the achievement leaves the list of those still open.
	EXPECT_TRUE(battle.Battle().overallAchievement.empty());
}

TEST(DamagePaths, CritRateForEmptyChambersStaysWithinItsBounds)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	player.critForEmptyBullets = true;
	player.critForEmptyBulletsValue = 0.1f;
	player.initialcriticalRate = 0.05f;
	player.criticalRate = 0.5f;
	player.CheckCritForEmptyBulletsPos(2);
	// Two empty places cost 2 x 0.1, so 0.5 falls to 0.3.
	EXPECT_FLOAT_EQ(player.criticalRate, 0.3f);
	player.CheckCritForEmptyBulletsPos(9);
	// Nine places would take off 0.9 and go below 0, so the rate stops at its initial 0.05.
	EXPECT_FLOAT_EQ(player.criticalRate, 0.05f);
}

// Without a limit the two answers would call each other until one side died or the stack ran out.
// The depth limit ends the chain and logs it once.
TEST(DamagePaths, OnHitCardsCannotSetEachOtherOffWithoutEnd)
{
	HeadlessBattle battle;
	battle.UseStubKinds();
	// The enemy answers every hit with a hit on the player, and the player does the same.
	const CardBase &enemyAnswer = battle.DefineCard(R"({"cardName": "Spite", "targetType": "enemy",
		"effects": [{"attributeType": "dmg_health", "value": 1}]})");
	const CardBase &playerAnswer = battle.DefineCard(R"({"cardName": "Retort", "targetType": "enemy",
		"effects": [{"attributeType": "dmg_health", "value": 1}]})");
	ControllerHook &enemy = battle.AddEnemy(500);
	enemy.applyCardsOnHit.push_back(&enemyAnswer);
	// Both sides get 500 health, so that the limit ends the chain and not a death.
	battle.Player().maxHealth = battle.Player().health = 500;
	battle.Player().applyCardsOnHit.push_back(&playerAnswer);

	battle.Log().Clear();
	enemy.DamageCalculation(1, battle.Player(), false);
	EXPECT_EQ(battle.Log().CountContaining("the chain is cut"), 1u);
	// The depth and the cut mark must be back at their start values. Otherwise the next chain
	// would begin part way to the limit, or its cut would go unreported.
	EXPECT_EQ(battle.Battle().triggeredCardDepth, 0);
	EXPECT_FALSE(battle.Battle().triggeredChainCut);
	// Fewer than 20 points lost bounds the length of the chain without fixing the exact depth.
	EXPECT_GT(enemy.health, 480);

	// A later chain is cut again, and reported again.
	enemy.DamageCalculation(1, battle.Player(), false);
	EXPECT_EQ(battle.Log().CountContaining("the chain is cut"), 2u);
}
