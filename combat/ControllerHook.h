#pragma once

#include "combat/StatusStore.h"
#include "content/AttributeHolder.h"
#include "content/AttributeType.h"
#include "content/ContentEnums.h"
#include "content/NegativeEffect.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector3.h"
#include "run/GameSessionInfo.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Animator;
class BoxCollider2D;
class GameObject;
class Material;
class ParticleSystem;
class SpriteRenderer;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

class AnimatorHook;
class Attribute;
class BattleManager;
class CardBase;
class CharacterEvent;
class CharacterUI;
class Characters;
class EffectHolder;
class GameAchievements;
class ImprovementHolder;
class CameraShake;
class DarkBG;
class EffectsHandler;
class LocalizationUtility;
class OnAttack;
class OnPlayCardHook;
class ShakeObject;
class Wiggle;
class RelicHolder;
class ScaleStats;
class SkinManager;
class UIEffect;

// One combatant: the player character, an enemy or a summoned add. It holds the combatant's whole
// combat state (health and stats, damage modifiers, status values and the status store, the
// start-of-battle snapshot, per-turn counters, the flags that card effects and relics set, summon
// links, the announced intent) and every combat rule is an operation on it. The rules live in
// role classes (CombatantSetUp, DamageRules, HealthRules, Predictions, TimedDamage, StatusRules,
// StatusPanel, CardApplication, CardRoutines); the methods here are their entry points, named as
// the rest of the game calls them.
//
// The battle holds the player as BattleManager::playerController and the enemies in
// enemyControllers. Fields are public: the battle, the effect kinds, the relics and the scripted
// events all read and write them.
class ControllerHook : public Engine::Component
{
public:
	// --- Set-up and display (CombatantSetUp) ----------------------------------------------

	// Sets an enemy up from its definition (the combatant works on its own copy).
	void Init(const Characters &id);
	// Scales health, maximum health and defence (truncated) and grows damageScale.
	void SetStats(const ScaleStats &stats);
	// Picks the health bar by rank and takes its widgets.
	void ActivateHealthBar(const Characters &definition);
	void ActivateNextAction(CharacterUI &cUI);
	// 2, 10, 100 or 500 souls for the ranks common, elite, boss, final boss; 2 for any other.
	void AssignSouls();
	void SetHealthBar();
	void UpdateTexts();
	// Shows the shield (true) or breaks it (false); with disableShield it only zeroes defense.
	void SetShield(bool state);
	void SetDemonicBar(BattleManager &bm, int value);
	// Hands the newest addToSummonedList adds to the battle, oldest first.
	void CheckForSummonedEnemies(bool rearrange);
	void LoadCardOnUnbrokenShield();
	void CheckForEvent(WhenToCheck when);
	// End-of-battle resets of the player, called in this order.
	void ResetMatchInfo();
	void ResetValues();
	// Loads a card as the announced intent display (the intent rules draw it).
	void SetIntent(const CardBase *card);

	// --- Damage, shields and healing (DamageRules, HealthRules, Predictions, TimedDamage) ---

	// The attack pipeline for attack value e from owner: the damage left after the shield
	// (0 on a miss, negative when the shield absorbed everything). The caller redraws the bar and
	// runs HealthCheck.
	int DamageCalculation(int e, ControllerHook &owner, bool determineDamage);
	// Lowers health by v after dodge, relic cut and doubling, and runs the reactions to being hurt;
	// owner may be absent. Never hands the combatant to the battle.
	void DoDamage(int v, ControllerHook *owner, bool itsCritic);
	void DoDirectDamage(int v, BattleManager &bm);
	void DoDirectDmgIgnoringShield(int v, BattleManager &bm);
	// A direct hit of value on controller; dodge charges and the critical marks are this one's.
	void HitCharacter(ControllerHook &controller, int value, BattleManager &bm, ControllerHook &owner,
	                  bool canCriticize);
	void RandomDamage(int value, BattleManager &bm, ControllerHook &enemy, ControllerHook &owner,
	                  const CardBase *c);
	// Timed routines, started on this combatant.
	Engine::Routine DamageWithDelay(int times, int damageDone, BattleManager &bm, ControllerHook &owner,
	                                const CardBase *c, float timeBetween, int increase,
	                                bool dontHitThisEnemy);
	void MakeExplosiveDamage(int value, BattleManager &bm);
	Engine::Routine MakeExplosiveDamageWithDelay(int value, BattleManager &bm, float time);
	Engine::Routine MakeDmgForDmgReceived();
	int ApplyDamageModification(int actualDamage);
	// The only road to death: hands a combatant at 0 health to the battle exactly once, else runs
	// the health-threshold triggers.
	void HealthCheck(BattleManager &bm);
	void HealthCheckInController(BattleManager &bm);
	// Heals controller (this combatant plays no part); never kills, never checks health.
	void HealCharacter(ControllerHook &controller, int value);
	void CalculateShield(int value);
	void SetDefense(int value);
	void DefenseGained(int value);
	int BlockPrediction(int e, ControllerHook &owner);
	int DamagePrediction(int e, ControllerHook &owner);
	int damageReceivedPrediction(int e, ControllerHook &owner);
	void CheckCritForEmptyBulletsPos(float value);
	void Leech();
	void DmgParentFromDeath(int value);
	std::string DamageText(const std::string &logText, ControllerHook &owner, int dmg, const CardBase *c);

