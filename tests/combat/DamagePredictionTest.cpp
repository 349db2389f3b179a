#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// A fixed sequence of choices, so the grid is the same on every run.
class Choices
{
public:
	template <class T, std::size_t N> T Pick(const std::array<T, N> &values)
	{
		state = state * 6364136223846793005ull + 1442695040888963407ull;
		return values[(state >> 33) % N];
	}

private:
	std::uint64_t state = 12345;
};

} // namespace

// The damage an enemy intent or a card text announces is the damage the attack then deals, as
// long as no roll or one-off effect comes between (no critical hit, no shield, no dodge, no
// damage variation, no multiplier effect and no flat bonus that the announcement leaves out).
TEST(DamagePrediction, AnnouncedDamageEqualsDealtDamageOverAGridOfModifiers)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &attacker = battle.AddEnemy(1000);
	ControllerHook &target = battle.Player();
	Choices choose;
	for (int i = 0; i < 3000; ++i)
	{
		attacker.damageScale = choose.Pick(std::array<float, 3>{1, 1.5f, 1.25f});
		attacker.strength = choose.Pick(std::array<float, 4>{0, 2.5f, 3.5f, -3});
		attacker.temp_strength = choose.Pick(std::array<float, 2>{0, 1.5f});
		attacker.weakness = choose.Pick(std::array<float, 3>{0, 0.25f, 0.5f});
		attacker.attackBonus2 = choose.Pick(std::array<int, 3>{0, 3, -2});
		attacker.attackBonus3 = choose.Pick(std::array<float, 3>{0, 50, 35});
		attacker.soulDmgBonus = choose.Pick(std::array<float, 2>{0, 0.5f});
		attacker.doubleDamage = choose.Pick(std::array<bool, 2>{false, true});
		attacker.doubleDmgDealt = choose.Pick(std::array<bool, 2>{false, true});
		attacker.unmitigatedDmgBuff = choose.Pick(std::array<int, 2>{0, 30});
		attacker.doubleDmgBelowXHealth = choose.Pick(std::array<float, 2>{0, 0.9f});
		bm.fightTurn = choose.Pick(std::array<int, 2>{1, 2});
		// Enough health that no hit is capped by it.
		target.maxHealth = 100000;
		target.health = choose.Pick(std::array<int, 2>{100000, 50000});
		target.defBonus = choose.Pick(std::array<int, 3>{0, 2, 40});
		target.vulnerable = choose.Pick(std::array<float, 3>{0, 0.5f, 0.25f});
		target.reduceDamagePerc = choose.Pick(std::array<float, 2>{0, 0.3f});
		target.percentageMitigation = choose.Pick(std::array<float, 2>{0, 0.2f});
		target.brokenShieldDoubleDamage = choose.Pick(std::array<float, 2>{1, 1.5f});
		target.reduceDamage = choose.Pick(std::array<int, 4>{0, 0, 0, 3});
		target.doubleDamage = choose.Pick(std::array<bool, 2>{false, true});
		const int e = choose.Pick(std::array<int, 4>{1, 7, 13, 40});
		SCOPED_TRACE("case " + std::to_string(i));

		const int announced = target.damageReceivedPrediction(e, attacker);
		const int before = target.health;
		target.DamageCalculation(e, attacker, false);
		ASSERT_EQ(before - target.health, announced);
	}
}

TEST(DamagePrediction, CardTextWithoutATarget)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	player.strength = 2.5f;
	player.attackBonus1 = 9; // left out of the text
	player.attackBonus2 = 1;
	player.dmgMultiplier = 1.25f;
	// base 10, strength 2, multiplier term rnd(2.5) = 2 (tie to even), bonus 1: 15
	EXPECT_EQ(player.DamagePrediction(10, player), 15);
	player.doubleDmgDealt = true;
	EXPECT_EQ(player.DamagePrediction(10, player), 30);
}

TEST(DamagePrediction, TheCardTextAddsTheVariationBeforeTheSoulBonusAndTheAttackAfterIt)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	player.damageVariation = 2;
	player.soulDmgBonus = 0.5f;
	EXPECT_EQ(player.DamagePrediction(10, player), 18); // (10 + 2) + 6
	ControllerHook &enemy = battle.AddEnemy(100);
	enemy.DamageCalculation(10, player, false);
	EXPECT_EQ(enemy.health, 83); // (10 + 5) + 2
}

TEST(DamagePrediction, DodgeCancelsTheDoublingsOfThePrediction)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(50);
	enemy.doubleDamage = true;
	EXPECT_EQ(battle.Player().damageReceivedPrediction(5, enemy), 10);
	battle.Player().negateAttacks = 1;
	EXPECT_EQ(battle.Player().damageReceivedPrediction(5, enemy), 5);
	battle.Player().defBonus = 40;
	EXPECT_EQ(battle.Player().damageReceivedPrediction(5, enemy), 0);
}

TEST(DamagePrediction, PredictionStoresTheIntensificationAndSpendsNothing)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	player.intensificationPerc = true;
	player.intensificationValue = 0.1f;
	player.defense = 5;
	player.executeBelowXHealth = 0.5f;
	ControllerHook &enemy = battle.AddEnemy(40);
	enemy.health = 10;
	enemy.DisplayGeneralEffect(battle.Battle(), 22, 0);
	EXPECT_EQ(enemy.damageReceivedPrediction(4, player), 15); // the execute, then +50 %
	EXPECT_FLOAT_EQ(player.intensificationPercentage, 0.5f);
	EXPECT_FLOAT_EQ(player.executeBelowXHealth, 0.5f);
	EXPECT_EQ(enemy.health, 10);
}
