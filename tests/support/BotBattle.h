#pragma once

#include "engine/HeadlessApp.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Rivo
{
class BattleManager;
class SessionManager;
}

namespace Rivo::Testing
{

class BattleBot;

// One battle of the game's battle scene "Forest Scene 1" with the shipped content, played by
// BattleBot, headless: the scene boots as in the game (act banner, the map stand-in dispatching
// the chosen battle id, the rewards stand-in after a victory), with a fixed random seed, so the
// same options play the same battle to the same log.
//
//     BotBattle battle({.seed = 3, .character = 2, .battleId = "Battles/1Medium1"});
//     if (battle.Play() == BotBattle::Outcome::victory) ...
class BotBattle
{
public:
	struct Options
	{
		int seed = 1;
		int character = 1; // 1 The Accursed, 2 The Huntress
		std::string battleId = "Battles/1Easy1";
		int playerHealth = 0; // above 0: the player's health (and at least its maximum) once the battle has started
		int framesPerSecond = 60;
		float timeoutSeconds = 1800; // of game time
		// Sounds go to an engine that keeps nothing (the headless one records every call).
		bool silentAudio = false;
		// False: App().Log() keeps no lines (benchmarks).
		bool keepLog = true;
		// The run the battle is part of. Cards and relics are resource paths; an empty deck is the
		// character's starting deck. The relics join the starting relic, taken in as a run takes
		// them; a level above 1 scales the enemies as after that many acts.
		std::vector<std::string> deck = {};
		std::vector<std::string> relics = {};
		int level = 1;
		int act = 1; // the act the battle belongs to (its title, colours and effects)
		// The bosses beaten in acts 1 to 4, for the final boss's call-back (enemy paths).
		std::vector<std::string> defeatedBosses = {};
		// 0 or more: the battle fights that line-up of the battle definition rather than a drawn one.
		int enemyGroup = -1;
		// The scene value: achievements neither loaded nor evaluated.
		bool dontCheckAchievements = false;
		// Called on the run state before the battle scene is built (meta progress, corruption).
		std::function<void(SessionManager &)> setUp = nullptr;
		// Called every frame while the battle plays, to watch what happens.
		std::function<void(BattleManager &)> watch = nullptr;
	};
	enum class Outcome
	{
		victory,
		defeat,
		unfinished,
	};

	explicit BotBattle(const Options &options);
	// Plays in the given app rather than in one of its own: the app starts over for the battle
	// (HeadlessApp::Restart with the battle's seed) and the battle's world ends with the battle, so
	// battles played one after another in one app play as each would in a new app. The app's own
	// frame rate (it must match framesPerSecond) and log keeping hold.
	BotBattle(const Options &options, Engine::HeadlessApp &app);
	~BotBattle();
	BotBattle(const BotBattle &) = delete;
	BotBattle &operator=(const BotBattle &) = delete;

	// Boots the scene and runs until the battle has started (false when it does not start).
	bool Begin();
	// Plays the battle to its end (beginning it first when that was not done).
	Outcome Play();
	// Runs on after the end (the rewards or the defeat sequence) for this much game time.
	void RunFor(float seconds);

	// The bot's decisions, then one line for the outcome.
	const std::vector<std::string> &Log() const { return log; }
	// Game time from the battle's start to its end, and from the scene's start to the battle's
	// end, in seconds.
	float BattleSeconds() const { return battleSeconds; }
	float GameSeconds() const { return gameSeconds; }
	int TurnsEnded() const;
	BattleManager *Battle() const;
	BattleBot *Bot() const;
	Engine::HeadlessApp &App() { return *app; }

private:
	void SetUp();

	Options options;
	std::unique_ptr<Engine::HeadlessApp> ownApp;
	Engine::HeadlessApp *app = nullptr;
	std::vector<std::string> log;
	float battleSeconds = 0;
	float gameSeconds = 0;
	float startTime = 0;
	bool booted = false;
	bool begun = false;
	std::string groupBattleId; // the one-group copy of the battle definition, when asked for
	Engine::Ref<BattleBot> bot; // the bot Begin made (a search of every object otherwise)
};

const char *OutcomeName(BotBattle::Outcome outcome);

} // namespace Rivo::Testing
