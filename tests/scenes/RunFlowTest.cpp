// A run played headless through its scenes, quitting and continuing after each save: the title,
// the act screen, the battle scene with its map, battles won by the test bot, rewards, the rest's
// checkpoint, the act's end and the act screen again.
#include "support/BattleBot.h"
#include "support/SilentAudioEngine.h"
#include "support/TempPath.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/registerContentTypes.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/GameData.h"
#include "run/SessionManager.h"
#include "scenes/MapCopyPlaceholder.h"
#include "scenes/RewardsPlaceholder.h"
#include "scenes/RunScenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

constexpr float BATTLE_TIMEOUT = 400;

// One launch of the game on a data folder that outlives it, with the scene loads and unloads it
// saw, a bot in every battle scene and a short act: two battles, then the act's last node.
class Launch
{
public:
	Launch(const std::filesystem::path &folder, std::vector<std::string> &scenes) : scenes(scenes)
	{
		Engine::HeadlessApp::Options options;
		options.dataFolder = folder;
		options.quietLog = true;
		options.randomSeed = 3;
		app = std::make_unique<Engine::HeadlessApp>(options);
		Engine::Audio::SetEngine(std::make_unique<SilentAudioEngine>());
		RegisterContentTypes();
		RunScenes::Register();
		Engine::SceneManager::RegisterScene(std::string(MapCopyPlaceholder::NAME),
		                                    []
		                                    {
			                                    Engine::GameObject::Create("Map").AddComponent<MapCopyPlaceholder>(
			                                        [](MapCopyPlaceholder &map)
			                                        { map.nodeKinds = {"Easy1", "Easy2", "Easy3"}; });
		                                    });
		loaded = Engine::SceneManager::sceneLoaded().Subscribe(
		    [this](Engine::Scene scene, Engine::LoadSceneMode mode)
		    {
			    this->scenes.push_back("load " + scene.Name() +
			                           (mode == Engine::LoadSceneMode::Additive ? " (additive)" : ""));
			    names.push_back(scene.Name());
		    });
		// A scene being unloaded has lost its name; it is the one of those seen that is gone.
		unloaded = Engine::SceneManager::sceneUnloaded().Subscribe(
		    [this](Engine::Scene)
		    {
			    for (auto it = names.begin(); it != names.end(); ++it)
				    if (!Engine::SceneManager::IsSceneLoaded(*it))
				    {
					    this->scenes.push_back("unload " + *it);
					    names.erase(it);
					    return;
				    }
			    this->scenes.push_back("unload ?");
		    });
		app->Boot("Main");
		app->Step();
	}
	~Launch()
	{
		Engine::SceneManager::sceneLoaded().Unsubscribe(loaded);
		Engine::SceneManager::sceneUnloaded().Unsubscribe(unloaded);
		app.reset();
		scenes.push_back("quit");
		MapCopyPlaceholder::Register();
	}

	// Taps the button showing that label, as a finger would.
	void Tap(const std::string &label)
	{
		for (Engine::Button *button : Engine::GameObject::FindAll<Engine::Button>())
			for (Engine::Text *text : button->GetGameObject().GetComponentsInChildren<Engine::Text>())
				if (text->text() == label && button->GetGameObject().activeInHierarchy())
				{
					Engine::Input::Headless().Tap(button->GetTransform().Position().XY());
					app->RunFor(0.1f);
					return;
				}
		ADD_FAILURE() << "no button \"" << label << "\"";
	}

	// Runs until the battle scene's next battle has begun and is won (a bot joins each battle scene).
	bool WinBattle()
	{
		auto battle = [] { return BattleManager::singleton.Get(); };
		const bool begun = app->RunUntil(
		    [&]
		    {
			    BattleManager *bm = battle();
			    if (bm && !Engine::GameObject::FindFirst<BattleBot>())
				    Engine::GameObject::Create("Battle Bot").AddComponent<BattleBot>([&](BattleBot &bot) { bot.battle = *bm; });
			    return bm && bm->battleInitialized && !bm->endMatchCalled;
		    },
		    20);
		const bool ended =
		    begun && app->RunUntil([&] { return battle() && (battle()->endMatchCalled || battle()->playerDefeated); },
		                           BATTLE_TIMEOUT);
		return ended && !battle()->playerDefeated &&
		       app->RunUntil([] { return Engine::GameObject::FindFirst<RewardsPlaceholder>() != nullptr; }, 5);
	}

	void TakeReward(int index)
	{
		app->RunFor(0.2f);
		Engine::GameObject::FindFirst<RewardsPlaceholder>()->Take(index);
	}

	bool RunUntil(const std::function<bool()> &condition, float seconds) { return app->RunUntil(condition, seconds); }
	void RunFor(float seconds) { app->RunFor(seconds); }

private:
	std::vector<std::string> &scenes;
	std::unique_ptr<Engine::HeadlessApp> app;
	std::vector<std::string> names; // the scenes loaded now, in load order
	int loaded = 0;
	int unloaded = 0;
};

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
		Launch game(folder, scenes);
		game.Tap("NEW RUN: THE ACCURSED");
		ASSERT_TRUE(game.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Acts"); }, 2));
		game.Tap("ENTER Crimson Forest");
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
		Launch game(folder, scenes);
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
		Launch game(folder, scenes);
		game.Tap("CONTINUE");
		ASSERT_TRUE(game.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Acts"); }, 2));
		SessionManager &run = SessionManager::singleton();
		EXPECT_EQ(run.currentLevel, 2);
		EXPECT_EQ(run.enemiesSlain, slain);
		EXPECT_EQ(DeckNames(), deck);
		game.Tap("ENTER Rotten swamp");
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
