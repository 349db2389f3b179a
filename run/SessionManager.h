#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "run/GameData.h"
#include "run/GameSessionInfo.h"
#include "run/SaveData.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Canvas;
class GameObject;
class Sprite;
class Transform;
} // namespace Engine

namespace Rivo
{

class BattleManager;
class CardBase;
class Characters;
class FastLookUp;
class ImprovementHolder;
class MainManager;
class MapManager;
class RelicHolder;
class SoulStoreManager;
class SoundController;
class StoreManager;

// The run state: the one object that lives for the whole application, on the persistent object
// "Session Manager". It holds what passes from scene to scene: the current run (character, act,
// node, seed, deck, pending rewards, the relics, gold and health handed to the next battle scene,
// slain counters), the meta progress (souls, experience, corruption level, improvements, loadout),
// the saved mirror the save file is built from, and the profile record it last read (for reading
// only: profile writers go through GameSessionInfo::Change). Reached only through singleton(),
// which creates it on first access. Routines that must outlive a scene change (scene loads, the
// node dispatch) run on it.
class SessionManager : public Engine::Component
{
public:
	static SessionManager &singleton();

	// Deck and card rewards (own copies of the definitions, compared by cardName).
	// The run's deck; a missing or empty deck is first filled with copies of the starting deck of
	// the character (the tutorial deck for character 1 while the tutorial loads).
	std::vector<std::shared_ptr<CardBase>> &GetDeck();
	// Drops the deck, so the next GetDeck builds a starting deck.
	void SetDeck();
	// Appends a copy of the card; with upgradePossibility above 0 a card that has an upgrade may
	// arrive upgraded (shown on the battle HUD). Needs the battle scene for the show only.
	void AddCardToSessionDeck(const CardBase &card);
	// Removes the first deck card with the card's name.
	void RemoveCardToSessionDeck(const CardBase &card);
	// Puts the card at index, marked upgraded unless it can be upgraded without end.
	void ChangeCard(std::shared_ptr<CardBase> card, int index);
	// Index of the first deck card with that name, -1 when none.
	int SearchDeckCardIndex(const std::string &name) const;
	// The deck card at index; null (reported) outside the deck.
	CardBase *GetCard(int index) const;
	bool CheckForCard(const CardBase &card) const;
	// The pending card rewards; when none are pending, copies of the tuning asset's starting rewards.
	std::vector<std::shared_ptr<CardBase>> &GetRewards();
	void AddCardToSessionRewards(std::shared_ptr<CardBase> b);
	void CleanRewards();

	// Relics, unlocks and endless relics.
	// The relic reward of the rewards screen, drawn by the battle and kept in relicReward.
	RelicHolder *GetRelicReward();
	// One relic drawn uniformly from the battle's relic pool: common only below uncommonItem
	// completed acts, common and uncommon below rareItem, every rarity from then on. Null when the
	// pool holds no candidate.
	RelicHolder *SelectRelics(int completedActs);
	void UnlockCharacterRelic(const std::vector<RelicHolder *> &relics);
	void UnlockCharacterCard(const std::vector<std::shared_ptr<CardBase>> &cards);
	// Appends a copy of each relic to playerRelics.
	void SetEndlessRelics(const std::vector<RelicHolder *> &relics);
	// A copy of a relic that the run state keeps for the life of the application, so the
	// player's relic lists may point at it from scene to scene.
	RelicHolder *KeepRelicCopy(const RelicHolder &relic);

	// Souls and soul-store improvements.
	// Buys the next tier of the improvement (tier 0 again for an infinite one). False, with
	// nothing spent, when the souls owned do not cover the price.
	bool AddSoul(const ImprovementHolder &item);
	// Resets every improvement, refunding the souls spent less resetUpgradesCost, when at least
	// that many souls are owned and some were spent; then refreshes the store.
	void RemoveSoul(SoulStoreManager *store);
	// Souls really spent on the owned improvements: every tier up to the owned one, and for an
	// infinite improvement its tier-0 price for each purchase.
	int TakeUsedSouls() const;
	// Copies the seven soul rates from the tuning asset.
	void LoadSoulValues(const FastLookUp &tuning);
	// Copies the slain counters and completed nodes into the battle manager.
	void SavedEnemies(BattleManager &bm) const;

	// Loadout, settings relay and small setters.
	// The loadout of character index 0 or 1.
	void loadingInformation(const std::string &skinName, const std::string &relicName, int characterIndex,
	                        int skinIndex);
	// An empty list gets two entries: 0, "Normal" (kind 0) or "" (any other kind).
	static void SetInitialValues(std::vector<int> *ints, std::vector<std::string> *texts, int kind);
	// 0 master, 1 effects, 2 music: kept here and written into the profile; other indices do nothing.
	void SetSoundInformation(int index, float value);
	float GetSoundInformation(const std::string &name) const;
	// Reads the profile record, sets its mute flag and writes it back.
	void SetMute(bool mute);
	void DeactivateFightCamera(bool deactivate);
	void SetCursor(const std::string &imagePath);
	void Mode(int speed);
	void LoadAct(int act);

