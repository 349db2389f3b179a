// A battle of a fresh run at the highest corruption: the player's maximum health carries the
// corruption's penalties from the first frame.
#include "support/BotBattle.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/FastLookUp.h"
#include "run/SessionManager.h"

#include <gtest/gtest.h>

using namespace Rivo;
using Rivo::Testing::BotBattle;

TEST(CorruptionStart, PenaltiesLowerTheStartingMaximumAndTheHealthWithIt)
{
	// Levels 3, 9 and 16 take 5, 5 and 8 maximum health.
	const struct
	{
		int level, lost;
	} cases[] = {{0, 0}, {3, 5}, {20, 18}};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.level);
		BotBattle::Options options;
		options.silentAudio = true;
		options.setUp = [&c](SessionManager &run)
		{
			run.activateDifficulty = c.level > 0;
			run.selectedLevel = c.level;
			run.upgradeItems.clear();
		};
		BotBattle battle(options);
		ASSERT_TRUE(battle.Begin());
		const ControllerHook *player = battle.Battle()->playerController.Get();
		ASSERT_NE(player, nullptr);
		const int starting = FastLookUp::singleton()->startingPlayerHealth;
		EXPECT_EQ(player->maxHealth, starting - c.lost);
		EXPECT_EQ(player->health, starting - c.lost);
		SessionManager::singleton().activateDifficulty = false;
		SessionManager::singleton().selectedLevel = 0;
	}
}
