// The run state and its save file: start-up, saving and continuing a run, what the run's end and
// the erase keep, the soul store's bookkeeping and the cards that arrive upgraded.
#include "run/RunContent.h"
#include "support/HeadlessBattle.h"
#include "support/SaveFiles.h"
#include "support/TempPath.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/FastLookUp.h"
#include "content/ImprovementHolder.h"
#include "content/RelicHolder.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "run/GameSessionInfo.h"
#include "run/JsonFileReader.h"
#include "run/SessionManager.h"
#include "run/UpgradeSeries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

// A data folder that outlives one game: a second battle on it is the game started again.
class GameFolder
{
public:
	GameFolder() : path(UniqueTempPath("rivo-run")) { std::filesystem::create_directories(path); }
	~GameFolder() { std::filesystem::remove_all(path); }

	HeadlessBattle::Options Options(bool freshSave = false) const
	{
		HeadlessBattle::Options options;
		options.dataFolder = path;
		options.freshSave = freshSave;
		options.beforeBattle = [](HeadlessBattle &battle) { DefineRunContent(battle); };
		return options;
	}
	// Writes a save file before the game starts.
	void Save(const std::string &text) const
	{
		std::filesystem::create_directories(path / "Data");
		std::ofstream(path / "Data" / "saveData.json", std::ios::binary) << text;
	}
	std::string Saved() const
	{
		std::ifstream in(path / "Data" / "saveData.json", std::ios::binary);
		std::ostringstream text;
		text << in.rdbuf();
		return text.str();
	}
	GameData Record() const
	{
		GameData record;
		EXPECT_TRUE(Engine::Json::Read(Saved(), record));
		return record;
	}

	std::filesystem::path path;
};

std::string Golden(const std::string &name)
{
	std::ifstream in("tests/run/golden/" + name, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	std::string golden = text.str();
	while (!golden.empty() && golden.back() == '\n')
		golden.pop_back();
	return golden;
}

const RelicHolder &Relic(const std::string &name)
{
	return *Engine::Resources::Load<RelicHolder>("Relics/" + name);
}

// Takes a relic as a reward does: the run's own copy, listed on the player.
RelicHolder &GiveRelic(HeadlessBattle &battle, const std::string &name)
{
	RelicHolder *copy = battle.Run().KeepRelicCopy(Relic(name));
	battle.Player().AddRelic(copy, battle.Battle());
	return *copy;
}

std::shared_ptr<CardBase> Copy(const std::string &path)
{
	return Engine::Resources::Clone(*Engine::Resources::Load<CardBase>(path));
}

// What a card is, for comparing decks before and after a save.
using CardFace = std::tuple<std::string, int, std::string, int, bool, int>;
CardFace Face(const CardBase &card)
{
	const CardBase *next = card.improvedCard.Get();
	return {card.cardName, card.effects.empty() ? 0 : card.effects[0].value, card.cardDesc, card.actualUpgrade,
	        card.upgraded, next && !next->effects.empty() ? next->effects[0].value : -1};
}
std::vector<CardFace> Faces(const std::vector<std::shared_ptr<CardBase>> &deck)
{
	std::vector<CardFace> faces;
	for (const auto &card : deck)
		faces.push_back(Face(*card));
	std::sort(faces.begin(), faces.end());
	return faces;
}

// A run in the middle of act 2, holding one of everything a save keeps.
void PlayIntoActTwo(HeadlessBattle &battle)
{
	SessionManager &run = battle.Run();
	BattleManager &bm = battle.Battle();
	run.currentPlayerName = "Kaede";
	run.selectedCharacter = 1;
	run.currentAct = 2;
	run.actName = "Rotten swamp";
	run.completeActs = {1};
	run.currentLevel = 2;
	run.seed = 424242;
	run.currentMapPoint = "ID31";
	run.completedNodes = {"ID00", "ID11", "ID22", "ID31"};
	run.selectedLevel = 7;
	run.skin = {"Human", "Normal"};
	run.difficultyLevel = 9;
	run.experience = {1200, 40};
	run.collectedSouls = 75;
	run.unlocksAchieved = 2;
	run.discountVoucher = true;
	run.defeatedBosses[0] = Engine::Resources::Load<Characters>("Enemies/Act 1/Bosses/Blood Shogun");
	run.sessionDeck = {Copy(CUT), Copy(CUT_PLUS), Copy(STANCE)};
	run.sessionDeck[1]->upgraded = true;
	run.sessionDeck.push_back(UpgradeSeries::Step(*Engine::Resources::Load<CardBase>(LEDGER_PLUS), 3));
	run.sessionDeck.push_back(Copy(CUT));
	run.upgradeItems = run.RebuildImpovements({"+5% souls/0", "Vigor/1"});
	bm.gold = 137;
	bm.completeNodes = 14;
	bm.enemiesSlain = 11;
	bm.elitesSlain = 2;
	bm.bossesSlain = 1;
	bm.finalBossSlain = 0;
	ControllerHook &player = battle.Player();
	player.maxHealth = 80;
	player.health = 61;
	GiveRelic(battle, "Oni Doll");
	GiveRelic(battle, "Iron Charm");
	player.ActivateRelics(bm); // the charm's line adds 10 to both
}

} // namespace

