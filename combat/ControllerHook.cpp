/*
 * Presents a combatant to the rest of the game as one object: most methods hand it to a static
 * rule class, so the state lives here and the logic there. Start completes the numbers, finds the
 * player's bodies, borrows the shared camera objects and takes the snapshot that ResetValues
 * returns to. Floating numbers and buff texts enter a bounded history before they are shown.
 * Methods that return a Routine leave running it to the caller, while a few, such as
 * MakeExplosiveDamage, start one on this combatant themselves.
 */
#include "combat/ControllerHook.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "combat/AttackMotion.h"
#include "combat/CardApplication.h"
#include "combat/CardRoutines.h"
#include "combat/CharacterEvent.h"
#include "combat/CharacterUI.h"
#include "combat/CombatMath.h"
#include "combat/CombatantEffects.h"
#include "combat/CombatantSetUp.h"
#include "combat/DamageRules.h"
#include "combat/HealthRules.h"
#include "combat/HitReaction.h"
#include "combat/Intents.h"
#include "combat/Predictions.h"
#include "combat/RelicRules.h"
#include "combat/StatusPanel.h"
#include "combat/StatusRules.h"
#include "combat/TimedDamage.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/FastLookUp.h"
#include "content/ScaleStats.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "shell/AnimatorHook.h"
#include "shell/UIManager.h"
#include "combat/CameraShake.h"
#include "combat/DarkBG.h"
#include "shell/ShakeObject.h"
#include "shell/Wiggle.h"

