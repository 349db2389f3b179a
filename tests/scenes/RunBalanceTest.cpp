// The roster's balance over whole runs: the run bot plays seeded runs from the title on a fresh
// profile (no souls spent) and the table sums them up per character and corruption level: how
// often the first act's boss is reached and beaten, how many runs win, the gold an act brings,
// checked against the targets of the content bible. The suite plays a small sample; the full
// sweep multiplies the runs:
//
//     RIVO_BALANCE_RUNS=10 ./build/tests/scenes_tests --gtest_filter='RunBalance.*'
#include "support/RunBot.h"

#include "battle/BattleManager.h"
#include "run/SessionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

// Simulated seconds a run may stand on one screen: a balance run that stalls is reported, not waited on.
constexpr float STALL_SECONDS = 60;
// The castle is always the run's fifth act; the four before it are drawn regions.
constexpr int CASTLE_STEP = 5;

int Median(std::vector<int> values)
{
	if (values.empty())
		return 0;
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

int RunFactor()
{
	const char *sweep = std::getenv("RIVO_BALANCE_RUNS");
	return sweep ? std::max(1, std::atoi(sweep)) : 1;
}


struct Tally
{
	int runs = 0;
	int stuck = 0; // ended by the watchdog before the castle was won
	int reachedBoss = 0; // the first act's boss battle entered
	int clearedFirst = 0;
	int reachedFinal = 0; // the castle's last battle entered
	int victories = 0;
	std::vector<int> goldPerAct; // per completed region act
	std::vector<int> castleGold; // per completed castle
	std::vector<int> endlessWon; // per run gone on into endless mode: its battles won there
	std::vector<std::string> stuckAt;

	double Rate(int count) const { return runs ? static_cast<double>(count) / runs : 0; }
	int MedianGold() const { return Median(goldPerAct); }
};

// The gold an act brings: every gain between two looks of the bot (a reward, an event, a
// treasure, a relic), summed per act step of the run; spending never offsets it. A look sees the
// purse and the gold spent, so a gain made together with a payment (a relic bought at the shop
// that pays out on taking) still counts. Only completed acts count, the castle apart: its fixed
// map holds at most five battles with a gold reward (the final ends the run without one), 70 to
// 120 gold, short of 150 by its own design; the target speaks of the drawn regions.
struct GoldWatch
{
	std::vector<int> earned; // per act step, from the first
	long long last = -1; // purse plus gold spent at the last look
	const void *battle = nullptr;

	void Look()
	{
		const BattleManager *bm = BattleManager::singleton.Get();
		if (!bm)
			return;
		const int step = SessionManager::singleton().currentLevel;
		if (step < 1 || step > 5)
			return; // endless mode has no acts
		if (static_cast<int>(earned.size()) < step)
			earned.resize(static_cast<std::size_t>(step), 0);
		// A new act's scene starts from the gold carried over (the run's opening gold in the first,
		// once the scene has set it).
		const long long now = static_cast<long long>(bm->gold) + bm->spentGold;
		if (bm != battle)
		{
			if (step == 1 && bm->gold == 0)
				return;
			battle = bm;
			last = (step == 1 ? bm->gold : SessionManager::singleton().playerGold) + static_cast<long long>(bm->spentGold);
			return;
		}
		// A loss larger than the purse counts whole as spent, yet took only what was there: an
		// emptied purse is no gain.
		if (now > last && bm->gold > 0)
			earned[static_cast<std::size_t>(step - 1)] += static_cast<int>(now - last);
		last = now;
	}
};

bool BossBattle(const std::string &line)
{
	return line.starts_with("battle Battles/") && line.find("Bosses at ") != std::string::npos;
}

bool FinalBattle(const std::string &line)
{
	return line.starts_with("battle Battles/5FinalBoss ") || line.starts_with("battle Battles/5HuntressFinalBoss ");
}

bool Won(const std::string &line)
{
	return line.find(": victory ") != std::string::npos;
}

Tally PlayRuns(int character, int corruption, int firstSeed, int count, int endlessNodes = 0)
{
	Tally tally;
	for (int seed = firstSeed; seed < firstSeed + count; ++seed)
	{
		RunBot::Options options;
		options.seed = seed;
		options.character = character;
		options.corruption = corruption;
		options.soulStore = false;
		options.stallSeconds = STALL_SECONDS;
		options.endless = endlessNodes > 0;
		options.endlessNodes = endlessNodes;
		GoldWatch gold;
		options.onLook = [&](const std::string &)
		{
			gold.Look();
			return true;
		};
		RunBot bot(options);
		const RunBot::Result run = bot.PlayRun();
		++tally.runs;
		// What the run played counts, up to where a stuck run stopped.
		const std::vector<std::string> &log = bot.Log();
		const auto firstBoss = std::find_if(log.begin(), log.end(), BossBattle);
		if (firstBoss != log.end())
		{
			++tally.reachedBoss;
			if (Won(*firstBoss))
				++tally.clearedFirst;
		}
		const auto final = std::find_if(log.begin(), log.end(), FinalBattle);
		if (final != log.end())
			++tally.reachedFinal;
		if (final != log.end() && Won(*final))
			++tally.victories;
		else if (run.outcome == RunBot::Outcome::stuck)
		{
			++tally.stuck;
			tally.stuckAt.push_back("seed " + std::to_string(seed) + ": " + run.where);
		}
		for (int act = 0; act < run.acts && act < static_cast<int>(gold.earned.size()); ++act)
			(act + 1 == CASTLE_STEP ? tally.castleGold : tally.goldPerAct).push_back(gold.earned[static_cast<std::size_t>(act)]);
		const auto endless = std::find(log.begin(), log.end(), "endless");
		if (endless != log.end())
		{
			int won = 0;
			for (auto line = endless; line != log.end(); ++line)
				if (line->starts_with("battle ") && Won(*line))
					++won;
			tally.endlessWon.push_back(won);
		}
	}
	return tally;
}

void Print(const char *what, int character, const Tally &t)
{
	std::printf("%-13s ch %d runs %3d  boss %5.1f%%  act 1 %5.1f%%  final %5.1f%%  won %5.1f%%  gold/act %4d (%zu acts)"
	            "  castle %4d (%zu)  stuck %d\n",
	            what, character, t.runs, 100 * t.Rate(t.reachedBoss), 100 * t.Rate(t.clearedFirst),
	            100 * t.Rate(t.reachedFinal), 100 * t.Rate(t.victories), t.MedianGold(), t.goldPerAct.size(),
	            Median(t.castleGold), t.castleGold.size(), t.stuck);
	for (const std::string &where : t.stuckAt)
		std::printf("  stuck %s\n", where.c_str());
}

} // namespace

