// The seeded bot battles of the benchmark's mix (act 1's easy, medium, elite and boss battles for
// both characters) play to the very logs kept in golden/bot-battle-logs.txt: every decision, the
// health and block after it, and the frame each battle ends on. Speed work must not change a rule,
// a wait or a frame, and this is what shows it.
//
// After a deliberate change of the game's rules or of the bot, write the file again with
//     RIVO_WRITE_GOLDEN=1 ./build/tests/scenes_tests --gtest_filter='BotBattleLogs.*'
// and commit it with the change that explains it.
#include "support/BotBattle.h"

#include "engine/HeadlessApp.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using Rivo::Testing::BotBattle;

namespace
{

constexpr std::array<const char *, 10> BATTLES = {
    "Battles/1Easy1",   "Battles/1Easy2",   "Battles/1Easy3",   "Battles/1Easy4",      "Battles/1Medium1",
    "Battles/1Medium2", "Battles/1Medium3", "Battles/1Medium4", "Battles/1ElitesOnly", "Battles/1Bosses",
};
constexpr int BATTLE_COUNT = 48;

std::filesystem::path GoldenPath()
{
	return std::filesystem::path(RIVO_SOURCE_DIR) / "tests" / "scenes" / "golden" / "bot-battle-logs.txt";
}

// One battle's block: a header naming it, its log, and the frames from the scene's start to the end.
// Played in the given app, or in a new one of its own.
std::vector<std::string> PlayLogged(int i, Engine::HeadlessApp *app = nullptr)
{
	BotBattle::Options options;
	options.seed = i + 1;
	options.character = 1 + (i / static_cast<int>(BATTLES.size())) % 2;
	options.battleId = BATTLES[static_cast<std::size_t>(i) % BATTLES.size()];
	options.silentAudio = true;
	std::optional<BotBattle> played;
	if (app)
		played.emplace(options, *app);
	else
		played.emplace(options);
	BotBattle &battle = *played;
	battle.Play();
	std::vector<std::string> lines;
	lines.push_back("== seed " + std::to_string(options.seed) + " character " + std::to_string(options.character) +
	                " " + options.battleId);
	lines.insert(lines.end(), battle.Log().begin(), battle.Log().end());
	lines.push_back("frames " + std::to_string(std::lround(battle.GameSeconds() * options.framesPerSecond)) +
	                " turns " + std::to_string(battle.TurnsEnded()));
	return lines;
}

std::vector<std::string> ReadLines(const std::filesystem::path &path)
{
	std::vector<std::string> lines;
	std::ifstream in(path);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

} // namespace

Engine::HeadlessApp::Options SharedAppOptions()
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	return options;
}

// All in one app, each battle starting it over, as the benchmark plays them.
TEST(BotBattleLogs, SeededBattlesPlayToTheKeptLogs)
{
	Engine::HeadlessApp app(SharedAppOptions());
	std::vector<std::string> actual;
	for (int i = 0; i < BATTLE_COUNT; ++i)
	{
		const std::vector<std::string> lines = PlayLogged(i, &app);
		actual.insert(actual.end(), lines.begin(), lines.end());
	}
	if (std::getenv("RIVO_WRITE_GOLDEN"))
	{
		std::ofstream out(GoldenPath(), std::ios::trunc);
		for (const std::string &line : actual)
			out << line << '\n';
		ASSERT_TRUE(out.good()) << "could not write " << GoldenPath();
		GTEST_SKIP() << "wrote " << GoldenPath();
	}
	const std::vector<std::string> expected = ReadLines(GoldenPath());
	ASSERT_FALSE(expected.empty()) << GoldenPath() << " is missing or empty";
	// The first difference, with the battle it belongs to, says more than a wall of lines.
	std::string battle;
	const std::size_t common = std::min(actual.size(), expected.size());
	for (std::size_t n = 0; n < common; ++n)
	{
		if (expected[n].rfind("== ", 0) == 0)
			battle = expected[n];
		ASSERT_EQ(actual[n], expected[n]) << "line " << n + 1 << ", in " << battle;
	}
	EXPECT_EQ(actual.size(), expected.size()) << "the logs differ in length";
}

// A battle played after others in one app plays as it does alone in a new app: nothing of the
// earlier battles (their run, profile, random state, clock or world) carries over.
TEST(BotBattleLogs, ABattleAfterOthersInOneAppPlaysAsItDoesAlone)
{
	constexpr int boss = 19; // the act's boss battle, the second character
	constexpr int medium = 4;
	std::vector<std::string> inTurn;
	{
		Engine::HeadlessApp app(SharedAppOptions());
		PlayLogged(boss, &app);
		inTurn = PlayLogged(medium, &app);
	}
	const std::vector<std::string> alone = PlayLogged(medium);
	ASSERT_GT(alone.size(), 3u);
	EXPECT_EQ(inTurn, alone);
}
