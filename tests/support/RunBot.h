#pragma once

#include "engine/HeadlessApp.h"
#include "engine/Ref.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Rivo
{
class RewardManager;
class UIUpgradeItem;
class SessionManager;
} // namespace Rivo

namespace Rivo::Testing
{

class BattleBot;

// A player of whole runs for tests and benchmarks, not a game feature. The whole game boots
// headless at its title with the shipped content; the bot starts a run with the character and the
// corruption level asked for, picks map nodes, plays the battles (BattleBot), takes or skips the
// rewards, answers events, buys in the shop, rests or upgrades, fights the act bosses and the
// castle, and ends in victory or defeat; back at the title it spends its souls in the soul store
// and starts the next run. It only ever acts as a player does: taps on what the screen shows
// (Engine::Input::Headless()); it reads the scene to decide. Its own choices come from a generator
// seeded with the run's seed, never from the game's, so one seed plays one run to one log.
//
// A watchdog ends a run that has not finished after the limit of simulated minutes, or that has
// stood on one screen without a change for the stall limit, with outcome "stuck" and where it
// stood.
//
//     RunBot bot({.seed = 7, .character = 2, .corruption = 5});
//     const RunBot::Result run = bot.PlayRun();
//     if (run.outcome == RunBot::Outcome::victory) ...
//     bot.Log(); // one line per decision and per battle
class RunBot
{
public:
	struct Options
	{
		int seed = 1;
		int character = 1;  // 1 The Accursed, 2 The Huntress
		int corruption = 0; // 0 to 20; the profile has that level unlocked before the title
		// After the castle the victory scene's endless control, and the endless battles until a
		// death or this many nodes (then back to the title from the settings).
		bool endless = false;
		int endlessNodes = 3;
		// Spend the souls in the soul store between runs.
		bool soulStore = true;
		float minutes = 90;       // watchdog: simulated minutes a run may take
		float stallSeconds = 240; // watchdog: simulated seconds on one unchanged screen
		// The battle bot's own lines (cards played, turns ended) join the log.
		bool battleLines = false;
		// Empty: a fresh temporary folder for the bot's lifetime. Runs in a row share it.
		std::filesystem::path dataFolder;
		int framesPerSecond = 60;
		// On the run state before the title is built (meta progress, a profile to start from).
		std::function<void(SessionManager &)> setUp;
		// Echo each log line to stderr as it is written.
		bool echo = false;
		// Clicks and left-button drags of a mouse in place of a finger's taps and drags.
		bool mouse = false;
		// At the title, continue the saved run (its Continue button) instead of starting a new one.
		bool continueSaved = false;
		// After each look, with the screen's name; false ends the run there (outcome stuck, where
		// "stopped on" the screen): a test looks at the game at a moment of its choosing.
		std::function<bool(const std::string &screen)> onLook;
	};

	enum class Outcome
	{
		victory, // the castle's final boss beaten (and endless, when asked, played)
		defeat,
		stuck, // the watchdog ended it
	};

	struct Result
	{
		Outcome outcome = Outcome::stuck;
		int act = 0;      // the act reached, in the order played (the run state's level: 1 to 5, 6 endless)
		int acts = 0;     // acts completed
		int battles = 0;  // battles fought (won or lost)
		int nodes = 0;    // map nodes entered
		int endlessNodes = 0;
		float gameSeconds = 0; // simulated time from the title to the run's end
		std::string where; // for a stuck run: the screen and the last decision
	};

	explicit RunBot(const Options &options);
	~RunBot();
	RunBot(const RunBot &) = delete;
	RunBot &operator=(const RunBot &) = delete;

	// One run from the title (the boot's, or the one the last run ended on) to its end, back at
	// the title; the next call plays the next run on the same profile with the seed + the runs
	// already played.
	Result PlayRun();

	// Every line so far: the seed, one line per decision, per battle result and per run's end.
	const std::vector<std::string> &Log() const { return log; }
	int BattlesFought() const { return battlesTotal; }
	Engine::HeadlessApp &App() { return *app; }

private:
	struct Screen; // what one look at the game found
	// One look and, when the screen asks for it, one action. Returns the screen's name.
	std::string Act();
	void Note(const std::string &line);
	void Tap(float x, float y);
	bool TapShown(const char *name);
	int Pick(int count); // the bot's own draw in [0, count)

	// The screens.
	bool Title();
	bool SoulStore();
	bool ActScreen();
	bool Battle(std::string &screen);
	bool Rewards();
	bool Shop();
	bool Rest();
	bool Treasure();
	bool Event();
	bool SpecialNode();
	bool Map(std::string &screen);
	bool RunEnd(std::string &screen);
	void Won();
	bool Leftovers();
	bool DeckPanels();

	Options options;
	std::unique_ptr<Engine::HeadlessApp> app;
	std::mt19937 random;
	std::vector<std::string> log;
	int runsPlayed = 0;
	int battlesTotal = 0;
	Result current;
	bool runOver = false;
	bool runStarted = false;
	bool continueTapped = false;
	bool visitedStore = false;
	bool inBattle = false;
	bool corruptionSet = false;
	bool characterPicked = false;
	bool shopBrowsed = false;
	int shopBuys = 0;
	float treasureOpened = 0;
	int panelPicks = 0;
	std::vector<Engine::Ref<Engine::GameObject>> panelPicked;
	std::string lastScreen;
	float lastChange = 0;
	std::string lastDecision;
	Engine::Ref<BattleBot> battleBot;
	Engine::Ref<RewardManager> rewardsScreen;
	std::vector<Engine::Ref<UIUpgradeItem>> storeTried, storeBought;
};

const char *OutcomeName(RunBot::Outcome outcome);

} // namespace Rivo::Testing
