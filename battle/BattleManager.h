#pragma once

#include "content/AchievementType.h"
#include "content/ContentEnums.h"
#include "content/EventHolder.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Counted.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "run/GameSessionInfo.h"

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <memory>
#include <optional>
#include <vector>

namespace Engine
{
class Animator;
class Button;
class Camera;
class Collider2D;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

class BattleHolder;
class CardBase;
class CardHook;
class DialogueManager;
class TutorialManager;
class ArrowGenerator;
class Characters;
class EventHolder;
class RelicHolder;
class ScaleStats;
class SoulManager;
class ActManager;
class SoundController;
class ControllerHook;
class EffectHolder;
class RelicUI;
class TooltipHook;
class GameAchievements;
class MapPoint;
class SettingsManager;
class UIManager;
class Wiggle;

// The manager of the battle scene "Forest Scene 1": the battle's state, its combatants, its
// piles and HUD, reached as BattleManager::singleton. It runs the battle from its start
// (StartAct) through the player's turns (StartNewTurn, EndTurnForPlayer) with the card piles and
// the card input with its costs, the enemies and their turn (PlayEnemyTurn) to its end
// (CharacterDied, EndMatch). deathReports keeps every death reported.
class BattleManager : public Engine::Component
{
public:
	// Set when the manager is created; reads empty once its scene is gone.
	static inline Engine::Ref<BattleManager> singleton;

	// Adds one line to the battle console (also written to the debug log).
	void consoleText(const std::string &line);
	// Action-point display: actionPoints + "/" + maxActionPoints.
	void SetApInfo();
	void SetPlayerHealth(const std::string &health);
	void UpdateHealth(const std::string &health, const std::string &maxHealth);
	// The player's health += value within 0 and its maximum, redrawn; a gain shows a heal
	// number, a loss the red health effect.
	void SetHealth(int value);
	// The timed error box: shows the text, posts the error sound, hides again after 1 s.
	void ShowErrorContainer(const std::string &msg);

	// The last status display with that id, or null.
	const EffectHolder *FindDisplayEffect(std::string_view effect) const;
	// Sprite path of the status icon of that name: "positive" and "negative" icon sets; "" for
	// another type or no match.
	std::string GetEffectSprite(std::string_view effect, std::string_view type) const;
	// The display at a position of generalEffects; null (reported once) when the list lacks it.
	const EffectHolder *GeneralEffect(int position) const;

	// === Relic bar (RelicBar.cpp). Icons are found by relic name: the first icon of that name
	// acts; a name without an icon does nothing (what was asked is still kept in relicInfo and
	// relicFlashes).

	// The counter of the relic's icon shows value (shown from its first value on).
	void SetRelicInfo(const std::string &name, const std::string &value);
	// The relic's icon flashes: its passive effect fired.
	void AnimateRelicPassiveUsage(const std::string &name);
	// Gives the player a relic and, unless the relic is never listed, its icon.
	void AddRelic(RelicHolder *relicReward);
	// Icons for the relics of the list that have none of their name yet.
	void SetRelicPanel(const std::vector<RelicHolder *> &relics);
	// The red flash, the used mark and the used tooltip text of an icon whose relic is spent.
	void MarkAsUsedRelic(RelicUI &rh);
	// Uses the active relic of an icon: refused while the battle view is hidden, during the enemy
	// turn and its cool-down, for an icon already used, and in the tutorial until it allows it.
	void ApplyActiveRelicEffect(RelicUI *rh);
	// The desktop tooltip of an icon; the mobile one, which a second tap on the icon closes.
	void SetRelicsTooltip(TooltipHook &th);
	void SetMobileRelicsTooltip(TooltipHook &th);
	// The mobile tooltip's use button: uses the relic whose tooltip is open.
	void UsedTooltipActualRelic();
	// When the map scene starts: the relics the run state hands on (a continued run, a later act,
	// endless mode), or else fresh copies of the starting relics.
	void LoadSessionRelics();
	void LoadInitialRelics();
	void SetInitialRelic();
	// The first icon of that relic name, or null.
	RelicUI *FindRelicIcon(const std::string &name) const;
	// The same look-up as FindDisplayEffect, under the name scene controls use.
	const EffectHolder *FindDisplayEffectWithID(std::string_view effect) const;

	// Controls of the battle scene.
	// Hides go after time s.
	void DisableObject(Engine::Ref<Engine::GameObject> go, float time);
	Engine::Routine DisableObjectWithDelay(Engine::Ref<Engine::GameObject> go, float time);
	// Attack motions played in place, or walking again.
	void DisableAttackMove();
	// The run's looping clip player: its volume, and its mute (the sound icon shows while it plays).
	void ChangeVolume(float value);
	void ToggleMute();
	// Ends the tutorial battle for good: the next deck is the starting deck.
	void SkipTutorial();
	// Quick-battle mode in a random region 1 to 5.
	void LoadRandomScene();
	// The enrage animation event: the act environment is handed the enraged look.
	void ActivateEnrageDayTime();
	// Takes the first icon of that relic name out of the bar and destroys it (a relic destroyed).
	void RemoveRelicIcon(const std::string &name);

	// Run-layer services the relics call.
	// gold += value, not below 0; a loss that was not stolen counts as gold spent (in the profile too).
	void SetGold(int value, bool isStolen);
	// Marks the act's final boss as chosen in advance (the map shows it once the map exists).
	void EvaluateBossPreselection();
	// Every card in play whose cost equals the limit becomes 1 cheaper (value has no effect).
	void ReduceCardValue(int value, float limit);
	// The card shows a copy of its upgraded definition until the battle ends.
	void TemporaryUpgrade(CardHook &ch);
	// The card shows a copy of its definition whose first line deals its first initial value more,
	// for the rest of this battle.
	void BattleUpgrade(CardHook &card);
	// === Achievements and compendium counters (Achievements.cpp)