TEST(RunStartUp, FromWhatTheSaveFileHolds)
{
	struct Case
	{
		const char *name;
		const char *save; // nullptr: no file
		bool tutorial;
		bool saved;
		int souls;
		std::vector<int> experience;
		std::vector<int> levels;
		int difficulty;
		int usedSouls;
		int currentLevel;
		std::size_t errors;
	};
	const Case cases[] = {
	    {"first launch", nullptr, true, false, 0, {0, 0}, {0, 0}, 0, 0, 1, 1},
	    {"no run in progress",
	     R"({"gameSaved":false,"collectedSouls":300,"actName":"1200/40","currentLevel":25,
	         "upgradeItems":["+5% souls/1","Vigor/2","Nothing/3"]})",
	     false, false, 300, {1200, 40}, {2, 0}, 20, 450, 1, 0},
	    {"run in progress", R"({"gameSaved":true,"currentAct":3,"completeActs":[1,3],"actName":"10/20"})", false, true,
	     0, {10, 20}, {0, 0}, 0, 0, 3, 0},
	    {"damaged, no backup", R"({"gameSaved":true,"currentA)", false, false, 0, {0, 0}, {0, 0}, 0, 0, 1, 1},
	    {"experience not a number for one character", R"({"actName":"12x/600"})", false, false, 0, {0, 600}, {0, 1},
	     0, 0, 1, 1},
	    {"no experience text", R"({"actName":""})", false, false, 0, {0, 0}, {0, 0}, 0, 0, 1, 0},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		GameFolder folder;
		if (c.save)
			folder.Save(c.save);
		HeadlessBattle battle(folder.Options());
		const SessionManager &run = battle.Run();
		EXPECT_EQ(run.loadTutorial, c.tutorial);
		EXPECT_EQ(run.gameSaved, c.saved);
		EXPECT_EQ(run.impPurchaseBlocked, c.saved);
		EXPECT_EQ(run.collectedSouls, c.souls);
		EXPECT_EQ(run.experience, c.experience);
		EXPECT_EQ(run.characterLevel, c.levels);
		EXPECT_EQ(run.difficultyLevel, c.difficulty);
		EXPECT_EQ(run.usedSouls, c.usedSouls);
		EXPECT_EQ(run.currentLevel, c.currentLevel);
		EXPECT_EQ(battle.Log().Count(Engine::LogLevel::Error), c.errors);
		EXPECT_EQ(run.skin, (std::vector<std::string>{"Normal", "Normal"}));
		EXPECT_TRUE(run.activateDifficulty);
		// The profile is always completed and written back.
		EXPECT_EQ(GameSessionInfo::LoadData().eliminateShogun, (std::vector<bool>{false, false}));
	}
}

TEST(RunStartUp, TheProfileOfAFirstStartIsWrittenSo)
{
	GameFolder folder;
	HeadlessBattle battle(folder.Options());
	EXPECT_EQ(Engine::PlayerPrefs::GetString("gameData"), Golden("profile-first-start.json"));
}

