// The save file on disk: the record's text form, the reader and writer with their backup and
// damaged copy, and what a failed write leaves.
#include "engine/Files.h"
#include "engine/HeadlessApp.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "run/GameData.h"
#include "run/JsonFileReader.h"
#include "run/JsonFileWriter.h"
#include "run/SaveData.h"
#include "support/SaveFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Rivo;

namespace
{

constexpr const char *SAVE = "Data/saveData.json";
constexpr const char *BACKUP = "Data/saveData.backup.json";
constexpr const char *DAMAGED = "Data/saveData.damaged.json";

GameData Record(int gold)
{
	GameData record;
	record.gameSaved = true;
	record.playerGold = gold;
	record.currentAct = 2;
	return record;
}

// A save with 10 gold, then one with 20: the first is now the backup.
bool SaveTwice(SaveData &save)
{
	save.player = Record(10);
	if (!save.SavePlayerData())
		return false;
	save.player = Record(20);
	return save.SavePlayerData();
}

std::string Text(const char *path)
{
	return Engine::Files::ReadAllText(path).value_or("<missing>");
}

} // namespace

TEST(GameData, WritesTheTwentyEightKeysInOrderOnOneLine)
{
	GameData record;
	EXPECT_EQ(Engine::Json::Write(record),
	          R"({"gameSaved":false,"bossCheckPoint":false,"playerName":"","selectedCharacter":0,"playerGold":0,)"
	          R"("maxPlayerHealth":0,"playerHealth":0,"currentLevel":0,"activateDifficulty":false,"seed":0,)"
	          R"("currentMapPoint":"","currentEnemies":0,"currentAct":0,"actName":"","currentBattle":"",)"
	          R"("completedNodes":[],"defeatedBosses":["","","",""],"completeActs":[],"sessionDeck":[],"relics":[],)"
	          R"("upgradeItems":[],"collectedSouls":0,"upgradePossibility":0,"discountVoucher":false,"enemiesSlain":0,)"
	          R"("elitesSlain":0,"bossesSlain":0,"finalBossSlain":0})");
}

TEST(GameData, MissingAndExtraKeysLoadAndShortBossListsReadEmpty)
{
	GameData record;
	ASSERT_TRUE(Engine::Json::Read(R"({"playerGold":12,"defeatedBosses":["Blood Shogun"],"newKey":[1,2],"seed":-7})",
	                               record));
	EXPECT_EQ(record.playerGold, 12);
	EXPECT_EQ(record.seed, -7);
	EXPECT_EQ(record.currentAct, 0);
	EXPECT_EQ(record.BossSlot(0), "Blood Shogun");
	EXPECT_EQ(record.BossSlot(3), "");
	EXPECT_EQ(record.BossSlot(9), "");
}

TEST(GameData, ANameWithQuotesAndControlCharactersStaysOneName)
{
	// A name typed to break out of its string must come back as that name and nothing else.
	const std::string name = "\"},\"collectedSouls\":9,\"x\":\"\\ \t\n\x01 \xE5\xA4\xA9 \xF0\x9F\x91\xB9";
	GameData record;
	record.playerName = name;
	GameData again;
	ASSERT_TRUE(Engine::Json::Read(Engine::Json::Write(record), again));
	EXPECT_EQ(again.playerName, name);
	EXPECT_EQ(again.collectedSouls, 0);
}

TEST(SaveFile, WritesAreWholeAndTheReplacedFileIsKeptAsTheBackup)
{
	Engine::HeadlessApp app;
	SaveData save;
	save.player = Record(10);
	ASSERT_TRUE(save.SavePlayerData());
	EXPECT_TRUE(Engine::Files::Exists(SAVE));
	EXPECT_FALSE(Engine::Files::Exists(BACKUP)); // nothing was replaced
	EXPECT_TRUE(app.Log().Contains("JSON saved in: "));
	EXPECT_TRUE(app.Log().Contains("Player Data:\n{\"gameSaved\":true"));

	const std::string first = Text(SAVE);
	save.player = Record(20);
	ASSERT_TRUE(save.SavePlayerData());
	EXPECT_EQ(Text(BACKUP), first);
	ASSERT_TRUE(save.LoadPlayerDataFromDataFolder());
	EXPECT_EQ(save.loadDataPlayer->playerGold, 20);
	EXPECT_EQ(save.lastOutcome, JsonFileReader::Outcome::loaded);
}

TEST(SaveFile, AFailedWriteLeavesTheOldFileAndTheBackupWhole)
{
	Engine::HeadlessApp app;
	SaveData save;
	ASSERT_TRUE(SaveTwice(save));
	const std::string saved = Text(SAVE);
	const std::string backup = Text(BACKUP);

	save.player = Record(30);
	{
		Rivo::Testing::FullDisk full;
		EXPECT_FALSE(save.SavePlayerData());
	}
	EXPECT_TRUE(app.Log().Contains("was not written; the file saved before is kept"));
	EXPECT_EQ(Text(SAVE), saved);
	ASSERT_TRUE(save.LoadPlayerDataFromDataFolder());
	EXPECT_EQ(save.loadDataPlayer->playerGold, 20);
	EXPECT_EQ(Text(BACKUP), backup);
}