	// Evaluates the pending achievements (character ones, then general ones) that hold an entry of
	// that kind; nothing under dontCheckAchievements.
	void CheckForSpecificAchievements(AchievementType type);
	// Evaluates each achievement of list and unlocks those whose entries all hold: the banner, the
	// id and reward names into the profile (kind "character" or "general"), out of its pending list.
	void CheckForCompletedAchievements(const std::vector<GameAchievements *> &list, const std::string &kind);
	// Refills the list of the rank's enemies not yet defeated and the count of those defeated.
	void LoadAllEnemies(RankType type);
	void CheckForType(const std::vector<std::shared_ptr<Characters>> &list, RankType type);
	// The enemy definitions of the five acts and totalEnemies.
	void LoadAllEnemiesInGame();
	// The card definitions under the folder (by directory) that the other character plays.
	void CountCardsFromTheOtherDeck(const std::string &otherPath);
	// Whether the profile holds every enemy, pool relic and card of both characters and every
	// other achievement.
	bool EvaluateBattleLogStatus();

	// === Run modifiers: soul-store improvements, corruption and act progress (BattleModifiers.cpp).
	// Each applies effect cards through the card interpreter at its moment of the battle; the
	// player's once-only record is the player's soulEffectsapplied, an enemy's its own.

	// At creation: the owned improvements act on the player (the health one not again in a
	// continued run, the endless one only in endless mode).
	void LoadImprovements();
	// At creation: the five corruption lists of every row up to the run's level, cumulatively.
	void LoadDifficultyLevel();
	// The ethereal player corruption cards: recorded only (a continued run), or applied and recorded.
	void RebuildEtherealCards();
	void LoadEtherealPlayerDifficulty();
	// At the first run: the act-progress lists, from the run level's band or the plain act table.
	void AddBuffAndDebuffForCorruption();
	void AddBuffAndDebuffTEST();
	// When the player's combatant starts.
	void LoadPlayerDifficulty();
	void LoadActPlayerDifficulty();
	// 2 s after the player starts, on a new run's first act: the improvement's starting relic.
	Engine::Routine SetPlayerSoulRelics();
	// At every battle start, after the player's statuses are reset.
	void ApplyPlayerPermanentEffect();
	// When an enemy is created, when its battle begins, and at every player turn start.
	void LoadEtherealDifficulty(ControllerHook &enemy);
	void LoadFightEnemyDifficulty(ControllerHook &enemy);
	void ApplyPermanentEffect(ControllerHook &enemy);
	void LoadEnemyDifficulty(ControllerHook &enemy);
	// At every player turn start, before the action points are refilled.
	void LoadTurnPlayerDifficulty();

	// The lists, built once per battle scene (shared definitions).
	std::vector<const CardBase *> soulEnemyEffects;
	std::vector<const CardBase *> fightEnemyEffects;
	std::vector<const CardBase *> soulPlayerEffects;
	std::vector<const CardBase *> actPlayerEffects;
	std::vector<const CardBase *> turnPlayerEffects;
	std::vector<const CardBase *> permanentEffects;
	std::vector<const CardBase *> permanentPlayerEffects;
	// Authored: the corruption table, the act tables, and whether act progress follows the
	// corruption bands (set) or the plain act table.
	Engine::Ref<SoulManager> soulManager;
	Engine::Ref<ActManager> actTables;
	bool testEffectsXCorruption = false;
	std::shared_ptr<CardBase> endlessImprovementCard; // the raised copy the endless improvement applied
	bool initialRelicsLoaded = false; // the starting relics were given (the soul relic follows them)

	// Appends a summoned add to enemyControllers.
	void AddToEnemyControllers(ControllerHook &enemy);

	// References.
	Engine::Ref<UIManager> userInterface;
	Engine::Ref<SettingsManager> settingsManager; // the settings panel; may be absent
	Engine::Vector3 tooltipOffset{-150, 0, 0}; // where a pointer-following tooltip sits from the pointer
	Engine::Ref<DialogueManager> dialogueManager; // the speech bubbles
	Engine::Ref<TutorialManager> tutorialManager; // the first launch's objectives and relic
	Engine::Ref<ControllerHook> playerController;
	std::vector<Engine::Ref<ControllerHook>> enemyControllers;
	Engine::Template dodgeEffectVfx;
	Engine::Ref<Engine::GameObject> returnApVfx; // the refund's flight, moved by its UIParticleMovement
	Engine::Ref<SoundController> soundController; // the run's looping clip player, from the run state
	Engine::Ref<Engine::Image> soundImg;          // its sound-on icon in this scene
	Engine::Template poisonVfx;   // kept on a poisoned combatant
	Engine::Template bleedingVfx; // kept on a bleeding combatant

	// Content read by the rules.
	std::vector<const EffectHolder *> generalEffects; // displays addressed by position
	std::vector<const EffectHolder *> displayEffects; // every status display definition
	std::vector<std::string> positiveEffects;         // sprite paths of the buff icons
	std::vector<std::string> negativeEffects;         // sprite paths of the debuff icons
	std::vector<GameAchievements *> overallAchievement;
	GameSessionInfo gameSessionInfo;