TEST(RunSave, ALateRunSaveReadsAsItsGoldenText)
{
	GameFolder folder;
	HeadlessBattle battle(folder.Options(true));
	PlayIntoActTwo(battle);
	SessionManager &run = battle.Run();
	run.currentAct = 5;
	run.completeActs = {1, 3, 2, 4};
	for (std::size_t i = 0; i < 4; ++i)
		run.defeatedBosses[i] = run.defeatedBosses[0];
	ASSERT_TRUE(run.SaveGame(false));
	EXPECT_EQ(folder.Saved(), Golden("late-run-save.json"));

	// The run ends: the meta progress stays, the run goes.
	ASSERT_TRUE(run.AbandonGame(nullptr));
	EXPECT_EQ(folder.Saved(), Golden("after-abandon.json"));
	EXPECT_FALSE(run.impPurchaseBlocked);

	// Erased: nothing stays, not even in the backup.
	ASSERT_TRUE(run.CleanGame());
	EXPECT_EQ(folder.Saved(), Golden("after-clean.json"));
	EXPECT_FALSE(Engine::Files::Exists(JsonFileReader::BACKUP_PATH));
	EXPECT_EQ(run.collectedSouls, 0);
	EXPECT_TRUE(run.upgradeItems.empty());
	EXPECT_EQ(run.difficultyLevel, 0);
	EXPECT_EQ(run.currentLevel, 1);
	EXPECT_FALSE(run.gameSaved);
}

TEST(RunSave, SavedAndContinuedTheRunIsTheSame)
{
	GameFolder folder;
	std::vector<CardFace> deckBefore;
	{
		HeadlessBattle battle(folder.Options(true));
		PlayIntoActTwo(battle);
		deckBefore = Faces(battle.Run().sessionDeck);
		ASSERT_EQ(battle.Player().maxHealth, 90);
		ASSERT_EQ(battle.Player().health, 71);
		ASSERT_TRUE(battle.Run().SaveGame(false));
	}
	const GameData saved = folder.Record();
	EXPECT_EQ(saved.maxPlayerHealth, 80);
	EXPECT_EQ(saved.playerHealth, 61);
	EXPECT_EQ(saved.currentBattle, "7/Human");
	EXPECT_EQ(saved.actName, "1200/40");
	EXPECT_EQ(saved.currentMapPoint, "ID31");

	// Quit and start again: the meta progress comes back at start-up, the run on continue.
	HeadlessBattle battle(folder.Options());
	SessionManager &run = battle.Run();
	EXPECT_TRUE(run.gameSaved);
	EXPECT_TRUE(run.impPurchaseBlocked);
	EXPECT_EQ(run.collectedSouls, 75);
	EXPECT_EQ(run.experience, (std::vector<int>{1200, 40}));
	EXPECT_EQ(run.difficultyLevel, 9);
	ASSERT_EQ(run.upgradeItems.size(), 2u);
	EXPECT_EQ(run.upgradeItems[1]->actualTier, 1);
	Engine::SceneManager::RegisterScene("Forest Scene 1", [] {});
	run.Continue();
	EXPECT_EQ(run.currentPlayerName, "Kaede");
	EXPECT_EQ(run.currentAct, 2);
	EXPECT_EQ(run.actName, "Rotten swamp");
	EXPECT_EQ(run.currentLevel, 2);
	EXPECT_EQ(run.seed, 424242);
	EXPECT_EQ(run.currentMapPoint, "ID31");
	EXPECT_EQ(run.completedNodes, (std::vector<std::string>{"ID00", "ID11", "ID22", "ID31"}));
	EXPECT_EQ(run.completeActs, (std::vector<int>{1}));
	EXPECT_EQ(run.selectedLevel, 7);
	EXPECT_EQ(run.skin[0], "Human");
	EXPECT_EQ(run.playerGold, 137);
	EXPECT_EQ(run.playerMaxHealth, 80);
	EXPECT_EQ(run.playerHealth, 61);
	EXPECT_EQ(run.completeNodes, 14);
	EXPECT_EQ(run.enemiesSlain, 11);
	EXPECT_EQ(run.elitesSlain, 2);
	EXPECT_EQ(run.bossesSlain, 1);
	EXPECT_TRUE(run.discountVoucher);
	EXPECT_FLOAT_EQ(run.unlocksAchieved, 2);
	EXPECT_EQ(run.defeatedBosses[0], Engine::Resources::Load<Characters>("Enemies/Act 1/Bosses/Blood Shogun"));
	EXPECT_EQ(run.defeatedBosses[1], nullptr);
	ASSERT_EQ(run.playerRelics.size(), 2u);
	EXPECT_EQ(run.playerRelics[0]->name, "Iron Charm"); // folder order
	EXPECT_EQ(run.playerRelics[0]->relicEffects[0].limit, 1); // a fresh copy, not yet applied

	// Not one card changed; the ordinary ones come first, and no upgrade is left to redo.
	EXPECT_EQ(Faces(run.sessionDeck), deckBefore);
	ASSERT_EQ(run.sessionDeck.size(), 5u);
	EXPECT_EQ(run.sessionDeck[1]->cardName, "Iron Stance");
	EXPECT_EQ(run.sessionDeck[2]->cardName, "Crimson Cut");
	EXPECT_EQ(run.sessionDeck[3]->cardName, "Crimson Cut+");
	EXPECT_EQ(run.sessionDeck[4]->cardName, "Crimson Ledger  + 3");
	EXPECT_EQ(run.sessionDeck[4]->cardDesc, "Deal /$4/ Damage per bleeding on target");
	EXPECT_TRUE(run.cardsToImprove.empty());

	// The battle scene starts with the run's counters and the relics' health on top again.
	run.SavedEnemies(battle.Battle());
	EXPECT_EQ(battle.Battle().enemiesSlain, 11);
	EXPECT_EQ(battle.Battle().completeNodes, 14);
	battle.Step();
	EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded("Forest Scene 1"));
}

