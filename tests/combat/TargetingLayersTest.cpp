// A combatant leaves the targeting layers when a hit takes it to 0 health; one healed before its
// death is handled (a lifesteal on the same attack) must be a target again, or no aimed card
// could ever finish the battle.
#include "support/HeadlessBattle.h"

#include "combat/ControllerHook.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

TEST(TargetingLayers, AHealedCombatantRejoinsThemAndADeadOneStaysOut)
{
	constexpr int TARGETING = 9;
	const struct
	{
		const char *name;
		int healthAtCheck;
		int layer;
		bool dying;
	} cases[] = {{"healed before the check", 4, TARGETING, false}, {"dead at the check", 0, 0, true}};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.name);
		HeadlessBattle battle;
		ControllerHook &enemy = battle.AddEnemy(20);
		battle.AddEnemy(20); // the battle goes on either way
		enemy.GetGameObject().SetLayer(TARGETING);
		enemy.LeaveTargetingLayers();
		ASSERT_EQ(enemy.GetGameObject().layer(), 0);
		enemy.health = c.healthAtCheck;
		enemy.HealthCheck(battle.Battle());
		EXPECT_EQ(enemy.GetGameObject().layer(), c.layer);
		EXPECT_EQ(enemy.deathCalled, c.dying);
	}
}
