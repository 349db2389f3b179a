/*
 * Settles what follows when a combatant's health or shield changes. HealthCheck is the hub: at 0
 * health or less it reports the death, otherwise it runs either the stun thresholds or the
 * health-triggered cards and then refreshes the low-health animation. Healing and shield gains
 * update numbers and display without calling HealthCheck, so thresholds see a heal only at the
 * next check. Flags kept on the combatant, such as deathCalled and firstLimit, stop repeated
 * checks from firing the same event twice.
 */
#include "combat/HealthRules.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/DamageRules.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "content/GameAchievements.h"
#include "engine/Log.h"
#include "shell/AnimatorHook.h"

#include <algorithm>

namespace Rivo
{

namespace
{

using Math = CombatMath;

void LoadStunAction(ControllerHook &self)
{
	const CardBase *card = self.StateAbilityCard(0, 3, "Stun for health");
	if (!card)
		return;
	self.loadedCard = card;
	if (CharacterState *state = self.character->currentState())
		state->abilityIndex = 0;
	self.SetIntent(card);
	self.SetIntentNumber("");
}

void ApplyHealthCards(ControllerHook &self, BattleManager &bm)
{
	// The field is a share of the maximum health, and 0 switches it off. With 0.5 and a maximum of
	// 80 the card fires at 39 health but not at 40.
	if (self.applyCardForHealth > 0 && self.applyCardForHealth * self.maxHealth > self.health)
	{
		// Cleared before the card runs, so a check reached from inside it does not fire it again.
		// With repeatConditionalCard it fires at every check below the share.
		if (!self.repeatConditionalCard)
			self.applyCardForHealth = 0;
		const CardBase *card = self.cardForHealth;
		DamageRules::ApplyTriggered(
		    bm, [&] { self.ApplyInternalCard(card, bm, bm.enemyControllers, nullptr, false); });
		Engine::Debug::Log("EN: cardForHealth APPLY : " + (card ? card->cardName : std::string()));
		if (self.loadNewAttack)
		{
			CharacterState *state = self.character ? self.character->currentState() : nullptr;
			if (state && !state->abilityCards.empty() && state->abilityCards[0].Get())
			{
				self.loadedCard = state->abilityCards[0].Get();
				state->abilityIndex = 1;
				self.SetIntent(self.loadedCard);
			}
			else
				Engine::Debug::LogError("Load new attack: " + self.Name() +
				                        " has no ability card in its state");
			self.loadNewAttack = false;
		}
	}
	// One step per check, however deep the drop: with a maximum of 100 and a share of 0.9, falling
	// to 75 fires now and leaves 0.8, which fires at the next check.
	if (self.applyCardForPassiveFight1 > 0 && self.applyCardForPassiveFight1 * self.maxHealth > self.health)
	{
		const CardBase *card = self.cardForPassiveFight1;
		DamageRules::ApplyTriggered(
		    bm, [&] { self.ApplyInternalCard(card, bm, bm.enemyControllers, nullptr, false); });
		Engine::Debug::Log("EN: cardForHealth APPLY : " +
		                   (self.cardForHealth ? self.cardForHealth->cardName : std::string()));
		// Fires once per tenth of the health lost.
		self.applyCardForPassiveFight1 -= 0.1f;
	}
}

void ApplyStunThresholds(ControllerHook &self)
{
	// With a maximum of 100, a limit of 30 and stunMod at 1, the first stun comes at 70 or less
	// and raises stunMod to 2, which puts the second below 40. A blow through both fires only the
	// first; the second waits for the next check.
	if (!self.firstLimit && self.health <= Math::Sub(self.maxHealth, self.stunForHealthLimit))
	{
		self.firstLimit = true;
		LoadStunAction(self);
		self.stunMod += 1;
	}
	else if (!self.secondLimit &&
	         self.health < Math::Sub(self.maxHealth, Math::Mul(self.stunForHealthLimit, self.stunMod)))
	{
		self.secondLimit = true;
		LoadStunAction(self);
	}
	// The health left before the next threshold.
	const int a = Math::Add(Math::Sub(self.health, self.maxHealth), Math::Mul(self.stunForHealthLimit, self.stunMod));
	if (!self.stunForHealthEffect)
		return;
	// At 65 health in that example 25 is shown. Past the second threshold the result is negative
	// and the display is hidden.
	if (a >= 0)
		self.DisplayHolder(*self.stunForHealthEffect, a);
	else
		self.HideDisplayEffect(self.stunForHealthEffect->id);
}

// value + dexterity - rnd(frail x value); the shield never goes below 0.
void GainShield(ControllerHook &self, int value)
{
	// Frail cuts the value but not the dexterity: shield 5, value 10, dexterity 2 and frail 0.5
	// give 5 + 10 + 2 - 5 = 12.
	self.defense = std::max(
	    0, Math::Sub(Math::Add(Math::Add(self.defense, value), self.dexterity), Math::Rnd(self.frail * value)));
}

} // namespace

void HealthRules::HealthCheck(ControllerHook &target, BattleManager &bm)
{
	if (target.health <= 0)
	{
		// The death is handed to the battle once, whichever path killed.
		if (target.deathCalled)
			return;
		target.LeaveTargetingLayers();
		// Set before the routine and CharacterDied, so a check they lead to returns at once.
		target.deathCalled = true;
		if (target.drawCardsForDeath)
			target.StartRoutine(bm.DrawACardWithDelay(target.numbCardsForDeath, 0.2f, false));
		bm.CharacterDied(target);
		return;
	}
	target.drawCardsForDeath = false;
	// Alive after all (healed between the lethal hit and this check): a target again.
	target.RejoinTargetingLayers();
	if (target.stunForHealth)
		ApplyStunThresholds(target);
	else
		ApplyHealthCards(target, bm);
	RefreshLifeAmount(target);
}

void HealthRules::RefreshLifeAmount(ControllerHook &self)
{
	if (AnimatorHook *body = self.FirstHook(); body && body->anim)
		body->SetFloat("LifeAmount", self.maxHealth * 0.2f > self.health ? 1.0f : 0.0f);
}

void HealthRules::HealCharacter(ControllerHook &controller, int value)
{
	controller.health = controller.ClampHealth(Math::Add(controller.health, value));
	controller.SetHealthBar();
	if (controller.isPlayer)
		if (BattleManager *bm = BattleManager::singleton.Get())
			bm->UpdateHealth(Math::Text(controller.health), Math::Text(controller.maxHealth));
	controller.InstantiateVfx(controller.cureTemplate);
	// Gets the full value even when the clamp let less through: 75 of 80 healed by 10 passes 10.
	controller.ShowHealFloatingNumbers(value);
	if (controller.isPlayer)
		RefreshLifeAmount(controller);
}

void HealthRules::CalculateShield(ControllerHook &self, int value)
{
	GainShield(self, value);
	DefenseGained(self);
	if (self.defense > 0)
		self.SetShield(true);
}

void HealthRules::SetDefense(ControllerHook &self, int value)
{
	GainShield(self, value);
	DefenseGained(self);
	self.SetShield(true);
}

void HealthRules::DefenseGained(ControllerHook &self)
{
	BattleManager *bm = BattleManager::singleton.Get();
	if (!self.isPlayer || !bm)
		return;
	const auto entry =
	    std::find_if(bm->overallAchievement.begin(), bm->overallAchievement.end(),
	                 [](const GameAchievements *a)
	                 { return a && a->CheckForAchievementsType(AchievementType::defenseGained); });
	if (entry == bm->overallAchievement.end())
		return;
	self.defGained = *entry;
	if (self.defGained->achievements.empty())
	{
		Engine::Debug::LogError("DefenseGained: achievement " + self.defGained->achievementId +
		                        " has no condition");
		return;
	}
	// Compares the whole shield now held, not the last gain, and with the first condition only.
	if (self.defense >= self.defGained->achievements.front().value)
	{
		self.defenseGained = self.defense;
		bm->CheckForSpecificAchievements(AchievementType::defenseGained);
	}
}

void HealthRules::CheckCritForEmptyBulletsPos(ControllerHook &self, float value)
{
	// A positive product lowers the rate, a negative one raises it: from 0.3, with an initial rate
	// of 0.1, taking off 0.5 stops at 0.1.
	if (self.critForEmptyBullets)
		self.criticalRate = Math::Clamp(self.criticalRate - self.critForEmptyBulletsValue * value,
		                                self.initialcriticalRate, 1.0f);
}

} // namespace Rivo