	// --- Status store and status panel (StatusRules, StatusPanel) ---------------------------

	// Start of this combatant's turn: the removal queue, one tick and ageing of every entry, the
	// per-turn resets and a health check.
	void InitTurn(BattleManager &bm);
	// The tick of a stunned enemy: only poison and bleeding tick and age.
	void StatusEffectsInParalysis();
	// Stacks the status templates of a card onto the store.
	void StackStatusEffects(const CardBase &c, BattleManager &bm);
	// One tick of one live entry (the kinds' handlers are StatusTickKinds').
	void ApplyStatusEffect(StatusEffect &e, BattleManager &bm, bool ticksPlayedTurn);

	void RemoveStatusEffect(StatusEffect &e);
	void RemoveEffect(AttributeType attribute);
	void RemoveOneNegativeEffect();
	void RemoveNegativeStatus();
	void CleanAllNegativeEffects();
	void RemovePositiveStatus();
	// Undoes and deletes every entry (the start of a battle).
	void ResetStatus();
	// Sum of the strength, dexterity and lifesteal entries' values.
	int predictPositiveStatus() const;
	void DisplayEffects(const std::string &effect, const std::string &type, int value,
	                    const std::string &info, StatusEffect *e, const std::string &valueInText);
	void ShowEffects(const std::string &effect, const std::string &type, int value, const std::string &info,
	                 StatusEffect *e);
	// "Display position n with value v": the display at position n of the battle's generalEffects.
	void DisplayGeneralEffect(BattleManager &bm, int position, int value, StatusEffect *e = nullptr);
	// The display of a definition held in a field, with value v.
	void DisplayHolder(const EffectHolder &holder, int value, StatusEffect *e = nullptr);
	void HideEffect(const std::string &effect);
	void HideDisplayEffect(const std::string &effect);
	// Hides the "for this turn" displays queued in visualEffectToRemove and empties the list; the
	// end of the player's turn does this for the player and every enemy.
	void HideTurnDisplays();
	void ShowBuffText(const std::string &buff);
	void ShowDeBuffText(const std::string &buff);
	void ShowIcon(const std::string &effect, const std::string &type);
	void DisplayIcon(const std::string &effect, const std::string &type, const EffectHolder *effectHolder);
	std::string GetEffectInfo(const std::string &effect) const;
	// Stuns enemy for its next turn, unless it is immune to crowd control.
	void StunEnemy(ControllerHook &enemy);
	// The pending extra lifesteal becomes active for this turn.
	void SetLifeSteal(BattleManager &bm);
	void RemoveBlockedCard(const Attribute *attribute);

	// --- Card application (CardApplication, CardRoutines) -----------------------------------

	// Applies a card to this combatant on behalf of owner; isShow only announces it as an intent.
	void ApplyCard(const CardBase *c, bool isShow, BattleManager &bm, ControllerHook *owner, bool repeated,
	               bool internalCard);
	// A triggered card routed by its target type, this combatant being its source.
	void ApplyInternalCard(const CardBase *c, BattleManager &bm,
	                       std::vector<Engine::Ref<ControllerHook>> &enemies, ControllerHook *owner,
	                       bool dontCheck);
	void HitAll(const CardBase *c, BattleManager &bm, ControllerHook *owner);
	// Counts a played card by its card type.
	void RegisterCard(const CardBase &c);
	int GetTimesPlayedCard(const Attribute *t) const;
	// The enemies' reactions to the number of cards the player played.
	void CheckUsedCardEffects(BattleManager &bm);
	// Bookkeeping and triggers of value demonic bullets spent by this combatant.
	void DemonicCheck(int value, BattleManager &bm, ControllerHook *owner, const CardBase *c);
	// After a counted card: the "Mask of Rage" hit of every enemy (RelicRules).
	void CheckForRelicsPassiveEffects(BattleManager &bm, ControllerHook *owner);
	// Timed routines of card effects, started on this combatant.
	Engine::Routine EndTurn(BattleManager &bm);
	Engine::Routine HandCostReductionWithDelay(BattleManager &bm, int value, ControllerHook &owner,
	                                           float time);
	Engine::Routine ConsumeDemonicBulletsWithDelay(int value, BattleManager &bm);
	Engine::Routine ChangeApplyCardsOnHit(const CardBase *cardToApply, const CardBase *c, BattleManager &bm);
	// Starts the burn routine of one entry of negativeEffects on this combatant.
	void ApplyNegativeEffects(const NegativeEffect &effect, ControllerHook &owner, BattleManager &bm);
	void RemoveOnPlay(const OnPlayCardHook *r);
	void RemoveOnEndFight();

