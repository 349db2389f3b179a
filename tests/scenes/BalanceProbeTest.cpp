/*
 * Plays battles with a bot and prints figures or logs for a person to read; nothing here is
 * asserted. Each probe skips itself unless its own environment variable is set, so an ordinary
 * test run passes over them. That variable often carries an argument too, such as a seed count or
 * a battle id. Groups and Levels also read RIVO_PROBE as their seed count, so setting it for them
 * switches on Table as well unless a test filter keeps it out.
 */
#include "support/Balance.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace Rivo::Testing;

TEST(BalanceProbe, Table)
{
	// The value is both the switch and the seed count: RIVO_PROBE=20 turns the table on and passes
	// 20 to each Play call.
	const char *env = std::getenv("RIVO_PROBE");
	if (!env)
		GTEST_SKIP();
	const int seeds = std::atoi(env);
	// Five acts, four kinds and two characters give 40 rows. The fourth kind is the boss in acts 1
	// to 4 and the warden in act 5.
	for (int act = 1; act <= 5; ++act)
		for (Balance::Kind kind : {Balance::Kind::easy, Balance::Kind::medium, Balance::Kind::elite,
		                           act == 5 ? Balance::Kind::warden : Balance::Kind::boss})
			for (int character : {1, 2})
			{
				const Balance::Result r = Balance::Play(Balance::BattlesOf(kind, act), kind, character, 1, seeds);
				// WinRate() is a fraction, so 0.25 prints as 25.0%.
				std::printf("act %d %-7s ch %d: %3d battles win %5.1f%% lost %3d turns %2d\n", act,
				            Balance::KindName(kind), character, r.battles, 100 * r.WinRate(), r.MedianLost(),
				            r.MedianTurns());
			}
	// The final kind is played for act 5 alone, so it stands outside the act loop and adds one row
	// per character.
	for (int character : {1, 2})
	{
		const Balance::Result r =
		    Balance::Play(Balance::BattlesOf(Balance::Kind::final, 5), Balance::Kind::final, character, 1, seeds);
		std::printf("act 5 Final   ch %d: %3d battles win %5.1f%% lost %3d turns %2d\n", character, r.battles,
		            100 * r.WinRate(), r.MedianLost(), r.MedianTurns());
	}
}

#include "support/BotBattle.h"

TEST(BalanceProbe, Log)
{
	const char *env = std::getenv("RIVO_PROBE_BATTLE");
	if (!env)
		GTEST_SKIP();
	const int character = std::getenv("RIVO_PROBE_CH") ? std::atoi(std::getenv("RIVO_PROBE_CH")) : 1;
	// The kind is given as the number behind the enumerator, so reordering the enum changes what a
	// given value selects. Unset means 0.
	const Balance::Kind kind = static_cast<Balance::Kind>(std::getenv("RIVO_PROBE_KIND") ? std::atoi(std::getenv("RIVO_PROBE_KIND")) : 0);
	// Seed 1 and this level are used again for the battle below, so the deck and relics printed at
	// the end belong to the fight in the log.
	const Balance::Loadout loadout = Balance::LoadoutFor(kind, character, 1, Balance::LevelOf(kind));
	BotBattle::Options options;
	options.seed = 1;
	options.character = character;
	options.battleId = env;
	options.silentAudio = true;
	options.deck = loadout.deck;
	options.relics = loadout.relics;
	options.level = Balance::LevelOf(kind);
	BotBattle battle(options);
	battle.Play();
	for (const std::string &line : battle.Log())
		std::printf("%s\n", line.c_str());
	for (const std::string &c : loadout.deck)
		std::printf("deck %s\n", c.c_str());
	for (const std::string &c : loadout.relics)
		std::printf("relic %s\n", c.c_str());
}

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "engine/Input.h"
#include "engine/HeadlessInput.h"
#include "support/BattleBot.h"

TEST(BalanceProbe, Stuck)
{
	if (!std::getenv("RIVO_PROBE_STUCK"))
		GTEST_SKIP();
	const Balance::Loadout loadout = Balance::LoadoutFor(Balance::Kind::boss, 2, 1);
	BotBattle::Options options;
	options.seed = 1;
	options.character = 2;
	options.battleId = "Battles/2Bosses";
	options.silentAudio = true;
	options.deck = loadout.deck;
	options.relics = loadout.relics;
	// The limit lets Play() come back from a fight that no longer moves on, so that the state
	// below can still be printed.
	options.timeoutSeconds = 40;
	BotBattle battle(options);
	battle.Play();
	Rivo::BattleManager &bm = *battle.Battle();
	std::printf("standby %d enemyTurn %d isEnemyTurn %d currentCard %p idle %d endMatch %d hand %zu bullets %d ap %d\n",
	            bm.standby, bm.enemyTurn, bm.isEnemyTurn, (void *)bm.currentCard.Get(), Engine::Input::Headless().Idle(),
	            bm.endMatchCalled, bm.handCards.size(), bm.demonicBullets, bm.actionPoints);
	for (const auto &ref : bm.handCards)
		if (auto *c = ref.Get())
			std::printf(" hand %s played %d\n", c->cardBase->cardName.c_str(), c->playedCard);
	Rivo::ControllerHook &p = *bm.playerController.Get();
	std::printf("groupAttack %d attackDone %d\n", p.groupAttack, p.attackDone);
	for (const std::string &line : battle.Log())
		std::printf("%s\n", line.c_str());
}

