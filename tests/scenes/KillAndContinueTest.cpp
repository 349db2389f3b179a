// A run killed at a random moment (SIGKILL: no handler, no flush, no destructor runs) and the game
// started again: the title continues the run from its last save with everything that save holds,
// and the profile keeps what the killed run had recorded.
#include "support/ChildProcess.h"
#include "support/RunBot.h"
#include "support/TempPath.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/PlayerPrefs.h"
#include "run/GameData.h"
#include "run/GameSessionInfo.h"
#include "run/JsonFileReader.h"
#include "run/SessionManager.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

// The runs the killed game plays: this one meets a rest (its checkpoint is the save of the act),
// then battles, a treasure, a shop and more rests on the way to the boss; the other beats its
// first act's boss.
constexpr int SEED = 5;
constexpr int ACT_WON_SEED = 6;
// The killed game's lines: a look at a screen, a save seen, the profile seen, a fault.
const std::string LOOK = "look ";
const std::string SAVE = "save ";
const std::string PROFILE = "profile ";
const std::string FAULT = "fault ";

struct Moment
{
	const char *name;
	const char *screen;  // the killed game's screen at which the random wait begins
	int runSavesBefore;  // saves of a run in progress already written by then
	int millisecondsMax; // the wait, drawn from [0, this), in wall time
	unsigned seed;       // of the draw
	int runSeed = SEED;
};

const Moment MOMENTS[] = {
    {"InTheFirstBattleBeforeAnySave", "battle", 0, 300, 1},
    {"AtTheRestAsItsCheckpointIsWritten", "rest", 0, 200, 2},
    {"BetweenNodesAfterTheCheckpoint", "map", 1, 60, 3},
    {"InABattleAfterTheCheckpoint", "battle", 1, 400, 4},
    {"OnTheRewardsAfterTheCheckpoint", "rewards", 1, 100, 5},
    {"InTheShopAfterTheCheckpoint", "shop", 1, 150, 6},
    {"AtTheTreasureAfterTheCheckpoint", "treasure", 1, 100, 7},
    // The act screen comes back only once an act is over: its save is the act's checkpoint.
    {"AtTheActScreenAfterAnAct", "acts", 1, 20, 8, ACT_WON_SEED},
};

std::vector<std::string> Sorted(std::vector<std::string> names)
{
	std::sort(names.begin(), names.end());
	return names;
}

std::vector<std::string> DeckNames()
{
	std::vector<std::string> names;
	for (const auto &card : SessionManager::singleton().sessionDeck)
		if (card)
			names.push_back(card->cardName);
	return Sorted(names);
}

// The relics the run holds now: the player's in the battle scene, else those handed on.
std::vector<std::string> RelicNames()
{
	std::vector<std::string> names;
	const BattleManager *bm = BattleManager::singleton.Get();
	if (bm && bm->playerController)
	{
		for (const RelicHolder *relic : bm->playerController->relics)
			if (relic)
				names.push_back(relic->name);
	}
	else
		for (const RelicHolder *relic : SessionManager::singleton().playerRelics)
			if (relic)
				names.push_back(relic->name);
	return Sorted(names);
}

int Gold()
{
	const BattleManager *bm = BattleManager::singleton.Get();
	return bm ? bm->gold : SessionManager::singleton().playerGold;
}

std::string Joined(const std::vector<std::string> &names)
{
	std::string text;
	for (const std::string &name : names)
		text += name + ";";
	return text;
}

