// A few nodes of a run from the title, played by the run bot with the window's fonts, by touch
// and by the mouse, and pictured on every new screen at 16:9 and 4:3: a new game, the act screen, the map, battles, rewards, a
// shop, a rest, back to the map; then the game quit and continued from the title. The same seed
// played headless, without fonts or pictures, gives the same run log.
#include "battle/BattleManager.h"
#include "engine/Screen.h"
#include "engine/sdl/Screenshot.h"
#include "run/SessionManager.h"
#include "support/RunBot.h"
#include "support/ShotGame.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

// This seed's run meets a shop before its first rest and another after it.
constexpr int SEED = 5;
// The screens pictured, as the bot names them (others are moments between them: a fade, a
// scroll of the map, a wait).
const std::string SCREENS[] = {"title", "acts", "map", "battle", "rewards", "cards", "shop", "rest", "treasure", "event", "special node", "panel"};

std::string Lines(const std::vector<std::string> &lines)
{
	std::string text;
	for (const std::string &line : lines)
		text += line + "\n";
	return text;
}

bool Has(const std::vector<std::string> &log, const std::string &start)
{
	return std::any_of(log.begin(), log.end(), [&](const std::string &line) { return line.rfind(start, 0) == 0; });
}

// Whether a screen is worth its picture yet: the act screen once the fade into it has gone (a
// second look), a battle once its first hand is dealt.
bool Settled(const std::string &screen, int looksInARow)
{
	if (screen == "acts")
		return looksInARow >= 2;
	if (screen == "battle")
	{
		const BattleManager *bm = BattleManager::singleton.Get();
		return bm && !bm->handCards.empty() && !bm->standby;
	}
	return true;
}

struct Played
{
	std::vector<std::string> log;
	std::vector<std::string> pictures; // in the order taken
};

// Plays the seed from the title (or continues the saved run) until the map shows after the
// wanted log line. With a shape: on a screen of that size, through the window's fonts, each new
// screen pictured as it stands (no frame is added to the play).
Played Play(const std::filesystem::path &folder, const ScreenShape *shape, bool mouse, bool continueSaved,
            const std::string &prefix, const std::string &until)
{
	Played played;
	std::unique_ptr<Engine::Screenshot> shot;
	RunBot::Options options;
	options.seed = SEED;
	options.soulStore = false;
	options.dataFolder = folder;
	options.continueSaved = continueSaved;
	options.mouse = mouse;
	if (shape)
		options.setUp = [&shot, shape](SessionManager &)
		{
			Engine::Screen::ReportSize(shape->width, shape->height);
			shot = std::make_unique<Engine::Screenshot>();
		};
	RunBot *playing = nullptr;
	std::set<std::string> seen;
	std::string lastScreen;
	int looksInARow = 0;
	options.onLook = [&](const std::string &screen)
	{
		const bool done = screen == "map" && (until.empty() || Has(playing->Log(), until));
		// The first look at each screen; the map again once it is back from the wanted line.
		looksInARow = screen == lastScreen ? looksInARow + 1 : 1;
		lastScreen = screen;
		const bool pictured = std::find(std::begin(SCREENS), std::end(SCREENS), screen) != std::end(SCREENS);
		if (shot && pictured && Settled(screen, looksInARow) && (seen.insert(screen).second || done))
		{
			std::string name = prefix + "-" + std::to_string(played.pictures.size() + 1) + "-" + screen;
			std::replace(name.begin(), name.end(), ' ', '-');
			ShootAsShown(*shot, name, *shape);
			played.pictures.push_back(name);
		}
		return !done;
	};
	{
		RunBot bot(options);
		playing = &bot;
		bot.PlayRun();
		played.log = bot.Log();
		shot.reset();
	}
	return played;
}

} // namespace

// Played by a finger and by the mouse, at 16:9 and at 4:3: each the same run as headless.
TEST(ScriptedRunScreenshot, ANewRunThroughAShopAndARestThenQuitAndContinue)
{
	// A new run until the map after the rest (whose checkpoint is the save); quit; continued.
	struct Script
	{
		Played first, continued;
	};
	auto play = [](const ScreenShape *shape, bool mouse)
	{
		const std::filesystem::path folder = UniqueTempPath("rivo-scripted-run");
		std::filesystem::create_directories(folder);
		const std::string prefix = mouse ? "run-mouse" : "run";
		Script script;
		script.first = Play(folder, shape, mouse, false, prefix, "rest: leave");
		script.continued = Play(folder, shape, mouse, true, prefix + "-continued", "");
		std::filesystem::remove_all(folder);
		return script;
	};
	const Script headless = play(nullptr, false);
	for (const bool mouse : {false, true})
		for (const ScreenShape &shape : SCREEN_SHAPES)
		{
			SCOPED_TRACE(std::string(mouse ? "mouse" : "touch") + shape.suffix);
			const Script window = play(&shape, mouse);
			const std::vector<std::string> &log = window.first.log;
			for (const char *line : {"new game", "act ", "map: ", "battle ", "rewards: ", "shop: ", "rest: "})
				EXPECT_TRUE(Has(log, line)) << line << "\n" << Lines(log);
			EXPECT_TRUE(Has(window.continued.log, "continue")) << Lines(window.continued.log);
			EXPECT_EQ(Lines(window.first.log), Lines(headless.first.log));
			EXPECT_EQ(Lines(window.continued.log), Lines(headless.continued.log));
			for (const char *screen : {"title", "acts", "map", "battle", "rewards", "shop", "rest"})
				EXPECT_TRUE(std::any_of(window.first.pictures.begin(), window.first.pictures.end(),
				                        [&](const std::string &name) { return name.ends_with(screen); }))
				    << screen;
			EXPECT_EQ(window.continued.pictures.size(), 2u); // the title offering to continue, the map
		}
}
