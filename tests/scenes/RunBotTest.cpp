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

// A development aid: RUNBOT_DEV=seed [RUNBOT_CHAR=2] [RUNBOT_CORR=5] [RUNBOT_RUNS=n] [RUNBOT_ECHO=1].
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
	RunBot bot(options);
	const int runs = std::getenv("RUNBOT_RUNS") ? std::atoi(std::getenv("RUNBOT_RUNS")) : 1;
	for (int i = 0; i < runs; ++i)
	{
		bot.PlayRun();
		std::printf("%s\n", bot.Log().back().c_str());
	}
}
