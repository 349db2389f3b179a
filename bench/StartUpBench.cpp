// Start-up of the game as a player starts it: from the process start of the real executable to
// the first frame of the title on screen. Each run is a new process (a cold start of the game,
// with the files the system already cached), on a data folder of a player who has played before,
// drawn by SDL's off-screen video driver so it needs no display:
//   BM_StartUp   the median of ten runs (min and max beside it), in milliseconds.
// The executable says "Rivo: title presented" after that frame when RIVO_STARTUP_PROBE is set
// (app/StartUpProbe.h), and ends.
#include "engine/Json.h"
#include "run/GameData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int RUNS = 10;
constexpr const char *MARKER = "Rivo: title presented";

std::filesystem::path Executable()
{
	// The benchmarks sit in build/bench, the game in build/app.
	return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "rivo";
}

// One run: milliseconds from the fork to the marker line, or a negative number when it failed.
double OneRun(const std::filesystem::path &game, const std::filesystem::path &data)
{
	int out[2];
	if (pipe(out) != 0)
		return -1;
	const auto start = std::chrono::steady_clock::now();
	const pid_t child = fork();
	if (child == 0)
	{
		dup2(out[1], STDOUT_FILENO);
		const int quiet = open("/dev/null", O_WRONLY);
		dup2(quiet, STDERR_FILENO);
		close(out[0]);
		setenv("RIVO_STARTUP_PROBE", "1", 1);
		setenv("RIVO_DATA_DIR", data.c_str(), 1);
		setenv("SDL_VIDEODRIVER", "offscreen", 1);
		setenv("SDL_AUDIODRIVER", "dummy", 1);
		execl(game.c_str(), game.c_str(), static_cast<char *>(nullptr));
		_exit(127);
	}
	close(out[1]);
	std::string seen;
	char buffer[256];
	double elapsed = -1;
	for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
	{
		seen.append(buffer, static_cast<std::size_t>(n));
		if (elapsed < 0 && seen.find(MARKER) != std::string::npos)
			elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
	}
	close(out[0]);
	int status = 0;
	waitpid(child, &status, 0);
	return elapsed;
}

void BM_StartUp(benchmark::State &state)
{
	const std::filesystem::path game = Executable();
	const std::filesystem::path data = std::filesystem::temp_directory_path() / ("rivo-startup-" + std::to_string(getpid()));
	std::filesystem::create_directories(data / "Data");
	// A player who has launched before: the title, not the first launch's tutorial.
	std::ofstream(data / "Data" / "saveData.json") << Engine::Json::Write(Rivo::GameData());
	for (auto _ : state)
	{
		std::vector<double> runs;
		for (int i = 0; i < RUNS; ++i)
		{
			const double ms = OneRun(game, data);
			if (ms < 0)
			{
				state.SkipWithError("the game did not show its title (is it built with its window?)");
				break;
			}
			runs.push_back(ms);
		}
		if (runs.size() != RUNS)
			break;
		std::sort(runs.begin(), runs.end());
		const double median = (runs[RUNS / 2 - 1] + runs[RUNS / 2]) / 2;
		state.SetIterationTime(median / 1000);
		state.counters["median_ms"] = median;
		state.counters["min_ms"] = runs.front();
		state.counters["max_ms"] = runs.back();
	}
	std::error_code ignored;
	std::filesystem::remove_all(data, ignored);
}
BENCHMARK(BM_StartUp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