	// --- Relics (RelicRules) --------------------------------------------------------------------

	// Takes a relic in: listed in relics unless it is never listed, applied at once when it asks.
	// Nothing for no relic.
	void AddRelic(RelicHolder *relicReward, BattleManager &bm);
	// The player-turn start: every relic of relics not marked applied, in list order.
	void ActivateRelics(BattleManager &bm);
	// The relic's passive lines, unless an enemy disabled it.
	void ApplyRelic(RelicHolder &rh, BattleManager &bm);
	// Undoes the relic's passive lines; the caller takes it out of relics.
	void RemoveRelic(RelicHolder &rh, BattleManager &bm);
	// The relic's active lines, when the player uses it.
	void ApplyActiveRelic(RelicHolder &rh, BattleManager &bm);

	// --- Combat presentation (AttackMotion, HitReaction, CombatantEffects) --------------------

	// Every animated body cross-fades to state a.
	void PlayAnimation(const std::string &a, float blendvalue);
	// The action effect of an animation name: an enemy's attack by its attack type, casts, shields.
	void PlayVfx(const std::string &onPlayAnim);
	// The motions, started as routines of the battle manager. The enemy's melee motion walks to
	// dest and hits there; the player's dash attack jumps to target (a group attack stays in
	// place); the static attack hits 0.1 s after it starts.
	Engine::Routine AttackMove(Engine::Vector3 dest, Engine::Vector3 target, int layer,
	                           ControllerHook &targetController, BattleManager &bm, const CardBase *currentCard);
	Engine::Routine PlayerAttackMove(Engine::Vector3 dest, Engine::Vector3 target, int layer,
	                                 ControllerHook &targetController, BattleManager &bm,
	                                 const CardBase *currentCard);
	Engine::Routine StaticAttack(ControllerHook &targetController, BattleManager &bm, const CardBase *currentCard);
	// The hit moment on specificTarget, else attackTarget: its hit flash, then its reaction with
	// the health checks (at once for a member of a group attack, else 0.19 s later for a player
	// attacker and 1.09 s later for an enemy).
	void MakeAttack(BattleManager &bm, ControllerHook *specificTarget, bool attackOnAMember);
	// The same, reached from the hit-timing component on an attack rig, which the reaction re-arms.
	void MakeAttack(BattleManager &bm, ControllerHook *specificTarget, OnAttack *onAttack, bool attackOnAMember);
	Engine::Routine MakeAttackWithDelay(float time, BattleManager &bm);
	Engine::Routine HitCharacterWithDelay(float time, BattleManager &bm, ControllerHook &targetController);
	Engine::Routine SetIntensity();
	// The death dissolve, started on the battle manager: an enemy ends hidden with its routines
	// stopped; the player's ends by starting the defeat sequence.
	Engine::Routine SetDissolve();
	// A summoned enemy materialises.
	Engine::Routine Recreate();
	void Aim(Engine::Vector3 targetPosition, const std::string &attackType);
	// Hides the object after time s (nothing when it is gone).
	Engine::Routine DisableVfx(float time, Engine::Ref<Engine::GameObject> object);

	// --- Presentation seams ------------------------------------------------------------------

	// Floating numbers over the combatant (-100 shows "miss"). The number widgets come with the
	// presentation rules; what was shown is kept in floatingNumbers.
	void ShowFloatingNumbers(int v, bool itsCritic);
	void ShowShieldFloatingNumbers(int v);
	void ShowHealFloatingNumbers(int v);
	// Places a copy of an effect under the first body: at the body's centre point, else (with
	// centerTheVfx) at half the body's height, else at its feet; with dontChangePosition under the
	// body's picture itself. With dontDestroy it stays (a kept poison or bleeding effect, known by
	// its name, is remembered), otherwise it goes after its particle duration. Returns the copy.
	Engine::GameObject *InstantiateVfx(const Engine::Template &vfx, bool centerTheVfx = true,
	                                   bool dontChangePosition = false, bool dontDestroy = false);
	// The combatant's object name, as the console lines show it.
	const std::string &Name() const;
	// The first animated body, or null.
	AnimatorHook *FirstHook() const;
	// The ability card at [state][card] of the combatant's own enemy definition; null, reported
	// with the rule's name, when the definition lacks it.
	const CardBase *StateAbilityCard(std::size_t state, std::size_t card, const char *rule) const;
	// The number text of the announced intent.
	void SetIntentNumber(const std::string &text);
	// value kept within 0..maxHealth.
	int ClampHealth(int value) const;
	// Moves the body's collider and the combatant's own object to layer 0, out of the targeting
	// layers.
	void LeaveTargetingLayers();
	// Back on the layers it left, for a combatant that left them at 0 health and is alive again
	// (healed before its death was handled): without it no aimed card could reach it.
	void RejoinTargetingLayers();

