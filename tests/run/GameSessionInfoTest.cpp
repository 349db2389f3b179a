#include "run/GameSessionInfo.h"
#include "engine/HeadlessApp.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>

using namespace Rivo;

TEST(GameSessionInfo, NothingStoredGivesAFreshRecord)
{
	Engine::HeadlessApp app;
	const GameSessionInfo record = GameSessionInfo::LoadData();
	EXPECT_TRUE(record.emptyFile);
	EXPECT_FLOAT_EQ(record.masterSound, 1);
	EXPECT_FLOAT_EQ(record.sfxVolume, 1);
	EXPECT_FLOAT_EQ(record.musicVolume, 1);
	EXPECT_TRUE(record.defeatedEnemies.empty());
	EXPECT_EQ(record.appliedBleeding, 0);
	EXPECT_EQ(app.Log().Count(Engine::LogLevel::Warning), 0u);
}

TEST(GameSessionInfo, WrittenWholeUnderItsKeyAndReadBack)
{
	Engine::HeadlessApp app;
	GameSessionInfo record = GameSessionInfo::LoadData();
	record.defeatedEnemies = {"Kappa", "Oni"};
	record.defeatedEnemiesAmount = {2, 1};
	record.eliminateShogun = {false, true};
	record.endlessMaxLevel = {3, 0};
	record.appliedBleeding = 14;
	record.gameTime = 12.5f;
	record.usedRelics = true;
	GameSessionInfo::SaveData(record);

	const std::string stored = Engine::PlayerPrefs::GetString("gameData");
	EXPECT_EQ(stored.rfind(
	              R"({"emptyFile":true,"defeatedEnemies":["Kappa","Oni"],"defeatedEnemiesAmount":[2,1],)", 0),
	          0u);
	EXPECT_NE(stored.find(R"("masterSound":1,"sfxVolume":1,"musicVolume":1,"mute":false)"),
	          std::string::npos);

	const GameSessionInfo again = GameSessionInfo::LoadData();
	EXPECT_EQ(again.defeatedEnemies, record.defeatedEnemies);
	EXPECT_EQ(again.defeatedEnemiesAmount, record.defeatedEnemiesAmount);
	EXPECT_EQ(again.eliminateShogun, record.eliminateShogun);
	EXPECT_EQ(again.endlessMaxLevel, record.endlessMaxLevel);
	EXPECT_EQ(again.appliedBleeding, 14);
	EXPECT_FLOAT_EQ(again.gameTime, 12.5f);
	EXPECT_TRUE(again.usedRelics);
}

TEST(GameSessionInfo, AnUnreadableRecordIsReplacedByAFreshOneWithOneWarning)
{
	Engine::HeadlessApp app;
	Engine::PlayerPrefs::SetString("gameData", "{not json");
	const GameSessionInfo record = GameSessionInfo::LoadData();
	EXPECT_TRUE(record.emptyFile);
	EXPECT_EQ(app.Log().Count(Engine::LogLevel::Warning), 1u);
	// The unreadable text is kept aside before anything can overwrite it.
	EXPECT_EQ(Engine::PlayerPrefs::GetString("gameData.damaged"), "{not json");

	GameSessionInfo::SaveData(record);
	GameSessionInfo::DeleteData();
	EXPECT_EQ(Engine::PlayerPrefs::GetString("gameData", "x"), "");
	EXPECT_TRUE(GameSessionInfo::LoadData().emptyFile);
}

TEST(GameSessionInfo, WritersThatKeepACopyLoseNoOtherWritersFields)
{
	Engine::HeadlessApp app;
	// Two holders read the record at the start of a scene and keep their copies.
	const GameSessionInfo battleCopy = GameSessionInfo::LoadData();
	const GameSessionInfo compendiumCopy = GameSessionInfo::LoadData();
	ASSERT_TRUE(battleCopy.eventsPlayed.empty());
	ASSERT_TRUE(compendiumCopy.newDeath.empty());

	// Each writes its own fields later, one after the other.
	GameSessionInfo::Change([](GameSessionInfo &profile) { profile.eventsPlayed.push_back("Lost Shrine"); });
	GameSessionInfo::Change([](GameSessionInfo &profile) { profile.newDeath.push_back("Kappa"); });
	const GameSessionInfo last = GameSessionInfo::Change([](GameSessionInfo &profile) { profile.appliedBleeding += 4; });

	const GameSessionInfo stored = GameSessionInfo::LoadData();
	EXPECT_EQ(stored.eventsPlayed, (std::vector<std::string>{"Lost Shrine"}));
	EXPECT_EQ(stored.newDeath, (std::vector<std::string>{"Kappa"}));
	EXPECT_EQ(stored.appliedBleeding, 4);
	// What Change hands back is what it stored.
	EXPECT_EQ(Engine::Json::Write(last), Engine::PlayerPrefs::GetString("gameData"));
}