	// Battle state.
	int currentLevel = 1;
	int gold = 0;
	int actionPoints = 0;
	int maxActionPoints = 3;
	int demonicBullets = 0;
	int maxDemonicAmmo = 6;
	std::vector<std::string> bulletSprites; // the sprite each icon of the bullet bar shows
	int turnNumber = 0;
	int fightTurn = 0;
	int attackCardsPlayed = 0;
	int numberOfCardsPlayed = 0;
	int lastDmgDoneByPlayer = 0;
	float dmgReceived = 0;
	int mightInBattle = 0;
	int appliedExposed = 0;
	int appliedPoison = 0;   // poison the player applied, handed to the achievement check
	int appliedBleeding = 0; // bleeding the player applied in this battle
	std::string stunMessage; // localisation key of the stunned intent text
	std::string cantAttackMessage;    // localisation key of the blocked-attack notice
	std::string cantUseSkillsMessage; // localisation key of the blocked-skill notice
	int finalBossPhase = 1;            // phase of the final boss, in its animation names
	bool actChiefInvoked = false;      // a defeated act boss was called back in this battle
	bool finishedCombo = false;
	bool ritualEarringRepetition = false;
	bool dbMultiplier = false;
	int dbMulForCard = 0;
	int demonicBulletsMultiplier = 1;
	bool dontUseDemonicBullets = false;
	bool dontCheckAchievements = false;
	float animMultiplier = 1;
	bool disableAttackMove = false;
	bool mobileDevice = true;
	bool standby = true;
	bool enemyTurn = false;
	bool isEnemyTurn = false;
	bool battleInitialized = false;
	bool endMatchCalled = false;
	bool playerMustDie = false;
	Engine::Ref<CardHook> currentCard;
	std::vector<Engine::Ref<CardHook>> handCards;
	// Depth of the chain of cards set off by hits now running, and whether it was cut.
	int triggeredCardDepth = 0;
	bool triggeredChainCut = false;

	// Run counters of the act.
	int completeNodes = 0;
	int enemiesSlain = 0;
	int elitesSlain = 0;
	int bossesSlain = 0;
	int finalBossSlain = 0;

	// What the console, the action-point label and the error box show. The console keeps its
	// latest lines only; consoleLineCount counts every line written.
	static constexpr std::size_t CONSOLE_HISTORY = 200;
	std::deque<std::string> consoleLines;
	std::size_t consoleLineCount = 0;
	Engine::ChangeCount hudTextChanges; // moves with each console line and change of apText
	Engine::Counted<std::string> apText{hudTextChanges};
	std::string errorContainerText;
	bool errorContainerShown = false;

	// Traces of the battle flow, oldest first; the lists keep their latest entries only.
	static constexpr std::size_t RECORD_HISTORY = 256;
	std::vector<Engine::Ref<ControllerHook>> deathReports;
	std::map<std::string, std::string> relicInfo;
	std::deque<std::string> relicFlashes;
	// Who asked for a delayed draw ("DrawACardWithDelay 2", "... relic"), for tests and the log.
	std::deque<std::string> drawRequests;

	// === Battle flow: start, turn loop, piles (BattleManagerStart.cpp, TurnLoop.cpp, BattlePiles.cpp)

	// Start of a battle: resets the battle state, loads the battle definition (falling back to
	// "Battles/" + act + "Medium1"), builds the draw pile and starts the battle-begins sequence,
	// whose end is the first player turn.
	void StartAct();
	// The node dispatch of the node entered last, run on the run state so that it outlives the
	// scenes it opens and closes: after 1 s a battle node starts its battle, then the screen fades
	// back in 0.5 s later. Other node kinds are the node screens' and return to the map.
	static Engine::Routine LoadAct();
	void ResetValues();
	// Routine: statistics columns, 0.2 s, "BATTLE BEGINS", delay s, then the first player turn.
	Engine::Routine StartNewTurnWithDelay(float delay);
	// Speed mode 0 normal, 1 fast, 2 ultra; the current mode or any other value changes nothing.
	void SetMode(int num);
	void SetCamera(bool state);
	Engine::Routine CloseCamera();
	void StopCameras();
	void SceneTransitionCaller(int state);
	// Routine: fades t in (state 1, the screen covered) or out over 1 s of frame time.
	Engine::Routine SceneTransition(int state, Engine::Ref<Engine::GameObject> t);
	Engine::Routine InitialTransitionCaller();
	// Routine: the central banner, shown 0.2 s later (1.2 s after a revival) for 3 s.
	Engine::Routine SetInfoText(std::string message, int color, const Engine::Sprite *sprite);
	void StartBulletBar();
	void LoadVfx();
	// The player's hit effects of enemy attacks: the act's melee, ranged and magic hits.
	void SetPlayerVfx();
	// Routine: the run's skin on the player's model, once a skeletal model has its skeleton (at
	// once for a model without one); the "Human" skin also gives the frame effects its materials.
	Engine::Routine InitializeSkeleton(std::string skin);
	void ChangeCharacterMaterial(const std::string &skin);
	void LoadEffectsSprites();
	void LoadDisplayEffectsSprites();
	Engine::Routine WaitTime(float value);
	// The run deck.
	std::vector<std::shared_ptr<CardBase>> &startingDeck();
	// The conditions check of a card for the battle's player.
	bool PlayerMeetsRequirements(const CardBase &card) const;
	// True once the battle can have no further player turn: its end was processed or the player
	// is dead (or missing).
	bool BattleOver() const;

	// Turn loop.
	void StartNewTurn();
	// Routine: the deal's waits, self-casting cards, condition highlights, forced discards, then
	// card input opens.
	Engine::Routine InitTurn();
	// Ends the player's turn; refused during the enemy turn and while input is closed for set-up.
	void EndTurnForPlayer();
	// Routine: the end-turn control stays locked for time s; overlapping locks add up.
	Engine::Routine LockButton(float time);
	void ResetPlayerValues();
	// Routine: the enemy turn. The banner, each enemy from the last to the first plays its announced
	// card with its motion, the blocks fall, every enemy announces its next card, then the next
	// player turn; it stops as soon as the battle is over.
	Engine::Routine PlayEnemyTurn();
	Engine::Routine PlayerLostTurn();