	// =========================================================================================
	// Identity, links and ownership.
	std::shared_ptr<Characters> character; // own copy of the enemy definition; none for the player
	bool isPlayer = false;
	const CardBase *loadedCard = nullptr; // the ability card announced as the next action
	std::vector<RelicHolder *> relics;
	std::vector<RelicHolder *> relicsDisabled;
	Engine::Ref<CharacterEvent> characterEvent;
	std::vector<Engine::Ref<ControllerHook>> summoned; // oldest first
	Engine::Ref<ControllerHook> parentController;
	int addToSummonedList = 0;
	int amountSummoned = 0;
	int addsDead = 0;
	int placePosition = 0;
	int souls = 0;
	GameSessionInfo gameSessionInfo;
	std::vector<ImprovementHolder *> upgradeItems;
	std::vector<const CardBase *> soulEffectsapplied;
	// Copies of cards that card effects made for this combatant (a coating, cleansed statuses handed
	// on, rewritten values), kept for the battle so pointers to them stay valid.
	std::vector<std::shared_ptr<CardBase>> cardCopies;
	StatusStore statusEffects;
	std::vector<StatusStore::Entry> toRemoveEffects; // an entry may stand in it more than once
	std::vector<NegativeEffect> negativeEffects;
	std::vector<const Attribute *> playerStates;
	std::vector<const Attribute *> cantPlayType;
	const Attribute *lastBlockedCard = nullptr;
	const Attribute *cardTypeBanned = nullptr;
	std::map<const Attribute *, int> playedCards;
	std::vector<const OnPlayCardHook *> onPlayEventsCondition;
	std::vector<const OnPlayCardHook *> removeOnPlayList;
	std::vector<const OnPlayCardHook *> removeOnEndFightList;
	const OnPlayCardHook *removeOnPlayCardHook = nullptr;
	std::vector<StatusStore::Entry> deletedStatuses;
	std::vector<StatusStore::Entry> deletedPosStatuses;
	std::vector<AttributeHolder> deletedEffects;
	std::vector<AttributeHolder> deletedPosEffects;
	std::vector<Engine::Ref<UIEffect>> negAndPosEffects; // status panel entries, in creation order
	std::vector<std::string> visualEffectToRemove;
	std::vector<int> totalRechargeTurns;
	std::vector<const CardBase *> applyCardsOnHit;

	// Core stats.
	int turnOffset = 0;
	int health = 0;
	int maxHealth = 0;
	int attack = 0;
	int attackBonus1 = 0;
	int attackBonus2 = 0;
	float attackBonus3 = 0; // percent added to the attack
	int actualEffectValue = 0;
	int defense = 0;  // shield points
	int maxDefense = 0; // the shield right after the last shield gain
	int defBonus = 0; // damage reduction pool
	int extraActionPoints = 0;
	int demonicBulletConsumed = 0;
	float dmgMultiplier = 1;
	bool dmgMulActive = false;
	int dmgMulNumbAttacks = 0;
	float defenseMultiplier = 1;
	int criticalMultiplier = 2;
	float criticalRate = 0.05f; // 0 to 1
	float initialcriticalRate = 0;
	float strength = 0;
	float temp_strength = 0;
	int dexterity = 0;
	int temp_dexterity = 0;
	float lifesteal = 0; // percent
	float extraLifeSteal = 0;
	float extraLifeStealToRemove = 0;
	int negateAttacks = 0; // dodge charges
	float damageScale = 1;
	int reflectionDamage = 0; // thorns
	bool reflectDmgNotRemovable = false;

	// Status values (vulnerable, frail and weakness as fractions of 1).
	float vulnerable = 0;
	float frail = 0;
	float weakness = 0;
	float poison = 0;
	float poisonIntentAmount = 0;
	int appliedPoison = 0;
	float bleeding = 0;
	bool activeBleeding = false;
	bool lastWill = false;
	// The layers of the combatant's object and its body's collider before it left the targeting
	// layers; -1 while it is on them.
	int leftLayer = -1;
	int leftColliderLayer = -1;
	bool paralyzedEnemy = false;
	bool posStun = false;
	int stunMod = 1;
	bool immuneToCrowdControl = false;
	bool immuneToEffects = false;
	int immuneToCrowdControlTurn = 0;
	int limitPlayableCards = 0;
	bool limitedcards = false;
	int limitOfCards = 0;
	int missAttack = 0;
	bool deathMark = false;
	int limitDeathMark = 0;
	int appliedExposed = 0;
	bool removeWeaknessNextTurn = false;
	bool takeStrength = false;
	int takeStrengthCount = 0;
	const EffectHolder *dmgForMightEffect = nullptr;
	const EffectHolder *brambleskin = nullptr;
	std::string lastSide;