// Where the run state differs from a save record of it, one line per difference; health is left
// to the caller (a save lowers it by the relics' bonuses).
std::string Differences(const GameData &record)
{
	const SessionManager &run = SessionManager::singleton();
	std::string found;
	auto expect = [&found](bool same, const std::string &what, const std::string &saved, const std::string &now)
	{
		if (!same)
			found += what + ": saved " + saved + ", now " + now + "\n";
	};
	expect(Sorted(record.sessionDeck) == DeckNames(), "deck", Joined(Sorted(record.sessionDeck)), Joined(DeckNames()));
	expect(Sorted(record.relics) == RelicNames(), "relics", Joined(Sorted(record.relics)), Joined(RelicNames()));
	expect(record.playerName == run.currentPlayerName, "name", record.playerName, run.currentPlayerName);
	expect(record.playerGold == Gold(), "gold", std::to_string(record.playerGold), std::to_string(Gold()));
	expect(record.currentAct == run.currentAct, "act", std::to_string(record.currentAct), std::to_string(run.currentAct));
	expect(record.completeActs == run.completeActs, "completed acts", std::to_string(record.completeActs.size()),
	       std::to_string(run.completeActs.size()));
	if (!record.bossCheckPoint)
		expect(record.completedNodes == run.completedNodes, "completed nodes", Joined(record.completedNodes),
		       Joined(run.completedNodes));
	return found;
}

// The killed game: the run bot plays from the title; at each look it tells the test the screen,
// any new save text (checked against the run it holds) and any new profile text.
void PlayUntilKilled(KillableChild &child, const std::filesystem::path &folder, int seed)
{
	std::string lastSave;
	std::string lastProfile;
	RunBot::Options options;
	options.seed = seed;
	options.soulStore = false;
	options.dataFolder = folder;
	options.onLook = [&](const std::string &screen)
	{
		const std::optional<std::string> save = Engine::Files::ReadAllText(JsonFileReader::SAVE_PATH);
		if (save && *save != lastSave)
		{
			lastSave = *save;
			GameData record;
			if (!Engine::Json::Read(*save, record))
				child.Say(FAULT + "unreadable save " + *save);
			else if (record.gameSaved)
				if (const std::string differences = Differences(record); !differences.empty())
					child.Say(FAULT + "the save left out: " + differences);
			child.Say(SAVE + *save);
		}
		const std::string profile = Engine::PlayerPrefs::GetString("gameData");
		if (profile != lastProfile)
		{
			lastProfile = profile;
			child.Say(PROFILE + profile);
		}
		child.Say(LOOK + screen);
		return true;
	};
	RunBot bot(options);
	bot.PlayRun();
	child.Say("end " + bot.Log().back());
}

// Every name of the earlier list is still in the later one.
std::string Lost(const std::vector<std::string> &earlier, const std::vector<std::string> &later, const char *what)
{
	std::string lost;
	for (const std::string &name : earlier)
		if (std::find(later.begin(), later.end(), name) == later.end())
			lost += std::string(what) + " " + name + "\n";
	return lost;
}

class KillAndContinue : public ::testing::TestWithParam<Moment>
{
};

} // namespace

