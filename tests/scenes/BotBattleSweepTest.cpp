// Many seeded battles of the shipped content played by the bot, each to its end, with nothing
// logged as an error: the battles a sanitizer build runs to find memory faults and undefined
// arithmetic that no single scripted test reaches (ctest --preset asan runs this too).
#include "support/BotBattle.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

using Rivo::Testing::BotBattle;

namespace
{

constexpr std::array<const char *, 10> BATTLES = {
    "Battles/1Easy1",   "Battles/1Easy2",   "Battles/1Easy3",   "Battles/1Easy4",      "Battles/1Medium1",
    "Battles/1Medium2", "Battles/1Medium3", "Battles/1Medium4", "Battles/1ElitesOnly", "Battles/1Bosses",
};

// 200 unless RIVO_BOT_BATTLES says otherwise (a longer search, or a quick look).
int BattleCount()
{
	const char *text = std::getenv("RIVO_BOT_BATTLES");
	const int count = text ? std::atoi(text) : 0;
	return count > 0 ? count : 200;
}

} // namespace

TEST(BotBattleSweep, SeededBattlesOfBothCharactersEndWithoutAnError)
{
	const int count = BattleCount();
	int unfinished = 0;
	for (int i = 0; i < count; ++i)
	{
		BotBattle::Options options;
		options.seed = 1000 + i;
		options.character = 1 + i % 2;
		options.battleId = BATTLES[static_cast<std::size_t>(i / 2) % BATTLES.size()];
		options.silentAudio = true;
		SCOPED_TRACE("seed " + std::to_string(options.seed) + ", character " + std::to_string(options.character) +
		             ", " + options.battleId);
		BotBattle battle(options);
		if (battle.Play() == BotBattle::Outcome::unfinished)
			++unfinished;
		EXPECT_EQ(battle.App().Log().Count(Engine::LogLevel::Error), 0u);
	}
	EXPECT_EQ(unfinished, 0);
}
