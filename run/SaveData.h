#pragma once

#include "run/GameData.h"
#include "run/JsonFileReader.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Rivo
{

// The save-file adapter the run state holds: builds the record from the run state's saved mirror
// and writes it, and reads it back. Every reader and writer it makes works on the save file only.
class SaveData
{
public:
	// Builds a new record in player from the mirror, in the run state's order of them.
	void UpdatePlayerData(bool gameSaved, bool bossCheckPoint, const std::string &playerName,
	                      const std::string &currentNode, int seed, int completedNodeCount, int act,
	                      const std::string &experienceText, const std::vector<int> &completeActs,
	                      const std::vector<std::string> &completedNodes,
	                      const std::array<std::string, GameData::BOSS_SLOTS> &defeatedBosses, int character,
	                      int maxHealth, int health, int corruptionLevel, bool activateDifficulty, int gold,
	                      const std::vector<std::string> &deck, const std::vector<std::string> &relics,
	                      const std::string &battleText, const std::vector<std::string> &improvements, int souls,
	                      float levelAtStart, bool voucher, int enemiesSlain, int elitesSlain, int bossesSlain,
	                      int finalBossSlain);
	// Writes player as the save file. False when the write failed (the old file is kept).
	bool SavePlayerData();
	// The save file's record; none when missing or damaged (lastOutcome says which).
	std::optional<GameData> LoadPlayerDataFromDataFolder();
	// false: as LoadPlayerDataFromDataFolder; true: the older default file beside "Data".
	std::optional<GameData> LoadPlayerData(bool fromDefault);
	std::optional<GameData> LoadPlayerData2(const std::string &file);
	std::string GetJson();
	bool SaveJson(const std::string &text, const std::string &file);
	bool SavePlayerDataInDataFolder(const GameData &record);
	// An empty text writes player.
	bool SavePlayerData2(const std::string &file, const std::string &text);
	// The store service's cloud save is not offered: always none.
	std::optional<GameData> LoadPlayerDataInSteam(const std::string &fileName);

	GameData player;                       // built by the last UpdatePlayerData
	std::optional<GameData> loadDataPlayer; // the last record read
	JsonFileReader::Outcome lastOutcome = JsonFileReader::Outcome::missing;

private:
	std::optional<GameData> Keep(const JsonFileReader &reader, std::optional<GameData> record);
};

} // namespace Rivo
