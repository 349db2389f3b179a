/*
 * Gives a combatant its starting numbers, attaches its model and widgets, and writes its state
 * into texts and bars. For an enemy, Init clones the definition, builds the body and selects the
 * bar; barWidgets then links the display functions to that bar, and they skip their bar writes
 * while it is empty. TakeSnapshot copies live values into the Control fields and ResetValues
 * copies them back, so the snapshot must come first, and a value that should return after a reset
 * has to appear in both. ResetMatchInfo works without the snapshot and sets fixed values.
 */
#include "combat/CombatantSetUp.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "combat/CharacterEvent.h"
#include "combat/CharacterUI.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/Characters.h"
#include "content/FastLookUp.h"
#include "content/ScaleStats.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "shell/AnimatorHook.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr float MODEL_SCALE = 0.87f;
constexpr float SMALL_MODEL_SCALE = 0.435f;
// Effects without a particle system of their own are removed after this long.
constexpr float EFFECT_SECONDS = 1;

// The prefix comes before the color tag and the suffix has to close it: -3 with a blank prefix
// gives " <color=red>-3</color> ". Positive numbers get no plus sign, and callers leave out zero.
std::string Colored(int number, const char *prefix, const char *suffix)
{
	return std::string(prefix) + (number < 0 ? "<color=red>" : "<color=green>") + CombatMath::Text(number) +
	       suffix;
}

} // namespace

void CombatantSetUp::Init(ControllerHook &self, const Characters &id)
{
	// The combatant works on its own clone of the definition, which the later steps read through
	// self.character.
	self.character = Engine::Resources::Clone(id);
	self.GetGameObject().name = std::string(self.character->ModelName());
	self.health = self.maxHealth = self.character->health;

	if (!self.character->modelTemplate.empty())
	{
		const Engine::Template *model =
		    Engine::Resources::Load<Engine::Template>(self.character->modelTemplate);
		// A missing model is logged and not fatal: the combatant keeps its health and souls but
		// gets no body or bar here.
		if (!model)
			Engine::Debug::LogError("Init: no model template at " + self.character->modelTemplate);
		else
		{
			Engine::GameObject &body = Engine::Instantiate(*model, &self.GetTransform());
			// The model carries the enemy's scripted events, made afresh from the definition.
			CharacterEvent::ForModel(body, *self.character);
			Engine::Transform &bodyTransform = body.GetTransform();
			bodyTransform.SetLocalPosition(Engine::Vector3());
			// 0.435 is half of 0.87. The life bar is parented to the body further down and would
			// shrink with it, so it is doubled there: 0.435 * 2 brings it back to 0.87.
			const float scale = self.character->resetSize ? SMALL_MODEL_SCALE : MODEL_SCALE;
			bodyTransform.SetLocalScale(Engine::Vector3(scale, scale, scale));
			// This has to come before the text is written, because it is what sets barWidgets.
			self.ActivateHealthBar(*self.character);
			if (CharacterUI *bar = self.barWidgets.Get())
				bar->healthText = CombatMath::Text(self.health) + "/" + CombatMath::Text(self.maxHealth);
			// The combatant's tooltip opens clear of its body.
			if (const Engine::SpriteRenderer *picture = body.GetComponentInChildren<Engine::SpriteRenderer>())
				self.tooltipXOffset = picture->Bounds().width;
		}
	}

	// Collected after the body was instantiated, so that its AnimatorHook is among them. The clear
	// drops bodies from an earlier call.
	self.hooks.clear();
	for (AnimatorHook *hook : self.GetGameObject().GetComponentsInChildren<AnimatorHook>())
		self.hooks.emplace_back(hook);
	if (AnimatorHook *first = self.FirstHook())
	{
		if (Engine::Transform *anchor = first->de_BuffPosition.Get(); anchor && self.de_BuffParent)
			self.de_BuffParent->SetParent(anchor, false);
		if (Engine::GameObject *bar = self.activeLifeBar.Get())
		{
			Engine::Transform &barTransform = bar->GetTransform();
			barTransform.SetParent(&first->GetTransform(), false);
			if (self.character->resetSize)
				barTransform.SetLocalScale(barTransform.LocalScale() * 2.0f);
			// Set after SetParent because the offset is meant relative to the body, slightly below
			// its origin.
			barTransform.SetLocalPosition(Engine::Vector3(0, -0.3f, 0));
		}
	}

	if (CharacterEvent *events = self.GetGameObject().GetComponentInChildren<CharacterEvent>())
	{
		self.characterEvent = events;
		// Start events run once body, bar and hooks are in place, so they can act on a combatant
		// that is already assembled.
		events->CheckForEvents(self, WhenToCheck::start, nullptr);
	}
	if (!self.isPlayer)
		self.AssignSouls();
}