namespace Rivo
{

namespace
{

// Effects without a particle system of their own are removed after this long.

template <class T> void PushRecent(std::deque<T> &list, T item)
{
	// One item enters and at most one leaves, so a list that began within PRESENTATION_HISTORY
	// never stays above it. The oldest item is dropped from the front.
	list.push_back(std::move(item));
	if (list.size() > ControllerHook::PRESENTATION_HISTORY)
		list.pop_front();
}

} // namespace

// --- Set-up and display -------------------------------------------------------------------------

void ControllerHook::Init(const Characters &id)
{
	// Has to run before Start: it sets health and maximum outright and would wipe out the bonuses
	// that Start adds.
	CombatantSetUp::Init(*this, id);
}

void ControllerHook::SetStats(const ScaleStats &stats)
{
	// Multiplies the values held at this moment, so it belongs after Init and before Start. With
	// 30 health, a scale of 1.5 and a bonus of 5, that order gives 45 + 5 = 50; after Start it
	// would be 35 * 1.5, cut to 52.
	CombatantSetUp::SetStats(*this, stats);
}

void ControllerHook::ActivateHealthBar(const Characters &definition)
{
	CombatantSetUp::ActivateHealthBar(*this, definition);
}

void ControllerHook::ActivateNextAction(CharacterUI &cUI)
{
	CombatantSetUp::ActivateNextAction(*this, cUI);
}

void ControllerHook::AssignSouls()
{
	CombatantSetUp::AssignSouls(*this);
}

void ControllerHook::SetHealthBar()
{
	CombatantSetUp::SetHealthBar(*this);
}

void ControllerHook::UpdateTexts()
{
	CombatantSetUp::UpdateTexts(*this);
}

void ControllerHook::SetShield(bool state)
{
	CombatantSetUp::SetShield(*this, state);
}

void ControllerHook::SetDemonicBar(BattleManager &bm, int value)
{
	CombatantSetUp::SetDemonicBar(*this, bm, value);
}

void ControllerHook::CheckForSummonedEnemies(bool rearrange)
{
	CombatantSetUp::CheckForSummonedEnemies(*this, rearrange);
}

void ControllerHook::LoadCardOnUnbrokenShield()
{
	CombatantSetUp::LoadCardOnUnbrokenShield(*this);
}

void ControllerHook::CheckForEvent(WhenToCheck when)
{
	CombatantSetUp::CheckForEvent(*this, when);
}

void ControllerHook::ResetMatchInfo()
{
	CombatantSetUp::ResetMatchInfo(*this);
}

void ControllerHook::ResetValues()
{
	CombatantSetUp::ResetValues(*this);
}

void ControllerHook::SetIntent(const CardBase *card)
{
	Intents::SetIntent(*this, card);
}

void ControllerHook::Start()
{
	// If the template can't be loaded, smoke keeps the value it had.
	if (const Engine::Template *smokeTemplate =
	        Engine::Resources::Load<Engine::Template>("VFX/Attacks/smoke"))
		smoke = *smokeTemplate;
	BattleManager *bm = BattleManager::singleton.Get();
	// Only the battle's player takes its health from the run, and it must do so before the bonuses
	// below are added, since SetUpPlayer assigns health instead of adding to it.
	if (bm && bm->playerController == this)
		CombatantSetUp::SetUpPlayer(*this, *bm);

	// Remembers the critical rate as it stands after the player's set-up, before anything later in
	// the battle changes it.
	initialcriticalRate = criticalRate;
	// Each bonus is cut to a whole number on its own, so 0.6 and 0.6 add up to 0 and not to 1. The
	// same sum goes to health and maximum, which keeps the missing health unchanged: 20 of 40 with
	// a bonus of 5 becomes 25 of 45.
	const int bonus = CombatMath::Trunc(soulHealthBonus) + CombatMath::Trunc(modifyHealthBonus);
	health = CombatMath::Add(health, bonus);
	maxHealth = CombatMath::Add(maxHealth, bonus);
	if (CharacterUI *bar = barWidgets.Get())
		bar->healthText = CombatMath::Text(health) + "/" + CombatMath::Text(maxHealth);
	UpdateTexts();

	if (bm && bm->playerController == this)
	{
		// Does for the player what Init does for an enemy's body. It has to come before FirstHook
		// is used below, which reads this list.
		hooks.clear();
		for (AnimatorHook *hook : GetGameObject().GetComponentsInChildren<AnimatorHook>())
			hooks.emplace_back(hook);
		if (AnimatorHook *first = FirstHook())
		{
			// The place of the first body at the start of the battle, taken before any attack has
			// moved it.
			initialPosition = first->GetTransform().Position();
			first->SetFloat("multiplier", bm->animMultiplier);
		}
		StartRoutine(bm->SetPlayerSoulRelics());
	}

	// Taken after the player's set-up, so changes that the difficulty steps made to the copied
	// fields become part of the baseline and survive ResetValues.
	CombatantSetUp::TakeSnapshot(*this);
	if (bm)
	{
		if (UIManager *hud = bm->userInterface.Get())
			localization = hud->localization;
		// The battle's camera sway; an enemy shakes the same camera and darkens the same field
		// as the player.
		wiggle = bm->wiggle;
		// An enemy borrows the player's objects only where it has none of its own. The Refs are
		// copied once, so an object the player receives later does not reach an enemy that has
		// already started.
		if (const ControllerHook *player = bm->playerController.Get(); player && player != this)
		{
			if (!cameraShake)
				cameraShake = player->cameraShake;
			if (!shakeObject)
				shakeObject = player->shakeObject;
			if (!darkBG)
				darkBG = player->darkBG;
		}
	}
}

// --- Combat presentation ------------------------------------------------------------------------

void ControllerHook::PlayAnimation(const std::string &a, float blendvalue)
{
	// All bodies play the animation together; a body that has been destroyed leaves an empty Ref
	// and is skipped.
	for (const Engine::Ref<AnimatorHook> &body : hooks)
		if (AnimatorHook *hook = body.Get())
			hook->PlayAnimation(a, blendvalue);
}

void ControllerHook::PlayVfx(const std::string &onPlayAnim)
{
	AttackMotion::PlayVfx(*this, onPlayAnim);
}

Engine::Routine ControllerHook::AttackMove(Engine::Vector3 dest, Engine::Vector3, int layer,
                                           ControllerHook &targetController, BattleManager &bm,
                                           const CardBase *currentCard)
{
	// The second vector is not passed on, unlike in PlayerAttackMove. AttackMotion::Of runs during
	// this call, so the routine is given its result and not the card pointer.
	return AttackMotion::AttackMove(*this, dest, layer, targetController, bm, AttackMotion::Of(currentCard));
}

Engine::Routine ControllerHook::PlayerAttackMove(Engine::Vector3 dest, Engine::Vector3 target, int layer,
                                                 ControllerHook &targetController, BattleManager &bm,
                                                 const CardBase *currentCard)
{
	return AttackMotion::PlayerAttackMove(*this, dest, target, layer, targetController, bm,
	                                      AttackMotion::Of(currentCard));
}

Engine::Routine ControllerHook::StaticAttack(ControllerHook &targetController, BattleManager &bm,
                                             const CardBase *currentCard)
{
	return AttackMotion::StaticAttack(*this, targetController, bm, AttackMotion::Of(currentCard));
}

void ControllerHook::MakeAttack(BattleManager &bm, ControllerHook *specificTarget, bool attackOnAMember)
{
	// The overload without an OnAttack passes null in its place, so both forms end in the same
	// rule and a change there reaches both.
	HitReaction::MakeAttack(*this, bm, specificTarget, nullptr, attackOnAMember);
}

void ControllerHook::MakeAttack(BattleManager &bm, ControllerHook *specificTarget, OnAttack *onAttack,
                                bool attackOnAMember)
{
	HitReaction::MakeAttack(*this, bm, specificTarget, onAttack, attackOnAMember);
}

Engine::Routine ControllerHook::MakeAttackWithDelay(float time, BattleManager &bm)
{
	return HitReaction::MakeAttackWithDelay(*this, time, bm);
}

Engine::Routine ControllerHook::HitCharacterWithDelay(float time, BattleManager &bm, ControllerHook &targetController)
{
	return HitReaction::HitCharacterWithDelay(*this, time, bm, targetController);
}

Engine::Routine ControllerHook::SetIntensity()
{
	// The combatant is turned into a Ref here, which lets the routine notice when it has been
	// destroyed between two steps.
	return CombatantEffects::SetIntensity(*this);
}

Engine::Routine ControllerHook::SetDissolve()
{
	// The battle is taken as it is now and kept as a Ref. If it is gone when the dissolve ends,
	// the routine finds null and skips the step that needs it.
	return CombatantEffects::SetDissolve(*this, BattleManager::singleton);
}

Engine::Routine ControllerHook::Recreate()
{
	return CombatantEffects::Recreate(*this);
}

void ControllerHook::Aim(Engine::Vector3 targetPosition, const std::string &attackType)
{
	AttackMotion::Aim(*this, targetPosition, attackType);
}

Engine::Routine ControllerHook::DisableVfx(float time, Engine::Ref<Engine::GameObject> object)
{
	// The object is a Ref held by value in the routine, so it stays valid over the wait and shows
	// whether the object still exists. Nothing of the combatant itself is used after the wait.
	co_await Engine::Wait(time);
	if (Engine::GameObject *o = object.Get())
		o->SetActive(false);
}

// --- Presentation seams -------------------------------------------------------------------------

void ControllerHook::ShowFloatingNumbers(int v, bool itsCritic)
{
	// Recorded before the template is tested, so the history holds the number even when nothing
	// can be drawn. Damage, critical, shield and heal numbers share this one list and its limit.
	PushRecent(floatingNumbers, FloatingNumber{itsCritic ? NumberKind::critical : NumberKind::damage, v});
	// Without a template no routine is started, which saves waiting out the delay for nothing.
	if (dmgNumberTemplate.IsSet())
		StartRoutine(CombatantEffects::ShowFloatingNumber(*this, v, itsCritic));
}

void ControllerHook::ShowShieldFloatingNumbers(int v)
{
	PushRecent(floatingNumbers, FloatingNumber{NumberKind::shield, v});
	if (dmgShieldNumberTemplate.IsSet())
		StartRoutine(CombatantEffects::ShowShieldFloatingNumber(*this, v));
}

void ControllerHook::ShowHealFloatingNumbers(int v)
{
	PushRecent(floatingNumbers, FloatingNumber{NumberKind::heal, v});
	// Needs no routine because heal numbers appear without a delay; the template is tested inside
	// the call.
	CombatantEffects::ShowHealNumber(*this, v);
}

Engine::GameObject *ControllerHook::InstantiateVfx(const Engine::Template &vfx, bool centerTheVfx,
                                                   bool dontChangePosition, bool dontDestroy)
{
	return CombatantEffects::InstantiateVfx(*this, vfx, centerTheVfx, dontChangePosition, dontDestroy);
}

const std::string &ControllerHook::Name() const
{
	// A reference to the game object's own string: it changes when Init renames the object and
	// must not be kept longer than the object lives.
	return GetGameObject().name;
}

AnimatorHook *ControllerHook::FirstHook() const
{
	// Null when there are no bodies and also when the first one is gone; later bodies are not
	// tried. Callers therefore need a fallback, usually the combatant's own transform.
	return hooks.empty() ? nullptr : hooks.front().Get();
}

const CardBase *ControllerHook::StateAbilityCard(std::size_t state, std::size_t card, const char *rule) const
{
	const CardBase *found = nullptr;
	// The order of the tests matters: the card list can only be measured once the state index is
	// known to exist. Indices count from 0, so state 2 of a definition with two states fails here.
	if (character && state < character->characterState.size() &&
	    card < character->characterState[state].abilityCards.size())
		found = character->characterState[state].abilityCards[card].Get();
	// A missing definition, an index out of range and an empty entry are all reported in the same
	// way and give null. The rule text names the caller in the log, and the caller must handle the
	// null.
	if (!found)
		Engine::Debug::LogError(std::string(rule) + ": " + Name() + " has no ability card " +
		                        std::to_string(card) + " in state " + std::to_string(state));
	return found;
}

void ControllerHook::SetIntentNumber(const std::string &text)
{
	if (CharacterUI *bar = barWidgets.Get())
		bar->nextActionValue = text;
}

int ControllerHook::ClampHealth(int value) const
{
	// With a maximum of 40, 55 becomes 40 and -3 becomes 0. A negative maximum is raised to 0
	// first, so the upper bound can't fall below the lower one and the result is 0.
	return CombatMath::Clamp(value, 0, std::max(maxHealth, 0));
}

void ControllerHook::LeaveTargetingLayers()
{
	if (AnimatorHook *first = FirstHook())
		if (Engine::GameObject *colliderObject = first->colliderObj.Get())
		{
			// A negative leftLayer means the combatant has not left yet. Only then is the layer
			// saved; a second call would otherwise store the 0 written by the first. The collider
			// comes before leftLayer is assigned, because both saves depend on this same test.
			if (leftLayer < 0)
				leftColliderLayer = colliderObject->layer();
			colliderObject->SetLayer(0);
		}
	// From layer 8, the first call stores 8 and moves the object to 0. A repeated call finds 8
	// stored and only writes 0 again.
	if (leftLayer < 0)
		leftLayer = GetGameObject().layer();
	GetGameObject().SetLayer(0);
}

void ControllerHook::RejoinTargetingLayers()
{
	// Without an earlier LeaveTargetingLayers there is nothing to restore, so a stray or repeated
	// call changes nothing.
	if (leftLayer < 0)
		return;
	// The collider's layer is known only if a collider was there on leaving. If none was,
	// leftColliderLayer is still negative and a collider that has appeared since keeps its own
	// layer.
	if (AnimatorHook *first = FirstHook())
		if (Engine::GameObject *colliderObject = first->colliderObj.Get(); colliderObject && leftColliderLayer >= 0)
			colliderObject->SetLayer(leftColliderLayer);
	GetGameObject().SetLayer(leftLayer);
	// Back to the negative marks, so that the next leave saves the layers afresh.
	leftLayer = -1;
	leftColliderLayer = -1;
}

// --- Entry points of the rule classes -----------------------------------------------------------

int ControllerHook::DamageCalculation(int e, ControllerHook &owner, bool determineDamage)
{
	return DamageRules::DamageCalculation(*this, e, owner, determineDamage);
}

void ControllerHook::DoDamage(int v, ControllerHook *owner, bool itsCritic)
{
	DamageRules::DoDamage(*this, v, owner, itsCritic);
}

void ControllerHook::DoDirectDamage(int v, BattleManager &bm)
{
	DamageRules::DoDirectDamage(*this, v, bm);
}

void ControllerHook::DoDirectDmgIgnoringShield(int v, BattleManager &bm)
{
	DamageRules::DoDirectDmgIgnoringShield(*this, v, bm);
}

void ControllerHook::HitCharacter(ControllerHook &controller, int value, BattleManager &bm,
                                  ControllerHook &owner, bool canCriticize)
{
	DamageRules::HitCharacter(*this, controller, value, bm, owner, canCriticize);
}

void ControllerHook::RandomDamage(int value, BattleManager &bm, ControllerHook &enemy, ControllerHook &owner,
                                  const CardBase *c)
{
	// The combatant this is called on plays no part: target and owner come from the arguments, and
	// only those reach the rule.
	TimedDamage::RandomDamage(value, bm, enemy, owner, c);
}

Engine::Routine ControllerHook::DamageWithDelay(int times, int damageDone, BattleManager &bm,
                                                ControllerHook &owner, const CardBase *c, float timeBetween,
                                                int increase, bool dontHitThisEnemy)
{
	return TimedDamage::DamageWithDelay(*this, times, damageDone, bm, owner, c, timeBetween, increase,
	                                    dontHitThisEnemy);
}

void ControllerHook::MakeExplosiveDamage(int value, BattleManager &bm)
{
	// The delay is fixed at 1 second. The routine runs on this combatant, so a StopAllRoutines,
	// such as the one ending an enemy's dissolve, stops an explosion that is still waiting.
	StartRoutine(MakeExplosiveDamageWithDelay(value, bm, 1));
}

Engine::Routine ControllerHook::MakeExplosiveDamageWithDelay(int value, BattleManager &bm, float time)
{
	return TimedDamage::MakeExplosiveDamageWithDelay(*this, value, bm, time);
}

Engine::Routine ControllerHook::MakeDmgForDmgReceived()
{
	return TimedDamage::MakeDmgForDmgReceived(*this);
}

int ControllerHook::ApplyDamageModification(int actualDamage)
{
	return DamageRules::ApplyDamageModification(*this, actualDamage);
}

void ControllerHook::HealthCheck(BattleManager &bm)
{
	HealthRules::HealthCheck(*this, bm);
}

void ControllerHook::HealthCheckInController(BattleManager &bm)
{
	// A second name for HealthCheck; both lead to the same rule and have to stay alike.
	HealthRules::HealthCheck(*this, bm);
}

void ControllerHook::HealCharacter(ControllerHook &controller, int value)
{
	// Heals the combatant given as the argument, not the one the method is called on.
	HealthRules::HealCharacter(controller, value);
}

void ControllerHook::CalculateShield(int value)
{
	HealthRules::CalculateShield(*this, value);
}

void ControllerHook::SetDefense(int value)
{
	HealthRules::SetDefense(*this, value);
}

void ControllerHook::DefenseGained(int)
{
	// The amount is dropped: the rule receives only the combatant and has to work from its current
	// state.
	HealthRules::DefenseGained(*this);
}

int ControllerHook::BlockPrediction(int e, ControllerHook &owner)
{
	// Block is predicted from the owner alone, whereas the two damage predictions below also take
	// this combatant into account.
	return Predictions::BlockPrediction(e, owner);
}

int ControllerHook::DamagePrediction(int e, ControllerHook &owner)
{
	return Predictions::DamagePrediction(*this, e, owner);
}

int ControllerHook::damageReceivedPrediction(int e, ControllerHook &owner)
{
	return Predictions::damageReceivedPrediction(*this, e, owner);
}

void ControllerHook::CheckCritForEmptyBulletsPos(float value)
{
	HealthRules::CheckCritForEmptyBulletsPos(*this, value);
}

void ControllerHook::Leech()
{
	TimedDamage::Leech(*this);
}

void ControllerHook::DmgParentFromDeath(int value)
{
	TimedDamage::DmgParentFromDeath(*this, value);
}

std::string ControllerHook::DamageText(const std::string &, ControllerHook &owner, int dmg, const CardBase *c)
{
	// The incoming text is not used; the result is made from the combatant, the owner, the amount
	// and the card.
	return DamageRules::DamageText(*this, owner, dmg, c);
}

void ControllerHook::InitTurn(BattleManager &bm)
{
	StatusRules::InitTurn(*this, bm);
}

void ControllerHook::StatusEffectsInParalysis()
{
	StatusRules::StatusEffectsInParalysis(*this);
}

void ControllerHook::StackStatusEffects(const CardBase &c, BattleManager &bm)
{
	StatusRules::StackStatusEffects(*this, c, bm);
}

void ControllerHook::ApplyStatusEffect(StatusEffect &e, BattleManager &bm, bool ticksPlayedTurn)
{
	StatusRules::ApplyStatusEffect(*this, e, bm, ticksPlayedTurn);
}

void ControllerHook::RemoveStatusEffect(StatusEffect &e)
{
	StatusRules::RemoveStatusEffect(*this, e);
}

void ControllerHook::RemoveEffect(AttributeType attribute)
{
	StatusRules::RemoveEffect(*this, attribute);
}

void ControllerHook::RemoveOneNegativeEffect()
{
	StatusRules::RemoveOneNegativeEffect(*this);
}

void ControllerHook::RemoveNegativeStatus()
{
	StatusRules::RemoveNegativeStatus(*this);
}

void ControllerHook::CleanAllNegativeEffects()
{
	// Does the same as RemoveNegativeStatus, so a change to that rule affects callers of both
	// names.
	StatusRules::RemoveNegativeStatus(*this);
}

void ControllerHook::RemovePositiveStatus()
{
	StatusRules::RemovePositiveStatus(*this);
}

void ControllerHook::ResetStatus()
{
	StatusRules::ResetStatus(*this);
}

int ControllerHook::predictPositiveStatus() const
{
	return StatusRules::predictPositiveStatus(*this);
}

void ControllerHook::DisplayEffects(const std::string &effect, const std::string &type, int value,
                                    const std::string &info, StatusEffect *e, const std::string &valueInText)
{
	StatusPanel::DisplayEffects(*this, effect, type, value, info, e, valueInText);
}

void ControllerHook::ShowEffects(const std::string &effect, const std::string &type, int value,
                                 const std::string &info, StatusEffect *e)
{
	StatusPanel::ShowEffects(*this, effect, type, value, info, e);
}

void ControllerHook::DisplayGeneralEffect(BattleManager &bm, int position, int value, StatusEffect *e)
{
	// The position selects one of the battle's general effects; ResetValues, for example, uses 0
	// for lifesteal. A position that yields no holder shows nothing.
	if (const EffectHolder *holder = bm.GeneralEffect(position))
		DisplayHolder(*holder, value, e);
}

void ControllerHook::DisplayHolder(const EffectHolder &holder, int value, StatusEffect *e)
{
	StatusPanel::DisplayHolder(*this, holder, value, e);
}

void ControllerHook::HideEffect(const std::string &effect)
{
	StatusPanel::HideEffect(*this, effect);
}

void ControllerHook::HideDisplayEffect(const std::string &effect)
{
	StatusPanel::HideDisplayEffect(*this, effect);
}

void ControllerHook::HideTurnDisplays()
{
	// The queue is emptied before the loop. An id added while displays are being hidden thus waits
	// for the next call and can't disturb the iteration, and no id is handled twice.
	const std::vector<std::string> queued = std::exchange(visualEffectToRemove, {});
	for (const std::string &id : queued)
		HideDisplayEffect(id);
}

void ControllerHook::ShowBuffText(const std::string &buff)
{
	// Buffs and debuffs have separate histories, so a burst of one kind does not push the other
	// out.
	PushRecent(buffTexts, buff);
	StatusPanel::ShowFloatingText(*this, buffText, buff);
}

void ControllerHook::ShowDeBuffText(const std::string &buff)
{
	PushRecent(debuffTexts, buff);
	StatusPanel::ShowFloatingText(*this, debuffText, buff);
}

void ControllerHook::ShowIcon(const std::string &effect, const std::string &type)
{
	StatusPanel::ShowIcon(*this, effect, type);
}

void ControllerHook::DisplayIcon(const std::string &effect, const std::string &type,
                                 const EffectHolder *effectHolder)
{
	StatusPanel::DisplayIcon(*this, effect, type, effectHolder);
}

std::string ControllerHook::GetEffectInfo(const std::string &effect) const
{
	return StatusPanel::GetEffectInfo(*this, effect);
}

void ControllerHook::StunEnemy(ControllerHook &enemy)
{
	// Only the argument is stunned; the combatant making the call is not passed on.
	StatusRules::StunEnemy(enemy);
}

void ControllerHook::SetLifeSteal(BattleManager &bm)
{
	StatusRules::SetLifeSteal(*this, bm);
}

void ControllerHook::RemoveBlockedCard(const Attribute *attribute)
{
	StatusRules::RemoveBlockedCard(*this, attribute);
}

void ControllerHook::ApplyCard(const CardBase *c, bool isShow, BattleManager &bm, ControllerHook *owner,
                               bool repeated, bool internalCard)
{
	CardApplication::ApplyCard(*this, c, isShow, bm, owner, repeated, internalCard);
}

void ControllerHook::ApplyInternalCard(const CardBase *c, BattleManager &bm,
                                       std::vector<Engine::Ref<ControllerHook>> &enemies,
                                       ControllerHook *owner, bool dontCheck)
{
	CardApplication::ApplyInternalCard(*this, c, bm, enemies, owner, dontCheck);
}

void ControllerHook::HitAll(const CardBase *c, BattleManager &bm, ControllerHook *owner)
{
	// Needs only the card, the battle and the owner, so the outcome does not depend on which
	// combatant the method is called on.
	CardApplication::HitAll(c, bm, owner);
}

void ControllerHook::RegisterCard(const CardBase &c)
{
	CardApplication::RegisterCard(*this, c);
}

int ControllerHook::GetTimesPlayedCard(const Attribute *t) const
{
	return CardApplication::GetTimesPlayedCard(*this, t);
}

void ControllerHook::CheckUsedCardEffects(BattleManager &bm)
{
	CardApplication::CheckUsedCardEffects(*this, bm);
}

void ControllerHook::DemonicCheck(int value, BattleManager &bm, ControllerHook *owner, const CardBase *c)
{
	CardApplication::DemonicCheck(*this, value, bm, owner, c);
}

void ControllerHook::CheckForRelicsPassiveEffects(BattleManager &bm, ControllerHook *owner)
{
	// Works on the owner passed in, which need not be this combatant.
	RelicRules::CheckForRelicsPassiveEffects(bm, owner);
}

Engine::Routine ControllerHook::EndTurn(BattleManager &bm)
{
	// Ending the turn concerns the battle as a whole, so this combatant is not handed over.
	return CardRoutines::EndTurn(bm);
}

Engine::Routine ControllerHook::HandCostReductionWithDelay(BattleManager &bm, int value,
                                                           ControllerHook &owner, float time)
{
	// The reduction is tied to the owner given here; this combatant is not passed, unlike in the
	// bullet routine that follows.
	return CardRoutines::HandCostReductionWithDelay(bm, value, owner, time);
}

Engine::Routine ControllerHook::ConsumeDemonicBulletsWithDelay(int value, BattleManager &bm)
{
	return CardRoutines::ConsumeDemonicBulletsWithDelay(*this, value, bm);
}

Engine::Routine ControllerHook::ChangeApplyCardsOnHit(const CardBase *cardToApply, const CardBase *c,
                                                      BattleManager &bm)
{
	return CardRoutines::ChangeApplyCardsOnHit(*this, cardToApply, c, bm);
}

void ControllerHook::ApplyNegativeEffects(const NegativeEffect &effect, ControllerHook &owner,
                                          BattleManager &bm)
{
	// The effect is not examined here: whatever it holds, the burn routine is started, and it runs
	// on this combatant as the one affected.
	StartRoutine(TimedDamage::Burn(*this, effect, owner, bm));
}

void ControllerHook::RemoveOnPlay(const OnPlayCardHook *r)
{
	CardApplication::RemoveOnPlay(*this, r);
}

void ControllerHook::RemoveOnEndFight()
{
	CardApplication::RemoveOnEndFight(*this);
}

void ControllerHook::AddRelic(RelicHolder *relicReward, BattleManager &bm)
{
	RelicRules::AddRelic(*this, relicReward, bm);
}

void ControllerHook::ActivateRelics(BattleManager &bm)
{
	RelicRules::ActivateRelics(*this, bm);
}

void ControllerHook::ApplyRelic(RelicHolder &rh, BattleManager &bm)
{
	RelicRules::ApplyRelic(*this, rh, bm);
}

void ControllerHook::RemoveRelic(RelicHolder &rh, BattleManager &bm)
{
	RelicRules::RemoveRelic(*this, rh, bm);
}

void ControllerHook::ApplyActiveRelic(RelicHolder &rh, BattleManager &bm)
{
	RelicRules::ApplyActiveRelic(*this, rh, bm);
}

bool IsFinalBoss(const ControllerHook &c)
{
	// A combatant without a definition is not a final boss; the test comes first because the rank
	// is read through it.
	return c.character && c.character->rankType == RankType::finalBoss;
}

Engine::SpriteRenderer *BodyRenderer(const ControllerHook &c)
{
	// The mesh wins when both are set, and playerRenderer serves combatants without one. The
	// result is null when neither exists, so callers such as SetBodyFloat test it before use.
	if (Engine::SpriteRenderer *mesh = c.mesh.Get())
		return mesh;
	return c.playerRenderer.Get();
}

} // namespace Rivo