TEST(RunSave, HealthAndRelicsOverTwoActEnds)
{
	GameFolder folder;
	HeadlessBattle battle(folder.Options(true));
	Engine::SceneManager::RegisterScene("Acts", [] {});
	SessionManager &run = battle.Run();
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	player.maxHealth = 80;
	player.health = 50;
	GiveRelic(battle, "Iron Charm");
	RelicHolder &twin = GiveRelic(battle, "Twin Charm");
	// Before any turn start nothing was added, so nothing is taken off.
	ASSERT_TRUE(run.SaveGame(false));
	EXPECT_EQ(folder.Record().maxPlayerHealth, 80);
	EXPECT_EQ(folder.Record().playerHealth, 50);

	// Two turn starts: the iron charm acts once, the twin charm twice.
	player.ActivateRelics(bm);
	player.ActivateRelics(bm);
	ASSERT_EQ(player.maxHealth, 100);
	ASSERT_EQ(player.health, 70);
	EXPECT_EQ(twin.relicEffects[0].addedMaxHealth, 10);

	// The end of an act: healed, then saved without the 20 the relics added.
	auto endAct = [&](int act, int healed, int savedHealth)
	{
		run.currentAct = act;
		run.currentMapPoint = "END";
		run.ActivateMap();
		EXPECT_EQ(player.health, healed);
		EXPECT_EQ(folder.Record().maxPlayerHealth, 80);
		EXPECT_EQ(folder.Record().playerHealth, savedHealth);
	};
	// Act 1: 20 % of 100.
	endAct(1, 90, 70);
	EXPECT_TRUE(folder.Record().bossCheckPoint);
	EXPECT_EQ(folder.Record().currentMapPoint, "");
	EXPECT_TRUE(folder.Record().completedNodes.empty());
	EXPECT_EQ(run.playerHealth, 70);
	EXPECT_EQ(run.currentLevel, 2);
	ASSERT_EQ(run.playerRelics.size(), 2u);

	// The next act's battle scene: the stored health, the relics afresh, which add again.
	player.maxHealth = run.playerMaxHealth;
	player.health = run.playerHealth;
	bm.LoadSessionRelics();
	player.ActivateRelics(bm);
	player.ActivateRelics(bm);
	EXPECT_EQ(player.maxHealth, 100);
	EXPECT_EQ(player.health, 90);

	// Act 3, the second: 30 % of 100, never above the maximum.
	endAct(3, 100, 80);
	EXPECT_EQ(folder.Record().completeActs, (std::vector<int>{1, 3}));
	EXPECT_EQ(run.currentLevel, 3);
}

