#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "run/GameSessionInfo.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Canvas;
class GameObject;
class Transform;
} // namespace Engine

namespace Rivo
{

class BattleManager;
class CardBase;
class Characters;
class FastLookUp;
class ImprovementHolder;
class MapManager;
class RelicHolder;
class SoundController;

// The run state: the one object that lives for the whole application, on the persistent object
// "Session Manager". It holds what passes from scene to scene: the current run (character, act,
// node, seed, deck, pending rewards, the relics, gold and health handed to the next battle scene,
// slain counters), the meta progress (souls, experience, corruption level, improvements, loadout)
// and the profile record it last read. Reached only through singleton(), which creates it on
// first access.
class SessionManager : public Engine::Component
{
public:
	static SessionManager &singleton();

	// The run's deck; a missing or empty deck is first filled with copies of the starting deck of
	// the character (the tutorial deck for character 1 while the tutorial loads).
	std::vector<std::shared_ptr<CardBase>> &GetDeck();
	// Drops the deck, so the next GetDeck builds a starting deck.
	void SetDeck();
	// Index of the first deck card with that name, -1 when none.
	int SearchDeckCardIndex(const std::string &name) const;
	// The deck card at index; null (reported) outside the deck.
	CardBase *GetCard(int index) const;
	bool CheckForCard(const CardBase &card) const;
	void CleanRewards();
	void AddCardToSessionRewards(std::shared_ptr<CardBase> b);
	// Appends a copy of each relic to playerRelics.
	void SetEndlessRelics(const std::vector<RelicHolder *> &relics);
	// A copy of a relic that the run state keeps for the life of the application, so the
	// player's relic lists may point at it from scene to scene.
	RelicHolder *KeepRelicCopy(const RelicHolder &relic);
	// Copies the slain counters and completed nodes into the battle manager.
	void SavedEnemies(BattleManager &bm) const;
	// Copies the seven soul rates from the tuning asset.
	void LoadSoulValues(const FastLookUp &tuning);
	// An empty list gets two entries: 0, "Normal" (kind 0) or "" (any other kind).
	static void SetInitialValues(std::vector<int> *ints, std::vector<std::string> *texts, int kind);
	// Prepares a new run (character 1, level 1, starting health, empty deck and relics).
	void RestartGame();
	// Closes the run: nothing of it is continued any more; the collected souls stay and the
	// profile forgets the events played.
	void AbandonGame(BattleManager *bm);
	// After the end of a run or an act: the node lists are cleared and the act screen ("Victory"
	// once five acts are complete, with the next corruption level unlocked) is loaded.
	void Restart();
	// Routine for the caller's object: waits time s, then loads target (mode 1 additive, made the
	// active scene once loaded; 0 replacing the loaded scenes).
	Engine::Routine LoadScene(std::string target, int mode, float time);
	// Adds the rewards scene, from the run state.
	void LoadRewards();
	// Reads the profile record, sets its mute flag and writes it back.
	void SetMute(bool mute);

	// Run.
	int currentAct = 1;
	std::string actName;
	int seed = 0;
	std::vector<int> completeActs;
	std::string currentBattle;   // battle id, a resource path such as "Battles/Easy1"
	std::string currentMapPoint; // node id; "END" is an act's final node
	int completeNodes = 0;
	std::vector<std::string> unlockedPoints;
	std::vector<std::string> completedNodes;
	int playerHealth = 0; // health handed to the next battle scene
	Engine::Ref<Engine::Transform> mapParent;
	Engine::Ref<Engine::Canvas> mapCanvas;
	Engine::Ref<MapManager> mapMgn;
	int playerMaxHealth = 0;
	int playerGold = 0;
	std::vector<std::shared_ptr<CardBase>> sessionDeck; // own copies of the definitions
	std::vector<std::shared_ptr<CardBase>> sessionRewards;
	RelicHolder *relicReward = nullptr;
	std::vector<RelicHolder *> playerRelics; // handed to the next battle scene
	bool backFromGame = false;
	bool gameSaved = false;      // the run was continued from the save file
	bool bossCheckPoint = false; // the run was saved at the end of an act
	int selectedCharacter = 1;   // 1 "The Accursed", 2 "The Huntress"
	int lastSelectedCharacter = 1;
	int currentLevel = 1; // acts completed + 1; 6 in endless mode
	bool endlessMode = false;
	bool loadTutorial = false;
	bool loadTutorial2 = false;
	bool allBoss = false;
	bool random = false; // quick-battle mode
	bool selectingBattle = false;
	bool fromRewards = false;
	bool checkPoint = false;
	bool levelUp = false;
	bool discountVoucher = false;
	float upgradePossibility = 0;
	int uncommonItem = 0;
	int rareItem = 0;
	int removalCost = 0;
	int selectedLevel = 0;                              // corruption level of the run, 0 to 20
	std::array<const Characters *, 4> defeatedBosses{}; // by act - 1
	std::vector<std::shared_ptr<CardBase>> cardsToImprove;
	std::string currentPlayerName;
	int enemiesSlain = 0;
	int elitesSlain = 0;
	int bossesSlain = 0;
	int finalBossSlain = 0;

	// Meta progress and loadout.
	int collectedSouls = 0;
	int usedSouls = 0;
	int resetUpgradesCost = 200;
	std::vector<std::shared_ptr<ImprovementHolder>> upgradeItems;
	int difficultyLevel = 0; // highest unlocked corruption level, 0 to 20
	bool activateDifficulty = false;
	bool impPurchaseBlocked = false;
	std::vector<int> characterLevel;
	std::vector<int> experience;
	int lastExperience = 0;
	float unlocksAchieved = 0;
	std::vector<std::string> skin;
	std::vector<std::string> relic; // starting relic name per character, empty for none
	std::vector<int> skinNumber;
	std::vector<std::string> actsNames;
	std::vector<std::string> actNameKeys;

	// Settings.
	int fps = 60;
	int currentResolution = -1;
	float animMultiplier = 1;
	bool deactivateFightCamera = false;
	int mode = 0; // speed mode 0 to 2
	float masterSound = 0;
	float sfxVolume = 0;
	float musicVolume = 0;

	// Soul rates, copied from the tuning asset at start-up.
	int soulsForCompleteNodes = 3;
	int soulsForEnemiesSlain = 1;
	int soulsForElitesSlain = 10;
	int soulsForBossesSlain = 25;
	int soulsForFinalBossSlain = 75;
	int soulsForGold = 2; // gold per soul: a divisor
	int soulsForRelics = 10;

	GameSessionInfo gameSessionInfo; // the profile record as last read
	Engine::Ref<SoundController> soundController; // the looping clip player, once one has started
	Engine::Ref<Engine::GameObject> appStateObject;

protected:
	void Awake() override;

private:
	void StartUp();

	static inline Engine::Ref<SessionManager> instance;
	std::vector<std::shared_ptr<RelicHolder>> ownedRelicCopies; // behind playerRelics and the player's relics
};

} // namespace Rivo
