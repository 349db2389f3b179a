// SessionManager: the scene flow of a run. Entering a node, the timed scene loads that outlive the
// scenes they change, the return from every node to the map (with the end of an act and the
// endless node), restarting a run and the ways out of it.
#include "run/SessionManager.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/FastLookUp.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "run/MapManager.h"
#include "run/MapPoint.h"
#include "shell/UIManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr const char *BATTLE_SCENE = "Forest Scene 1";
constexpr const char *ACT_END_NODE = "END";
constexpr const char *ENDLESS_NODE = "Endless";
constexpr const char *SPECIAL_NODE = "SpecialNode";
constexpr int LAST_ACT_COUNT = 5;
constexpr int MAX_CORRUPTION = 20;
constexpr float TRANSITION_DELAY = 0.1f;

void SetFightProgress(const char *value)
{
	AudioManager::AM().SetGameSync(AudioManager::GameSyncType::State, "FightProgress", value);
}

void ResumeMusic()
{
	AudioManager &audio = AudioManager::AM();
	audio.PostEvent2D(audio.musicEventResume);
	audio.musicEventPaused = false;
	audio.SetupGameSyncs(audio.currentScene, audio.currentMap);
	SetFightProgress("InProgress");
}

} // namespace

void SessionManager::LoadBattle(const std::string &battleId, const std::string &nodeId)
{
	currentMapPoint = nodeId;
	currentBattle = battleId;
	BattleManager *bm = BattleManager::singleton.Get();
	if (!random && bm)
		bm->SceneTransitionCaller(1);
	if (battleId == SPECIAL_NODE)
	{
		if (bm)
			if (Engine::Transform *mask = bm->maskBoss.Get())
				mask->SetLocalScale({0, 0, 0});
		Engine::SceneManager::LoadSceneAsync(SPECIAL_NODE, Engine::LoadSceneMode::Additive);
	}
	else
		StartNode(battleId);
	selectingBattle = false;
	ResumeMusic();
}

void SessionManager::LoadRepeatableBattle(const std::string &battleId, const std::string &)
{
	currentBattle = battleId;
	BattleManager *bm = BattleManager::singleton.Get();
	if (!random && bm)
		bm->SceneTransitionCaller(1);
	StartNode(battleId);
	selectingBattle = false;
	ResumeMusic();
}

Engine::Routine SessionManager::LoadScene(std::string target, int mode, float time)
{
	co_await Engine::Wait(time);
	if (mode == 0)
	{
		co_await Engine::SceneManager::LoadSceneAsync(target, Engine::LoadSceneMode::Single);
		co_return;
	}
	co_await Engine::SceneManager::LoadSceneAsync(target, Engine::LoadSceneMode::Additive);
	if (Engine::SceneManager::IsSceneLoaded(target))
		StartRoutine(SetActiveScene(target));
}

Engine::Routine SessionManager::SetActiveScene(std::string target)
{
	Engine::SceneManager::SetActiveScene(target);
	co_await Engine::NextFrame();
}

void SessionManager::LoadRewards()
{
	StartRoutine(LoadScene("Rewards", 1, 0));
}

void SessionManager::UnloadReward()
{
	Engine::SceneManager::UnloadSceneAsync("Rewards");
	fromRewards = true;
	ActivateMap();
}

void SessionManager::UnloadShop()
{
	Engine::SceneManager::UnloadSceneAsync("Shop");
	ActivateMap();
}

void SessionManager::SetCheckPoint()
{
	checkPoint = true;
}