	// The save file (see SaveData). SaveGame needs the battle scene; without it, or in endless
	// mode, it writes nothing and returns false. Every write returns false when the file could not
	// be written (the file saved before is kept).
	bool SaveGame(bool boss);
	// The soul-store improvements and souls, while no run is in progress.
	bool SaveImprovementData();
	// Ends the run in the file and keeps the meta progress; the profile forgets the events played.
	bool AbandonGame(BattleManager *bm);
	// Erases the run and the meta progress in the file, and its backup.
	bool CleanGame();
	bool SaveInJson();
	// "exp1/exp2".
	std::string SetExperience() const;
	// Continues the saved run: the act screen at an act checkpoint, else the battle scene.
	void Continue();
	// Applies a save record to the run state (continue, and after every act end).
	void LoadJsonData(const GameData &record);
	// One character's experience from savedExperience; 0 (reported) for a part that is no number.
	int GetExperience(int index);
	// The run's corruption level and the character's skin from a save record's battle text.
	void GetBattleInfo(const std::string &text);
	std::vector<std::shared_ptr<CardBase>> RebuildDeck(const std::vector<std::string> &names);
	// Collects the deck cards still waiting for the battle scene to redo their upgrades.
	void RebuildUpgradeCards();
	// Copies of the relic definitions named, in the folder's order, each once.
	std::vector<RelicHolder *> RebuildRelics(const std::vector<std::string> &names);
	std::vector<RelicHolder *> TemporalRebuildRelics(const std::vector<std::string> &names);
	std::vector<std::shared_ptr<ImprovementHolder>> RebuildImpovements(const std::vector<std::string> &texts);
	// The boss of act slot + 1 whose model template has that name; null (reported) when none has.
	const Characters *RebuildFinalBoss(const std::string &name, int slot);

	// Scenes and the run's lifecycle.
	// Enters a map node: stores it, fades the battle scene, closes the map to further choices and
	// starts the node (the special node's scene, else the node dispatch on the run state).
	void LoadBattle(const std::string &battleId, const std::string &nodeId);
	// As LoadBattle, without storing the node id and without the special node.
	void LoadRepeatableBattle(const std::string &battleId, const std::string &nodeId);
	// Waits time s, then loads the scene (mode 0 single, any other additive, then made active).
	Engine::Routine LoadScene(std::string target, int mode, float time);
	Engine::Routine SetActiveScene(std::string target);
	// Adds the rewards scene, from the run state.
	void LoadRewards();
	void UnloadReward();
	void UnloadShop();
	// The next return to the map writes the save file.
	void SetCheckPoint();
	// Returns from a node to the map: the end of an act, the endless node or any other node.
	void ActivateMap();
	// After an act: node state cleared; "Acts", or "Victory" after five acts.
	void Restart();
	// Resets the run fields for a new run (character 1, level 1, starting health, empty deck and
	// relics); meta progress, loadout, seed, endless mode and the saved mirror stay.
	void RestartGame();
	void BackToMain();
	void ReloadActs();
	void LoadEndlessMode();
	void LoadMap();
	Engine::Routine SceneTransition(int state, Engine::Ref<Engine::GameObject> object);
	// Ends the application at once; nothing is saved.
	void QuitGame();

	// The character's level kept for a run (0 to 5), from the experience or a save record.
	void SetUnlocksAchieved(const GameData *record);
	// The souls that abandoning the saved run would credit; 0 without a save file.
	int PredictSouls();
	void SoulInfo(const std::vector<int> &numbers);
	const std::vector<int> &GetSoulInfo() const;

