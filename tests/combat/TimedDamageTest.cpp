/*
 * Tests damage that arrives after a delay: chained hits, explosions, burns and the payback of
 * damage received, along with leech, which acts at once. Each test starts an effect on a headless
 * battle, moves the clock with RunFor and compares health before and after the moment of the
 * strike. The steps stop a little short of a due time and then go a little past it, so no result
 * hangs on the exact frame. Several tests kill or destroy a combatant while its routine is
 * waiting, as the routine must then have no further effect.
 */
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/NegativeEffect.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// A snapshot of all healths lets one comparison also prove that the enemies not hit kept theirs.
std::vector<int> Healths(const std::vector<ControllerHook *> &enemies)
{
	std::vector<int> out;
	for (const ControllerHook *enemy : enemies)
		out.push_back(enemy->health);
	return out;
}

} // namespace

TEST(TimedDamage, DelayedHitsStrikeDistinctEnemiesOnTheClock)
{
	HeadlessBattle battle;
	std::vector<ControllerHook *> enemies = {&battle.AddEnemy(50), &battle.AddEnemy(50),
	                                         &battle.AddEnemy(50)};
	ControllerHook &player = battle.Player();
	// Index draws over the shrinking candidate list: enemy 1, then 0 of (0, 2), then 2.
	battle.ScriptIndexes({1, 0, 0});
	// Up to five hits, half a second apart, start at 4 damage and double each time: 4, 8, 16. An
	// enemy that was hit leaves the candidates, so the chain ends after three.
	player.StartRoutine(player.DamageWithDelay(5, 4, battle.Battle(), player, nullptr, 0.5f, 2, false));

	// The first hit lands when the routine starts.
	EXPECT_EQ(Healths(enemies), (std::vector<int>{50, 46, 50}));
	// 0.45 seconds is just before the second hit at 0.5, and the next 0.1 carries the clock past
	// it.
	battle.RunFor(0.45f);
	EXPECT_EQ(Healths(enemies), (std::vector<int>{50, 46, 50}));
	battle.RunFor(0.1f);
	EXPECT_EQ(Healths(enemies), (std::vector<int>{42, 46, 50}));
	battle.RunFor(0.5f);
	EXPECT_EQ(Healths(enemies), (std::vector<int>{42, 46, 34}));
	// Five hits were asked for, but there were only three enemies.
	battle.RunFor(2);
	EXPECT_EQ(Healths(enemies), (std::vector<int>{42, 46, 34}));
}

TEST(TimedDamage, DelayedHitsEndWhenTheDamageBecomesZero)
{
	HeadlessBattle battle;
	std::vector<ControllerHook *> enemies = {&battle.AddEnemy(50), &battle.AddEnemy(50)};
	ControllerHook &player = battle.Player();
	// One draw is enough. The factor 0 turns the 4 damage into 0 after the first hit, and the
	// chain stops there instead of picking a second target for nothing.
	battle.ScriptIndexes({0});
	player.StartRoutine(player.DamageWithDelay(5, 4, battle.Battle(), player, nullptr, 0.1f, 0, false));
	battle.RunFor(1);
	EXPECT_EQ(Healths(enemies), (std::vector<int>{46, 50}));
}

TEST(TimedDamage, DelayedHitsSkipTheCasterWhenAsked)
{
	HeadlessBattle battle;
	ControllerHook &caster = battle.AddEnemy(50);
	ControllerHook &other = battle.AddEnemy(50);
	// With the caster left out only one candidate remains, so one of the three hits lands and no
	// draw needs scripting.
	caster.StartRoutine(
	    caster.DamageWithDelay(3, 5, battle.Battle(), battle.Player(), nullptr, 0.1f, 1, true));
	battle.RunFor(1);
	EXPECT_EQ(caster.health, 50);
	EXPECT_EQ(other.health, 45);
}

TEST(TimedDamage, ARoutineWhoseSourceDiedMeanwhileDoesNothing)
{
	HeadlessBattle battle;
	ControllerHook &source = battle.AddEnemy(10);
	ControllerHook &first = battle.AddEnemy(50);
	ControllerHook &second = battle.AddEnemy(50);
	// The source is not a candidate, so index 1 of the remaining two is the second enemy. The next
	// hit would fall on the first one.
	battle.ScriptIndexes({1, 1});
	// An enemy's delayed hits on the others (as an effect kind would start them).
	source.StartRoutine(source.DamageWithDelay(3, 5, battle.Battle(), source, nullptr, 0.5f, 1, true));
	EXPECT_EQ(second.health, 45);
	// The source dies during the half-second wait, so the hit due on the first enemy never comes.
	source.DoDirectDamage(10, battle.Battle());
	battle.RunFor(2);
	EXPECT_EQ(first.health, 50);

	// An explosion started by a living source that then dies is dropped as well.
	ControllerHook &bomber = battle.AddEnemy(10);
	bomber.StartRoutine(bomber.MakeExplosiveDamageWithDelay(7, battle.Battle(), 1));
	bomber.DoDirectDamage(10, battle.Battle());
	battle.RunFor(2);
	EXPECT_EQ(first.health, 50);
}

