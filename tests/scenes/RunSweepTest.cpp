// The seeded sweep of whole runs, one shard of it per process: tests/run-sweep.sh starts the
// shards and prints the summary. Without RIVO_SWEEP_OUT the test is skipped.
//
//   RIVO_SWEEP_OUT=file           one line per run is appended (tab-separated, see below)
//   RIVO_SWEEP_CHARACTER=1|2      RIVO_SWEEP_CORRUPTION=0..20   RIVO_SWEEP_ENDLESS=0|1
//   RIVO_SWEEP_FIRST=seed         RIVO_SWEEP_COUNT=runs         RIVO_SWEEP_CHAIN=runs per profile
#include "support/RunBot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Rivo::Testing;

namespace
{

int Env(const char *name, int fallback)
{
	const char *value = std::getenv(name);
	return value && *value ? std::atoi(value) : fallback;
}

} // namespace

TEST(RunSweep, Shard)
{
	const char *out = std::getenv("RIVO_SWEEP_OUT");
	if (!out || !*out)
		GTEST_SKIP() << "run tests/run-sweep.sh";
	RunBot::Options options;
	options.character = Env("RIVO_SWEEP_CHARACTER", 1);
	options.corruption = Env("RIVO_SWEEP_CORRUPTION", 0);
	options.endless = Env("RIVO_SWEEP_ENDLESS", 0) != 0;
	const int first = Env("RIVO_SWEEP_FIRST", 1);
	const int count = Env("RIVO_SWEEP_COUNT", 10);
	const int chain = std::max(1, Env("RIVO_SWEEP_CHAIN", 10));
	std::ofstream file(out, std::ios::app);
	ASSERT_TRUE(file) << out;

	std::unique_ptr<RunBot> bot;
	int inChain = 0;
	int stuck = 0;
	for (int i = 0; i < count; ++i)
	{
		// A chain of runs shares one profile (the souls of one spent on the next); a stuck run
		// ends its chain.
		if (!bot || inChain == chain)
		{
			bot.reset();
			options.seed = first + i;
			bot = std::make_unique<RunBot>(options);
			inChain = 0;
		}
		const std::size_t logStart = bot->Log().size();
		const auto wallStart = std::chrono::steady_clock::now();
		const RunBot::Result run = bot->PlayRun();
		const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
		++inChain;
		bool replayed = true;
		// The shard's first run is played again on a fresh profile: the same log.
		if (i == 0 && run.outcome != RunBot::Outcome::stuck)
		{
			const std::vector<std::string> lines(bot->Log().begin() + static_cast<long>(logStart), bot->Log().end());
			bot.reset();
			{
				RunBot again(options);
				again.PlayRun();
				const std::vector<std::string> &log = again.Log();
				replayed = log.size() >= lines.size() &&
				           std::vector<std::string>(log.end() - static_cast<long>(lines.size()), log.end()) == lines;
			}
			EXPECT_TRUE(replayed) << "seed " << options.seed << " did not replay";
			inChain = chain; // the next run starts a new chain
		}
		if (run.outcome == RunBot::Outcome::stuck)
		{
			++stuck;
			ADD_FAILURE() << "seed " << first + i << ": " << run.where;
			bot.reset();
		}
		file << options.character << '\t' << options.corruption << '\t' << (options.endless ? 1 : 0) << '\t' << first + i
		     << '\t' << OutcomeName(run.outcome) << '\t' << run.act << '\t' << run.acts << '\t' << run.battles << '\t'
		     << run.endlessNodes << '\t' << run.gameSeconds << '\t' << wall << '\t' << (replayed ? "same" : "differs") << '\t'
		     << run.where << '\n';
		file.flush();
	}
	EXPECT_EQ(stuck, 0);
}