	// Piles.
	void CreateDeckCards();
	CardHook *CreateCard(const CardBase &definition);
	void AddCardHands();
	void AddCardToHand(CardHook &card);
	Engine::Routine ResetCardsToDeck();
	Engine::Routine DrawACardWithDelay(int number, float delay, bool relic);
	void DrawACard(int count);
	Engine::Routine RedrawHandWithDelay();
	void RedrawHand();
	Engine::Routine ApplyImmediately();
	void ApplyCardImmediately();
	void WaitForDistributing();
	void DiscardCard(CardHook &card, bool fromApplyCard);
	void DiscardApplyInmediatyCard(CardHook &card);
	void DiscardCardFromDeck(CardHook &card);
	void ResetChosenCardsToDeck(const std::vector<Engine::Ref<CardHook>> &cards, bool shuffle);
	void ReturnCardsToTheDeck();
	CardHook *AddCardToDeck(const CardBase &definition, float position);
	std::shared_ptr<CardBase> DuplicateCard(const CardHook &card);
	Engine::Routine ShowCreatedCard(std::shared_ptr<CardBase> definition, float delay);
	// The draw pile, then the hand, then the discard pile.
	std::vector<Engine::Ref<CardHook>> AllPlayableCards() const;
	// The HUD's card list shows the run deck, shuffled (in deck order in the tutorial).
	void ShowAllCards();
	void PositionHandCards(Engine::Vector3 origin, bool delayTime, bool reassignLayers);
	void ph3(Engine::Vector3 origin, bool delayTime);
	std::vector<Engine::Vector3> TakeCardPositions() const;
	float CalculateParabolaY(float x) const;
	// The tilt in degrees of hand slot i of n.
	static float CardTilt(int i, int n);
	Engine::Routine MoveCardTo(Engine::Ref<Engine::Transform> object, Engine::Vector3 destination, float delay);
	Engine::Routine DiscardTime(float seconds);
	void CheckForIncorrectCards();
	void ResetLayers(CardHook &card);
	Engine::Routine ReactivateCard(Engine::Ref<CardHook> card);
	Engine::Routine ApplyEmptyHandDamage();
	Engine::Routine ReturnApByRelic();
	Engine::Routine ResetDeck();
	// === Card costs (CardCosts.cpp)

	// Hand cards with costEqualToCurrentEnergy cost the current action points.
	void SetCostEqualToCurrentEnergy();
	// Hand cards with costVariesByBullets cost their base cost minus the bullets in the chamber.
	void SetCostVariesByBullets();
	// A drawn card takes its cut of the player's hand cost pool (handRedPerBullets).
	void ApplyHandCostPool(CardHook &card);
	// While the player's per-turn cost change is on, a card reaching the hand is made cheaper by
	// its value until it is discarded.
	void ApplyPerTurnCostChange(CardHook &card);
	// The payment of a played or self-cast card and the relic reactions to paying.
	void ApplyCost(CardHook &card);
	// Every hand card costs cost (the held card keeps its cost when noCurrentCard).
	void ReduceCostOfAllCards(int cost, bool noCurrentCard);
	// Every hand card back to its base cost.
	void ResetCardCost();
	// Grows the stacking-bullet card in hand by amount (made on top of the draw pile and drawn a
	// second later when there is none); with ritualEarringRepetition set the amount waits for the
	// next call.
	void AddStackableCardToHand(const CardBase *card, int amount);

	// === Card input, targeting and play (CardInput.cpp, CardTargeting.cpp, CardPlay.cpp)
	// How a script or a bot plays a card by gestures: battle/CardInput.h.

	// Makes the card the held card; its resting place in the hand is kept in cardStartPos.
	void SetCurrentCard(CardHook &card);
	// One frame of holding, aiming, playing or cancelling the held card; hit is the pointer's
	// first hit (may be null).
	void TargetSelecting(Engine::Collider2D *hit);
	// The held card becomes one of the cards chosen in the open discard selection.
	void PrepareCardToDiscard();
	// The per-card side effects of a play on combatants: the discard sound, group damage for a
	// card, the playable-cards limit.
	void PlayerUsedACard();
	// A new card of that definition into the discard pile (the vanish pile when it is marked
	// sendToVanish), shown flying there after pos seconds.
	void AddNegativeCard(const CardBase &c, float pos);
	// The play of a card taken by a card effect: a new card object of it goes to the discard (or
	// vanish) pile and its effect lines act on the target; nothing is paid or counted and the
	// card object handed in is left where it is.
	void PlayCard(ControllerHook &target, CardHook &card);
	// The player hits every enemy, last to first.
	void GroupAttack();
	void ArrowSelectingTarget(bool state);
	// Hides the arrow and ends an aim.
	void CloseArrow();
	// Pauses (true) or resumes the card input for the tutorial and for the settings panel.
	void SetStandby(bool state);
	void SetSettingsStandby(bool state);

	// References (authored in the scene).
	std::vector<Engine::Ref<Engine::GameObject>> characters; // character 1, character 2
	Engine::Ref<Engine::GameObject> ui3D;
	Engine::Ref<Engine::Camera> cameraUI;
	Engine::Ref<Engine::Animator> cameraAnimator;
	Engine::Ref<Wiggle> wiggle; // the camera's idle sway; its stop flag ends it
	float cameraDelay = 0;
	Engine::Ref<Engine::Text> actName;
	Engine::Ref<Engine::Text> endlessLvlText;
	Engine::Ref<Engine::Animator> apAnim;
	Engine::Template transitionObj;
	Engine::Ref<Engine::GameObject> transition;
	Engine::Ref<Engine::GameObject> randomButton;
	Engine::Ref<Engine::Transform> RotationCenter;
	float RotationRadius = 6;
	Engine::Ref<Engine::GameObject> arrow;
	Engine::Template deckCardTemplate;
	Engine::Ref<Engine::Transform> deckSpawn;
	Engine::Ref<Engine::Transform> discardPos;
	Engine::Template addedCardPos;
	Engine::Ref<Engine::Transform> init;

