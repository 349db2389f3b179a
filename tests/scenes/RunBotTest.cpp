// Whole runs played by the run bot from the title, headless and seeded.
#include "support/RunBot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Rivo::Testing;

namespace
{

std::string Lines(const std::vector<std::string> &lines)
{
	std::string text;
	for (const std::string &line : lines)
		text += line + "\n";
	return text;
}

} // namespace

// One seed plays one run: the same decisions, the same battles, the same end.
TEST(RunBot, ASeedReplaysTheSameRunToTheSameLog)
{
	RunBot::Options options;
	options.seed = 1;
	std::vector<std::string> first;
	{
		RunBot bot(options);
		const RunBot::Result run = bot.PlayRun();
		ASSERT_NE(run.outcome, RunBot::Outcome::stuck) << run.where << "\n" << Lines(bot.Log());
		EXPECT_GT(run.battles, 2);
		first = bot.Log();
	}
	RunBot bot(options);
	bot.PlayRun();
	EXPECT_EQ(Lines(bot.Log()), Lines(first));
}

// A handful of whole runs from the sweep: each character, corruption levels, endless mode after
// a victory, and two runs in a row with the soul store between them. None may end on the
// watchdog; a victory has completed five acts and, when asked, gone on into endless mode.
struct WholeRun
{
	const char *name;
	int character, corruption;
	bool endless;
	int seed, runs;
};

class RunBotWholeRuns : public ::testing::TestWithParam<WholeRun>
{
};

TEST_P(RunBotWholeRuns, EndsInVictoryOrDefeatNeverStuck)
{
	const WholeRun &c = GetParam();
	RunBot::Options options;
	options.seed = c.seed;
	options.character = c.character;
	options.corruption = c.corruption;
	options.endless = c.endless;
	RunBot bot(options);
	for (int i = 0; i < c.runs; ++i)
	{
		const RunBot::Result run = bot.PlayRun();
		ASSERT_NE(run.outcome, RunBot::Outcome::stuck) << run.where << "\n" << Lines(bot.Log());
		EXPECT_GT(run.battles, 0);
		EXPECT_GE(run.act, 1);
		if (run.outcome == RunBot::Outcome::victory)
		{
			EXPECT_EQ(run.acts, 5);
			// Endless goes on until a death or the nodes asked for.
			if (c.endless)
			{
				EXPECT_GE(run.endlessNodes, 1);
				EXPECT_LE(run.endlessNodes, options.endlessNodes);
			}
		}
	}
	const std::string log = Lines(bot.Log());
	// The run is played at the corruption level picked on the title.
	EXPECT_NE(log.find(", corruption " + std::to_string(c.corruption) + "\n"), std::string::npos) << log;
	if (c.runs > 1)
	{
		EXPECT_NE(log.find("soul store closed"), std::string::npos) << log;
	}
}

INSTANTIATE_TEST_SUITE_P(Seeded, RunBotWholeRuns,
                         ::testing::Values(WholeRun{"AccursedVictoryThenEndless", 1, 0, true, 5, 1},
                                           WholeRun{"HuntressTwoRunsWithTheSoulStore", 2, 0, false, 1, 2},
                                           WholeRun{"AccursedCorruption5", 1, 5, false, 2, 1},
                                           WholeRun{"HuntressCorruption20", 2, 20, false, 3, 1}),
                         [](const ::testing::TestParamInfo<WholeRun> &info) { return std::string(info.param.name); });

// A development aid: RUNBOT_DEV=seed [RUNBOT_CHAR=2] [RUNBOT_CORR=5] [RUNBOT_RUNS=n] [RUNBOT_ENDLESS=1]
// [RUNBOT_ECHO=1].
TEST(RunBot, DevRuns)
{
	const char *env = std::getenv("RUNBOT_DEV");
	if (!env)
		GTEST_SKIP() << "set RUNBOT_DEV to a seed";
	RunBot::Options options;
	options.seed = std::atoi(env);
	options.character = std::getenv("RUNBOT_CHAR") ? std::atoi(std::getenv("RUNBOT_CHAR")) : 1;
	options.corruption = std::getenv("RUNBOT_CORR") ? std::atoi(std::getenv("RUNBOT_CORR")) : 0;
	options.echo = std::getenv("RUNBOT_ECHO") != nullptr;
	options.endless = std::getenv("RUNBOT_ENDLESS") != nullptr;
	RunBot bot(options);
	const int runs = std::getenv("RUNBOT_RUNS") ? std::atoi(std::getenv("RUNBOT_RUNS")) : 1;
	for (int i = 0; i < runs; ++i)
	{
		bot.PlayRun();
		std::printf("%s\n", bot.Log().back().c_str());
	}
}
