#pragma once

#include "engine/Json.h"

#include <functional>
#include <string>
#include <vector>

namespace Rivo
{

// The profile record: what the player has seen and done over all runs, a few counters of the
// current run that achievements need, and the audio and camera settings. Stored whole as JSON
// text under the settings key "gameData". Every writer goes through Change: it re-reads the stored
// record, changes its own fields and writes it back at once. Copies that holders keep (the run state's,
// the battle's, the compendium's) are for reading only; writing one back would undo the fields other
// writers changed since it was read. "Character lists" hold one entry per character, index
// character - 1.
class GameSessionInfo
{
public:
	static constexpr const char *KEY = "gameData";
	// Where a stored text that is not a record is kept before a fresh record replaces it.
	static constexpr const char *DAMAGED_KEY = "gameData.damaged";

	// The stored record, or a fresh one (emptyFile set, volumes 1) when nothing readable is stored.
	static GameSessionInfo LoadData(bool synchronize = false);
	// The one profile write: re-reads the stored record, lets change edit it, stores it whole and
	// returns what was stored (for the caller's read-only copy).
	static GameSessionInfo Change(const std::function<void(GameSessionInfo &)> &change);
	// Stores a whole record; writers use Change, so that nothing read earlier is written back.
	static void SaveData(const GameSessionInfo &data);
	// Stores an empty text, so the next LoadData gives a fresh record.
	static void DeleteData();
	// Always empty.
	static std::string GetUserPrefKey(const std::string &key);
	// The store service's cloud copy is not offered: these do nothing.
	static void UploadJsonToSteamCloud(const std::string &fileName, const std::string &text);
	static void DownloadFromSteamCloud(const std::string &fileName);

	bool emptyFile = false;
	std::vector<std::string> defeatedEnemies;
	std::vector<int> defeatedEnemiesAmount; // same positions as defeatedEnemies
	std::vector<std::string> newDeath;
	std::vector<std::string> acquiredRelics;
	std::vector<std::string> acquiredcards;
	std::vector<std::string> eventsPlayed;
	std::vector<bool> eliminateShogun; // character list
	std::vector<std::string> achievements;
	std::vector<std::string> achievementsChar2;
	std::vector<std::string> generalAchievements;
	std::vector<std::string> accursedFrames;
	std::vector<std::string> huntressFrames;
	std::vector<std::string> generalRewards;
	std::vector<int> endlessMaxLevel; // character list
	int appliedBleeding = 0;
	int appliedPoison = 0;
	int spentGold = 0;
	int defenseGained = 0;
	int totalBossesKilled = 0;
	int totalElitesKilled = 0;
	int totalCommonKilled = 0;
	int bossesKilled = 0;
	int elitesKilled = 0;
	float gameTime = 0;
	bool usedRestNode = false;
	bool usedRelics = false;
	int cEnemiesKilledThisTurn = 0;
	int eEnemiesKilledThisTurn = 0;
	int bEnemiesKilledThisTurn = 0;
	float masterSound = 1;
	float sfxVolume = 1;
	float musicVolume = 1;
	bool mute = false;
	bool deactivateFightCamera = false;
	int mode = 0;
	int width = 0;
	int height = 0;
	bool fullScreen = false;

	bool operator==(const GameSessionInfo &) const = default;

	static auto JsonFields()
	{
		using G = GameSessionInfo;
		using Engine::Field;
		return std::make_tuple(
		    Field("emptyFile", &G::emptyFile), Field("defeatedEnemies", &G::defeatedEnemies),
		    Field("defeatedEnemiesAmount", &G::defeatedEnemiesAmount), Field("newDeath", &G::newDeath),
		    Field("acquiredRelics", &G::acquiredRelics), Field("acquiredcards", &G::acquiredcards),
		    Field("eventsPlayed", &G::eventsPlayed), Field("eliminateShogun", &G::eliminateShogun),
		    Field("achievements", &G::achievements), Field("achievementsChar2", &G::achievementsChar2),
		    Field("generalAchievements", &G::generalAchievements),
		    Field("accursedFrames", &G::accursedFrames), Field("huntressFrames", &G::huntressFrames),
		    Field("generalRewards", &G::generalRewards), Field("endlessMaxLevel", &G::endlessMaxLevel),
		    Field("appliedBleeding", &G::appliedBleeding), Field("appliedPoison", &G::appliedPoison),
		    Field("spentGold", &G::spentGold), Field("defenseGained", &G::defenseGained),
		    Field("totalBossesKilled", &G::totalBossesKilled),
		    Field("totalElitesKilled", &G::totalElitesKilled),
		    Field("totalCommonKilled", &G::totalCommonKilled), Field("bossesKilled", &G::bossesKilled),
		    Field("elitesKilled", &G::elitesKilled), Field("gameTime", &G::gameTime),
		    Field("usedRestNode", &G::usedRestNode), Field("usedRelics", &G::usedRelics),
		    Field("cEnemiesKilledThisTurn", &G::cEnemiesKilledThisTurn),
		    Field("eEnemiesKilledThisTurn", &G::eEnemiesKilledThisTurn),
		    Field("bEnemiesKilledThisTurn", &G::bEnemiesKilledThisTurn),
		    Field("masterSound", &G::masterSound), Field("sfxVolume", &G::sfxVolume),
		    Field("musicVolume", &G::musicVolume), Field("mute", &G::mute),
		    Field("deactivateFightCamera", &G::deactivateFightCamera), Field("mode", &G::mode),
		    Field("width", &G::width), Field("height", &G::height), Field("fullScreen", &G::fullScreen));
	}
};

} // namespace Rivo