TEST(TimedDamage, ADestroyedTargetEndsItsBurn)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(50);
	NegativeEffect burn;
	burn.value = 2;
	burn.ticks = 3;
	burn.timebetween = 0.5f;
	// The burn is listed on the enemy as well as started, because the test also watches when it
	// leaves that list.
	enemy.negativeEffects.push_back(burn);
	ControllerHook &player = battle.Player();
	enemy.ApplyNegativeEffects(burn, player, battle.Battle());

	battle.RunFor(0.55f);
	EXPECT_EQ(enemy.health, 48);
	battle.RunFor(0.5f);
	EXPECT_EQ(enemy.health, 46);
	battle.RunFor(0.5f);
	EXPECT_EQ(enemy.health, 44);
	// After the third tick, at about 1.5 seconds, the burn is still listed. It goes only once one
	// more wait of 0.5 has passed.
	EXPECT_EQ(enemy.negativeEffects.size(), 1u);
	battle.RunFor(0.6f);
	EXPECT_TRUE(enemy.negativeEffects.empty());

	// The burn of a combatant destroyed during its wait ends with it.
	ControllerHook &doomed = battle.AddEnemy(50);
	doomed.ApplyNegativeEffects(burn, player, battle.Battle());
	Engine::Destroy(doomed.GetGameObject());
	battle.RunFor(2); // nothing resumes on the destroyed combatant
}

TEST(TimedDamage, ExplosionSparesTheMarkedAndHitsTheRestAfterASecond)
{
	HeadlessBattle battle;
	ControllerHook &marked = battle.AddEnemy(30);
	marked.dontExplode = true;
	ControllerHook &shielded = battle.AddEnemy(30);
	shielded.defense = 3;
	ControllerHook &dead = battle.AddEnemy(30);
	dead.DoDirectDamage(30, battle.Battle());
	// The explosion comes from a combatant that is already dead, unlike the delayed one above,
	// which is dropped when its source dies while it waits.
	dead.MakeExplosiveDamage(8, battle.Battle());

	battle.RunFor(0.9f);
	EXPECT_EQ(shielded.health, 30);
	battle.RunFor(0.2f);
	// The mark is used up by the explosion it prevents, so it protects once. The other enemy loses
	// its 3 defense first and then 8 - 3 = 5 health.
	EXPECT_FALSE(marked.dontExplode);
	EXPECT_EQ(marked.health, 30);
	EXPECT_EQ(shielded.health, 25);
	EXPECT_EQ(shielded.defense, 0);
}

TEST(TimedDamage, DamageReceivedIsPaidBackToEveryEnemyTwoSecondsLater)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	player.saveDamageReceived = true;
	player.dmgReceivedLimit = 10;
	player.dmgReceivedValue = 6;
	ControllerHook &a = battle.AddEnemy(30);
	ControllerHook &b = battle.AddEnemy(30);
	player.DoDamage(12, &a, false);
	// The 12 damage passes the limit of 10, which triggers the payback and carries the remaining 2
	// over. What is paid back is the fixed value 6, and it also strikes the enemy that did not
	// attack.
	EXPECT_EQ(player.damageReceived, 2);
	battle.RunFor(1.9f);
	EXPECT_EQ(a.health, 30);
	battle.RunFor(0.2f);
	EXPECT_EQ(a.health, 24);
	EXPECT_EQ(b.health, 24);
}

TEST(TimedDamage, LeechHealsItsOwnerEvenWhenTheDamageIsDodged)
{
	HeadlessBattle battle;
	ControllerHook &leeched = battle.AddEnemy(30);
	ControllerHook &owner = battle.AddEnemy(30);
	owner.health = 20;
	leeched.totalLeech = 4;
	leeched.leechOwner = owner;
	leeched.negateAttacks = 1;
	// The one negated attack absorbs the damage of this first leech, but the owner is healed by 4
	// all the same. The second leech finds no protection left and takes 4.
	leeched.Leech();
	EXPECT_EQ(owner.health, 24);
	EXPECT_EQ(leeched.health, 30);
	leeched.Leech();
	EXPECT_EQ(leeched.health, 26);

	ControllerHook &add = battle.AddEnemy(5);
	add.parentController = owner;
	// The owner stood at 28 after two heals of 4, so 7 damage leaves 21. It survives, and no death
	// is reported.
	add.DmgParentFromDeath(7);
	EXPECT_EQ(owner.health, 21);
	EXPECT_TRUE(battle.Battle().deathReports.empty());
}