TEST(RunSave, WhatTheRunsEndTheEraseAndANewRunKeep)
{
	GameFolder folder;
	HeadlessBattle battle(folder.Options(true));
	PlayIntoActTwo(battle);
	SessionManager &run = battle.Run();
	ASSERT_TRUE(run.SaveGame(false));
	GameSessionInfo::Change([](GameSessionInfo &profile) { profile.eventsPlayed = {"Lost Shrine"}; });

	ASSERT_TRUE(run.AbandonGame(nullptr));
	GameData record = folder.Record();
	EXPECT_FALSE(record.gameSaved);
	EXPECT_EQ(record.currentAct, 0);
	EXPECT_TRUE(record.sessionDeck.empty());
	EXPECT_TRUE(record.relics.empty());
	EXPECT_TRUE(record.completedNodes.empty());
	EXPECT_EQ(record.defeatedBosses, (std::vector<std::string>{"", "", "", ""}));
	EXPECT_EQ(record.collectedSouls, 75);
	EXPECT_EQ(record.upgradeItems, (std::vector<std::string>{"+5% souls/0", "Vigor/1"}));
	EXPECT_EQ(record.actName, "1200/40");
	EXPECT_EQ(record.currentLevel, 9);
	EXPECT_TRUE(GameSessionInfo::LoadData().eventsPlayed.empty());

	// A new run resets the run and keeps the meta progress, the loadout, the seed and the mirror.
	run.endlessMode = true;
	run.RestartGame();
	EXPECT_EQ(run.currentAct, 1);
	EXPECT_EQ(run.currentLevel, 1);
	EXPECT_EQ(run.selectedCharacter, 1);
	EXPECT_TRUE(run.sessionDeck.empty());
	EXPECT_TRUE(run.completedNodes.empty());
	EXPECT_EQ(run.defeatedBosses[0], nullptr);
	EXPECT_EQ(run.playerHealth, 80);
	EXPECT_FALSE(run.discountVoucher);
	EXPECT_EQ(run.collectedSouls, 75);
	EXPECT_EQ(run.upgradeItems.size(), 2u);
	EXPECT_EQ(run.experience, (std::vector<int>{1200, 40}));
	EXPECT_EQ(run.skin[0], "Human");
	EXPECT_EQ(run.seed, 424242);
	EXPECT_TRUE(run.endlessMode);
	EXPECT_EQ(run.savedExperience, "1200/40");

	// The erase keeps the profile.
	ASSERT_TRUE(run.CleanGame());
	record = folder.Record();
	EXPECT_EQ(record.actName, "");
	EXPECT_TRUE(record.upgradeItems.empty());
	EXPECT_TRUE(record.activateDifficulty);
	EXPECT_EQ(GameSessionInfo::LoadData().eliminateShogun.size(), 2u);
}

TEST(RunSave, SavesThatWriteNothing)
{
	GameFolder folder;
	HeadlessBattle battle(folder.Options(true));
	SessionManager &run = battle.Run();
	const std::string before = folder.Saved();

	// Endless runs and a missing battle scene: nothing written, false for the settings panel.
	run.endlessMode = true;
	EXPECT_FALSE(run.SaveGame(false));
	run.endlessMode = false;
	Engine::Destroy(battle.Battle().GetGameObject());
	battle.Step();
	EXPECT_FALSE(run.SaveGame(false));
	EXPECT_EQ(folder.Saved(), before);

	// The soul store's save waits while a run is in progress.
	run.collectedSouls = 500;
	run.impPurchaseBlocked = true;
	EXPECT_FALSE(run.SaveImprovementData());
	EXPECT_EQ(folder.Saved(), before);
	run.impPurchaseBlocked = false;
	EXPECT_TRUE(run.SaveImprovementData());
	EXPECT_EQ(folder.Record().collectedSouls, 500);
}