	// Battle state.
	const BattleHolder *battle = nullptr;
	std::vector<const Characters *> enemies;
	std::vector<Engine::Ref<ControllerHook>> rearrangeEnemyControllers;
	int totalLines = 1;
	const ScaleStats *stats = nullptr;
	int endlessLevel = 1;
	int emptyBulletsToReset = 0;
	int numberOfCards = 5;
	int maxNumberOfCards = 10;
	int turnNumberForDmg = 0;
	int cardsPlayedThisTurn = 0;
	int cardsPlayedThisFight = 0;
	Engine::Vector3 centralPoint;
	int currentWidth = 0;
	int currentHeight = 0;
	bool endTurnForPlayer = false;
	bool activateBossMask = false;
	bool loadedOnni = false;
	bool deactivateFightCamera = false;
	bool attackSFXHasTriggered = false;
	bool payHealthNotMoney = false;
	int canPayWithHealth = 0;        // health per missing action point; 0: not allowed
	bool retainShield = false;       // the player keeps part of its block over the enemy turn
	float shieldPercRetained = 0;    // that part, a fraction of 1
	bool resetCardCostAtEndOfFight = false;
	bool preselectBoss = false;      // the act's final boss is chosen in advance
	std::vector<const Characters *> preselectedBoss; // the group the act's final node then fights
	std::vector<Engine::Ref<CardHook>> revertUpgrade; // cards upgraded until the battle ends
	// Relic bar (authored in the scene, or remembered as icons are made).
	std::vector<RelicHolder *> predefinedRelics; // starting relics: character 1, character 2
	RelicHolder *actualSoulPlayerRelic = nullptr; // the soul store's starting relic of the run
	Engine::Ref<Engine::GameObject> relicsTooltip;       // desktop relic tooltip panel
	Engine::Ref<Engine::GameObject> mobileRelicsTooltip; // mobile relic tooltip panel
	Engine::Ref<RelicUI> tooltipActualRelic;              // the icon whose mobile tooltip is open
	Engine::Ref<RelicUI> goldenToadRelicUI;
	Engine::Ref<RelicUI> oniDollRelicUI;
	RelicHolder *goldenRelic = nullptr; // what a chest offers when no relic reward is pending
	bool relicTarget = false; // the tutorial lets relics be used
	Engine::Template enrageTemplate; // the enraged look handed to the act environment
	bool playerLosesTurn = false;
	bool reorganizeForAttack = false;

	// Speed and enemy-turn timing.
	int actualMode = 0;
	float timeBetweenEnemyAttacks = 1.5f;
	float timeBetweenEAFast = 1;
	float timeBetweenEAUltra = 0.5f;
	float enemyAttacksDelay = 0;
	float enemyTimeout = 1;

	// Content pools of the act, loaded at first run.
	std::vector<std::shared_ptr<CardBase>> rewards;
	std::vector<std::shared_ptr<RelicHolder>> relicRewards;
	std::vector<Engine::Template> vfxs;
	std::vector<std::shared_ptr<EventHolder>> events;
	std::vector<GameAchievements *> characterAchievement; // own character's, not yet earned
	std::vector<std::shared_ptr<GameAchievements>> achievementCopies; // behind both lists
	int totalOverallAchievements = 0;
	int totalCharacterAchievements = 0;
	// Compendium counters: every enemy of the five acts (its path, name and rank only), those of a
	// rank not yet defeated and the count of those defeated, and the other character's cards.
	std::vector<std::shared_ptr<Characters>> act1Enemies, act2Enemies, act3Enemies, act4Enemies, act5Enemies;
	int totalEnemies = 0;
	std::vector<const Characters *> allBosses, allElites, allCommon;
	int totalBossesKilled = 0, totalElitesKilled = 0, totalCommonKilled = 0;
	std::vector<std::string> otherDeckCards; // names, in folder order
	int totalCardsInOtherDeck = 0;
	int totalSpentSouls = 0;
	// Lifetime statistics copied from the profile at first run.
	float gameTime = 0;
	int spentGold = 0;
	bool usedRestNode = false;
	bool usedRelics = false;
	int cEnemiesKilledThisTurn = 0;
	int eEnemiesKilledThisTurn = 0;
	int bEnemiesKilledThisTurn = 0;

	// Turn loop.
	float missTurnRate = 0; // percent
	int retainedCards = 0;
	int additionalCardDealt = 0;
	float timeToStartUsingCards = 0.5f;
	bool doubleCostInHandCards = false;
	bool resetCardCostAtEnd = false;
	bool vanishAndReplace = false;
	const CardBase *replacementCard = nullptr;
	bool turnPassed = false;
	int bulletsForTurn = 0;
	bool disableBulletGain = false;
	int soulApBonus = 0;
	int soulCardsBonus = 0;
	int soulCardForTurnBonus = 0;
	int soulHealing = 0;
	Engine::Ref<CardHook> highlightCard;
	// Card input (pick-up and aim) state the battle start clears.
	Engine::Ref<Engine::GameObject> onPickUpCardObj;
	bool cardstoDiscard = false; // the three-card discard selection is open
	std::vector<Engine::Ref<CardHook>> tempCardsToDiscard;
	int NumbCardstoDiscard = 0;
	bool arrowOn = false;
	bool returnOn = false;

	// Card input (authored in the scene).
	Engine::Ref<Engine::Transform> limit;      // the play line: a card at or above its y is over the field
	Engine::Ref<Engine::Transform> lowerLimit; // a pointer below its y ends an aim
	Engine::Ref<ArrowGenerator> arrowGen;      // on arrow
	float tooltipTime = 1;                     // hover seconds before a combatant's tooltip (mouse)
	float touchTimeToUsed = 0.5f;              // still-touch seconds before it (touch)
	// Localisation keys of the refusals (empty: the English text).
	std::string maxCardsAllowedkey;
	std::string withoutEnoughHealthkey;
	std::string unplayableCardkey;
	std::string insufficientPointskey;
	std::string insufficientBulletskey;
	// Where the walking attack starts: the x of the enemies' grid start less half a grid cell.
	Engine::Vector3 gridStartingPoint;
	Engine::Vector3 gridSize;