TEST_P(KillAndContinue, TheRunContinuesFromItsLastSaveWithNothingLost)
{
	const Moment &moment = GetParam();
	const std::filesystem::path folder = UniqueTempPath("rivo-kill");
	std::filesystem::create_directories(folder);
	std::string lastSave;
	std::string lastProfile;
	std::string screen;
	int runSaves = 0;
	{
		KillableChild child([&](KillableChild &self) { PlayUntilKilled(self, folder, moment.runSeed); });
		bool killed = false;
		while (const std::optional<std::string> line = child.NextLine(120))
		{
			if (line->rfind(FAULT, 0) == 0)
				ADD_FAILURE() << line->substr(FAULT.size());
			else if (line->rfind(SAVE, 0) == 0)
			{
				lastSave = line->substr(SAVE.size());
				GameData record;
				if (Engine::Json::Read(lastSave, record) && record.gameSaved)
					++runSaves;
			}
			else if (line->rfind(PROFILE, 0) == 0)
				lastProfile = line->substr(PROFILE.size());
			else if (line->rfind(LOOK, 0) == 0)
			{
				screen = line->substr(LOOK.size());
				if (screen == moment.screen && runSaves >= moment.runSavesBefore)
				{
					std::mt19937 draw(moment.seed);
					const int wait = std::uniform_int_distribution<int>(0, moment.millisecondsMax - 1)(draw);
					std::this_thread::sleep_for(std::chrono::milliseconds(wait));
					killed = child.Kill();
					break;
				}
			}
			else
				ADD_FAILURE() << "the run ended before the moment: " << *line;
		}
		ASSERT_TRUE(killed) << "the game was not killed on \"" << moment.screen << "\" after " << runSaves
		                    << " saves; last screen \"" << screen << "\"";
	}
	// The kill neither damaged nor rolled back the save: it is the last one written, or one the
	// game was writing as it died, whole.
	const std::filesystem::path saveFile = folder / JsonFileReader::SAVE_PATH;
	std::string onDisk;
	{
		const std::optional<std::string> text = [&]() -> std::optional<std::string>
		{
			std::ifstream in(saveFile, std::ios::binary);
			if (!in)
				return std::nullopt;
			return std::string(std::istreambuf_iterator<char>(in), {});
		}();
		ASSERT_TRUE(text) << "no save file";
		onDisk = *text;
	}
	GameData record;
	ASSERT_TRUE(Engine::Json::Read(onDisk, record)) << onDisk;
	if (std::string(moment.screen) == "acts")
	{
		EXPECT_TRUE(record.gameSaved && record.bossCheckPoint) << "the act screen came back without the act's save";
	}
	if (onDisk != lastSave)
	{
		GameData seen;
		ASSERT_TRUE(Engine::Json::Read(lastSave, seen));
		EXPECT_GT(record.currentEnemies + static_cast<int>(record.completeActs.size()) * 100,
		          seen.currentEnemies + static_cast<int>(seen.completeActs.size()) * 100)
		    << "the save on disk is older than the last one written";
	}

	// The game started again.
	RunBot::Options options;
	options.seed = moment.runSeed;
	options.soulStore = false;
	options.dataFolder = folder;
	options.continueSaved = true;
	std::string stoppedOn;
	options.onLook = [&](const std::string &shown)
	{
		const bool titleWithoutRun = shown == "title" && !FindShown("Continue") && FindShown("New Game");
		if (titleWithoutRun || shown == "acts" || shown == "map")
		{
			stoppedOn = shown;
			return false;
		}
		return true;
	};
	RunBot bot(options);
	bot.PlayRun();
	if (!record.gameSaved)
		EXPECT_EQ(stoppedOn, "title") << "a title offering to continue a run never saved";
	else
	{
		EXPECT_EQ(stoppedOn, record.bossCheckPoint ? "acts" : "map");
		EXPECT_EQ(Differences(record), "");
		const SessionManager &run = SessionManager::singleton();
		EXPECT_EQ(run.playerHealth, record.playerHealth);
		EXPECT_EQ(run.playerMaxHealth, record.maxPlayerHealth);
		if (const BattleManager *bm = BattleManager::singleton.Get(); bm && bm->playerController)
		{
			EXPECT_EQ(bm->playerController->health, record.playerHealth);
		}
		EXPECT_EQ(run.enemiesSlain, record.enemiesSlain);
		EXPECT_EQ(run.elitesSlain, record.elitesSlain);
	}
	// The profile keeps every enemy, relic and card the killed game had recorded.
	GameSessionInfo before;
	ASSERT_TRUE(lastProfile.empty() || Engine::Json::Read(lastProfile, before)) << lastProfile;
	const GameSessionInfo after = GameSessionInfo::LoadData();
	EXPECT_EQ(Lost(before.defeatedEnemies, after.defeatedEnemies, "enemy") +
	              Lost(before.acquiredRelics, after.acquiredRelics, "relic") +
	              Lost(before.acquiredcards, after.acquiredcards, "card") +
	              Lost(before.achievements, after.achievements, "achievement"),
	          "");
	std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Moments, KillAndContinue, ::testing::ValuesIn(MOMENTS),
                         [](const ::testing::TestParamInfo<Moment> &info) { return std::string(info.param.name); });