// Corruption 0: the first act's boss is reached in at least 70 % of the runs and beaten in at
// least 40 %; a region's act brings 150 to 250 gold. The rates need many runs: the suite prints a sample's
// row, the sweep checks the band.
TEST(RunBalance, FirstActAtCorruptionZero)
{
	const bool sweep = std::getenv("RIVO_BALANCE_RUNS") != nullptr;
	for (int character : {1, 2})
	{
		const Tally t = PlayRuns(character, 0, 1, 3 * RunFactor());
		Print("corruption 0", character, t);
		EXPECT_EQ(t.runs, 3 * RunFactor());
		if (!sweep)
			continue;
		SCOPED_TRACE("character " + std::to_string(character));
		EXPECT_GE(t.Rate(t.reachedBoss), 0.7);
		EXPECT_GE(t.Rate(t.clearedFirst), 0.4);
		ASSERT_FALSE(t.goldPerAct.empty());
		EXPECT_GE(t.MedianGold(), 150);
		EXPECT_LE(t.MedianGold(), 250);
	}
}

// Corruption 20: the first act is cleared in at most 15 % of the runs. Such runs end early: the
// sample checks the band as well.
TEST(RunBalance, FirstActAtCorruptionTwenty)
{
	for (int character : {1, 2})
	{
		const Tally t = PlayRuns(character, 20, 1, 3 * RunFactor());
		Print("corruption 20", character, t);
		SCOPED_TRACE("character " + std::to_string(character));
		EXPECT_LE(t.Rate(t.clearedFirst), 0.15);
	}
}

// Endless mode after a won castle: its first level is winnable, its fifth is reached and won in
// at most 10 % of the endless runs. Whole runs to the castle first: the sweep only. Half the runs
// or so reach endless mode; the rate is checked from 20 endless runs on (RIVO_BALANCE_RUNS=14 or
// more), since a smaller count cannot tell one win in ten from two (a single run is 5 to 10 %).
TEST(RunBalance, EndlessLevels)
{
	if (!std::getenv("RIVO_BALANCE_RUNS"))
		GTEST_SKIP() << "the full sweep only";
	constexpr int LEVELS = 5;
	constexpr std::size_t RATE_SAMPLE = 20;
	for (int character : {1, 2})
	{
		const Tally t = PlayRuns(character, 0, 1, 3 * RunFactor(), LEVELS);
		Print("endless", character, t);
		const auto reached = [&](int level)
		{ return std::count_if(t.endlessWon.begin(), t.endlessWon.end(), [&](int won) { return won >= level; }); };
		std::printf("endless       ch %d runs %3zu  level 1 won %3td  level %d won %3td\n", character, t.endlessWon.size(),
		            reached(1), LEVELS, reached(LEVELS));
		SCOPED_TRACE("character " + std::to_string(character));
		ASSERT_FALSE(t.endlessWon.empty());
		EXPECT_GE(reached(1), 1);
		if (t.endlessWon.size() < RATE_SAMPLE)
		{
			std::printf("endless       ch %d: too few endless runs to check the rate\n", character);
			continue;
		}
		EXPECT_LE(static_cast<double>(reached(LEVELS)) / static_cast<double>(t.endlessWon.size()), 0.1);
	}
}