	// Card input state.
	Engine::Ref<CardHook> lastCardUsed;
	bool center = false; // the aimed card has been sent to centralPoint
	float tooltipTimer = 3;
	Engine::Ref<ControllerHook> tooltipController;
	float touchTime = 0;
	bool breakForSettings = false;
	bool breakForTutorial = false;
	bool redrawAtTheEnd = false;
	bool usedAttackCard = false;
	// The input's branch, taken from where the input of the latest frame came from: touches
	// (drag and lift, long press) or the mouse (click to pick, click to drop, right button).
	bool touchInput = true;
	Engine::Vector2 pointerScreen;   // the pointer of this frame, screen pixels
	Engine::Vector2 lastMousePosition;
	bool refusedThisTouch = false;   // a refusal was shown during the touch in progress

	// Card costs.
	int payWithHealth = 0;    // health rate of the card picked up; 0: paid with action points
	int spentBullets = 0;
	int additionalAmount = 0; // stacking bullets carried to the next call

	// Piles: element 0 of deckCards is the top. A card is in at most one of the four piles; a
	// self-casting card sits in the hand and in applyImmediately until the self-cast pass.
	std::vector<Engine::Ref<CardHook>> deckCards;
	std::vector<Engine::Ref<CardHook>> discardCards;
	std::vector<Engine::Ref<CardHook>> exhaustCards;
	std::vector<Engine::Ref<CardHook>> applyImmediately;
	float deckOffset = 0;
	float cardDeliveryDelay = 0.2f; // extra deal delay per card, s
	float distanceBetween = 1;      // hand spacing up to 5 cards, world units
	float parabolicWidth = 10;
	float parabolicHeight = 5;
	int order = 100; // sorting offset of the next card laid out; only grows
	bool skipDealingCards = false;
	bool distributing = false;
	bool reset = false;
	bool shuffling = false;
	bool shufflingImprove = false;
	bool callRedraw = false;
	int discarded = 0;
	bool finishedDiscard = false;
	bool addCards = false;
	int numberOfCardToAdd = 0;
	int totalCardsToAdd = 0;
	bool extraCards = false;
	bool discard = false;
	bool discardHandAtEnd = false;
	int vanishCard = 0;
	Engine::Ref<Engine::GameObject> activeCardAnimation;
	Engine::Vector3 cardStartPos;
	int lockedEndTurn = 0; // LockButton calls still running
	std::vector<std::shared_ptr<CardBase>> createdCards; // definitions of cards made in battle

	// === Enemies and the enemy turn (EnemyPlacement.cpp, EnemyTurn.cpp)

	// The enemy group of a battle definition: a random group; an "ElitesOnly" battle repeats no
	// group of its definition until all of them were fought while this scene is loaded.
	std::vector<const Characters *> RandomEnemies(const BattleHolder &b);
	// Creates the chosen group, lays it out and orders the list for the enemy turn.
	void CreateStartingEnemies();
	// Creates one enemy from hookTemplate at list index pos (past the end appends), with its first
	// intent and its initial cards. Null (reported) without a template.
	ControllerHook *CreateEnemyController(const Characters &id, int pos, bool paralysed, bool revived);
	// Places every enemy on the grid slots by rank and width and orders enemyControllers.
	void PlaceEnemies2();
	float PlaceEnemies3(const std::vector<Engine::Ref<ControllerHook>> &list, int rankKind);
	// Widest first; on equal widths the earliest; also appended to rearrangeEnemyControllers.
	std::vector<Engine::Ref<ControllerHook>> SortBySize(std::vector<Engine::Ref<ControllerHook>> list);
	// Sorting order and depth of an enemy placed in slot s.
	void TakeLayer(int s, ControllerHook &e);
	void ReorganizeForAttack();
	void ScaleEnemies(ControllerHook &e);
	// The shadow and fog of a combatant take the act's colour.
	void ApplyFogAndShadow(ControllerHook &c);
	static Engine::Color HexToColor(std::string_view text);
	void SetVfxs(ControllerHook &e);
	// An enemy summoned by the death of s: the summon sequence, holding summonedWaiting.
	void CreateEnemySummoned(const Characters &id, ControllerHook &s);
	Engine::Routine EnemyController(const Characters *id, Engine::Ref<ControllerHook> s);
	// An add of s, handed to the enemy list at the end of the enemy turn.
	ControllerHook *CreateSummonedEnemy(const Characters &id, ControllerHook &s);
	void RemoveEnemyController(ControllerHook &h);
	void RearrangeSummoned(float time, Engine::Ref<Engine::Transform> parent, bool diagonal);
	Engine::Routine RearrangeSummonedWithDelay(float time, Engine::Ref<Engine::Transform> parent, bool diagonal);
	void FixEnemyPlacementWithDelay(float time);
	Engine::Routine Fix(float time);
	void ReorganizedSplits();
	// The intent number of an enemy after a change of the damage it would deal.
	void RecalculateDamageprediction(ControllerHook &enemy);
	// Loads the next intent of an enemy: its next ability card, drawn again while its type is
	// banned; an enemy that may play none of its cards announces nothing.
	void LoadNextIntent(ControllerHook &e);

	// References (authored in the scene).
	Engine::Template hookTemplate;                                // the enemy combatant
	std::vector<Engine::Ref<Engine::Transform>> enemyPositions;   // grid slots; slot 0 holds a lone boss

	// Enemy layout and turn state.
	int currentEnemyPos = 1;
	int playerLayer = 15;
	std::vector<int> elitesPlayed;
	bool summonedEnemy = false;
	bool summonedWaiting = false;
	std::vector<Engine::Ref<Engine::GameObject>> summoned; // summoned on death, waiting for their layout
	bool rearrange = false;
	bool reorganize = false;

