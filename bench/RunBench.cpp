// Whole seeded runs played by the run bot, headless at the game's 60 Hz step on one core: from
// the title through the act screen, the map, every node and battle to the run's end (a death, or
// the castle and the victory scene) and back to the title. Runs and battles per wall second, and
// the process's peak resident memory.
//
//   WholeRuns   the sweep's mix: seeds 1, 2, ... alternating the characters, corruption 0 (most
//               runs end by a death somewhere in the five acts)
//   VictoryRun  one long run: a seed whose run clears the five acts (about 40 battles)
#include "support/RunBot.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace
{

using Rivo::Testing::RunBot;

double PeakResidentMegabytes()
{
	rusage usage{};
	getrusage(RUSAGE_SELF, &usage);
	return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void Report(benchmark::State &state, double runs, double battles, double victories)
{
	state.counters["runs_per_second"] = benchmark::Counter(runs, benchmark::Counter::kIsRate);
	state.counters["battles_per_second"] = benchmark::Counter(battles, benchmark::Counter::kIsRate);
	state.counters["battles_per_run"] = benchmark::Counter(battles / std::max(runs, 1.0));
	state.counters["victories"] = benchmark::Counter(victories);
	state.counters["peak_rss_mb"] = benchmark::Counter(PeakResidentMegabytes());
}

void WholeRuns(benchmark::State &state)
{
	double runs = 0, battles = 0, victories = 0;
	int next = 0;
	for (auto _ : state)
	{
		RunBot::Options options;
		options.seed = 1 + next / 2;
		options.character = 1 + next % 2;
		++next;
		RunBot bot(options);
		const RunBot::Result run = bot.PlayRun();
		runs += 1;
		battles += run.battles;
		victories += run.outcome == RunBot::Outcome::victory ? 1 : 0;
		if (run.outcome == RunBot::Outcome::stuck)
			state.SkipWithError(("stuck: " + run.where).c_str());
	}
	Report(state, runs, battles, victories);
}
BENCHMARK(WholeRuns)->Unit(benchmark::kMillisecond)->MinTime(20);

void VictoryRun(benchmark::State &state)
{
	double runs = 0, battles = 0, victories = 0;
	for (auto _ : state)
	{
		RunBot::Options options;
		options.seed = 5;
		options.character = 1;
		RunBot bot(options);
		const RunBot::Result run = bot.PlayRun();
		runs += 1;
		battles += run.battles;
		victories += run.outcome == RunBot::Outcome::victory ? 1 : 0;
	}
	Report(state, runs, battles, victories);
}
BENCHMARK(VictoryRun)->Unit(benchmark::kMillisecond)->MinTime(10);

} // namespace