TEST(BalanceProbe, GroupCards)
{
	if (!std::getenv("RIVO_PROBE_GROUP"))
		GTEST_SKIP();
	struct Case { int ch; const char *card; };
	for (Case c : {Case{2, "Cards/Player Cards/2nd Deck/Buckshot"}, Case{2, "Cards/Player Cards/2nd Deck/Scattershot"},
	               Case{1, "Cards/Player Cards/1st Deck/Cleaving Arc"}, Case{2, "Cards/Player Cards/2nd Deck/Matchlock Shot"}})
	{
		BotBattle::Options options;
		options.seed = 1;
		options.character = c.ch;
		options.battleId = "Battles/2Medium1";
		options.silentAudio = true;
		options.timeoutSeconds = 120;
		// A deck of ten equal cards makes the bot draw the card being probed. For character 2 the
		// first copy gives way to Demonic Ammo, which leaves nine.
		options.deck = std::vector<std::string>(10, c.card);
		if (c.ch == 2)
			options.deck[0] = "Cards/Player Cards/2nd Deck/Demonic Ammo";
		BotBattle battle(options);
		battle.Play();
		std::printf("%s: %s\n", c.card, battle.Log().back().c_str());
	}
}

#include <map>

TEST(BalanceProbe, Groups)
{
	const char *env = std::getenv("RIVO_PROBE_GROUPS");
	if (!env)
		GTEST_SKIP();
	const int kindNumber = std::getenv("RIVO_PROBE_KIND") ? std::atoi(std::getenv("RIVO_PROBE_KIND")) : 0;
	const Balance::Kind kind = static_cast<Balance::Kind>(kindNumber);
	const int seeds = std::getenv("RIVO_PROBE") ? std::atoi(std::getenv("RIVO_PROBE")) : 16;
	for (int character : {1, 2})
	{
		// Results are kept per enemy line-up, because one battle id may bring different enemies
		// from seed to seed.
		std::map<std::string, Balance::Result> groups;
		for (int seed = 1; seed <= seeds; ++seed)
		{
			const Balance::Loadout loadout = Balance::LoadoutFor(kind, character, seed, Balance::LevelOf(kind));
			BotBattle::Options options;
			options.seed = seed;
			options.character = character;
			options.battleId = env;
			options.silentAudio = true;
			options.deck = loadout.deck;
			options.relics = loadout.relics;
			options.level = Balance::LevelOf(kind);
			BotBattle battle(options);
			// Begin() runs apart from Play() so that the names are read before the fight changes
			// the list of enemies. Two enemies A and B give the key "A+B+", so their order counts.
			battle.Begin();
			std::string names;
			for (const auto &ref : battle.Battle()->enemyControllers)
				if (ref)
					names += ref->Name() + "+";
			const bool won = battle.Play() == BotBattle::Outcome::victory;
			Balance::Result &r = groups[names];
			// Every fight counts here, but health and turns are stored for wins only. With 4 wins
			// in 16 fights the medians rest on four values.
			++r.battles;
			if (won)
			{
				++r.victories;
				r.healthLost.push_back(battle.Battle()->playerController->maxHealth - battle.Battle()->playerController->health);
				r.turns.push_back(battle.Battle()->fightTurn);
			}
		}
		for (const auto &[names, r] : groups)
			std::printf("ch %d %-60s %2d win %5.1f%% lost %3d turns %2d\n", character, names.c_str(), r.battles,
			            100 * r.WinRate(), r.MedianLost(), r.MedianTurns());
	}
}

TEST(BalanceProbe, Levels)
{
	const char *env = std::getenv("RIVO_PROBE_LEVELS");
	if (!env)
		GTEST_SKIP();
	const int seeds = std::getenv("RIVO_PROBE") ? std::atoi(std::getenv("RIVO_PROBE")) : 8;
	const Balance::Kind kind = static_cast<Balance::Kind>(std::atoi(std::getenv("RIVO_PROBE_KIND")));
	for (int level = 1; level <= 5; ++level)
		for (int character : {1, 2})
		{
			// The variable holds a battle id, passed as a list of one. Kind and seeds stay fixed
			// while the level goes from 1 to 5, so the ten rows differ only by level and
			// character.
			const Balance::Result r = Balance::Play({env}, kind, character, 1, seeds, level);
			std::printf("level %d ch %d: win %5.1f%% lost %3d turns %2d\n", level, character, 100 * r.WinRate(),
			            r.MedianLost(), r.MedianTurns());
		}
}