	// === The act map's side of the battle scene (BattleMap.cpp)

	// Opens or closes the map, with its legend, the music and the player's life bar.
	void ShowMap();
	// The legend's highlight of every node of one type, and its end.
	void HoverLightNodes(const std::string &nodeType);
	void UnlightNodes();
	void SetPreselectBoss(bool state);
	// Rebuilds the act's scenery (the act manager under actManager).
	void LoadScenario();

	// References (authored in the scene): the map's canvas, its exit button, the legends of both
	// layouts and modes, and the two masks of the map view.
	Engine::Ref<Engine::GameObject> mapCanvas;
	Engine::Ref<Engine::GameObject> exit;
	Engine::Ref<Engine::GameObject> normalLegend;
	Engine::Ref<Engine::GameObject> mobileLegend;
	Engine::Ref<Engine::GameObject> endlessLegend;
	Engine::Ref<Engine::GameObject> mobileEndlessLegend;
	Engine::Ref<Engine::GameObject> normalMask;
	Engine::Ref<Engine::GameObject> mobileMask;
	// The digit of the path entered in this act, "-1" before its first node; the node entered last.
	std::string currentPath = "-1";
	Engine::Ref<MapPoint> currentMapPointObject;

	// === Node layer: the dispatch, rest, treasure, events, rewards and deck edits (NodeDispatch.cpp,
	// NodeEvents.cpp, NodeRewards.cpp, NodeDeckEdit.cpp). Every node screen ends in the run state's
	// ActivateMap; each way out acts once per visit.

	// Dispatch and node screens.
	void LoadNonCombatUseRelic();
	void ActivateMerchant();
	void ActivateRest();
	// Heals value percent of the maximum health (truncated) and marks the rest node used.
	void RecoverHealth(int value);
	void CloseRestWithDelay();
	Engine::Routine CloseRestTimer();
	// Saves at the checkpoint and returns to the map; nothing while the rest scenery is hidden.
	void CloseRest();
	void SaveGame();
	void ActivateTreasure();
	Engine::Routine SetTrigger(std::string trigger, float time);
	RelicHolder *SelectChestRewardRelic();
	// Leaves a treasure or an event node for the map.
	void CloseTreasure();
	// The battle of an "Unknown" node that rolled a battle.
	std::string SelectRandomBattle();
	// A health change of a node screen: a loss stops at 1 health.
	void SetNodeHealth(int value);
	// The rest's choices as bound in the scene: a completed choice disables both and closes the
	// rest; the upgrade panel left without a pick enables them again.
	void RestHealChosen();
	void RestUpgradeOpened();
	void RestUpgradeLeft();

	// Events of "Unknown" nodes.
	void CheckUnrepeatableEventsPlayed();
	void ActivateUnknown();
	void SelectRandomEvent(std::vector<std::shared_ptr<EventHolder>> eventsAux);
	bool AreTheRequirementsMet(const EventHolder::EventOption &e) const;
	// One button per option of the selected event, the unavailable ones greyed with the tooltip of
	// a missing relic; after a lost gamble the gambles show their new price. The unavailable count.
	int ShowEventOptions(bool afterGambleLoss);
	void ActivateEventOption(int bNumber);
	void CreateExitButton(const std::string &specificResolution, const std::string &negativeResolution);
	// The event's options give way to its exit button with the general resolution (a risky
	// upgrade that found no card or was turned down).
	void LeaveEventWithoutOutcome();

	// Reward draws.
	// number reward cards by the battle's rarity weights and the level's modifiers, none twice.
	std::vector<std::shared_ptr<CardBase>> SelectRewards(int number);
	bool CheckForCardRequirements(const CardBase &c, Rarity rarity) const;
	// rarity 0 random band, 1 common, 2 uncommon, 3 rare, anything else common; null when none.
	RelicHolder *SelectRelicReward(int rarity);

	// Deck edits.
	void SelectUpgradeableCards();
	void SelectedCard(CardHook &ch);
	void SelectedRelic(RelicUI &relic);
	void ImproveCard(const CardBase &c);
	static float LinearInterpolate(const std::vector<float> &initialValues, int actualUpgrade);
	void RemoveCards(const std::vector<Engine::Ref<CardHook>> &selected);
	void ExchangeCards(int cardsToExchange);
	void DuplicateCard(const CardBase &card);
	void CleanExchangeCards();
	void CleanUpgradeCards();
	// Forgets a pending deck-edit step (a panel closed without a pick, the node left).
	void ResetPendingAction();

	// References (authored in the scene).
	Engine::Ref<Engine::GameObject> Merchant;
	Engine::Ref<Engine::GameObject> Treasure;
	Engine::Ref<Engine::GameObject> treasurePanel;
	Engine::Ref<Engine::GameObject> treasureCanvas; // holds the chest relic's view
	Engine::Ref<Engine::Animator> treasureAnimator; // the treasure scenery: trigger "Open", state "Closed"
	Engine::Ref<Engine::GameObject> Rest;
	Engine::Ref<Engine::GameObject> restPanel; // the desktop rest buttons
	Engine::Ref<Engine::Button> restUpgradeButton;
	Engine::Ref<Engine::Button> restHealButton;
	Engine::Ref<Engine::GameObject> restAccursed;
	Engine::Ref<Engine::GameObject> restHumanAccursed;
	Engine::Ref<Engine::GameObject> restHuntress;
	Engine::Ref<Engine::GameObject> restSkinHuntress;
	Engine::Ref<Engine::GameObject> unknownPanel; // the event panel with its EventUI
	Engine::Ref<Engine::GameObject> errorContainer; // its last child holds the message text
	Engine::Ref<Engine::Animator> savedAnimator;    // "game saved", trigger "Appear"
	int restHealPercent = 30;           // the rest heal control's argument
	int goldForNoRelic = 50;            // gold given when a relic outcome finds no relic left
	// The level's reward modifiers, added to the battle's common and uncommon weights.
	float rewardsCommonModifier = 0;
	float rewardsUncommonModifier = 0;
	std::string goldForRelickey;
	std::string noRelicObtainedKey;
	std::string noUpgradeObtainedKey;