	// Start-of-battle snapshot, taken when the combatant starts and restored by ResetValues.
	int attackControl = 0;
	int attackBonus1Control = 0;
	int attackBonus2Control = 0;
	int defenseControl = 0;
	int defBonusControl = 0;
	int extraActionPointsControl = 0;
	int demonicBulletConsumedControl = 0;
	float dmgMultiplierControl = 0;
	float defenseMultiplierControl = 0;
	int criticalMultiplierControl = 0;
	float criticalRateControl = 0;
	float vulnerableControl = 0;
	float frailControl = 0;
	float strengthControl = 0;
	float temp_strengthControl = 0;
	int temp_dexterityControl = 0;
	float weaknessControl = 0;
	int dexterityControl = 0;
	float lifestealControl = 0;
	int negateAttacksControl = 0;

	// Per-turn and per-battle counters.
	int damageReceivedThisTurn = 0;
	int damageReceivedLastTurn = 0;
	int defenseReceivedThisTurn = 0;
	int damageDealtThisTurn = 0;
	int damageDealtLastTurn = 0;
	int shieldRemaining = 0;
	int damageVariation = 0;
	int killedUnit = 0;
	int lastRoundKilledUnit = 0;
	int attacksReceivedThisTurn = 0;
	int cardsUsedThisTurn = 0;
	int cardsUsedThisTurnForCost = 0;
	int cardsUsedThisTurnForHealth = 0;
	int cardsUsedThisTurnForDefense = 0;
	int skillsUsedThisTurn = 0;
	int vanishedCards = 0;
	int playedCardsNumber = 0;
	int spentBulletsPerTurn = 0;
	int damageReceived = 0;
	int accumulatedStrength = 0;
	int defenseGained = 0;
	int totalNegEffectRemoved = 0;
	int totalPosEffectRemoved = 0;
	int totalLeech = 0;
	int lastDmgDone = 0;
	int mitigatedDamage = 0;
	int shieldMitigatedDamage = 0;
	int lastStolenGold = 0; // used as a percentage
	int reflectLastDamage = 0;
	float criticalStack = 0;
	int respawnTurnCounter = 0;
	int summonCounter = 0;
	bool summonCounterStarted = false;
	int myTurnNumber = 0;
	int discardCards = 0;
	int checkForDemonicCost = 0;
	int bulletsForDeath = 0;
	int demonicBulletOnEnemy = 0;

