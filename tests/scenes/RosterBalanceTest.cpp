#include "support/Balance.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Rivo::Testing;
using Balance::Kind;

// The roster's balance, measured by the greedy bot on the headless build over fixed seeds at level
// 1: for each act, battle kind and character a row of win rate, median health lost and median
// turns (of the victories), checked against the targets of the content bible. Every line-up of
// the elite and boss battles is fought. The suite plays a small sample; the full sweep multiplies
// the seeds:
//
//     RIVO_BALANCE_SEEDS=10 ./build/tests/scenes_tests --gtest_filter='RosterBalance.*'
namespace
{

struct Target
{
	Kind kind;
	int samples;   // Easy, Medium: battles of the kind in all; elites, bosses: per line-up
	double minWin; // fraction of battles won
	int minLost;   // median health lost in a victory
	int maxLost;
	int minTurns; // median turns of a victory; 0: any
	int maxTurns;
};

const Target TARGETS[] = {
    {Kind::easy, 12, 0.95, 3, 10, 3, 5},
    {Kind::medium, 12, 0.85, 8, 16, 0, 0},
    {Kind::elite, 2, 0.60, 15, 30, 0, 0},
    {Kind::boss, 3, 0.50, 25, 50, 8, 14},
};

int SeedFactor()
{
	const char *sweep = std::getenv("RIVO_BALANCE_SEEDS");
	return sweep ? std::max(1, std::atoi(sweep)) : 1;
}

void CheckAct(int act)
{
	std::printf("act kind    ch battles  win%%  lost turns\n");
	for (Target target : TARGETS)
	{
		if (act == 5 && target.kind == Kind::boss)
			target.kind = Kind::warden;
		const bool everyGroup = target.kind != Kind::easy && target.kind != Kind::medium;
		const std::vector<std::string> battles = Balance::BattlesOf(target.kind, act);
		ASSERT_FALSE(battles.empty());
		// The castle has fewer Easy and Medium battles: each is played more often.
		const int seeds = everyGroup ? target.samples
		                             : (target.samples + static_cast<int>(battles.size()) - 1) /
		                                   static_cast<int>(battles.size());
		for (int character : {1, 2})
		{
			const Balance::Result r =
			    Balance::Play(battles, target.kind, character, 1, seeds * SeedFactor(), 1, everyGroup);
			std::printf("%3d %-7s %2d %7d %5.1f %5d %5d\n", act, Balance::KindName(target.kind), character,
			            r.battles, 100 * r.WinRate(), r.MedianLost(), r.MedianTurns());
			SCOPED_TRACE(std::string(Balance::KindName(target.kind)) + " character " +
			             std::to_string(character));
			ASSERT_GT(r.battles, 0);
			EXPECT_GE(r.WinRate(), target.minWin);
			EXPECT_GE(r.MedianLost(), target.minLost);
			EXPECT_LE(r.MedianLost(), target.maxLost);
			if (target.maxTurns > 0)
			{
				EXPECT_GE(r.MedianTurns(), target.minTurns);
				EXPECT_LE(r.MedianTurns(), target.maxTurns);
			}
		}
	}
}

} // namespace

TEST(RosterBalance, CrimsonForest)
{
	CheckAct(1);
}

TEST(RosterBalance, RottenSwamp)
{
	CheckAct(2);
}

TEST(RosterBalance, OniNoTani)
{
	CheckAct(3);
}

TEST(RosterBalance, ZenDesert)
{
	CheckAct(4);
}

TEST(RosterBalance, TheCastle)
{
	CheckAct(5);
}

// The castle's last battle: the Blood Shogun in both phases with the first act's boss he calls
// back (the Huntress meets him with two guards as well), after four acts (level 5, with the deck
// and relics of such a run). The bible sets no target for it; ours, for the greedy bot: the
// Accursed wins at least two times in five, the Huntress, whose battle is the harder one and who
// runs out of block first, one in ten; a victory does not take the whole health. The sample is too
// small to measure a rate: it plays every fight to its end; the sweep checks the band.
TEST(RosterBalance, TheBloodShogun)
{
	const bool sweep = std::getenv("RIVO_BALANCE_SEEDS") != nullptr;
	const double minWin[] = {0.4, 0.1};
	for (int character : {1, 2})
	{
		const Balance::Result r = Balance::Play(Balance::BattlesOf(Kind::final, 5, character), Kind::final, character,
		                                        1, 3 * SeedFactor());
		std::printf("  5 Final   %2d %7d %5.1f %5d %5d\n", character, r.battles, 100 * r.WinRate(), r.MedianLost(),
		            r.MedianTurns());
		EXPECT_EQ(r.battles, 3 * SeedFactor());
		if (sweep)
		{
			EXPECT_GE(r.WinRate(), minWin[character - 1]) << "character " << character;
			EXPECT_LE(r.MedianLost(), 75) << "character " << character;
		}
	}
}

// Past the first act the enemies are scaled by level and the deck has grown with the run: the win
// rates stay within 10 points of level 1's. Part of the full sweep only (RIVO_BALANCE_SEEDS);
// RIVO_BALANCE_ACT=N sweeps one act.
TEST(RosterBalance, LevelsHoldWithAMatchingDeck)
{
	if (!std::getenv("RIVO_BALANCE_SEEDS"))
		GTEST_SKIP() << "the full sweep only";
	const int seeds = 2 * SeedFactor();
	const char *onlyAct = std::getenv("RIVO_BALANCE_ACT");
	for (int act = 1; act <= 4; ++act)
	{
		if (onlyAct && std::atoi(onlyAct) != act)
			continue;
		for (Kind kind : {Kind::elite, Kind::boss})
			for (int character : {1, 2})
			{
				const std::vector<std::string> battles = Balance::BattlesOf(kind, act);
				const double first = Balance::Play(battles, kind, character, 1, seeds, 1, true).WinRate();
				for (int level = 2; level <= 5; ++level)
				{
					const double win = Balance::Play(battles, kind, character, 1, seeds, level, true).WinRate();
					std::printf("%3d %-7s %2d level %d win %5.1f%% (level 1 %5.1f%%)\n", act, Balance::KindName(kind),
					            character, level, 100 * win, 100 * first);
					EXPECT_NEAR(win, first, 0.1) << act << " " << Balance::KindName(kind) << " " << character;
				}
			}
	}
}
