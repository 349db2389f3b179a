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

	GameSessionInfo::SaveData(record);
	GameSessionInfo::DeleteData();
	EXPECT_EQ(Engine::PlayerPrefs::GetString("gameData", "x"), "");
	EXPECT_TRUE(GameSessionInfo::LoadData().emptyFile);
}