	// Flags and numbers set by card effect kinds.
	bool moreDmgForLessHealth = false;
	float moreDmgForLessHealthValue = 0;
	int moreDmgForLessHealthLastValue = 0;
	bool drawCardsForDeath = false;
	int numbCardsForDeath = 0;
	bool repeatDraw = false;
	int numbRepeatDraw = 0;
	const Attribute *repeatType = nullptr;
	const CardBase *poisonByAttack = nullptr;
	bool poisonByAttackInternal = false;
	int dmgVarDepBullets = 0; // the next damage line deals this instead of its value
	int dmgMultiplierValue = 0;
	const CardBase *infernalForPlayAttack = nullptr;
	int infernalForPlayAttNum = 0;
	const CardBase *infernalForTakeAttack = nullptr;
	int infernalForTakeAttNum = 0;
	float applyCardForHealth = 0; // fraction of the maximum health
	const CardBase *cardForHealth = nullptr;
	bool repeatConditionalCard = false;
	bool loadNewAttack = false;
	int applyCardInTurn = 0; // the turnNumber at whose turn start cardInTurn is applied; 0: none
	const CardBase *cardInTurn = nullptr;
	bool applyCardOnHit = false;
	const CardBase *cardOnHit = nullptr;
	bool dmgForStolenGold = false;
	bool defenseForStolenGold = false;
	const CardBase *cardForPassiveFight1 = nullptr;
	float applyCardForPassiveFight1 = 0;
	float passiveVariationFight1 = 0;
	bool disableShield = false;
	bool usedDefenseCard = false;
	bool dontRemoveDefense = false;
	bool resetCardCost = false;
	bool resetCardCostInNextCard = false;
	bool cureParent = false;
	int parentdmgByDeath = 0;
	bool apForCritic = false;
	int apForCriticValue = 0;
	bool ranAttackForDeath = false;
	int ranAttackForDeathValue = 0;
	int numberOfRepetitions = 1;
	bool counterblock = false;
	int dmgReflectiveShield = 0;
	bool dodgeInThisCard = false;
	bool dodgeInThisStatus = false;
	bool checkForPreparationState = false;
	int preparationStateValue = 0;
	bool preparation = false;
	float changeReductionTime = 0;
	bool absorbThePain = false;
	bool demonicForDefence = false;
	int demonicForDefValue = 0;
	bool demonicForCost = false;
	int demonicForCostvalue = 0;
	bool demonicForRandomDmg = false;
	bool oneDemonicForRandomDmg = false;
	int dmgRandomDmg = 0;
	int dmgOneRandomDmg = 0;
	bool criticalToShields = false;
	int critRateToShields = 0;
	bool bulletForDeath = false;
	bool reflectDamage = false;
	int reflectValue = 0;
	bool damagePenalty = false;
	const CardBase *damagePenaltyCard = nullptr;
	bool criticDestroysShields = false;
	bool evadeShield = false;
	bool deathByCritic = false;
	bool repeatAttack = false;
	bool demonicUsedCond = false;
	int demonCondValue = 0;
	bool randomDmg = false;
	int randomValue = 0;
	float dmgBulletsModifier = 1;
	bool repeatCardAttack = false;
	int repeatHealthPercentage = 0;
	bool guaranteedCritical = false;
	int guaranteedCritDmgNumber = 0;
	bool setCritical = false;
	bool improveDemonicBullets = false;
	int handRedPerBullets = 0;
	bool lastAttackCriticized = false;
	int maxRepetitions = 0;
	int demonVariation = 0;
	float brokenShieldDoubleDamage = 1;
	bool undestroyedShield = true;
	const CardBase *loadCardOnBrokenShield = nullptr;
	const CardBase *loadCardOnUnbrokenShield2 = nullptr;
	bool loadCardOnUnbrokenShield = false;
	int NoDemonBulletsShield = 0;
	bool applySummonCard = false;
	bool cleanUpAfterMiss = false;
	int attackForUsedCards = 0;
	const CardBase *cardForUsedCards = nullptr;
	int applyCardFromEnemy = 0;
	const EffectHolder *effectForUsedCards = nullptr;
	const EffectHolder *displayTurnEffect = nullptr;
	float modifyDefense = 0;
	float percentageMitigation = 0; // fraction of 1
	float intensificationPercentage = 0;
	float intensificationValue = 0;
	bool intensificationPerc = false;
	bool stunForHealth = false;
	int stunForHealthLimit = 0;
	const EffectHolder *stunForHealthEffect = nullptr;
	bool firstLimit = false;
	bool secondLimit = false;
	Engine::Ref<ControllerHook> leechOwner;
	bool defenseExtended = false;
	bool theRedShield = false;
	int reduceDamage = 0;
	float reduceDamagePerc = 0; // fraction of 1
	int unmitigatedDmgBuff = 0; // percent
	bool unmitigatedDmgActive = false;
	float cureForDmgDone = 0; // percent
	bool blockedDmgBuff = false;
	float blockedDmgBuffValue = 0; // percent
	int healthVariation = 0;
	bool cleanNegateAttacks = false;
	bool costReductionPerturn = false;
	int costRedPerturnValue = 0;
	bool hideApEffects = false;
	int hideNextTurn = 0;
	bool isHypercharged = false;
	bool characterMustDie = false;
	bool summonParalysis = false;
	bool dontExplode = false;
	bool bossRevived = false;
	bool deathCalled = false;
	bool healthChecked = false;
	float soulDmgBonus = 0; // fraction of 1
	int soulStartingRelicBonus = 0;
	float soulHealthBonus = 0;
	float modifyHealthBonus = 0;
	int activeReductionOrIncrease = 0;
	int deathTimer = 0;
	int applyDoublecardForXNextTurns = 0;
	bool groupAttackRelicTest = false;
	bool finalBossTransformation = false;
	bool actualFinalBoss = false;
	bool delayedDemonicShow = false;
	bool defenseObtainedcomplete = false;
	bool applyDoublecardForVNextTurns = false;
	bool improvedDemonicBullets = false;
	bool dmgVariationApplied = false;
	const GameAchievements *defGained = nullptr;