// Results are cut toward zero: 30 health at a scale of 1.25 is 37.5 and becomes 37. Health,
// maximum and defense are multiplied, whereas damageScale is added to, so a second call would
// compound the former and add to the latter again.
void CombatantSetUp::SetStats(ControllerHook &self, const ScaleStats &stats)
{
	self.health = CombatMath::Trunc(stats.healthScale * self.health);
	self.maxHealth = CombatMath::Trunc(stats.healthScale * self.maxHealth);
	self.defense = CombatMath::Trunc(stats.defenseScale * self.defense);
	self.damageScale += stats.damageScale;
}

void CombatantSetUp::ActivateHealthBar(ControllerHook &self, const Characters &definition)
{
	switch (definition.rankType)
	{
	case RankType::common:
		self.activeLifeBar = self.enemyHealthBar;
		break;
	case RankType::elite:
		self.activeLifeBar = self.eliteHealthBar;
		break;
	case RankType::boss:
		self.activeLifeBar = self.bossHealthBar;
		break;
	case RankType::finalBoss:
		self.activeLifeBar = self.finalBossHealthBar;
		break;
	}
	// Without a bar for the rank, barWidgets is not set here, and the display functions that test
	// it go on without a bar.
	Engine::GameObject *bar = self.activeLifeBar.Get();
	if (!bar)
	{
		Engine::Debug::LogError("ActivateHealthBar: " + self.Name() + " has no health bar for its rank");
		return;
	}
	bar->SetActive(true);
	if (CharacterUI *widgets = bar->GetComponent<CharacterUI>())
		self.ActivateNextAction(*widgets);
}

void CombatantSetUp::ActivateNextAction(ControllerHook &self, CharacterUI &cUI)
{
	self.barWidgets = cUI;
}

void CombatantSetUp::AssignSouls(ControllerHook &self)
{
	// A combatant without a definition counts as common and, like the common rank itself, gets the
	// default of 2.
	const RankType rank = self.character ? self.character->rankType : RankType::common;
	switch (rank)
	{
	case RankType::elite:
		self.souls = 10;
		break;
	case RankType::boss:
		self.souls = 100;
		break;
	case RankType::finalBoss:
		self.souls = 500;
		break;
	default:
		self.souls = 2;
		break;
	}
}

void CombatantSetUp::SetHealthBar(ControllerHook &self)
{
	CharacterUI *bar = self.barWidgets.Get();
	if (!bar)
		return;
	// The division needs a maximum other than zero; in the error case the fill keeps its old value
	// and the text is still refreshed. Both sides are converted first, since 30 / 40 as ints would
	// be 0 and not 0.75.
	if (self.maxHealth == 0)
		Engine::Debug::LogError("SetHealthBar: " + self.Name() + " has no maximum health");
	else
		bar->healthFill = static_cast<float>(self.health) / static_cast<float>(self.maxHealth);
	bar->healthText = CombatMath::Text(self.health) + "/" + CombatMath::Text(self.maxHealth);
}

