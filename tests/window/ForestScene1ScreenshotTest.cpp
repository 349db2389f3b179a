#include "battle/BattleManager.h"
#include "support/ShotGame.h"

#include <gtest/gtest.h>

using namespace Rivo;

// Pictures of the battle scene at 1920 x 1080: the act banner, the fade into the battle, "BATTLE
// BEGINS", and the first hand of five dealt onto the curve.
TEST(ForestScene1Screenshot, FromTheActBannerToTheFirstHand)
{
	Testing::ShotGame game;
	game.BootBattle(0);

	struct Moment
	{
		float at; // seconds since the scene was built
		const char *name;
	};
	const Moment moments[] = {
	    {1.0f, "battle-1-act-banner"},     {4.6f, "battle-2-fade"},
	    {5.9f, "battle-3-battle-begins"},  {9.2f, "battle-4-player-turn"},
	    {11.6f, "battle-5-first-hand"},
	};
	float now = 0;
	for (const Moment &moment : moments)
	{
		game.RunFor(moment.at - now);
		now = moment.at;
		game.Shoot(moment.name);
	}
	ASSERT_NE(BattleManager::singleton.Get(), nullptr);
	EXPECT_EQ(BattleManager::singleton->handCards.size(), 5u);
	EXPECT_EQ(game.Errors(), 0u);
}