	// Fields in their declared order. Scene-manager references are stored by those managers when
	// their scene starts and are not cleared when it unloads.
	int currentAct = 1; // 1 "Crimson Forest" to 5 "Zevozeze Razado"; 6 in endless mode
	std::string actName;
	std::string savedExperience; // "exp1/exp2" as read from or written to the file
	std::string savedBattleInfo;
	int seed = 0;
	std::vector<int> completeActs;
	std::string currentBattle;   // battle id, a resource path such as "Battles/1Easy1"
	std::string currentMapPoint; // node id; "END" is an act's final node
	int completeNodes = 0;
	std::vector<std::string> unlockedPoints;
	std::vector<std::string> completedNodes;
	int playerHealth = 0; // health handed to the next battle scene
	Engine::Ref<Engine::Transform> mapParent;
	Engine::Ref<Engine::Canvas> mapCanvas;
	Engine::Ref<MapManager> mapMgn;
	std::vector<std::shared_ptr<CardBase>> sessionDeck; // own copies of the definitions
	std::vector<std::shared_ptr<CardBase>> sessionRewards;
	RelicHolder *relicReward = nullptr;
	bool backFromGame = false;
	int fps = 60;
	int currentResolution = -1;
	float unlocksAchieved = 0; // the character's level when the run began
	bool gameSaved = false;      // a run is in progress and the save file holds it
	bool bossCheckPoint = false; // the run was saved at the end of an act
	std::string savedCurrentNode;
	int savedSeed = 0;
	int savedCurrentNodes = 0;
	int savedCurrentAct = 0;
	std::string savedCurrentActName; // the experience text, written under "actName"
	std::vector<int> savedCompleteActs;
	std::vector<std::string> savedCompletedNodes;
	std::array<std::string, GameData::BOSS_SLOTS> savedDefeatedBosses; // model template names
	int savedCharacter = 0;
	int savedMaxPlayerHealth = 0;
	int savedPlayerHealth = 0;
	int savedCurrentLevel = 0;
	bool savedActivateDifficulty = false;
	int savedGold = 0;
	std::vector<std::string> savedSessionDeck;
	std::vector<std::string> savedPlayerRelics;
	std::string saveCurrentBattle; // "selectedLevel/skin"
	std::vector<std::string> savedUpgradeItems; // "name/tier"
	int savedCollectedSouls = 0;
	float savedUpgradePossibility = 0;
	bool savedDiscountVoucher = false;
	int savedEnemiesSlain = 0;
	int savedElitesSlain = 0;
	int savedBossesSlain = 0;
	int savedFinalBossSlain = 0;
	std::string currentPlayerName;
	int selectedCharacter = 1; // 1 "The Accursed", 2 "The Huntress"
	float animMultiplier = 1;
	int collectedSouls = 0;
	int resetUpgradesCost = 200;
	std::vector<std::shared_ptr<ImprovementHolder>> upgradeItems; // actualTier: the tier owned
	int enemiesSlain = 0;
	int elitesSlain = 0;
	int bossesSlain = 0;
	int finalBossSlain = 0;
	int difficultyLevel = 0; // highest unlocked corruption level, 0 to 20
	bool activateDifficulty = false;
	int selectedLevel = 0; // corruption level of the run, 0 to 20
	bool levelUp = false;
	int removalCost = 0;
	std::vector<int> characterLevel; // by character - 1
	std::vector<int> experience;     // by character - 1
	std::vector<std::string> skin;   // "Normal", "Human" (character 1) or "Skin" (character 2)
	std::vector<std::string> relic;  // starting relic name per character, empty for none
	std::vector<int> skinNumber;
	// skinNumber's entry (character - 1), 0 (the default skin) where the list is short.
	int SkinNumberOf(std::size_t entry) const { return entry < skinNumber.size() ? skinNumber[entry] : 0; }
	int lastExperience = 0;
	std::vector<std::string> actsNames;
	std::vector<std::string> actNameKeys;
	bool deactivateFightCamera = false;
	std::array<const Engine::Sprite *, 2> frameUnlocked{};
	Engine::Ref<MainManager> main;
	Engine::Ref<StoreManager> store;
	bool loadTutorial = false;
	bool loadTutorial2 = false;
	GameSessionInfo gameSessionInfo; // the profile as last read; read-only
	bool allBoss = false;
	Engine::Ref<Engine::GameObject> appStateObject;
	Engine::Vector2 hotSpot{1, 1};
	float upgradePossibility = 0; // chance 0 to 1 that a card added to the deck arrives upgraded
	bool discountVoucher = false;
	int uncommonItem = 0;
	int rareItem = 0;
	std::vector<RelicHolder *> unlockedRelics;
	std::vector<std::shared_ptr<CardBase>> unlockedCards;
	int usedSouls = 0;
	bool selectingBattle = false;
	std::vector<RelicHolder *> playerRelics; // handed to the next battle scene
	int playerGold = 0;
	int playerMaxHealth = 0;
	bool fromRewards = false;
	bool checkPoint = false;
	int currentLevel = 1; // completed acts + 1; 6 in endless mode
	bool random = false;  // random-scene mode: a battle at once, without the map
	int mode = 0;         // speed mode 0 to 2
	int lastSelectedCharacter = 1;
	std::array<const Characters *, 4> defeatedBosses{}; // by act - 1; shared definitions
	float masterSound = 0;
	float sfxVolume = 0;
	float musicVolume = 0;
	bool endlessMode = false;
	bool impPurchaseBlocked = false;
	SaveData save;
	std::vector<std::shared_ptr<CardBase>> cardsToImprove;
	std::vector<int> soulInfo;
	int soulsForCompleteNodes = 3;
	int soulsForEnemiesSlain = 1;
	int soulsForElitesSlain = 10;
	int soulsForBossesSlain = 25;
	int soulsForFinalBossSlain = 75;
	int soulsForGold = 2; // gold per soul: a divisor
	int soulsForRelics = 10;
	Engine::Ref<SoundController> soundController; // the looping clip player, once one has started

protected:
	void Awake() override;

private:
	void StartUp();
	void ApplyMetaProgress(const GameData &record);
	std::vector<std::string> ImprovementTexts() const;
	void ShowMap();
	void StartNode(const std::string &battleId);

	static inline Engine::Ref<SessionManager> instance;
	std::vector<std::shared_ptr<RelicHolder>> ownedRelicCopies; // behind playerRelics and the player's relics
	bool musicPaused = false;
};

} // namespace Rivo