void CombatantSetUp::UpdateTexts(ControllerHook &self)
{
	// The player's health goes to the battle display and its attack text starts empty. The bonuses
	// below are appended, so the text has to be set afresh in both branches. An enemy with attack
	// 5 and a first bonus of 2 shows "5 <color=green>2</color> ".
	if (self.isPlayer)
	{
		if (BattleManager *bm = BattleManager::singleton.Get())
			bm->UpdateHealth(CombatMath::Text(self.health), CombatMath::Text(self.maxHealth));
		self.attackTxt.clear();
	}
	else
		self.attackTxt = CombatMath::Text(self.attack);
	if (self.attackBonus1 != 0)
		self.attackTxt += Colored(self.attackBonus1, " ", "</color> ");
	if (self.attackBonus2 != 0)
		self.attackTxt += Colored(self.attackBonus2, " ", "</color> ");
	self.defenseTxt = CombatMath::Text(self.defense);
	if (self.defBonus != 0)
		self.defenseTxt += Colored(self.defBonus, "", "</color>");
}

void CombatantSetUp::SetShield(ControllerHook &self, bool state)
{
	// While shields are disabled, either state only zeroes the defense: no break is counted, and
	// no sound, debris or animation follows.
	if (self.disableShield)
	{
		self.defense = 0;
		return;
	}
	CharacterUI *bar = self.barWidgets.Get();
	if (!state)
	{
		// Counted on every call that gets here with false, including the one made by ResetValues.
		++self.shieldBreaks;
		if (bar)
			bar->shieldAnimation = "Shield Break";
		AudioManager::AM().PostEventAtLocation(
		    self.isPlayer ? "Player_ShieldBreak_Play" : "Enemy_Shield_Break_Play", self.GetGameObject());
		if (self.brokenShield.IsSet())
		{
			AnimatorHook *first = self.FirstHook();
			// Debris appears at the body's center anchor if it has one, else at the body, else at
			// the combatant itself.
			Engine::Transform *at =
			    first ? (first->center ? first->center.Get() : &first->GetTransform()) : &self.GetTransform();
			Engine::Destroy(Engine::Instantiate(self.brokenShield, at), EFFECT_SECONDS);
		}
		if (bar)
			bar->shieldFill = 0;
	}
	if (bar)
	{
		bar->shieldNumberShown = state;
		// The number is read from the combatant, so a caller must update defense before calling.
		bar->shieldText = CombatMath::Text(self.defense);
	}
	if (state)
	{
		if (bar)
		{
			bar->shieldFill = 1;
			bar->shieldAnimation = "Shield Activated";
		}
		AudioManager::AM().PostEventAtLocation("Enemy_Shield_Form_Play", self.GetGameObject());
	}
}

void CombatantSetUp::SetDemonicBar(ControllerHook &self, BattleManager &bm, int value)
{
	// Going over the limit also corrects the battle's own count: with a maximum of 6, a value of 8
	// sets both to 6 and fills slots 0 to 5. A value within the limit leaves demonicBullets as it
	// is.
	if (value > bm.maxDemonicAmmo)
		value = bm.demonicBullets = bm.maxDemonicAmmo;
	// The index is converted to int and not the value to unsigned, so a negative value shows an
	// empty bar instead of a full one.
	for (std::size_t i = 0; i < bm.bulletSprites.size(); ++i)
		bm.bulletSprites[i] = static_cast<int>(i) < value ? self.magicBullet : self.emptyBullet;
}

void CombatantSetUp::CheckForSummonedEnemies(ControllerHook &self, bool)
{
	if (self.addToSummonedList <= 0)
		return;
	BattleManager *bm = BattleManager::singleton.Get();
	const std::size_t pending = static_cast<std::size_t>(self.addToSummonedList);
	if (pending > self.summoned.size())
		Engine::Debug::LogError("CheckForSummonedEnemies: " + self.Name() + " has fewer adds than pending");
	// The pending adds are the last ones in the list: with 5 summoned and 2 pending, indices 3 and
	// 4 are handed over. The min keeps the unsigned subtraction from wrapping when more are
	// pending than exist, and adds that are gone are skipped.
	if (bm)
		for (std::size_t i = self.summoned.size() - std::min(pending, self.summoned.size());
		     i < self.summoned.size(); ++i)
			if (ControllerHook *add = self.summoned[i].Get())
				bm->AddToEnemyControllers(*add);
	// Cleared even when there is no battle, so the same adds are not handed over by a later call.
	self.addToSummonedList = 0;
}