	// Flags and numbers set by relic effects.
	int maskCardLimit = 0;
	int maskDamageLimit = 0;
	bool cardCountStarted = false;
	int vanishedCardsLimit = 0;
	int vanishedCardsDmg = 0;
	bool forbiddenRestCure = false;
	float unusedShield = 0;
	bool relicModifiedDamage = false;
	int relicMod = 0;
	bool shieldBreakDmg = false;
	int shieldBreakValue = 0;
	bool huntingDemon = false;
	bool undoHuntingDemon = false;
	bool doubleDamage = false;
	bool explosiveEnemies = false;
	int explosiveValue = 0;
	bool carryUnusedAP = false;
	bool activeRelicShield = false;
	bool emptyHandDamage = false;
	int emptyHandValue = 0;
	bool saveDamageReceived = false;
	int dmgReceivedLimit = 0;
	int dmgReceivedValue = 0;
	bool costFromUsedCards = false;
	int costFromUsedLimit = 0;
	int costFromUsedValue = 0;
	bool usedCardCountStarted = false;
	bool healthFromUsedCards = false;
	int HealthFromUsedLimit = 0;
	int HealthFromUsedValue = 0;
	bool healthCardCountStarted = false;
	bool defenseFromUsedCards = false;
	int defenseFromUsedLimit = 0;
	int defenseFromUsedValue = 0;
	bool defenseCardCountStarted = false;
	int healForCardCost = 0; // heal for a card costing at least healForCardCostLimit
	int healForCardCostLimit = 0;
	bool drawACard = false;
	bool attackReducesSkillCost = false;
	bool skillReducesAttackCost = false;
	bool vulnGivenByAttacks = false;
	int vulnLimit = 0;
	const CardBase *vulnCard = nullptr;
	bool demonRelic = false;
	int apForExhaust = 0;
	bool critForEmptyBullets = false;
	float critForEmptyBulletsValue = 0;
	bool critForDamage = false;
	float critForDamageValue = 0;
	int apForCrit = 0;
	int everyXCard = 0;
	int everyCard = 0;
	bool huntressGraspApplied = false;
	int dmgWithDebuff = 0;
	bool strengthForCard = false;
	bool randomlyStunEnemy = false;
	int applyDoublecard = 0; // "Ritual Earring" period on the owner; 0 is off
	bool applyDoubleCard = false;
	bool increaseDamageApplied = false;
	float increaseDamageForFight = 0;
	float doubleDmgBelowXHealth = 0; // fraction of the maximum health
	float executeBelowXHealth = 0;   // fraction of the maximum health
	int apPerHealth = 0;
	float apPerHealthLimit = 0;
	RelicHolder *goldenToad = nullptr;
	bool goldenBracelet = false;
	bool guidingLamp = false;
	int dmgFromUsedCard = 0; // damage to a random enemy per card paid
	bool doubleDmgDealt = false;
	bool grinningActive = false;
	bool tricksterActivated = false;
	int noblePipeValue = 0;
	int noblePipeLimit = 0;
	int reduceCostLim = 0;
	int reduceCostValue = 0;
	bool reduceCostWithLimit = false;
	bool dmgGroupForCard = false;
	int dmgGroupValue = 0;
	int shieldPerTurn = 0;
	int addPointsForRelics = 0;
	int decreaseApAtTheEnd = 0;
	int prayerBeadsActivation = 3;
	int apPlus = 0;

	// Intent and attack display.
	int visualAttack = -1;
	int visualAttackCounter = 1;
	int lastVisualAttack = -1;
	int lastVisualAttackCounter = 1;
	std::string nextActionText;
	std::vector<std::string> intentText;
	std::vector<std::string> intentIcons; // sprite paths by intent kind; 7 is the stunned icon
	std::string castType = "buff";
	Engine::Ref<ControllerHook> attackTarget;
	bool attackDone = false;
	bool groupAttack = false;

	// Motion timings.
	Engine::Vector3 initialPosition;
	float dashDelay = 0.3f;
	float cameraSpeed = 0.2f;
	float attackSpeed1 = 12;
	float attackSpeed2 = 6;
	float orgAttackSpeed1 = 0;
	float orgAttackSpeed2 = 0;
	float walkingSpeed = 1;
	float cameraWalkSpeed = 0.05f;
	float walkingDistance = 3;
	float returnSpeed = 8;
	float orgReturnSpeed = 0;
	float postAttackDelay = 3.5f;
	float postGroupAttackDelay = 1;
	float attackGroupDelay = 0;
	float attackOffset = 1.5f;
	float dashTimeout = 5;
	float returnTimeout = 2;
	float de_buffOffSet = 0.8f;
	float reflectDelay = 0.1f;
	float tooltipXOffset = 0;
	int modelSortingLayer = 0;

