/*
 * Turns the run state's values into one GameData record and moves records between memory and disk.
 * UpdatePlayerData fills player, and SavePlayerData then serialises it, so the first must run
 * before the second for a save to hold current values. The load methods each make a fresh reader
 * and hand its result to Keep, which stores both the record and the reason for a failure. Write
 * methods serialise or accept text, pass it to a JsonFileWriter and return its success.
 */
#include "run/SaveData.h"

#include "engine/Log.h"
#include "run/JsonFileWriter.h"

namespace Rivo
{

void SaveData::UpdatePlayerData(bool gameSaved, bool bossCheckPoint, const std::string &playerName,
                                const std::string &currentNode, int seed, int completedNodeCount, int act,
                                const std::string &experienceText, const std::vector<int> &completeActs,
                                const std::vector<std::string> &completedNodes,
                                const std::array<std::string, GameData::BOSS_SLOTS> &defeatedBosses, int character,
                                int maxHealth, int health, int corruptionLevel, bool activateDifficulty, int gold,
                                const std::vector<std::string> &deck, const std::vector<std::string> &relics,
                                const std::string &battleText, const std::vector<std::string> &improvements,
                                int souls, float levelAtStart, bool voucher, int enemiesSlain, int elitesSlain,
                                int bossesSlain, int finalBossSlain)
{
	// Starting from an empty record keeps values of the previous save from leaking into this one
	// if an update call below leaves a field alone.
	player = GameData();
	// The argument order differs from this method's own: gold follows character here but comes
	// after activateDifficulty in the parameter list. Most neighbours are plain ints, so a swapped
	// pair still compiles.
	player.UpdatePlayerGameData(playerName, character, gold, maxHealth, health, corruptionLevel, activateDifficulty);
	player.UpdateMapGameData(seed, currentNode, completedNodeCount, act, experienceText, battleText);
	player.UpdateCompletedMapData(completedNodes, defeatedBosses, completeActs);
	player.UpdateSessionData(gameSaved, bossCheckPoint, deck, relics, improvements, souls, levelAtStart, voucher);
	player.UpdateSoulData(enemiesSlain, elitesSlain, bossesSlain, finalBossSlain);
}

bool SaveData::SavePlayerData()
{
	const std::string text = Engine::Json::Write(player);
	const bool written = JsonFileWriter().SaveJsonToSpecificFile(text);
	Engine::Debug::Log("Player Data:\n" + text);
	return written;
}

std::optional<GameData> SaveData::LoadPlayerDataFromDataFolder()
{
	JsonFileReader reader;
	// The reader must outlive the load, because Keep takes the outcome from it afterwards.
	std::optional<GameData> record = reader.LoadJsonFromSpecificFile();
	return Keep(reader, std::move(record));
}

std::optional<GameData> SaveData::LoadPlayerData(bool fromDefault)
{
	if (!fromDefault)
		return LoadPlayerDataFromDataFolder();
	JsonFileReader reader;
	std::optional<GameData> record = reader.LoadJsonFromFile("");
	return Keep(reader, std::move(record));
}

std::optional<GameData> SaveData::LoadPlayerData2(const std::string &file)
{
	JsonFileReader reader;
	std::optional<GameData> record = reader.LoadJsonFromFile(file);
	return Keep(reader, std::move(record));
}

std::string SaveData::GetJson()
{
	return JsonFileReader().GetJson();
}

bool SaveData::SaveJson(const std::string &text, const std::string &file)
{
	return JsonFileWriter().SaveJsonToFile(text, file);
}

bool SaveData::SavePlayerDataInDataFolder(const GameData &record)
{
	// Goes to the same target as SavePlayerData but leaves player untouched, so a later
	// SavePlayerData replaces this record with the one in player.
	const std::string text = Engine::Json::Write(record);
	const bool written = JsonFileWriter().SaveJsonToSpecificFile(text);
	Engine::Debug::Log("Player Data:\n" + text);
	return written;
}

bool SaveData::SavePlayerData2(const std::string &file, const std::string &text)
{
	const std::string written = text.empty() ? Engine::Json::Write(player) : text;
	const bool ok = JsonFileWriter().SaveJsonToFile(written, file);
	Engine::Debug::Log("Player Data:\n" + written);
	return ok;
}

std::optional<GameData> SaveData::LoadPlayerDataInSteam(const std::string &)
{
	// lastOutcome and loadDataPlayer keep the values of the previous load, since Keep is not
	// called.
	return std::nullopt;
}

std::optional<GameData> SaveData::Keep(const JsonFileReader &reader, std::optional<GameData> record)
{
	// Runs after each read, failed ones included: a failed load also empties loadDataPlayer, so no
	// older record lingers there. StartUp of the run state relies on lastOutcome to tell a first
	// launch from a damaged file.
	lastOutcome = reader.outcome;
	loadDataPlayer = record;
	return record;
}

} // namespace Rivo
