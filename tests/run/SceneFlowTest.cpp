// The scene flow of a run on the run state: entering a node, the return to the map with its
// act-end and endless branches, the restart after an act, and the timed loads that outlive the
// scenes they change.
#include "run/RunContent.h"
#include "support/HeadlessBattle.h"
#include "support/SaveFiles.h"
#include "support/TempPath.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/SceneManager.h"
#include "run/GameData.h"
#include "run/GameSessionInfo.h"
#include "run/JsonFileReader.h"
#include "run/SessionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

// Scenes that mark themselves loaded with an object of their name.
void RegisterMarkedScene(const std::string &name)
{
	Engine::SceneManager::RegisterScene(name, [name] { Engine::GameObject::Create(name + " marker"); });
}

GameData Saved()
{
	GameData record;
	EXPECT_TRUE(Engine::Json::Read(Engine::Files::ReadAllText(JsonFileReader::SAVE_PATH).value_or(""), record));
	return record;
}

HeadlessBattle::Options WithContent()
{
	HeadlessBattle::Options options;
	options.beforeBattle = [](HeadlessBattle &battle) { DefineRunContent(battle); };
	return options;
}

// A routine that sets a flag after its wait, unless its object is gone by then.
class LateFlag : public Engine::Component
{
public:
	bool *flag = nullptr;
	void Begin(float seconds) { StartRoutine(Set(seconds)); }

private:
	Engine::Routine Set(float seconds)
	{
		co_await Engine::Wait(seconds);
		*flag = true;
	}
};

} // namespace

TEST(SceneFlow, ReturningFromANodeMarksItCompleteOnce)
{
	HeadlessBattle battle(WithContent());
	SessionManager &run = battle.Run();
	const std::string before = Engine::Files::ReadAllText(JsonFileReader::SAVE_PATH).value_or("");

	run.currentMapPoint = "ID12";
	run.ActivateMap();
	EXPECT_EQ(run.completedNodes, (std::vector<std::string>{"ID12"}));
	EXPECT_TRUE(run.selectingBattle);
	EXPECT_EQ(battle.AudioState("FightProgress"), "Ended");
	EXPECT_TRUE(battle.Audio().musicEventPaused);

	// Back again from the same node, or from none: nothing is added, the map still opens.
	for (const char *node : {"ID12", ""})
	{
		SCOPED_TRACE(node);
		run.selectingBattle = false;
		run.currentMapPoint = node;
		run.ActivateMap();
		EXPECT_EQ(run.completedNodes, (std::vector<std::string>{"ID12"}));
		EXPECT_TRUE(run.selectingBattle);
	}
	// No checkpoint: nothing was written.
	EXPECT_EQ(Engine::Files::ReadAllText(JsonFileReader::SAVE_PATH).value_or(""), before);

	// After the rest's checkpoint the next return writes the node and the act's completed nodes.
	run.SetCheckPoint();
	run.currentMapPoint = "ID23";
	run.ActivateMap();
	EXPECT_FALSE(run.checkPoint);
	const GameData record = Saved();
	EXPECT_TRUE(record.gameSaved);
	EXPECT_FALSE(record.bossCheckPoint);
	EXPECT_EQ(record.currentMapPoint, "ID23");
	EXPECT_EQ(record.completedNodes, (std::vector<std::string>{"ID12", "ID23"}));
}

TEST(SceneFlow, TheEndOfAnActLeadsToTheActsOrAfterTheFifthToVictory)
{
	struct Case
	{
		const char *name;
		std::vector<int> completeBefore;
		int difficulty;
		const char *scene;
		int difficultyAfter;
	};
	const Case cases[] = {
	    {"third act", {1, 2}, 4, "Acts", 4},
	    {"fifth act", {1, 2, 3, 4}, 4, "Victory", 5},
	    {"fifth act at the top level", {1, 2, 3, 4}, 20, "Victory", 20},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		HeadlessBattle battle(WithContent());
		RegisterMarkedScene("Acts");
		RegisterMarkedScene("Victory");
		SessionManager &run = battle.Run();
		run.completeActs = c.completeBefore;
		run.currentLevel = static_cast<int>(c.completeBefore.size()) + 1;
		run.currentAct = 5;
		run.difficultyLevel = c.difficulty;
		run.currentMapPoint = "END";
		run.completedNodes = {"ID00", "ID11"};
		run.ActivateMap();

		// The stored record, read back, and the unlocked level on top of it.
		EXPECT_EQ(run.completeActs.size(), c.completeBefore.size() + 1);
		EXPECT_EQ(run.currentLevel, static_cast<int>(c.completeBefore.size()) + 2);
		EXPECT_TRUE(run.completedNodes.empty());
		EXPECT_EQ(run.currentMapPoint, "");
		EXPECT_EQ(run.difficultyLevel, c.difficultyAfter);
		EXPECT_TRUE(Saved().bossCheckPoint);
		EXPECT_EQ(Saved().currentMapPoint, "");
		battle.Step();
		EXPECT_NE(Engine::GameObject::Find(std::string(c.scene) + " marker"), nullptr);
	}
}

TEST(SceneFlow, AnActEndWhoseSaveFailsGoesOnFromMemory)
{
	HeadlessBattle battle(WithContent());
	RegisterMarkedScene("Acts");
	SessionManager &run = battle.Run();
	run.currentMapPoint = "END";
	run.currentAct = 1;
	const std::string before = Engine::Files::ReadAllText(JsonFileReader::SAVE_PATH).value_or("");
	battle.Log().Clear();
	{
		FullDisk full;
		run.ActivateMap();
	}
	EXPECT_EQ(battle.Log().CountContaining("the act checkpoint was not written"), 1u);
	EXPECT_EQ(Engine::Files::ReadAllText(JsonFileReader::SAVE_PATH).value_or(""), before);
	EXPECT_EQ(run.completeActs, (std::vector<int>{1}));
	EXPECT_EQ(run.currentLevel, 2);
	battle.Step();
	EXPECT_NE(Engine::GameObject::Find("Acts marker"), nullptr);
}