	// Presentation references (set on the combatant's template or filled at set-up).
	Engine::Ref<Engine::SpriteRenderer> mesh;           // the body's renderer
	Engine::Ref<Engine::SpriteRenderer> playerRenderer; // taken as the mesh by a combatant without one
	Engine::Ref<Engine::SpriteRenderer> shadowMat;      // the shadow's renderer, whose material is tinted
	Engine::Ref<Engine::GameObject> fogMat;             // the fog object
	Engine::Ref<Engine::BoxCollider2D> collider;        // the body's box, by whose width enemies are laid out
	Engine::Ref<Engine::GameObject> characterDash;
	Engine::Ref<Engine::GameObject> characterReturnDash;
	Engine::Ref<Engine::GameObject> skeletonRig;
	Engine::Ref<Engine::Transform> rightArm;
	Engine::Ref<Engine::Transform> leftArm;
	Engine::Ref<Engine::Transform> vfxParent; // where the hit effects of enemy attacks land on the player
	Engine::Vector3 meleeHitPos;
	Engine::Vector3 rangeHitPos;
	Engine::Vector3 magicHitPos;
	// Effect templates: the act's enemy effects (given by the battle), the hits placed on the
	// player, and this combatant's own.
	Engine::Template buff;
	Engine::Template debuff;
	Engine::Template casting;
	Engine::Template melee;
	Engine::Template shield;
	Engine::Template summon;
	Engine::Template waveBuff;
	std::vector<Engine::Template> sorcery; // element 0: the casting effect
	std::vector<Engine::Template> range;   // element 0: the muzzle effect, element 1: the projectile
	Engine::Template aoe;
	Engine::Template slash;
	Engine::Template death;
	Engine::Template damage; // hit particles of this combatant
	Engine::Template damageFromHuntress;
	Engine::Template summonedTrail;
	Engine::Template meleeEnemyHit;
	Engine::Template rangeEnemyHit;
	Engine::Template magicEnemyHit;
	Engine::Template finalBossMeleeAttack;
	Engine::Template finalBossmagicHit;
	Engine::Ref<Engine::Transform> dmgNumberParent;
	Engine::Template dmgShieldNumberTemplate;
	Engine::Ref<Engine::Transform> dmgShieldNumberParent;
	Engine::Ref<Engine::GameObject> enemyHealthBar;
	Engine::Ref<Engine::GameObject> eliteHealthBar;
	Engine::Ref<Engine::GameObject> bossHealthBar;
	Engine::Ref<Engine::GameObject> finalBossHealthBar;
	Engine::Ref<Engine::GameObject> activeLifeBar;
	Engine::Ref<CharacterUI> barWidgets; // widgets of the bar in use (the player's own on its template)
	Engine::Ref<Engine::GameObject> targetIndicator; // shown while a held card would act on this combatant
	Engine::Ref<Engine::Text> blockedText;           // notice of a blocked card type
	Engine::Ref<Engine::Animator> blockedAttackAnim; // shows and hides that notice
	std::string attackTxt;               // shown attack text
	std::string defenseTxt;              // shown defence text
	Engine::Ref<Engine::Transform> de_BuffParent;
	Engine::Template deBuffTemplate; // status panel entry (a UIEffect is added when it has none)
	Engine::Template buffText;
	Engine::Template debuffText;
	Engine::Template iconState;
	Engine::Template cureTemplate;
	Engine::Template brokenShield;
	Engine::Template dmgNumberTemplate;
	Engine::Template smoke;
	Engine::Template finalTransformation; // the player's effect of the final boss changing form
	std::string magicBullet = "magicBullet"; // sprite of a full bullet
	std::string emptyBullet = "emptyBullet"; // sprite of an empty bullet
	std::vector<Engine::Ref<AnimatorHook>> hooks;
	Engine::Ref<SkinManager> skinManager;
	// The materials of one skin (the "Human" skin gives the frame effects their own).
	struct SkinsMaterials
	{
		std::string skinName;
		std::vector<const Engine::Material *> characterMaterial; // one per frame particle effect
	};
	std::vector<SkinsMaterials> skinsMaterials;
	std::vector<Engine::Ref<Engine::ParticleSystem>> frameMaterial; // the frame particle effects
	// The Huntress's shots: the arrow aimed at one target, the volley over every enemy, and the
	// flash at her bow.
	Engine::Template characterProjectile;
	Engine::Template aoeProjectile;
	Engine::Ref<Engine::GameObject> muzzleFlash;
	Engine::Ref<Engine::GameObject> enrageVfx; // the look of the player enraged by a revival
	// Helpers of the scene: the camera's shake and idle sway, the hit's shake object, the dash
	// effects and the darkened background.
	Engine::Ref<CameraShake> cameraShake;
	Engine::Ref<ShakeObject> shakeObject;
	Engine::Ref<Wiggle> wiggle;
	Engine::Ref<EffectsHandler> effectsHandler;
	Engine::Ref<DarkBG> darkBG;
	Engine::Ref<Engine::GameObject> actualPoisonVfx;   // the kept poison effect
	Engine::Ref<Engine::GameObject> actualBleedingVfx; // the kept bleeding effect
	Engine::Ref<LocalizationUtility> localization;     // taken from the battle's HUD

	// What the presentation showed, newest last (kept for the presentation rules and tests).
	enum class NumberKind
	{
		damage,
		critical,
		shield,
		heal,
	};
	struct FloatingNumber
	{
		NumberKind kind = NumberKind::damage;
		int value = 0;
	};
	static constexpr std::size_t PRESENTATION_HISTORY = 32;
	std::deque<FloatingNumber> floatingNumbers;
	std::deque<std::string> buffTexts;
	std::deque<std::string> debuffTexts;
	int iconPops = 0;
	int shieldBreaks = 0;

protected:
	void Start() override;

private:
	void SetUpPlayer(BattleManager &bm);
	void TakeSnapshot();
};

bool IsFinalBoss(const ControllerHook &c);
// The body's renderer: the mesh, else the one a combatant without a mesh draws with.
Engine::SpriteRenderer *BodyRenderer(const ControllerHook &c);

// The combatant at a place of a list; null past either end or where the combatant is gone.
inline ControllerHook *CombatantAt(const std::vector<Engine::Ref<ControllerHook>> &list, int index)
{
	return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].Get() : nullptr;
}

} // namespace Rivo
