/*
 * Boots the whole game without a window on a given folder and plays it by tapping what the screen
 * shows. The constructor starts the engine, registers scenes and listeners, then boots and steps
 * one frame; the other methods queue input and let game time pass so that the game reacts. Scene
 * loads and unloads are appended as text to a list owned by the caller, which has to outlive the
 * object. NewGame, EnterRegion, WinBattle and TakeReward each rely on the screen that the step
 * before has left.
 */
#include "support/RunLaunch.h"

#include "battle/BattleManager.h"
#include "content/registerContentTypes.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "scenes/MapCopyPlaceholder.h"
#include "run/ActUI.h"
#include "run/JsonFileReader.h"
#include "scenes/RunScenes.h"
#include "support/SaveFiles.h"
#include "support/BattleBot.h"
#include "support/RewardsScreen.h"
#include "support/SilentAudioEngine.h"

#include <gtest/gtest.h>

namespace Rivo::Testing
{

namespace
{

constexpr float BATTLE_TIMEOUT = 400;

} // namespace

RunLaunch::RunLaunch(const std::filesystem::path &folder, std::vector<std::string> &scenes,
                     const std::function<void()> &beforeBoot, bool firstLaunch)
    : scenes(scenes)
{
	Engine::HeadlessApp::Options options;
	options.dataFolder = folder;
	options.quietLog = true;
	options.randomSeed = 3;
	app = std::make_unique<Engine::HeadlessApp>(options);
	Engine::Audio::SetEngine(std::make_unique<SilentAudioEngine>());
	RegisterContentTypes();
	RunScenes::Register();
	// The registration is made with the scene manager, not with this object, so the destructor
	// registers the placeholder's own version again.
	Engine::SceneManager::RegisterScene(std::string(MapCopyPlaceholder::NAME),
	                                    []
	                                    {
		                                    Engine::GameObject::Create("Map").AddComponent<MapCopyPlaceholder>(
		                                        [](MapCopyPlaceholder &map) { map.nodeKinds = {"Easy1", "Easy2", "Easy3"}; });
	                                    });
	// Both listeners capture this, hence their handles are kept and given back in the destructor.
	// An additive load of "Map" is noted as "load Map (additive)".
	loaded = Engine::SceneManager::sceneLoaded().Subscribe(
	    [this](Engine::Scene scene, Engine::LoadSceneMode mode)
	    {
		    this->scenes.push_back("load " + scene.Name() + (mode == Engine::LoadSceneMode::Additive ? " (additive)" : ""));
		    names.push_back(scene.Name());
	    });
	// A scene being unloaded has lost its name; it is the one of those seen that is gone.
	unloaded = Engine::SceneManager::sceneUnloaded().Subscribe(
	    [this](Engine::Scene)
	    {
		    // With Main and Map noted and Map no longer loaded, this writes "unload Map" and
		    // forgets it. One event removes one name, and the return also avoids using the erased
		    // iterator. If a scene of the same name is still loaded, no name counts as gone and
		    // the line becomes "unload ?".
		    for (auto it = names.begin(); it != names.end(); ++it)
			    if (!Engine::SceneManager::IsSceneLoaded(*it))
			    {
				    this->scenes.push_back("unload " + *it);
				    names.erase(it);
				    return;
			    }
		    this->scenes.push_back("unload ?");
	    });
	// A player who has launched before: the title starts runs through the act screen, not the
	// tutorial battle of a first launch.
	if (!firstLaunch && !Engine::Files::Exists(JsonFileReader::SAVE_PATH))
		SaveWithoutRun();
	// By now the save file is in place, so the hook can replace it before the title exists. A save
	// found in the folder was kept, which lets a second launch carry on from the first.
	if (beforeBoot)
		beforeBoot();
	app->Boot("Main");
	app->Step();
}

RunLaunch::~RunLaunch()
{
	// Unsubscribing comes before the app goes, so nothing unloaded during shutdown is noted and
	// "quit" stays the last line of this launch.
	Engine::SceneManager::sceneLoaded().Unsubscribe(loaded);
	Engine::SceneManager::sceneUnloaded().Unsubscribe(unloaded);
	app.reset();
	scenes.push_back("quit");
	MapCopyPlaceholder::Register();
}

void RunLaunch::Tap(const std::string &label)
{
	// The label must match exactly, and the first active button wins. The method returns right
	// after running frames, because the tap may have destroyed the buttons that were found.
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

void RunLaunch::EnterRegion(const std::string &region)
{
	for (ActUI *act : Engine::GameObject::FindAll<ActUI>())
		if (act->regionName == region && act->GetGameObject().activeInHierarchy())
		{
			// A region lies in the world and has to be projected through the main camera, whereas
			// Tap uses a button's position as pixels directly.
			const Engine::Vector3 at = Engine::Camera::main()->WorldToScreenPoint(act->GetTransform().Position());
			Engine::Input::Headless().Tap({at.x, at.y});
			app->RunFor(0.1f);
			Tap("ENTER");
			return;
		}
	ADD_FAILURE() << "no region \"" << region << "\"";
}

void RunLaunch::NewGame(const std::string &character)
{
	Tap("NEW GAME");
	Tap("CONFIRM");
	Tap(character);
	Tap("BEGIN");
}

// Waits in three stages: 20 s for a battle to begin, BATTLE_TIMEOUT for its end and 5 s for the
// rewards. A timeout or a defeat gives false without failing the test by itself.
bool RunLaunch::WinBattle()
{
	auto battle = [] { return BattleManager::singleton.Get(); };
	const bool begun = app->RunUntil(
	    [&]
	    {
		    // The bot is added from inside the condition, as soon as a manager exists and only if
		    // no bot does. A manager whose match has already ended does not count, so a call made
		    // just after a victory waits for the next battle.
		    BattleManager *bm = battle();
		    if (bm && !Engine::GameObject::FindFirst<BattleBot>())
			    Engine::GameObject::Create("Battle Bot").AddComponent<BattleBot>([&](BattleBot &bot) { bot.battle = *bm; });
		    return bm && bm->battleInitialized && !bm->endMatchCalled;
	    },
	    20);
	const bool ended = begun && app->RunUntil([&] { return battle() && (battle()->endMatchCalled || battle()->playerDefeated); },
	                                          BATTLE_TIMEOUT);
	// When ended is true the manager was there as the wait stopped, so it can be read here.
	return ended && !battle()->playerDefeated &&
	       app->RunUntil([] { return ShownRewards() != nullptr; }, 5);
}

void RunLaunch::TakeReward(int index)
{
	app->RunFor(0.2f);
	if (!TakeCardAndLeave(index))
		ADD_FAILURE() << "no rewards shown";
}

bool RunLaunch::RunUntil(const std::function<bool()> &condition, float seconds)
{
	return app->RunUntil(condition, seconds);
}

void RunLaunch::RunFor(float seconds)
{
	app->RunFor(seconds);
}

} // namespace Rivo::Testing