	// Node and event state.
	std::shared_ptr<EventHolder> selectedEvent;
	std::optional<EventHolder::EventOption> selectedOption; // the option of a pending risky upgrade
	int action = -1; // pending deck edit: 0 upgrade, 1 take one card, 2 remove/exchange/duplicate
	int losingCardChance = 0; // percent chance that the pending upgrade fails
	bool negativeResults = false;
	bool nodeLeft = true; // the node entered last was left (its way out has acted)
	// How the event panel ends the choice just applied, by the branch the option took: its exit
	// button with the option's resolutions, the panel closed for a battle, or the panel kept (a
	// gamble going on, a risky upgrade waiting for its card).
	enum class EventFinish
	{
		exit,
		battle,
		stay,
	};
	EventFinish eventFinish = EventFinish::exit;
	EventHolder::EventOption eventFinishOption; // the option chosen, as it was before it applied
	int optionDepth = 0; // nesting of "all of the above" options being applied

	// === End of battle (EndOfBattle.cpp)

	// The death of a combatant, reported once by its health check.
	void CharacterDied(ControllerHook &p);
	// The end of a won battle; a second call only replays the fight camera's clip.
	void EndMatch();
	// Writes the battle log (defeated enemies, relics and cards owned) into the profile.
	void RecordData();
	void LogEnemyDefeat(const std::shared_ptr<Characters> &c);
	Engine::Routine DeathRoutine();
	// The defeat sequence, started on the player's object when its dissolve ends.
	Engine::Routine ActivateHell();
	Engine::Routine LoadRewards(float time);
	void Restart();
	void RestartGame();
	// The way back to the title: the endless level recorded, the run reset, the fade, and 1.2 s
	// later the title.
	void BackToMain();
	// Raises the profile's best endless level of the character to endlessLevel when higher.
	void RecordEndlessLevel();
	// === End of a run (EndOfRun.cpp)

	// The end-of-run soul tally: its rows on the death panel's tally, the souls and experience
	// credited to the run state with the ten numbers of the tally and the unlocks, the HUD's
	// experience count-up started, the slain counters and the run's profile statistics reset.
	// Once per battle scene: a second call credits nothing.
	void CheckForSouls();
	// The death panel's rows as the tally would show them, crediting nothing: the bonus row reads
	// the early-death penalty and the total 0.
	void CheckForPenalizedSouls();
	// The character's relics and cards whose experience threshold this run's souls crossed, handed
	// to the run state.
	void UnlockCharacterRelic();
	void UnlockCharacterCard();
	// The souls the run would give now, as text; "0" (with blockedTitle shown) while no run is saved.
	std::string PredictSouls();
	// Outside endless mode, the HUD's souls text shows PredictSouls.
	void SetCurrentSoulInfo();

	// References (authored in the scene).
	Engine::Ref<Engine::GameObject> canvasEnding;
	Engine::Ref<Engine::Transform> maskBoss;
	Engine::Ref<Engine::Transform> deathMask;
	Engine::Ref<Engine::GameObject> jigoku;
	// The underworld's figure of the fallen character, one per character and skin (default, then
	// alternate); the one the run plays is shown as the manager is created.
	Engine::Ref<Engine::GameObject> jigokuAccursed;
	Engine::Ref<Engine::GameObject> jigokuSkinAccursed;
	Engine::Ref<Engine::GameObject> jigokuHuntress;
	Engine::Ref<Engine::GameObject> jigokuSkinHuntress;
	Engine::Ref<Engine::Transform> actManager;
	Engine::Ref<Engine::GameObject> timeOfTheDay;
	Engine::Ref<Engine::GameObject> enrageVolume;
	Engine::Ref<Engine::GameObject> blockedTitle; // shown while no run is saved

	// End-of-battle state.
	// The definitions of the enemies killed (each combatant's own copy, at most once).
	std::vector<std::shared_ptr<Characters>> enemiesKilledinFight;
	int cEnemiesKilledAux = 0;
	int eEnemiesKilledAux = 0;
	int bEnemiesKilledAux = 0;
	bool stopByOnni = false;
	bool winAGame = false;
	bool finishABattle = false;
	bool bossFight = false;
	float unusedAp = 0;
	bool givesRelicReward = false;
	bool noGoldReward = false;
	int totalSouls = 0;
	int lastExperience = 0; // unlocks from this experience up are new to the run
	float soulCollectionBonus = 0; // fraction of 1, set by the soul-store improvements
	int maxGoldProfitPerc = 100;    // percent of the gold reward a won battle gives
	int eliteFightPercentage = 100; // threshold of the elite roll of an "Unknown" node
	// Set once the player's death was reported without a revival: the battle can no longer be won.
	bool playerDefeated = false;
	std::vector<std::shared_ptr<CardBase>> rewardCards; // the last battle's reward draws

protected:
	void Awake() override;
	void Start() override;
	// The card input (CardInput.cpp).
	void Update() override;

private:
	// Creation steps that take the run state (character, gold, fight camera).
	void Created();
	// First-run steps: achievements not yet earned, profile statistics, events, spent souls.
	void LoadProfileContent(int character);
	// Card pile helpers.
	enum class Pile
	{
		none,
		deck,
		hand,
		discard,
		exhaust,
	};
	Pile TakeFromPiles(CardHook &card);
	void ShowDeckCounters();
	void LayOutHand();
	Engine::Routine HideErrorContainer();
	Engine::RoutineHandle errorBoxRoutine;
	bool soulsTallied = false; // this scene's tally has credited the run
};

} // namespace Rivo
