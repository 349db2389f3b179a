#pragma once

#include "content/AchievementType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "run/GameSessionInfo.h"

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo
{

class CardBase;
class CardHook;
class ControllerHook;
class EffectHolder;
class GameAchievements;
class UIManager;

// The manager of the battle scene "Forest Scene 1": the battle's state, its combatants, its
// piles and HUD, reached as BattleManager::singleton. This is the record the combat rules read
// and write; operations whose behaviour belongs to the battle flow are recorded here until that
// flow exists (recordedCalls, deathReports and the relic and achievement lists).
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

	// Relic bar: the counter text and the flash of the icon of that relic name.
	void SetRelicInfo(const std::string &name, const std::string &value);
	void AnimateRelicPassiveUsage(const std::string &name);
	void CheckForSpecificAchievements(AchievementType type);

	// Battle-flow operations the combat rules call; until the battle flow gives them their
	// behaviour they are recorded.
	void CharacterDied(ControllerHook &character);
	Engine::Routine DrawACardWithDelay(int number, float delay, bool relic);
	void AddStackableCardToHand(const CardBase *card, int number);
	void RecalculateDamageprediction(ControllerHook &enemy);
	void LoadPlayerDifficulty();
	void LoadActPlayerDifficulty();
	Engine::Routine SetPlayerSoulRelics();
	// Appends a summoned add to enemyControllers.
	void AddToEnemyControllers(ControllerHook &enemy);
	void ResetCardCost();
	void ReduceCostOfAllCards(int cost, bool noCurrentCard);
	void EndTurnForPlayer();

	// References.
	Engine::Ref<UIManager> userInterface;
	Engine::Ref<ControllerHook> playerController;
	std::vector<Engine::Ref<ControllerHook>> enemyControllers;
	Engine::Template dodgeEffectVfx;
	Engine::Template returnApVfx;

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
	std::string stunMessage; // localisation key of the stunned intent text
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
	std::string apText;
	std::string errorContainerText;
	bool errorContainerShown = false;

	// Recorded calls of the battle flow, oldest first; the lists keep their latest entries only.
	static constexpr std::size_t RECORD_HISTORY = 256;
	std::vector<Engine::Ref<ControllerHook>> deathReports;
	std::map<std::string, std::string> relicInfo;
	std::deque<std::string> relicFlashes;
	std::deque<AchievementType> achievementChecks;
	std::deque<std::string> recordedCalls;

protected:
	void Awake() override;

private:
	Engine::Routine HideErrorContainer();
	Engine::RoutineHandle errorBoxRoutine;
};

} // namespace Rivo