void CombatantSetUp::LoadCardOnUnbrokenShield(ControllerHook &self)
{
	self.turnOffset = 0;
	self.posStun = false;
}

void CombatantSetUp::CheckForEvent(ControllerHook &self, WhenToCheck when)
{
	if (CharacterEvent *events = self.characterEvent.Get())
		events->CheckForEvents(self, when, nullptr);
}

void CombatantSetUp::ResetMatchInfo(ControllerHook &self)
{
	BattleManager *bm = BattleManager::singleton.Get();
	self.damageReceived = 0;
	self.dmgGroupForCard = false;
	self.shieldPerTurn = 0;
	// Strength and dexterity become 0 here, but ResetValues sets them to their snapshot values.
	// When both run, the later one decides.
	self.strength = 0;
	// This total belongs to the battle and not to the combatant, so a reset of one combatant
	// clears it for the whole battle.
	if (bm)
		bm->mightInBattle = 0;
	self.dexterity = 0;
	self.HideEffect("Might");
	self.HideEffect("dextery");
	self.doubleDamage = false;
	self.addPointsForRelics = 0;
	self.critForEmptyBullets = false;
	self.demonicForDefence = false;
	self.demonicForDefValue = 0;
	self.HideEffect("best defense");
	self.activeReductionOrIncrease = 0;
	self.lastAttackCriticized = false;
	self.prayerBeadsActivation = 2;
	self.demonicForCost = false;
	self.HideEffect("Possessed Ammunition");
	self.demonicForCostvalue = 0;
	self.infernalForPlayAttack = nullptr;
	self.infernalForPlayAttNum = 0;
	self.HideEffect("Bullet For Play");
	self.infernalForTakeAttack = nullptr;
	self.infernalForTakeAttNum = 0;
	self.HideEffect("Bullet For Attack");
	self.NoDemonBulletsShield = 0;
	self.cantPlayType.clear();
	if (Engine::Animator *notice = self.blockedAttackAnim.Get())
		notice->SetTrigger("Disappear");
	self.HideEffect("Blackroot Mystic");
	self.noblePipeValue = self.noblePipeLimit = 0;
	self.reduceCostLim = self.reduceCostValue = 0;
	self.reduceCostWithLimit = false;
	self.HideEffect("Hypercharged");
	self.HideEffect("Disarm");
	self.HideEffect("Skill");
}

void CombatantSetUp::ResetValues(ControllerHook &self)
{
	BattleManager *bm = BattleManager::singleton.Get();
	self.attack = self.attackControl;
	self.attackBonus1 = self.attackBonus1Control;
	self.attackBonus2 = self.attackBonus2Control;
	self.defense = self.defenseControl;
	// Comes after defense is restored, because the shield text prints it, and before disableShield
	// is cleared below. If shields were disabled, this call therefore sets defense back to 0
	// without playing a break.
	self.SetShield(false);
	self.defBonus = self.defBonusControl;
	self.demonicBulletConsumed = self.demonicBulletConsumedControl;
	self.dmgMultiplier = self.dmgMultiplierControl;
	self.defenseMultiplier = self.defenseMultiplierControl;
	self.criticalMultiplier = self.criticalMultiplierControl;
	self.criticalRate = self.criticalRateControl;
	self.weakness = self.weaknessControl;
	self.vulnerable = self.vulnerableControl;
	self.frail = self.frailControl;
	self.strength = self.strengthControl;
	self.temp_strength = self.temp_strengthControl;
	self.dexterity = self.dexterityControl;
	// The display goes only if the restored value gives it nothing to show; a dexterity from
	// before the snapshot keeps its icon.
	if (self.dexterity <= 0)
		self.HideEffect("Agility");
	self.temp_dexterity = self.temp_dexterityControl;
	self.lifesteal = self.lifestealControl;
	// A lifesteal that was in the snapshot is shown again, cut to a whole number: 2.5 is displayed
	// as 2.
	if (self.lifesteal > 0 && bm)
		self.DisplayGeneralEffect(*bm, 0, CombatMath::Trunc(self.lifesteal));
	else
		self.HideEffect("Lifesteal");
	self.negateAttacks = self.negateAttacksControl;

	self.damageReceivedThisTurn = self.damageDealtLastTurn = self.damageVariation =
	    self.cardsUsedThisTurnForCost = 0;
	self.defenseReceivedThisTurn = self.damageDealtThisTurn = self.attacksReceivedThisTurn =
	    self.cardsUsedThisTurn = 0;
	if (bm)
		bm->SetRelicInfo("Mask of Rage", "0");
	self.killedUnit = self.lastRoundKilledUnit = self.totalLeech = 0;
	self.disableShield = false;
	for (const char *display :
	     {"leech", "Dodge", "Double Damage", "positiveAp", "reflect", "Web", "negativeAp", "Reflect Damage"})
		self.HideEffect(display);
	self.poisonByAttack = nullptr;
	self.HideEffect("Poison Coating");
	// Poison is not part of the snapshot. It ends here together with its display and its kept
	// effect copy, which has no timed removal of its own.
	self.poison = 0;
	self.HideEffect("poison");
	if (Engine::GameObject *kept = self.actualPoisonVfx.Get())
		Engine::Destroy(kept);
	self.actualPoisonVfx.Reset();
}