TEST(RunSave, BadValuesInARecordGiveOneDiagnosticEach)
{
	GameFolder folder;
	HeadlessBattle battle(folder.Options(true));
	SessionManager &run = battle.Run();

	// A card, relic or improvement the content does not have is left out; a series name whose base
	// is missing too.
	battle.Log().Clear();
	EXPECT_EQ(run.RebuildDeck({"Crimson Cut", "Lost Card", "Lost Card  + 4", "Crimson Cut+"}).size(), 2u);
	EXPECT_EQ(battle.Log().CountContaining("is left out"), 2u);
	battle.Log().Clear();
	EXPECT_EQ(run.RebuildRelics({"Oni Doll", "Lost Relic", "Oni Doll"}).size(), 1u);
	EXPECT_EQ(battle.Log().CountContaining("is left out"), 1u);
	const auto improvements = run.RebuildImpovements({"Vigor/1", "Vigor/2", "Vigor/x", "+5% souls/9"});
	ASSERT_EQ(improvements.size(), 3u);
	// In the folder's order; a finite improvement owns at most its last tier.
	EXPECT_EQ(improvements[0]->name, "+5% souls");
	EXPECT_EQ(improvements[0]->actualTier, 1);
	EXPECT_EQ(improvements[1]->actualTier, 1);
	EXPECT_EQ(improvements[2]->actualTier, 2);

	// A boss whose model is gone keeps its name for the next save.
	GameData record;
	record.gameSaved = true;
	record.currentAct = 2;
	record.defeatedBosses = {"Gone Boss", "", "", ""};
	run.LoadJsonData(record);
	EXPECT_EQ(run.defeatedBosses[0], nullptr);
	ASSERT_TRUE(run.SaveGame(true));
	EXPECT_EQ(folder.Record().defeatedBosses[0], "Gone Boss");

	// An act outside 1 to 5 is not continued; the meta progress stays.
	run.collectedSouls = 33;
	record.currentAct = 6;
	record.collectedSouls = 0;
	record.playerGold = 999;
	WriteSave(record);
	battle.Log().Clear();
	run.Continue();
	EXPECT_EQ(run.collectedSouls, 33);
	EXPECT_NE(run.playerGold, 999);
	EXPECT_EQ(battle.Log().CountContaining("cannot be continued"), 1u);
}

TEST(RunSave, BattleTextAndExperienceText)
{
	HeadlessBattle battle;
	SessionManager &run = battle.Run();
	struct Battle
	{
		const char *text;
		int character;
		int level;
		const char *info;
		const char *skin;
	};
	for (const Battle &c : std::initializer_list<Battle>{{"7", 1, 7, "7/0", "Normal"},
	                                                     {"x", 1, 0, "0/0", "Normal"},
	                                                     {"3/Human", 1, 3, "", "Human"},
	                                                     {"3/1", 1, 3, "", "Human"},
	                                                     {"4/Skin", 2, 4, "", "Skin"},
	                                                     {"4/0", 2, 4, "", "Normal"},
	                                                     {"99/Normal", 1, 20, "", "Normal"}})
	{
		SCOPED_TRACE(c.text);
		run.savedBattleInfo.clear();
		run.skin = {"Normal", "Normal"};
		run.selectedCharacter = c.character;
		run.GetBattleInfo(c.text);
		EXPECT_EQ(run.selectedLevel, c.level);
		EXPECT_EQ(run.savedBattleInfo, c.info);
		EXPECT_EQ(run.skin[static_cast<std::size_t>(c.character - 1)], c.skin);
	}

	run.savedExperience = "";
	EXPECT_EQ(run.GetExperience(0), 0);
	EXPECT_EQ(run.savedExperience, "0/0");
	run.savedExperience = "70/99999999";
	EXPECT_EQ(run.GetExperience(0), 70);
	EXPECT_EQ(run.GetExperience(1), FastLookUp::singleton()->maxExperience);
	battle.Log().Clear();
	EXPECT_EQ(run.GetExperience(2), 0);
	EXPECT_EQ(battle.Log().CountContaining("Out of range"), 1u);
}

TEST(RunState, LevelKeptForTheRun)
{
	HeadlessBattle battle;
	SessionManager &run = battle.Run();
	struct Case
	{
		int experience;
		bool saved;
		float recorded;
		float expected;
	};
	for (const Case &c : std::initializer_list<Case>{{1700, false, 4, 3},
	                                                 {9000, false, 0, 5},
	                                                 {900, true, 2, 0},
	                                                 {900, true, 0, 0},
	                                                 {900, true, -1, -1},
	                                                 {1500, true, 4, 4},
	                                                 {1500, true, 1, 3}})
	{
		SCOPED_TRACE(c.experience);
		run.selectedCharacter = 1;
		run.experience = {c.experience, 0};
		GameData record;
		record.gameSaved = c.saved;
		record.upgradePossibility = c.recorded;
		run.SetUnlocksAchieved(&record);
		EXPECT_FLOAT_EQ(run.unlocksAchieved, c.expected);
	}
	run.experience = {1700, 0};
	run.SetUnlocksAchieved(nullptr);
	EXPECT_FLOAT_EQ(run.unlocksAchieved, 3);

	// No experience per level: level 0, not a division by zero.
	const_cast<FastLookUp &>(*FastLookUp::singleton()).experiencePerLevel = 0;
	run.SetUnlocksAchieved(nullptr);
	EXPECT_FLOAT_EQ(run.unlocksAchieved, 0);
}