void SessionManager::ActivateMap()
{
	AudioManager &audio = AudioManager::AM();
	if (!audio.musicEventPaused)
	{
		audio.PostEvent2D(audio.musicEventPause);
		audio.musicEventPaused = true;
	}
	BattleManager *bm = BattleManager::singleton.Get();

	if (currentMapPoint == ACT_END_NODE)
	{
		currentLevel += 1;
		if (bm)
			bm->preselectBoss = false;
		completeActs.push_back(currentAct);
		currentMapPoint.clear();
		currentBattle.clear();
		unlockedPoints.clear();
		completedNodes.clear();

		// The act's share of the maximum health, by the number of acts now complete.
		if (ControllerHook *player = bm ? bm->playerController.Get() : nullptr)
		{
			const std::vector<float> &shares = FastLookUp::singleton()->levelHealth;
			const std::size_t entry = static_cast<std::size_t>(std::max(currentLevel - 1, 0));
			if (entry < shares.size())
			{
				const int m = player->maxHealth;
				player->health = std::clamp(player->health + CombatMath::Trunc(shares[entry] * static_cast<float>(m)), 0, m);
			}
			else
				Engine::Debug::LogWarning("ActivateMap: no levelHealth entry " + std::to_string(entry) +
				                          "; the act end heals nothing");
		}

		// The next act starts from the stored record. Read back before Restart, so that the corruption
		// level Restart unlocks after the last act is not undone by the older record.
		if (SaveGame(true))
		{
			if (const std::optional<GameData> record = save.LoadPlayerData(false))
				LoadJsonData(*record);
		}
		else
			Engine::Debug::LogError("ActivateMap: the act checkpoint was not written; the run goes on from memory");
		Restart();
	}
	else if (currentMapPoint == ENDLESS_NODE)
	{
		Engine::Debug::Log("Endless");
		MapManager *map = mapMgn.Get();
		if (map && !map->endlessPoints.empty() && !map->endlessPoints.front().points.empty())
			if (MapPoint *node = map->endlessPoints.front().points.front().Get())
			{
				node->isUnlocked = true;
				node->complete = false;
			}
		if (map)
			map->AssignEndlessBattle();
		ShowMap();
		selectingBattle = true;
		if (fromRewards)
		{
			fromRewards = false;
			if (endlessMode && map)
				map->EndlessAnimator(true);
		}
	}
	else
	{
		// A node is complete once: an empty id, or a second return from the same node, adds nothing.
		if (currentMapPoint.empty() || (!completedNodes.empty() && completedNodes.back() == currentMapPoint))
			Engine::Debug::Log("ActivateMap: node \"" + currentMapPoint + "\" is not added to the completed nodes again");
		else
			completedNodes.push_back(currentMapPoint);
		if (checkPoint)
		{
			SaveGame(false);
			checkPoint = false;
		}
		ShowMap();
		if (MapManager *map = mapMgn.Get())
			map->ColoringMap();
		selectingBattle = true;
	}
	// Back on the map: the HUD shows it with the legend of the mode, which the node press hid.
	if (selectingBattle && bm)
		if (UIManager *hud = bm->userInterface.Get())
			hud->SetMap();
	SetFightProgress("Ended");
}

void SessionManager::Restart()
{
	currentMapPoint.clear();
	currentBattle.clear();
	unlockedPoints.clear();
	completedNodes.clear();
	if (static_cast<int>(completeActs.size()) != LAST_ACT_COUNT)
	{
		Engine::SceneManager::LoadSceneAsync("Acts", Engine::LoadSceneMode::Single);
		return;
	}
	Engine::SceneManager::LoadSceneAsync("Victory", Engine::LoadSceneMode::Single);
	difficultyLevel = std::min(difficultyLevel + 1, MAX_CORRUPTION);
}

void SessionManager::RestartGame()
{
	Engine::Debug::Log("RestartGame");
	currentAct = 1;
	completeActs.clear();
	unlockedPoints.clear();
	completedNodes.clear();
	currentMapPoint.clear();
	currentBattle.clear();
	sessionDeck.clear();
	sessionRewards.clear();
	playerHealth = FastLookUp::singleton()->startingPlayerHealth;
	uncommonItem = rareItem = 0;
	playerRelics.clear();
	upgradePossibility = 0;
	playerGold = 0;
	playerMaxHealth = 0;
	currentLevel = 1;
	lastSelectedCharacter = selectedCharacter;
	selectedCharacter = 1;
	discountVoucher = false;
	defeatedBosses.fill(nullptr);
}

void SessionManager::BackToMain()
{
	Engine::SceneManager::LoadSceneAsync("Main", Engine::LoadSceneMode::Single);
	AudioManager::AM().UnLoadGameplayBanks();
}

void SessionManager::ReloadActs()
{
	Engine::SceneManager::LoadSceneAsync("Acts", Engine::LoadSceneMode::Single);
}

void SessionManager::LoadEndlessMode()
{
	endlessMode = true;
	Engine::SceneManager::LoadSceneAsync(BATTLE_SCENE, Engine::LoadSceneMode::Single);
}

void SessionManager::LoadMap()
{
	StartRoutine(LoadScene("Map", 0, 0));
}

Engine::Routine SessionManager::SceneTransition(int, Engine::Ref<Engine::GameObject>)
{
	co_await Engine::Wait(TRANSITION_DELAY);
	// Half a transition (the battle scene without its loading screen) would be worse than none.
	if (!Engine::SceneManager::IsRegistered("Loading Screen"))
	{
		Engine::Debug::LogError("SceneTransition: there is no scene \"Loading Screen\"; nothing is loaded");
		co_return;
	}
	Engine::SceneManager::LoadSceneAsync("Loading Screen", Engine::LoadSceneMode::Single);
	Engine::SceneManager::LoadSceneAsync(BATTLE_SCENE, Engine::LoadSceneMode::Additive);
}

void SessionManager::QuitGame()
{
	Engine::Application::Quit();
}

void SessionManager::ShowMap()
{
	if (Engine::Transform *root = mapParent.Get())
		root->GetGameObject().SetActive(true);
	if (Engine::Canvas *canvas = mapCanvas.Get())
		canvas->GetGameObject().SetActive(true);
	if (BattleManager *bm = BattleManager::singleton.Get())
		if (ControllerHook *player = bm->playerController.Get())
			Engine::SetActive(player->activeLifeBar, false);
}

void SessionManager::StartNode(const std::string &)
{
	// On the run state: the dispatch opens and closes scenes that would end it.
	StartRoutine(BattleManager::LoadAct());
}

} // namespace Rivo
