#include "run/SessionManager.h"

#include "battle/BattleManager.h"
#include "content/CardBase.h"
#include "content/FastLookUp.h"
#include "content/ImprovementHolder.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"

#include <algorithm>

namespace Rivo
{

SessionManager &SessionManager::singleton()
{
	if (SessionManager *existing = instance.Get())
		return *existing;
	Engine::GameObject &object = Engine::GameObject::Create("Session Manager");
	Engine::DontDestroyOnLoad(object);
	SessionManager &made = object.AddComponent<SessionManager>();
	instance = made;
	made.StartUp();
	made.playerHealth = FastLookUp::singleton()->startingPlayerHealth;
	return made;
}

std::vector<std::shared_ptr<CardBase>> &SessionManager::GetDeck()
{
	if (!sessionDeck.empty())
		return sessionDeck;
	const FastLookUp &tuning = *FastLookUp::singleton();
	const auto &source = selectedCharacter == 1 ? (loadTutorial ? tuning.tutorialDeck : tuning.startingDeck)
	                                            : tuning.startingDeck2;
	for (const Engine::AssetRef<CardBase> &card : source)
	{
		if (const CardBase *definition = card.Get())
			sessionDeck.push_back(Engine::Resources::Clone(*definition));
		else
			Engine::Debug::LogError("Starting deck: no card at " + card.Path());
	}
	return sessionDeck;
}

void SessionManager::SetDeck()
{
	sessionDeck.clear();
}

int SessionManager::SearchDeckCardIndex(const std::string &name) const
{
	for (std::size_t i = 0; i < sessionDeck.size(); ++i)
		if (sessionDeck[i]->cardName == name)
			return static_cast<int>(i);
	return -1;
}

CardBase *SessionManager::GetCard(int index) const
{
	if (index < 0 || index >= static_cast<int>(sessionDeck.size()))
	{
		Engine::Debug::LogError("GetCard: no run-deck card at index " + std::to_string(index));
		return nullptr;
	}
	return sessionDeck[static_cast<std::size_t>(index)].get();
}

bool SessionManager::CheckForCard(const CardBase &card) const
{
	return SearchDeckCardIndex(card.cardName) >= 0;
}

void SessionManager::CleanRewards()
{
	sessionRewards.clear();
}

void SessionManager::AddCardToSessionRewards(std::shared_ptr<CardBase> b)
{
	if (b)
		sessionRewards.push_back(std::move(b));
}

void SessionManager::SetEndlessRelics(const std::vector<RelicHolder *> &relics)
{
	for (RelicHolder *relicHolder : relics)
	{
		if (!relicHolder)
			continue;
		playerRelics.push_back(KeepRelicCopy(*relicHolder));
	}
}

RelicHolder *SessionManager::KeepRelicCopy(const RelicHolder &relic)
{
	ownedRelicCopies.push_back(Engine::Resources::Clone(relic));
	return ownedRelicCopies.back().get();
}

void SessionManager::SavedEnemies(BattleManager &bm) const
{
	bm.enemiesSlain = enemiesSlain;
	bm.elitesSlain = elitesSlain;
	bm.bossesSlain = bossesSlain;
	bm.finalBossSlain = finalBossSlain;
	bm.completeNodes = completeNodes;
}

void SessionManager::LoadSoulValues(const FastLookUp &tuning)
{
	soulsForCompleteNodes = tuning.soulsForCompleteNodes;
	soulsForEnemiesSlain = tuning.soulsForEnemiesSlain;
	soulsForElitesSlain = tuning.soulsForElitesSlain;
	soulsForBossesSlain = tuning.soulsForBossesSlain;
	soulsForFinalBossSlain = tuning.soulsForFinalBossSlain;
	soulsForGold = tuning.soulsForGold;
	soulsForRelics = tuning.soulsForRelics;
}

void SessionManager::SetInitialValues(std::vector<int> *ints, std::vector<std::string> *texts, int kind)
{
	if (ints && ints->empty())
		ints->assign(2, 0);
	if (texts && texts->empty())
		texts->assign(2, kind == 0 ? "Normal" : "");
}

void SessionManager::RestartGame()
{
	Engine::Debug::Log("RestartGame");
	currentAct = 1;
	completeActs.clear();
	completedNodes.clear();
	unlockedPoints.clear();
	currentMapPoint.clear();
	currentBattle.clear();
	sessionDeck.clear();
	sessionRewards.clear();
	playerMaxHealth = playerHealth = FastLookUp::singleton()->startingPlayerHealth;
	playerRelics.clear();
	uncommonItem = rareItem = 0;
	upgradePossibility = 0;
	playerGold = 0;
	discountVoucher = false;
	currentLevel = 1;
	lastSelectedCharacter = selectedCharacter;
	selectedCharacter = 1;
	defeatedBosses.fill(nullptr);
}

void SessionManager::AbandonGame(BattleManager *)
{
	gameSaved = false;
	bossCheckPoint = false;
	checkPoint = false;
	gameSessionInfo = GameSessionInfo::Change([](GameSessionInfo &profile) { profile.eventsPlayed.clear(); });
}

void SessionManager::Restart()
{
	currentMapPoint.clear();
	currentBattle.clear();
	completedNodes.clear();
	unlockedPoints.clear();
	if (completeActs.size() == 5)
	{
		difficultyLevel = std::min(difficultyLevel + 1, 20);
		Engine::SceneManager::LoadSceneAsync("Victory", Engine::LoadSceneMode::Single);
	}
	else
		Engine::SceneManager::LoadSceneAsync("Acts", Engine::LoadSceneMode::Single);
}

Engine::Routine SessionManager::LoadScene(std::string target, int mode, float time)
{
	co_await Engine::Wait(time);
	if (mode == 1)
	{
		Engine::AsyncOperation load =
		    Engine::SceneManager::LoadSceneAsync(target, Engine::LoadSceneMode::Additive);
		co_await load;
		Engine::SceneManager::SetActiveScene(target);
	}
	else
		Engine::SceneManager::LoadSceneAsync(target, Engine::LoadSceneMode::Single);
}

void SessionManager::LoadRewards()
{
	StartRoutine(LoadScene("Rewards", 1, 0));
}

void SessionManager::SetMute(bool mute)
{
	GameSessionInfo::Change([mute](GameSessionInfo &profile) { profile.mute = mute; });
}

void SessionManager::Awake()
{
	// A second run state (a scene that brought its own) removes itself.
	if (SessionManager *existing = instance.Get(); existing && existing != this)
		Engine::Destroy(GetGameObject());
}

void SessionManager::StartUp()
{
	actsNames = {"Crimson Forest", "Rotten swamp", "Oni no Tani", "Zen desert", "Zevozeze Razado"};
	actNameKeys = {"L_CrimsonForest", "L_RottenSwamp", "L_TaniTown", "L_ZenGarden", "L_KurohoshiCastle"};
	SetInitialValues(&characterLevel, nullptr, 0);
	SetInitialValues(&experience, nullptr, 0);
	SetInitialValues(nullptr, &skin, 0);
	SetInitialValues(nullptr, &relic, 1);
	SetInitialValues(&skinNumber, nullptr, 0);
	activateDifficulty = true;

	// The profile record is completed to two entries per character and written back whole.
	gameSessionInfo = GameSessionInfo::Change([](GameSessionInfo &profile) {
		if (profile.eliminateShogun.size() <= 1)
			profile.eliminateShogun.insert(profile.eliminateShogun.end(), 2, false);
		if (profile.endlessMaxLevel.size() <= 1)
			profile.endlessMaxLevel.insert(profile.endlessMaxLevel.end(), 2, 0);
	});

	LoadSoulValues(*FastLookUp::singleton());

	Engine::GameObject &watcher = Engine::GameObject::Create("AppStateObject");
	Engine::DontDestroyOnLoad(watcher);
	appStateObject = watcher;
}

} // namespace Rivo
