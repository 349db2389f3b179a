// A run played headless through its scenes, quitting and continuing after each save: the title,
// the act screen, the battle scene with its map, battles won by the test bot, rewards, the rest's
// checkpoint, the act's end and the act screen again.
#include "support/RunLaunch.h"
#include "support/TempPath.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/SceneManager.h"
#include "run/GameData.h"
#include "run/SessionManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

GameData Saved(const std::filesystem::path &folder)
{
	std::ifstream in(folder / "Data" / "saveData.json", std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	GameData record;
	EXPECT_TRUE(Engine::Json::Read(text.str(), record));
	return record;
}

std::string Lines(const std::vector<std::string> &lines)
{
	std::string text;
	for (const std::string &line : lines)
		text += line + "\n";
	return text;
}

std::vector<std::string> DeckNames()
{
	std::vector<std::string> names;
	for (const auto &card : SessionManager::singleton().sessionDeck)
		names.push_back(card->cardName);
	std::sort(names.begin(), names.end());
	return names;
}

bool InBattleScene()
{
	return Engine::SceneManager::IsSceneLoaded("Forest Scene 1") && !Engine::SceneManager::IsSceneLoaded("Main");
}

} // namespace

TEST(RunFlow, TitleActsBattlesCheckpointActEndAndActsAgainWithAQuitAfterEachSave)
{
	const std::filesystem::path folder = UniqueTempPath("rivo-run-flow");
	std::vector<std::string> scenes;
	std::vector<std::string> deck;
	int slain = 0;
	int health = 0;
	{
		RunLaunch game(folder, scenes);
		game.NewGame("The Accursed");
		ASSERT_TRUE(game.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Acts"); }, 2));
		game.EnterRegion("Crimson Forest");
		ASSERT_TRUE(game.RunUntil(InBattleScene, 5));
		ASSERT_TRUE(game.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Map Copy"); }, 5));

		// The first battle; its reward arrives upgraded (a relic's chance of 1).
		ASSERT_TRUE(game.WinBattle());
		SessionManager &run = SessionManager::singleton();
		run.upgradePossibility = 1;
		game.TakeReward(0);
		EXPECT_TRUE(run.sessionDeck.back()->upgraded);
		EXPECT_EQ(run.completedNodes, (std::vector<std::string>{"ID00"}));
		EXPECT_FALSE(std::filesystem::exists(folder / "Data" / "saveData.json.tmp"));

		// The second battle, left after a rest's checkpoint: the save file holds the node.
		ASSERT_TRUE(game.WinBattle());
		run.SetCheckPoint();
		game.TakeReward(1);
		const GameData checkpoint = Saved(folder);
		EXPECT_TRUE(checkpoint.gameSaved);
		EXPECT_FALSE(checkpoint.bossCheckPoint);
		EXPECT_EQ(checkpoint.currentMapPoint, "ID01");
		EXPECT_EQ(checkpoint.completedNodes, (std::vector<std::string>{"ID00", "ID01"}));
		EXPECT_EQ(checkpoint.currentAct, 1);
		EXPECT_EQ(checkpoint.sessionDeck.size(), run.sessionDeck.size());
		deck = DeckNames();
		slain = checkpoint.enemiesSlain;
		health = checkpoint.playerHealth;
		EXPECT_GT(slain, 0);
		EXPECT_EQ(checkpoint.currentEnemies, 2);
	}
	{
		// Continued on the map of the act: the last node is next.
		RunLaunch game(folder, scenes);
		SessionManager &run = SessionManager::singleton();
		EXPECT_TRUE(run.gameSaved);
		game.Tap("CONTINUE");
		ASSERT_TRUE(game.RunUntil([] { return BattleManager::singleton && BattleManager::singleton->battleInitialized; }, 10));
		EXPECT_EQ(DeckNames(), deck);
		EXPECT_EQ(BattleManager::singleton->enemiesSlain, slain);
		EXPECT_EQ(BattleManager::singleton->playerController->health, health);
		EXPECT_EQ(run.currentMapPoint, "END");
		ASSERT_TRUE(game.WinBattle());
		game.TakeReward(2);
		ASSERT_TRUE(game.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Acts"); }, 2));
		const GameData actEnd = Saved(folder);
		EXPECT_TRUE(actEnd.bossCheckPoint);
		EXPECT_EQ(actEnd.currentMapPoint, "");
		EXPECT_TRUE(actEnd.completedNodes.empty());
		EXPECT_EQ(actEnd.completeActs, (std::vector<int>{1}));
		EXPECT_EQ(actEnd.currentEnemies, 3);
		EXPECT_GT(actEnd.enemiesSlain, slain);
		slain = actEnd.enemiesSlain;
		deck = DeckNames();
	}
	{
		// Continued at the act checkpoint: the act screen, with the next region open.
		RunLaunch game(folder, scenes);
		game.Tap("CONTINUE");
		ASSERT_TRUE(game.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Acts"); }, 2));
		SessionManager &run = SessionManager::singleton();
		EXPECT_EQ(run.currentLevel, 2);
		EXPECT_EQ(run.enemiesSlain, slain);
		EXPECT_EQ(DeckNames(), deck);
		game.EnterRegion("Rotten swamp");
		ASSERT_TRUE(game.RunUntil(InBattleScene, 5));
		EXPECT_EQ(run.currentAct, 2);
		EXPECT_EQ(BattleManager::singleton->enemiesSlain, slain);
	}
	std::filesystem::remove_all(folder);

	std::ifstream golden("tests/scenes/golden/run-flow-scenes.txt", std::ios::binary);
	std::ostringstream expected;
	expected << golden.rdbuf();
	EXPECT_EQ(Lines(scenes), expected.str());
}