void CombatantSetUp::SetUpPlayer(ControllerHook &self, BattleManager &bm)
{
	SessionManager &run = SessionManager::singleton();
	const int startingHealth = FastLookUp::singleton()->startingPlayerHealth;
	// Past the first level, or in a saved run, health and maximum carry over from the run. A new
	// run at level 1 starts with the configured health.
	if (run.currentLevel != 1 || run.gameSaved)
	{
		self.maxHealth = run.playerMaxHealth;
		self.health = run.playerHealth;
	}
	else
		self.health = startingHealth;
	// A maximum of 0 means none was set, so it takes the starting health. One that is already set
	// stays, and health is then limited to it.
	if (self.maxHealth == 0)
		self.maxHealth = startingHealth;
	// Corruption may have lowered the maximum before the set-up.
	self.health = std::min(self.health, self.maxHealth);
	// A saved run skips the first of the two difficulty steps; the act's step applies either way.
	if (!run.gameSaved)
		bm.LoadPlayerDifficulty();
	bm.LoadActPlayerDifficulty();
}

// Health and maximum are left out, so ResetValues does not undo damage or healing. Only values
// changed before this call count as the combatant's baseline; later changes to the copied fields
// are temporary.
void CombatantSetUp::TakeSnapshot(ControllerHook &self)
{
	self.attackControl = self.attack;
	self.attackBonus1Control = self.attackBonus1;
	self.attackBonus2Control = self.attackBonus2;
	self.defenseControl = self.defense;
	self.defBonusControl = self.defBonus;
	self.extraActionPointsControl = self.extraActionPoints;
	self.demonicBulletConsumedControl = self.demonicBulletConsumed;
	self.dmgMultiplierControl = self.dmgMultiplier;
	self.defenseMultiplierControl = self.defenseMultiplier;
	self.criticalMultiplierControl = self.criticalMultiplier;
	self.criticalRateControl = self.criticalRate;
	self.vulnerableControl = self.vulnerable;
	self.frailControl = self.frail;
	self.strengthControl = self.strength;
	self.temp_strengthControl = self.temp_strength;
	self.temp_dexterityControl = self.temp_dexterity;
	self.weaknessControl = self.weakness;
	self.dexterityControl = self.dexterity;
	self.lifestealControl = self.lifesteal;
	self.negateAttacksControl = self.negateAttacks;
	// The three speeds are remembered as originals under their own names, and ResetValues does not
	// write them back.
	self.orgAttackSpeed1 = self.attackSpeed1;
	self.orgAttackSpeed2 = self.attackSpeed2;
	self.orgReturnSpeed = self.returnSpeed;
}

} // namespace Rivo