TEST(RunState, SoulsBoughtAndReset)
{
	GameFolder folder;
	HeadlessBattle battle(folder.Options(true));
	SessionManager &run = battle.Run();
	const ImprovementHolder &souls = *Engine::Resources::Load<ImprovementHolder>("Improvements/Souls");
	const ImprovementHolder &vigor = *Engine::Resources::Load<ImprovementHolder>("Improvements/Vigor");

	run.collectedSouls = 420;
	EXPECT_TRUE(run.AddSoul(souls));
	EXPECT_EQ(run.collectedSouls, 320);
	// The owned entry is bought again, at its next tier's price.
	EXPECT_TRUE(run.AddSoul(*run.upgradeItems[0]));
	EXPECT_EQ(run.collectedSouls, 120);
	EXPECT_EQ(run.upgradeItems[0]->actualTier, 1);
	EXPECT_FALSE(run.AddSoul(*run.upgradeItems[0])); // no tier left
	// An infinite improvement: tier 0 again and again.
	for (int i = 0; i < 2; ++i)
		EXPECT_TRUE(run.AddSoul(vigor));
	EXPECT_EQ(run.collectedSouls, 20);
	EXPECT_EQ(run.upgradeItems[1]->actualTier, 1);
	// Too few souls: refused, nothing spent.
	EXPECT_FALSE(run.AddSoul(vigor));
	EXPECT_EQ(run.collectedSouls, 20);
	EXPECT_EQ(run.usedSouls, 400);
	EXPECT_EQ(run.TakeUsedSouls(), 400);

	// The reset gives back what was really spent, less its price, and only when it can be paid.
	run.collectedSouls = 199;
	run.RemoveSoul(nullptr);
	EXPECT_EQ(run.upgradeItems.size(), 2u);
	run.collectedSouls = 200;
	run.RemoveSoul(nullptr);
	EXPECT_EQ(run.collectedSouls, 400);
	EXPECT_TRUE(run.upgradeItems.empty());
	EXPECT_EQ(run.usedSouls, 0);

	// Saved and read back at the next start, an infinite improvement bought n times is worth n
	// times its first price, never more.
	run.upgradeItems = run.RebuildImpovements({"Vigor/4"});
	EXPECT_EQ(run.TakeUsedSouls(), 250);
}

TEST(RunState, CardsAddedToTheDeckMayArriveUpgraded)
{
	HeadlessBattle battle;
	DefineRunContent(battle);
	SessionManager &run = battle.Run();
	const CardBase &cut = *Engine::Resources::Load<CardBase>(CUT);
	const CardBase &ledger = *Engine::Resources::Load<CardBase>(LEDGER);
	const CardBase &stance = *Engine::Resources::Load<CardBase>(STANCE);
	GameRandom::Script &script = GameRandom::ScriptOfCurrentWorld();

	// No chance: no draw at all.
	run.upgradePossibility = 0;
	script.values = {0.0f};
	run.AddCardToSessionDeck(cut);
	EXPECT_EQ(script.values.size(), 1u);
	EXPECT_EQ(run.sessionDeck.back()->cardName, "Crimson Cut");
	// A card with no upgrade is never rolled for.
	run.upgradePossibility = 1;
	run.AddCardToSessionDeck(stance);
	EXPECT_EQ(script.values.size(), 1u);
	// A roll above the chance keeps the card as it is.
	run.upgradePossibility = 0.5f;
	script.values = {0.75f};
	run.AddCardToSessionDeck(cut);
	EXPECT_EQ(run.sessionDeck.back()->cardName, "Crimson Cut");

	// Within the chance: the upgrade, shown with the relic's flash and its sound.
	script.values = {0.5f};
	run.AddCardToSessionDeck(cut);
	EXPECT_EQ(run.sessionDeck.back()->cardName, "Crimson Cut+");
	EXPECT_TRUE(run.sessionDeck.back()->upgraded);
	EXPECT_EQ(battle.Battle().relicFlashes.back(), "Jade Raven");
	EXPECT_EQ(battle.Posted("Rewards_Card_Upgrade", run.GetGameObject()), 1);

	// An unlimited card climbs its series one step at a time, never marked upgraded.
	run.upgradePossibility = 1;
	script.values = {1.0f};
	run.AddCardToSessionDeck(ledger);
	const CardBase &second = *run.sessionDeck.back();
	EXPECT_EQ(second.cardName, "Crimson Ledger  + 2");
	EXPECT_EQ(second.effects[0].value, 3);
	EXPECT_FALSE(second.upgraded);
	ASSERT_NE(second.improvedCard.Get(), nullptr);
	EXPECT_EQ(second.improvedCard->effects[0].value, 4);
	script.values = {1.0f};
	run.AddCardToSessionDeck(second);
	const CardBase &third = *run.sessionDeck.back();
	EXPECT_EQ(third.cardName, "Crimson Ledger  + 3");
	EXPECT_EQ(third.effects[0].value, 4);
	EXPECT_EQ(third.cardDesc, "Deal /$4/ Damage per bleeding on target");
	EXPECT_EQ(third.improvedCard->effects[0].value, 5);
	EXPECT_EQ(run.sessionDeck.size(), 6u);
}