TEST(SceneFlow, TheEndlessNodeReopensTheMap)
{
	// Without a map scene only the run state's part: the node is not completed, the map reopens.
	HeadlessBattle battle(WithContent());
	SessionManager &run = battle.Run();
	run.endlessMode = true;
	run.fromRewards = true;
	run.currentMapPoint = "Endless";
	run.ActivateMap();
	EXPECT_FALSE(run.fromRewards);
	EXPECT_TRUE(run.selectingBattle);
	EXPECT_TRUE(run.completedNodes.empty());
	EXPECT_EQ(battle.AudioState("FightProgress"), "Ended");
}

TEST(SceneFlow, EnteringANode)
{
	HeadlessBattle battle(WithContent());
	RegisterMarkedScene("SpecialNode");
	SessionManager &run = battle.Run();
	BattleManager &bm = battle.Battle();

	// The special node is a scene of its own; no dispatch runs.
	run.selectingBattle = true;
	run.LoadBattle("SpecialNode", "ID42");
	EXPECT_EQ(run.currentMapPoint, "ID42");
	EXPECT_EQ(run.currentBattle, "SpecialNode");
	EXPECT_FALSE(run.selectingBattle);
	EXPECT_EQ(battle.AudioState("FightProgress"), "InProgress");
	EXPECT_FALSE(battle.Audio().musicEventPaused);
	battle.RunFor(1.5f);
	EXPECT_NE(Engine::GameObject::Find("SpecialNode marker"), nullptr);

	// Any other node: the dispatch on the run state, 1 s later; leaving its screen returns to the map.
	run.LoadBattle("Treasure", "ID51");
	battle.RunFor(0.9f);
	EXPECT_FALSE(battle.Audio().isTreasureMapActive);
	battle.RunFor(0.2f);
	EXPECT_TRUE(battle.Audio().isTreasureMapActive);
	EXPECT_EQ(battle.AudioState("Map"), "Treasure");
	EXPECT_TRUE(run.completedNodes.empty());
	bm.CloseTreasure();
	EXPECT_EQ(run.completedNodes, (std::vector<std::string>{"ID51"}));
	EXPECT_TRUE(run.selectingBattle);

	// A repeatable node keeps the node id.
	run.LoadRepeatableBattle("Treasure", "ID99");
	EXPECT_EQ(run.currentMapPoint, "ID51");
}

TEST(SceneFlow, ScenesOutsideTheTableChangeNothing)
{
	HeadlessBattle battle(WithContent());
	SessionManager &run = battle.Run();
	const std::size_t scenes = Engine::SceneManager::LoadedScenes().size();
	battle.Log().Clear();
	run.LoadMap();
	run.StartRoutine(run.SceneTransition(1, {}));
	battle.RunFor(0.5f);
	EXPECT_EQ(battle.Log().Count(Engine::LogLevel::Error), 2u);
	EXPECT_EQ(Engine::SceneManager::LoadedScenes().size(), scenes);
	EXPECT_NE(BattleManager::singleton.Get(), nullptr);
}

TEST(SceneFlow, ARunStateRoutineOutlivesTheSceneItUnloads)
{
	HeadlessBattle battle(WithContent());
	SessionManager &run = battle.Run();
	bool sceneRoutineRan = false;
	Engine::SceneManager::RegisterScene("Node Scene", [&]
	                                    {
		                                    Engine::GameObject::Create("Node").AddComponent<LateFlag>(
		                                        [&](LateFlag &late) { late.flag = &sceneRoutineRan; });
	                                    });
	RegisterMarkedScene("Later");
	Engine::SceneManager::LoadSceneAsync("Node Scene", Engine::LoadSceneMode::Additive);
	battle.Step(2);
	Engine::GameObject::FindFirst<LateFlag>()->Begin(1);
	run.StartRoutine(run.LoadScene("Later", 1, 1));

	// The node scene goes before either wait ends: its routine ends with it, the run state's goes on.
	Engine::SceneManager::UnloadSceneAsync("Node Scene");
	battle.RunFor(1.5f);
	EXPECT_FALSE(sceneRoutineRan);
	EXPECT_NE(Engine::GameObject::Find("Later marker"), nullptr);
	EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Later");
}

TEST(SceneFlow, BackToTheTitleFromAnEndlessRun)
{
	HeadlessBattle battle(WithContent());
	RegisterMarkedScene("Main");
	SessionManager &run = battle.Run();
	BattleManager &bm = battle.Battle();
	run.endlessMode = true;
	run.selectedCharacter = 2;
	run.completeActs = {1, 2};
	bm.endlessLevel = 6;
	bm.BackToMain();
	EXPECT_EQ(GameSessionInfo::LoadData().endlessMaxLevel, (std::vector<int>{0, 6}));
	EXPECT_TRUE(run.backFromGame);
	EXPECT_FALSE(run.endlessMode);
	EXPECT_TRUE(run.completeActs.empty());
	battle.RunFor(1.1f);
	EXPECT_EQ(Engine::GameObject::Find("Main marker"), nullptr);
	battle.RunFor(0.3f);
	EXPECT_NE(Engine::GameObject::Find("Main marker"), nullptr);
}
