#include "run/GameSessionInfo.h"
#include "run/ProfileWriteBatch.h"
#include "engine/HeadlessApp.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>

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

namespace
{

// What the stored text reads as, parsed afresh (the floats compared by their bits).
void ExpectReadsAsStored(const GameSessionInfo &loaded)
{
	GameSessionInfo parsed;
	ASSERT_TRUE(Engine::Json::Read(Engine::PlayerPrefs::GetString(GameSessionInfo::KEY), parsed));
	for (auto field : {&GameSessionInfo::gameTime, &GameSessionInfo::masterSound, &GameSessionInfo::sfxVolume,
	                   &GameSessionInfo::musicVolume})
		EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.*field), std::bit_cast<std::uint32_t>(parsed.*field));
	GameSessionInfo a = loaded, b = parsed;
	for (GameSessionInfo *r : {&a, &b})
		r->gameTime = r->masterSound = r->sfxVolume = r->musicVolume = 0;
	EXPECT_TRUE(a == b);
}

} // namespace

TEST(GameSessionInfo, EveryReadGivesWhatTheStoredTextReadsAsWhateverWasWrittenBefore)
{
	Engine::HeadlessApp app;
	// Records whose text gives them back, and records whose text loses something.
	struct Case
	{
		const char *what;
		std::function<void(GameSessionInfo &)> change;
	};
	const Case cases[] = {
		{"plain", [](GameSessionInfo &r) { r.defeatedEnemies = {"Kappa"}, r.gameTime = 0.1f; }},
		{"NaN time", [](GameSessionInfo &r) { r.gameTime = std::numeric_limits<float>::quiet_NaN(); }},
		{"negative zero", [](GameSessionInfo &r) { r.musicVolume = -0.0f; }},
		{"broken UTF-8", [](GameSessionInfo &r) { r.acquiredcards = {"Crimson \xFF" "Cut"}; }},
		{"plain again", [](GameSessionInfo &r) { r.spentGold = 40; }},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		GameSessionInfo record;
		c.change(record);
		GameSessionInfo::SaveData(record);
		ExpectReadsAsStored(GameSessionInfo::LoadData());
		// A change that leaves the record as it reads stores the text of that record (the text
		// itself where nothing was lost in it).
		GameSessionInfo parsed;
		ASSERT_TRUE(Engine::Json::Read(Engine::PlayerPrefs::GetString(GameSessionInfo::KEY), parsed));
		GameSessionInfo::Change([](GameSessionInfo &) {});
		EXPECT_EQ(Engine::PlayerPrefs::GetString(GameSessionInfo::KEY), Engine::Json::Write(parsed));
		ExpectReadsAsStored(GameSessionInfo::LoadData());
	}

	// The store changed behind the last write: reads give the new text, and a write of the record
	// last written is no longer the same as what is stored.
	GameSessionInfo written;
	written.appliedPoison = 3;
	GameSessionInfo::SaveData(written);
	ASSERT_EQ(GameSessionInfo::LoadData().appliedPoison, 3);
	GameSessionInfo other = written;
	other.appliedPoison = 8;
	Engine::PlayerPrefs::SetString(GameSessionInfo::KEY, Engine::Json::Write(other));
	EXPECT_EQ(GameSessionInfo::LoadData().appliedPoison, 8);
	GameSessionInfo::SaveData(written);
	EXPECT_EQ(Engine::PlayerPrefs::GetString(GameSessionInfo::KEY), Engine::Json::Write(written));
	EXPECT_EQ(GameSessionInfo::LoadData().appliedPoison, 3);
	// The same once the record was deleted in between.
	GameSessionInfo::DeleteData();
	EXPECT_TRUE(GameSessionInfo::LoadData().emptyFile);
	GameSessionInfo::SaveData(written);
	EXPECT_EQ(GameSessionInfo::LoadData().appliedPoison, 3);
	EXPECT_EQ(Engine::PlayerPrefs::GetString(GameSessionInfo::KEY), Engine::Json::Write(written));
}

// Inside a batch the store keeps its text until the outermost batch ends, then holds the record
// written last; reads in between give the records written. A record whose text loses something,
// and a delete, reach the store at once, and a delete drops what was still to be written.
TEST(GameSessionInfo, WritesInABatchReachTheStoreOnceWhenTheOutermostBatchEnds)
{
	Engine::HeadlessApp app;
	auto stored = [] { return Engine::PlayerPrefs::GetString(GameSessionInfo::KEY); };
	auto poison = [](int value) { return [value](GameSessionInfo &r) { r.appliedPoison = value; }; };
	GameSessionInfo first;
	first.appliedPoison = 1;
	GameSessionInfo::SaveData(first);
	const std::string before = stored();
	GameSessionInfo last;
	{
		const ProfileWriteBatch outer;
		GameSessionInfo::Change(poison(2));
		EXPECT_EQ(stored(), before);
		EXPECT_EQ(GameSessionInfo::LoadData().appliedPoison, 2);
		{
			const ProfileWriteBatch inner;
			last = GameSessionInfo::Change(poison(3));
		}
		EXPECT_EQ(stored(), before);
		EXPECT_EQ(GameSessionInfo::LoadData().appliedPoison, 3);
	}
	EXPECT_EQ(stored(), Engine::Json::Write(last));
	ExpectReadsAsStored(GameSessionInfo::LoadData());

	{
		const ProfileWriteBatch batch;
		GameSessionInfo::Change([](GameSessionInfo &r) { r.gameTime = std::numeric_limits<float>::quiet_NaN(); });
		EXPECT_NE(stored(), Engine::Json::Write(last));
		ExpectReadsAsStored(GameSessionInfo::LoadData());
		GameSessionInfo::Change(poison(5));
		EXPECT_EQ(GameSessionInfo::LoadData().appliedPoison, 5);
		GameSessionInfo::DeleteData();
		EXPECT_EQ(stored(), "");
		EXPECT_TRUE(GameSessionInfo::LoadData().emptyFile);
	}
	EXPECT_EQ(stored(), "");
}