TEST(RunState, RelicDrawsAndTheDeckHelpers)
{
	HeadlessBattle battle;
	DefineRunContent(battle);
	SessionManager &run = battle.Run();
	BattleManager &bm = battle.Battle();
	for (const char *name : {"Iron Charm", "Twin Charm", "Oni Doll"})
		bm.relicRewards.push_back(Engine::Resources::Clone(Relic(name)));
	run.uncommonItem = 2;
	run.rareItem = 4;
	struct Case
	{
		int acts;
		std::vector<std::string> allowed;
	};
	for (const Case &c : std::initializer_list<Case>{{0, {"Iron Charm"}},
	                                                 {2, {"Iron Charm", "Twin Charm"}},
	                                                 {4, {"Iron Charm", "Twin Charm", "Oni Doll"}}})
		for (int draw = 0; draw < 20; ++draw)
		{
			const RelicHolder *drawn = run.SelectRelics(c.acts);
			ASSERT_NE(drawn, nullptr);
			EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), drawn->name), c.allowed.end()) << c.acts;
		}
	bm.relicRewards.erase(bm.relicRewards.begin(), bm.relicRewards.begin() + 1);
	EXPECT_EQ(run.SelectRelics(0), nullptr); // no common left to draw

	// Deck edits by name, and the starting rewards when none are pending.
	run.sessionDeck = {Copy(CUT), Copy(STANCE), Copy(CUT)};
	run.RemoveCardToSessionDeck(*Copy(CUT));
	EXPECT_EQ(run.sessionDeck.size(), 2u);
	EXPECT_EQ(run.SearchDeckCardIndex("Crimson Cut"), 1);
	run.ChangeCard(Copy(CUT_PLUS), 1);
	EXPECT_TRUE(run.sessionDeck[1]->upgraded);
	run.ChangeCard(Copy(LEDGER_PLUS), 0);
	EXPECT_FALSE(run.sessionDeck[0]->upgraded);
	EXPECT_EQ(run.GetRewards().front()->cardName, "Crimson Ledger");
	run.selectedCharacter = 2;
	run.loadTutorial = true;
	run.SetDeck();
	EXPECT_EQ(run.GetDeck().front()->cardName, "Matchlock Shot"); // the tutorial deck is character 1's
}

TEST(RunState, SettingsRelayedIntoTheProfile)
{
	HeadlessBattle battle;
	SessionManager &run = battle.Run();
	run.SetSoundInformation(0, 0.25f);
	run.SetSoundInformation(2, 0.5f);
	run.SetSoundInformation(3, 0.75f);
	run.DeactivateFightCamera(true);
	const GameSessionInfo profile = GameSessionInfo::LoadData();
	EXPECT_FLOAT_EQ(profile.masterSound, 0.25f);
	EXPECT_FLOAT_EQ(profile.sfxVolume, 1);
	EXPECT_FLOAT_EQ(profile.musicVolume, 0.5f);
	EXPECT_TRUE(profile.deactivateFightCamera);
	EXPECT_FLOAT_EQ(run.GetSoundInformation("musicVolume"), 0.5f);
	EXPECT_FLOAT_EQ(run.GetSoundInformation("volume"), 0);
	run.loadingInformation("Skin", "Oni Doll", 1, 1);
	EXPECT_EQ(run.skin[1], "Skin");
	EXPECT_EQ(run.relic[1], "Oni Doll");
	EXPECT_EQ(run.skinNumber[1], 1);
}
