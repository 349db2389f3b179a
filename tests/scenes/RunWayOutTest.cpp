// Places where a run could get stuck, each with the way out the game gives a player.
#include "support/BotBattle.h"
#include "support/MapScene.h"
#include "support/RewardsScreen.h"
#include "support/SaveFiles.h"
#include "support/SilentAudioEngine.h"
#include "support/UiTaps.h"

#include "battle/BattleManager.h"
#include "content/registerContentTypes.h"
#include "engine/Audio.h"
#include "engine/HeadlessApp.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "run/MapManager.h"
#include "run/MapPoint.h"
#include "run/SessionManager.h"
#include "scenes/RunScenes.h"
#include "scenes/VictoryScene.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Rivo;
using Rivo::Testing::MapScene;

// The rest's smith (and every event that edits the deck) opens the deck-edit panel, which stops
// the battle's camera sway; the map behind it must still show its nodes when the panel closes.
TEST(RunWayOut, TheMapStillTakesATapAfterTheDeckEditPanel)
{
	MapScene::Options options;
	options.seed = 2;
	MapScene scene(options);
	UIManager &hud = *BattleManager::singleton->userInterface.Get();
	hud.ShowUpgradableCards(SessionManager::singleton().GetDeck(), true, 0, 0, 0, false);
	scene.App().Step(2);
	Engine::SetActive(hud.upgradableCardPanel, false);
	scene.App().Step(2);

	MapPoint &first = *scene.Node("ID00");
	const Engine::Vector3 at = scene.Map().cameraUI->WorldToScreenPoint(first.GetTransform().Position());
	ASSERT_GT(at.x, 0);
	ASSERT_LT(at.x, static_cast<float>(Engine::Screen::width()));
	ASSERT_GT(at.y, 0);
	ASSERT_LT(at.y, static_cast<float>(Engine::Screen::height()));
	Engine::Input::Headless().Tap({at.x, at.y});
	scene.App().Step(3);
	EXPECT_EQ(SessionManager::singleton().currentMapPoint, "ID00");
}

// The castle's final boss beaten: the ending shows, and its control opens the victory scene.
TEST(RunWayOut, TheFinalVictoryShowsTheEndingThatLeadsToTheVictoryScene)
{
	Rivo::Testing::BotBattle::Options options;
	options.battleId = "Battles/5FinalBoss";
	options.level = 5;
	options.act = 5;
	options.playerHealth = 5000;
	options.silentAudio = true;
	// The castle's last node.
	options.watch = [](BattleManager &) { SessionManager::singleton().currentMapPoint = "ID08"; };
	Rivo::Testing::BotBattle battle(options);
	VictoryScene::Register();
	ASSERT_EQ(battle.Play(), Rivo::Testing::BotBattle::Outcome::victory);
	battle.RunFor(0.5f);
	Engine::GameObject *ending = battle.Battle()->canvasEnding.Get();
	ASSERT_NE(ending, nullptr);
	EXPECT_TRUE(ending->activeInHierarchy());
	EXPECT_EQ(Rivo::Testing::ShownRewards(), nullptr) << "no rewards after the final boss";
	ASSERT_TRUE(Rivo::Testing::TapOn("Continue"));
	battle.RunFor(0.5f);
	EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded("Victory"));
}

// A death in endless mode ends on the credits; their way to the title leaves no act of the
// ended run behind (a new game would start in endless mode's act with no node to enter) and no
// block on the soul store.
TEST(RunWayOut, TheCreditsLeadToTheTitleWithTheEndedRunCleared)
{
	Engine::HeadlessApp app;
	Engine::Audio::SetEngine(std::make_unique<Rivo::Testing::SilentAudioEngine>());
	Rivo::Testing::SaveWithoutRun();
	RegisterContentTypes();
	RunScenes::Register();
	SessionManager &run = SessionManager::singleton();
	run.currentAct = 6;
	run.currentLevel = 6;
	run.completeActs = {1, 2, 3, 4};
	run.impPurchaseBlocked = true;
	app.Boot("Credits");
	app.RunFor(0.5f);
	ASSERT_TRUE(Rivo::Testing::TapOn("To The Title"));
	ASSERT_TRUE(app.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Main"); }, 3));
	EXPECT_EQ(run.currentLevel, 1);
	EXPECT_EQ(run.currentAct, 1);
	EXPECT_TRUE(run.completeActs.empty());
	EXPECT_FALSE(run.impPurchaseBlocked);
}
