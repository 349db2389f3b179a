// The roster's balance over whole runs: the run bot plays seeded runs from the title on a fresh
// profile (no souls spent) and the table sums them up per character and corruption level: how
// often the first act's boss is reached and beaten, how many runs win, the gold an act brings,
// checked against the targets of the content bible. The suite plays a small sample; the full
// sweep multiplies the runs:
//
//     RIVO_BALANCE_RUNS=10 ./build/tests/scenes_tests --gtest_filter='RunBalance.*'
#include "support/RunBot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Rivo::Testing;

namespace
{

// Simulated seconds a run may stand on one screen: a balance run that stalls is reported, not waited on.
constexpr float STALL_SECONDS = 60;

int RunFactor()
{
	const char *sweep = std::getenv("RIVO_BALANCE_RUNS");
	return sweep ? std::max(1, std::atoi(sweep)) : 1;
}

int Number(const std::string &line, const std::string &after)
{
	const std::size_t at = line.find(after);
	return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + after.size());
}

struct Tally
{
	int runs = 0;
	int stuck = 0; // ended by the watchdog before the castle was won
	int reachedBoss = 0; // the first act's boss battle entered
	int clearedFirst = 0;
	int reachedFinal = 0; // the castle's last battle entered
	int victories = 0;
	std::vector<int> goldPerAct; // per completed act
	std::vector<int> endlessWon; // per run gone on into endless mode: its battles won there
	std::vector<std::string> stuckAt;

	double Rate(int count) const { return runs ? static_cast<double>(count) / runs : 0; }
	int MedianGold() const
	{
		if (goldPerAct.empty())
			return 0;
		std::vector<int> sorted = goldPerAct;
		std::sort(sorted.begin(), sorted.end());
		return sorted[sorted.size() / 2];
	}
};

// The gold an act brings, read from the run's log: every rise of the gold the log shows (after a
// battle, in the shop). A battle's own gold is picked up after its line, so it shows at the next
// reading: the first reading of an act belongs to the act before. Only completed acts count.
void GoldPerAct(const std::vector<std::string> &log, std::vector<int> &out)
{
	std::vector<int> earned;
	int last = -1;
	bool firstOfAct = false;
	for (const std::string &line : log)
	{
		if (line.starts_with("act "))
		{
			earned.push_back(0);
			firstOfAct = true;
			continue;
		}
		if (earned.empty())
			continue;
		int gold = -1;
		int after = -1; // the gold once the line's purchase is paid
		if (line.starts_with("battle "))
			gold = Number(line, " gold ");
		else if (line.starts_with("shop: buy "))
		{
			gold = Number(line, " of ");
			after = gold - Number(line, " for ");
		}
		else if (line.starts_with("shop: leave with "))
			gold = Number(line, "leave with ");
		if (gold < 0)
			continue;
		if (last >= 0 && gold > last)
			earned[earned.size() - (firstOfAct && earned.size() > 1 ? 2 : 1)] += gold - last;
		last = after >= 0 ? after : gold;
		firstOfAct = false;
	}
	// The last act entered is the one the run ended in.
	for (std::size_t act = 0; act + 1 < earned.size(); ++act)
		out.push_back(earned[act]);
}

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
		GoldPerAct(log, tally.goldPerAct);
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
	            "  stuck %d\n",
	            what, character, t.runs, 100 * t.Rate(t.reachedBoss), 100 * t.Rate(t.clearedFirst),
	            100 * t.Rate(t.reachedFinal), 100 * t.Rate(t.victories), t.MedianGold(), t.goldPerAct.size(), t.stuck);
	for (const std::string &where : t.stuckAt)
		std::printf("  stuck %s\n", where.c_str());
}

} // namespace

// Corruption 0: the first act's boss is reached in at least 70 % of the runs and beaten in at
// least 40 %; an act brings 150 to 250 gold. The rates need many runs: the suite prints a sample's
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
// at most 10 % of the endless runs. Whole runs to the castle first: the sweep only.
TEST(RunBalance, EndlessLevels)
{
	if (!std::getenv("RIVO_BALANCE_RUNS"))
		GTEST_SKIP() << "the full sweep only";
	constexpr int LEVELS = 5;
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
		EXPECT_LE(static_cast<double>(reached(LEVELS)) / static_cast<double>(t.endlessWon.size()), 0.1);
	}
}