TEST(SaveFile, ADamagedFileIsKeptAsideAndTheBackupLoadsInItsPlace)
{
	struct Case
	{
		const char *name;
		std::string text;
		const char *reason;
	};
	const Case cases[] = {
	    {"cut short", R"({"gameSaved":true,"playerGold":2)", "not JSON"},
	    {"not a record", "[1,2,3]", "not a record"},
	    {"empty", "", "empty"},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		Engine::HeadlessApp app;
		SaveData save;
		ASSERT_TRUE(SaveTwice(save));
		ASSERT_TRUE(Engine::Files::WriteAllText(SAVE, c.text));
		app.Log().Clear();

		const std::optional<GameData> record = save.LoadPlayerDataFromDataFolder();
		ASSERT_TRUE(record);
		EXPECT_EQ(record->playerGold, 10); // the backup
		EXPECT_EQ(app.Log().Count(Engine::LogLevel::Error), 1u);
		EXPECT_TRUE(app.Log().Contains(std::string("Data/saveData.json: ")));
		EXPECT_TRUE(app.Log().Contains(c.reason));
		EXPECT_EQ(Text(DAMAGED), c.text);
		// The backup took the damaged file's place, so the next start finds a record.
		EXPECT_EQ(JsonFileReader().LoadJsonFromSpecificFile()->playerGold, 10);
	}
}

// Every read gives the record of the text on disk at that moment, whatever was read before
// (the same text again, another one, the first one back, a damaged one in between).
TEST(SaveFile, EachReadGivesTheRecordOfTheFileAsItIsNow)
{
	Engine::HeadlessApp app;
	for (const int gold : {10, 10, 20, 10})
	{
		SCOPED_TRACE(gold);
		ASSERT_TRUE(Engine::Files::WriteAllText(SAVE, Engine::Json::Write(Record(gold))));
		const std::optional<GameData> record = JsonFileReader().LoadJsonFromSpecificFile();
		ASSERT_TRUE(record);
		EXPECT_EQ(record->playerGold, gold);
		EXPECT_EQ(record->currentAct, 2);
	}
	ASSERT_TRUE(Engine::Files::WriteAllText(SAVE, "[1]"));
	JsonFileReader reader;
	reader.LoadJsonFromSpecificFile();
	EXPECT_EQ(reader.outcome, JsonFileReader::Outcome::damaged);
}

TEST(SaveFile, OnlyAMissingFileIsAFirstLaunch)
{
	Engine::HeadlessApp app;
	SaveData save;
	EXPECT_FALSE(save.LoadPlayerDataFromDataFolder());
	EXPECT_EQ(save.lastOutcome, JsonFileReader::Outcome::missing);
	EXPECT_TRUE(app.Log().Contains("The JSON file doesn't exist at the path: " +
	                               Engine::Files::FullPath(SAVE).string()));

	// Damaged with no backup: no record, and not a first launch, now or at the next start.
	ASSERT_TRUE(Engine::Files::WriteAllText(SAVE, "{\"gameSav"));
	EXPECT_FALSE(save.LoadPlayerDataFromDataFolder());
	EXPECT_EQ(save.lastOutcome, JsonFileReader::Outcome::damaged);
	EXPECT_FALSE(save.LoadPlayerDataFromDataFolder());
	EXPECT_EQ(save.lastOutcome, JsonFileReader::Outcome::damaged);
	EXPECT_EQ(Text(DAMAGED), "{\"gameSav");
}

TEST(SaveFile, ReadersAndWritersWorkOnTheSaveFileOnly)
{
	Engine::HeadlessApp app;
	SaveData save;
	save.player = Record(5);
	for (const char *path : {"playerprefs.json", "Data/other.json", "../saveData.json", "/tmp/saveData.json"})
	{
		SCOPED_TRACE(path);
		EXPECT_FALSE(save.SavePlayerData2(path, ""));
		EXPECT_FALSE(save.SaveJson("{}", path));
		EXPECT_FALSE(save.LoadPlayerData2(path));
	}
	EXPECT_FALSE(Engine::Files::Exists("Data/other.json"));

	// The older default beside "Data" is still a path of the save file.
	EXPECT_TRUE(save.SavePlayerData2("saveData.json", ""));
	ASSERT_TRUE(save.LoadPlayerData(true));
	EXPECT_EQ(save.loadDataPlayer->playerGold, 5);
	EXPECT_FALSE(save.LoadPlayerDataInSteam("saveData.json"));

	// A reader given a missing file keeps the record it parsed last.
	JsonFileReader reader;
	ASSERT_TRUE(reader.LoadJsonFromFile("saveData.json"));
	ASSERT_TRUE(Engine::Files::Delete("saveData.json"));
	ASSERT_TRUE(reader.LoadJsonFromFile(""));
	EXPECT_EQ(reader.LoadJsonFromFile("")->playerGold, 5);
}
