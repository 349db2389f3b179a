/*
 * Resolves hits on a combatant, from an attack value down to lost health. DamageCalculation runs
 * the value through the attacker's modifiers, the critical roll, the bonuses and the shield, then
 * hands what is left to DoDamage, which lowers health and sets off the reactions to being hit. The
 * direct paths lower health themselves and skip most of that chain. State is shared through the
 * two ControllerHooks and the BattleManager, and many of their flags are one-shot marks that a hit
 * uses up, so the order of the steps decides which hit a mark applies to.
 */
#include "combat/DamageRules.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/CharacterUI.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "content/GameAchievements.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shell/AnimatorHook.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIEffect.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <vector>

namespace Rivo
{

namespace
{

constexpr const char *STUNNED_TEXT = "This enemy is stunned. It will do nothing on its turn.";
constexpr int STUNNED_ICON = 7;
constexpr int MAX_CRITICAL_REPEATS = 4;

using Math = CombatMath;

// Logs the name of the refused operation when no battle exists; callers must test the result for
// null and stop.
BattleManager *RequireBattle(const char *operation)
{
	BattleManager *bm = BattleManager::singleton.Get();
	if (!bm)
		Engine::Debug::LogError(std::string(operation) + ": there is no battle");
	return bm;
}

bool HasPanelEntry(const ControllerHook &self, const std::string &originalID)
{
	// Panel entries may be empty references, so each is tested before its ID is read.
	return std::any_of(self.negAndPosEffects.begin(), self.negAndPosEffects.end(),
	                   [&](const Engine::Ref<UIEffect> &entry)
	                   { return entry && entry->originalID == originalID; });
}

void SetShieldText(ControllerHook &self)
{
	// Reads defense at the moment of the call, so it has to follow the assignment of the new
	// shield value.
	if (CharacterUI *bar = self.barWidgets.Get())
		bar->shieldText = Math::Text(self.defense);
}

void LogNoEntry(const char *what, std::size_t index, std::size_t size)
{
	Engine::Debug::LogError(std::string(what) + ": no entry " + std::to_string(index) + " in a list of " +
	                        std::to_string(size));
}

// The stunned intent: icon, tooltip text and an empty number.
void ShowStunnedIntent(ControllerHook &self, BattleManager &bm)
{
	CharacterUI *bar = self.barWidgets.Get();
	// The icon sits at index 7, so the list needs at least eight entries. With fewer, the problem
	// is logged and the text and empty number are still set.
	if (self.intentIcons.size() > STUNNED_ICON)
	{
		if (bar)
			bar->nextActionIcon = self.intentIcons[STUNNED_ICON];
	}
	else
		LogNoEntry("Stunned intent icon", STUNNED_ICON, self.intentIcons.size());
	self.nextActionText =
	    bm.stunMessage.empty()
	        ? std::string(STUNNED_TEXT)
	        : LocalizationUtility::Localize(self.localization.Get(), bm.stunMessage, STUNNED_TEXT);
	self.SetIntentNumber("");
}

// Dodge of a fixed hit: a charge is spent and no damage is taken.
void SpendDodgeCharge(ControllerHook &self, BattleManager &bm, bool withVfx)
{
	// Callers have already checked that at least one charge is left, so the count cannot drop
	// below 0 here.
	--self.negateAttacks;
	if (withVfx)
		self.InstantiateVfx(bm.dodgeEffectVfx);
	if (self.grinningActive)
	{
		bm.AnimateRelicPassiveUsage("Grinning Armor");
		self.grinningActive = false;
	}
	if (self.negateAttacks <= 0)
		self.HideEffect("Dodge");
	else
		self.DisplayGeneralEffect(bm, 18, self.negateAttacks);
}

// "Huntress Crown" and "Huntress Grasp": relic marks that make the next critical roll succeed.
// Returns whether the crown fired.
bool ApplyCriticalRelics(ControllerHook &owner, BattleManager &bm)
{
	bool crownFired = false;
	if (owner.everyXCard >= 1)
	{
		// The outer test also keeps the divisor from being 0. With everyXCard at 3, the seventh
		// attack card gives 1, which is shown as progress, and the sixth gives 0, which fires the
		// crown.
		const int k = bm.attackCardsPlayed % owner.everyXCard;
		if (k != 0)
			bm.SetRelicInfo("Huntress Crown", Math::Text(k));
		else
		{
			owner.guaranteedCritical = true;
			bm.AnimateRelicPassiveUsage("Huntress Crown");
			crownFired = true;
		}
	}
	// huntressGraspApplied limits the grasp to one firing for as long as the flag stays set.
	if (owner.everyCard >= 1 && !owner.huntressGraspApplied)
	{
		owner.guaranteedCritical = true;
		bm.AnimateRelicPassiveUsage("Huntress Grasp");
		owner.huntressGraspApplied = true;
	}
	return crownFired;
}

// The critical roll against the marks of markTarget: t becomes the critical damage. repeatValue is
// the attack value a critical repetition attacks with again. Returns whether the hit is critical.
bool RollCritical(ControllerHook &markTarget, ControllerHook &owner, BattleManager &bm, bool crownFired,
                  int &t, int repeatValue)
{
	// The number is drawn even when the critical is guaranteed, so both cases take one value from
	// the random source.
	const float roll = GameRandom::value();
	markTarget.lastAttackCriticized = false;
	const bool critical = roll <= owner.criticalRate || owner.guaranteedCritical;
	if (!critical)
	{
		// A normal hit uses up these two marks. deathByCritic and apForCritic are left alone and
		// wait for a later critical.
		markTarget.criticDestroysShields = false;
		markTarget.repeatAttack = false;
		return false;
	}

	// Takes back the chance that DoDamage built up through critForDamage. With an initial rate of
	// 0.25, a current rate of 0.75 and a stack of 0.5, the rate returns to 0.25; the clamp keeps
	// it from falling below the initial rate.
	owner.criticalRate =
	    Math::Clamp(owner.criticalRate - owner.criticalStack, owner.initialcriticalRate, 1.0f);
	owner.criticalStack = 0;
	if (crownFired)
		bm.SetRelicInfo("Huntress Crown", "0");
	if (owner.critForDamage && owner.isPlayer)
		bm.SetRelicInfo("Huntress Fangs", "0");
	// This bonus belongs to the attacker and is not used up, so it pays on every critical, unlike
	// the target's apForCritic mark further down.
	if (owner.apForCrit >= 1)
	{
		bm.actionPoints = Math::Add(bm.actionPoints, owner.apForCrit);
		bm.SetApInfo();
		owner.ShowBuffText("+" + Math::Text(owner.apForCrit) + "AP");
		bm.AnimateRelicPassiveUsage("Huntress Bracer");
	}
	if (markTarget.deathByCritic)
	{
		// Health is read before a repetition can lower it. The value replaces t but is still
		// multiplied below: 30 health with a multiplier of 1.5 becomes 45.
		t = markTarget.health;
		markTarget.deathByCritic = false;
	}
	if (markTarget.repeatAttack)
	{
		// A repetition runs the whole pipeline with repeatAttack still set, so a critical
		// repetition can start another inside itself. Starting from a counter of 0, four
		// repetitions can nest; the next critical clears the mark and the counter, which ends the
		// recursion.
		if (markTarget.maxRepetitions >= MAX_CRITICAL_REPEATS)
		{
			markTarget.repeatAttack = false;
			markTarget.maxRepetitions = 0;
		}
		else
		{
			// The repetition deals its own damage now; its result is not added to this one.
			++markTarget.maxRepetitions;
			DamageRules::DamageCalculation(markTarget, repeatValue, owner, false);
		}
	}
	if (markTarget.apForCritic)
	{
		markTarget.apForCritic = false;
		bm.actionPoints = Math::Add(bm.actionPoints, markTarget.apForCriticValue);
		bm.SetApInfo();
	}
	t = Math::Mul(t, owner.criticalMultiplier);
	// In DamageCalculation the roll comes before AbsorbWithShield, so a shield removed here no
	// longer absorbs any of the same hit.
	if (markTarget.criticDestroysShields)
	{
		markTarget.defense = 0;
		markTarget.SetShield(false);
		markTarget.criticDestroysShields = false;
	}
	markTarget.lastAttackCriticized = true;
	return true;
}

// The shield turns r into the damage left for health (negative when the shield was larger).
int AbsorbWithShield(ControllerHook &target, ControllerHook &owner, BattleManager &bm, int r,
                     bool determineDamage)
{
	// An evaded shield is neither used nor reduced: the hit passes at full value and only the mark
	// is spent.
	if (target.evadeShield)
		target.evadeShield = false;
	else
	{
		int d = target.defense;
		// Strips an extra share of the shield before the hit itself is absorbed. A shield of 20, a
		// rate of 0.5 and a hit of 10 leave 15, and the hit then takes 10 of those. The upper
		// bound stops a negative hit from enlarging the shield.
		if (target.criticalToShields)
			target.defense = d =
			    Math::Clamp(Math::Sub(d, Math::Mul(target.critRateToShields, r)), 0, std::max(d, 0));
		// A hit below 0 removes nothing from the shield (and never adds to it).
		const int absorbable = Math::Clamp(r, 0, std::max(d, 0));
		if (owner.blockedDmgBuff)
		{
			owner.blockedDmgBuffValue += static_cast<float>(absorbable);
			owner.DisplayEffects("Crystal Lancer", "positive", Math::Trunc(owner.blockedDmgBuffValue), "",
			                     nullptr, "");
		}
		if (d < 1)
		{
			r = Math::Sub(r, d);
			SetShieldText(target);
		}
		else
		{
			const int a = absorbable;
			// The full shield is subtracted, not just the part used. A hit of 10 on a shield of 30
			// gives -20 with 20 shield left; a hit of 25 on a shield of 10 gives 15 for health.
			// Callers treat 0 or less as fully blocked.
			r = Math::Sub(r, d);
			if (d > a)
			{
				target.ShowShieldFloatingNumbers(a);
				target.defense = d - a;
				SetShieldText(target);
			}
			else
			{
				// The roles swap here: the attacker is the one hit, with the shield's holder as
				// the source, so the attacker's own dodge charges and reactions apply.
				if (target.shieldBreakDmg && !determineDamage)
				{
					owner.DoDamage(target.shieldBreakValue, &target, false);
					owner.SetHealthBar();
					// The attacker may die of it; the hit it was making does not check it.
					owner.HealthCheck(bm);
				}
				target.ShowShieldFloatingNumbers(a);
				target.defense = 0;
				target.SetShield(false);
				if (target.defenseExtended)
					target.undestroyedShield = false;
				// posStun keeps the loaded card from being replaced again while it is set. The 1.5
				// factor only counts from the next attack, because DamageCalculation has already
				// applied the old factor to this one.
				if (target.loadCardOnBrokenShield && !target.posStun)
				{
					if (const CardBase *card = target.StateAbilityCard(1, 0, "Broken shield"))
					{
						target.loadedCard = card;
						target.SetIntent(card);
						target.SetIntentNumber("");
						target.posStun = true;
						target.brokenShieldDoubleDamage = 1.5f;
					}
				}
			}
		}
	}
	if (target.defense < 0)
		target.defense = 0;

	if (target.theRedShield && target.defense == 0)
	{
		// Cleared before the card lookup, so the mark is spent even when no card is found.
		target.theRedShield = false;
		if (const CardBase *card = target.StateAbilityCard(3, 0, "Red shield"))
		{
			target.loadedCard = card;
			ShowStunnedIntent(target, bm);
		}
	}
	// The two shield-based entries are redrawn with the new value only if the panel already shows
	// them.
	if (HasPanelEntry(target, "Shieldbreak"))
		target.DisplayGeneralEffect(bm, 22, target.defense);
	if (HasPanelEntry(target, "Shieldbreak Brambleskin") && target.brambleskin)
		target.DisplayHolder(*target.brambleskin, target.defense);
	return r;
}

void PostOn(ControllerHook &self, const char *event)
{
	AudioManager::AM().PostEventAtLocation(event, self.GetGameObject());
}

void LifestealFrom(ControllerHook &owner, int dealt, BattleManager &bm)
{
	if (owner.lifesteal <= 0)
		return;
	// Lifesteal is a percentage of the damage passed in: 20 on a hit of 15 heals 3. A result of 0
	// still calls HealCharacter but writes no console line.
	const int heal = Math::Rnd(owner.lifesteal * dealt / 100);
	owner.HealCharacter(owner, heal);
	if (heal > 0)
		bm.consoleText("\n<color=green>" + owner.Name() + "</color> lifestealed  <color=green>" +
		               Math::Text(heal) + "</color> health.");
}

} // namespace

// --- The attack pipeline -------------------------------------------------------------------------

int DamageRules::LowHealthAndBonuses(const ControllerHook &target, ControllerHook &owner, BattleManager *bm,
                                     int t, bool apply)
{
	// The threshold is a share of maximum health and the comparison is strict: at 0.5 of 100, a
	// target with 49 health takes double damage and one with 50 does not.
	if (owner.doubleDmgBelowXHealth > 0 && owner.doubleDmgBelowXHealth * target.maxHealth > target.health)
	{
		if (apply && bm)
			bm->AnimateRelicPassiveUsage("Demonic Mask");
		t = Math::Mul(t, 2);
	}
	if (owner.executeBelowXHealth > 0 && owner.executeBelowXHealth * target.maxHealth > target.health)
	{
		// Replaces the damage, including any doubling above, with exactly what empties shield and
		// health: 10 shield and 15 health give 25. The steps that follow still scale this number.
		t = Math::Add(target.defense, target.health);
		if (apply)
			owner.doubleDmgBelowXHealth = owner.executeBelowXHealth = 0;
	}
	// Whole-number percentages: the product first, so that a bonus below 100 is not lost.
	if (owner.dmgForStolenGold)
		t = Math::Add(t, Math::PercentOf(t, owner.lastStolenGold));
	// The bonuses compound, since each works on the t left by the one before. Starting from 10, a
	// buff of 50 gives 15, and a blocked-damage value of 50 then adds 7.5, cut to 7, for 22.
	if (owner.unmitigatedDmgBuff >= 1)
		t = Math::Add(t, Math::PercentOf(t, owner.unmitigatedDmgBuff));
	if (owner.blockedDmgBuffValue > 0)
		t = Math::Add(t, Math::Trunc(owner.blockedDmgBuffValue / 100 * t));
	if (target.reduceDamagePerc > 0)
		t = Math::Sub(t, Math::Trunc(target.reduceDamagePerc * t));
	return t;
}

int DamageRules::VulnerableAndSoul(const ControllerHook &target, const ControllerHook &owner,
                                   const BattleManager *bm, int t)
{
	// demonVariation is added after the vulnerable share but before the soul bonus, which
	// therefore scales it. With t at 10, vulnerable 0.5, variation 2 and soul bonus 0.5, the steps
	// give 15, 17 and 25, since 8.5 rounds to the even 8; the first-turn doubling would make it
	// 50.
	t = Math::Add(Math::Add(t, Math::Rnd(target.vulnerable * t)), owner.demonVariation);
	t = Math::Add(t, Math::Rnd(owner.soulDmgBonus * t));
	if (owner.doubleDmgDealt && bm && bm->fightTurn == 1)
		t = Math::Mul(t, 2);
	return t;
}

int DamageRules::DamageCalculation(ControllerHook &target, int e, ControllerHook &owner, bool determineDamage)
{
	// determineDamage does not make this a dry run. It holds back only DoDamage and the
	// shield-break damage; shields, marks, charges and turn totals change either way. The returned
	// value is what got past the shield and may be negative.
	BattleManager *bm = RequireBattle("DamageCalculation");
	if (!bm)
		return 0;

	// A blinded attacker misses; nothing else of the attack happens.
	if (owner.missAttack >= 1)
	{
		bm->consoleText("\n<color=green>" + owner.Name() + "</color> missed the attack on  <color=yellow>" +
		                target.Name());
		owner.missAttack = std::max(0, owner.missAttack - 1);
		if (owner.missAttack > 0)
			owner.DisplayGeneralEffect(*bm, 21, owner.missAttack);
		else
			owner.HideEffect("blind");
		target.ShowFloatingNumbers(-100, false);
		return 0;
	}

	// The attacker's modifiers.
	const int base = Math::Trunc(owner.damageScale * e);
	const int s = Math::Rnd(owner.strength + owner.temp_strength);
	// Weakness takes a share of the scaled base only, not of strength. Base 10, strength 3 and
	// weakness 0.25 give 13 minus 2, so 11 before the flat bonuses; an attackBonus3 of 50 then
	// raises 11 to 16.
	const int w = Math::Rnd(owner.weakness * base);
	const int r0 = Math::Add(Math::Add(Math::Sub(std::max(0, Math::Add(base, s)), w), owner.attackBonus1),
	                         owner.attackBonus2);
	int t = Math::Trunc(r0 + owner.attackBonus3 * r0 / 100);

	// The target's reduction pool absorbs part of the attack and shrinks by the attack value.
	t = Math::Sub(t, target.defBonus);
	// The hit loses the whole pool, but the pool loses only the raw attack value: a pool of 12
	// facing an attack of 5 takes 12 off the hit and keeps 7.
	target.defBonus = std::max(0, Math::Sub(target.defBonus, e));

	// The relics must run before the roll, because they set the guaranteedCritical flag that it
	// reads.
	const bool crownFired = ApplyCriticalRelics(owner, *bm);
	const bool critical = RollCritical(target, owner, *bm, crownFired, t, e);

	t = LowHealthAndBonuses(target, owner, bm, t, true);
	if (target.applyCardOnHit)
		ApplyTriggered(
		    *bm,
		    [&] { target.ApplyInternalCard(target.cardOnHit, *bm, bm->enemyControllers, nullptr, false); });
	t = VulnerableAndSoul(target, owner, bm, t);
	// VulnerableAndSoul takes the attacker as const, so the variation it added is cleared here and
	// lasts for a single attack.
	owner.demonVariation = 0;

	// A reduceDamage of 1 or more replaces everything computed so far with that fixed number,
	// critical and execute included.
	const int u = target.reduceDamage >= 1 ? target.reduceDamage : t;
	const int v = Math::Add(Math::Trunc(target.brokenShieldDoubleDamage * u), owner.damageVariation);
	// Tells DoDamage that damageVariation is already part of this hit, so that it is not added a
	// second time.
	target.dmgVariationApplied = true;
	int r = Math::Sub(v, Math::Trunc(target.percentageMitigation * v));
	if (owner.intensificationPerc)
	{
		// The bonus grows with the attacker's own shield: a value of 0.25 and 2 shield give 0.5,
		// which turns 10 damage into 15.
		owner.intensificationPercentage = owner.intensificationValue * owner.defense;
		r = Math::Add(r, Math::Trunc(owner.intensificationPercentage * r));
	}

	r = AbsorbWithShield(target, owner, *bm, r, determineDamage);
	if (r > 0)
	{
		if (!determineDamage)
			target.DoDamage(r, &owner, critical);
		// Counts the damage that passed the shield, before DoDamage can change it, so a hit that
		// is then dodged still counts.
		owner.damageDealtThisTurn = Math::Add(owner.damageDealtThisTurn, r);
	}
	else if (target.reflectionDamage >= 1)
		owner.reflectLastDamage = target.reflectionDamage;
	// The raw attack value less what reached health, held between 0 and that value. An attack of
	// 10 with -20 left over counts as 10 mitigated, not 30.
	target.mitigatedDamage = Math::Clamp(Math::Sub(e, r), 0, std::max(e, 0));

	// Copy: an on-hit card may change the list.
	const std::vector<const CardBase *> onHit = target.applyCardsOnHit;
	for (const CardBase *card : onHit)
		ApplyTriggered(*bm,
		               [&] { target.ApplyInternalCard(card, *bm, bm->enemyControllers, nullptr, false); });
	return r;
}

// --- Taking a hit --------------------------------------------------------------------------------

void DamageRules::DoDamage(ControllerHook &target, int v, ControllerHook *owner, bool itsCritic)
{
	BattleManager *bm = RequireBattle("DoDamage");
	if (!bm)
		return;

	// Everything down to the dodge test also happens on a dodged hit: the added card, the strength
	// gain, the penalty card, the critical charge and the reflected damage.
	if (target.isPlayer && target.infernalForTakeAttack)
		bm->AddStackableCardToHand(target.infernalForTakeAttack, target.infernalForTakeAttNum);
	if (target.takeStrength)
	{
		Engine::Debug::Log("recalculando takeStrength");
		target.strength += 1;
		if (target.isPlayer)
		{
			bm->mightInBattle += 1;
			bm->CheckForSpecificAchievements(AchievementType::mightInBattle);
		}
		else
		{
			Engine::Debug::Log("recalculando ELSE:" + target.Name());
			bm->RecalculateDamageprediction(target);
		}
		target.DisplayGeneralEffect(*bm, 1, Math::Trunc(target.strength + target.temp_strength));
	}
	if (target.damagePenalty && owner)
		ApplyTriggered(*bm,
		               [&] { owner->ApplyCard(target.damagePenaltyCard, false, *bm, &target, false, true); });
	if (target.critForDamage)
	{
		// The stack remembers how much was added to criticalRate so that RollCritical can remove
		// it after a critical. The relic shows it as a percentage: two hits of 0.25 show 50.
		target.criticalStack += target.critForDamageValue;
		bm->SetRelicInfo("Huntress Fangs",
		                 Math::Text(Math::Clamp(Math::Trunc(target.criticalStack * 100), 0, 100)));
		bm->AnimateRelicPassiveUsage("Huntress Fangs");
		target.criticalRate =
		    Math::Clamp(target.criticalRate + target.critForDamageValue, target.initialcriticalRate, 1.0f);
	}
	// Damage may come without an attacker, as from status ticks; variation, reflection, doubling
	// by the attacker and lifesteal are then skipped.
	if (owner)
	{
		// The pipeline already added the attacker's variation to this hit.
		if (target.dmgVariationApplied)
			target.dmgVariationApplied = false;
		else
			v = Math::Add(v, owner->damageVariation);
		if (target.reflectDamage)
		{
			// Reflection uses the direct path, which has no reflect step of its own, so two
			// reflecting combatants do not pass the same hit back and forth.
			owner->DoDirectDamage(target.reflectValue, *bm);
			owner->SetHealthBar();
			owner->HealthCheck(*bm);
			if (owner->isPlayer)
				bm->UpdateHealth(Math::Text(owner->health), Math::Text(owner->maxHealth));
		}
	}

	if (target.negateAttacks >= 1)
		SpendDodgeCharge(target, *bm, false);
	else
	{
		// The relic judges the hit before any doubling, so the doublings below also apply to an
		// already reduced hit.
		if (target.relicModifiedDamage)
			v = ApplyDamageModification(target, v);
		if (owner && owner->doubleDamage)
			v = Math::Mul(v, 2);
		// The player's own doubleDamage also doubles damage taken. Together with an attacker who
		// has it, a hit of 5 becomes 20.
		if (target.isPlayer && target.doubleDamage)
			v = Math::Mul(v, 2);
		target.health = target.ClampHealth(Math::Sub(target.health, v));
		if (target.isPlayer)
			if (UIManager *hud = bm->userInterface.Get())
				hud->RedBlur(hud->healthRedEffect.Get(), hud->healthAnim.Get());
		target.ShowFloatingNumbers(v, itsCritic);
		if (owner && bm->playerController == owner)
		{
			bm->lastDmgDoneByPlayer = v;
			bm->CheckForSpecificAchievements(AchievementType::damageDone);
		}
		if (target.moreDmgForLessHealth)
		{
			// The enemy's attack grows with the health it has lost.
			if (target.maxHealth == 0)
				Engine::Debug::LogError("moreDmgForLessHealth: " + target.Name() + " has no maximum health");
			else
			{
				// Value 100, maximum health 50 and 20 health lost give a bonus of 40. The previous
				// bonus is taken off before the new one is added, so the attack follows the
				// current health instead of piling up.
				const int n = Math::Rnd(target.moreDmgForLessHealthValue / target.maxHealth *
				                        Math::Sub(target.maxHealth, target.health));
				Engine::Debug::Log(
				    "ATTACK before: " + Math::Text(target.attack) +
				    " moreDmgForLessHealthLastValue: " + Math::Text(target.moreDmgForLessHealthLastValue));
				target.attack = Math::Sub(target.attack, target.moreDmgForLessHealthLastValue);
				Engine::Debug::Log("ATTACK after: " + Math::Text(target.attack));
				target.attack = Math::Add(target.attack, n);
				target.moreDmgForLessHealthLastValue = n;
				Engine::Debug::Log("ATTACK new: " + Math::Text(target.attack) + "vo4: " + Math::Text(n));
				if (ControllerHook *player = bm->playerController.Get())
					target.SetIntentNumber(
					    Math::Text(player->damageReceivedPrediction(target.attack, target)));
			}
		}
		if (target.health == 0)
		{
			// lastWill holds the target at 1 health and skips all the death reactions below; it is
			// not used up here.
			if (target.lastWill)
				target.health = 1;
			else
			{
				if (target.bulletForDeath)
				{
					if (owner)
						owner->bulletsForDeath += 1;
					target.bulletForDeath = false;
				}
				if (target.ranAttackForDeath)
				{
					// Cleared before RandomDamage runs, so a hit that leads back to this target
					// cannot set it off again.
					target.ranAttackForDeath = false;
					ControllerHook *player = bm->playerController.Get();
					const int count = static_cast<int>(bm->enemyControllers.size());
					if (!player || count == 0)
						Engine::Debug::LogError("ranAttackForDeath: no player or no enemy to hit");
					else
					{
						const int index = GameRandom::Range(0, count);
						ControllerHook *enemy =
						    index >= 0 && index < count
						        ? bm->enemyControllers[static_cast<std::size_t>(index)].Get()
						        : nullptr;
						const CardHook *current = bm->currentCard.Get();
						if (enemy)
							player->RandomDamage(target.ranAttackForDeathValue, *bm, *enemy, *player,
							                     current ? current->cardBase.get() : nullptr);
						else
							LogNoEntry("ranAttackForDeath", static_cast<std::size_t>(index),
							           bm->enemyControllers.size());
					}
				}
				if (target.isPlayer)
				{
					PostOn(target, "Damaged_Character_Play");
					AudioManager::AM().SetGameSync(AudioManager::GameSyncType::State, "Health", "Death");
				}
				else
					PostOn(target, "Enemy_Defeated_Play");
				// DoDamage does not call HealthCheck on its target; that is left to the caller, as
				// AbsorbWithShield does after hurting the attacker.
				target.LeaveTargetingLayers();
			}
		}
		// The totals, the cure and the lifesteal use the full hit, not the health actually lost: a
		// hit of 20 on 5 health counts as 20.
		target.damageReceivedThisTurn = Math::Add(target.damageReceivedThisTurn, v);
		if (owner)
		{
			if (owner->unmitigatedDmgActive)
			{
				owner->unmitigatedDmgBuff = Math::Add(owner->unmitigatedDmgBuff, v);
				owner->DisplayGeneralEffect(*bm, 19, owner->unmitigatedDmgBuff);
			}
			if (owner->cureForDmgDone > 0)
			{
				// Used up by one hit: a value of 25 on a hit of 10 gives 2.5, healed as 3.
				owner->HealCharacter(*owner, Math::Ceil(owner->cureForDmgDone / 100 * v));
				owner->cureForDmgDone = 0;
			}
		}
		target.damageReceived = Math::Add(target.damageReceived, v);
		if (target.isPlayer)
			bm->dmgReceived += static_cast<float>(v);
		if (target.counterblock)
			target.DisplayGeneralEffect(*bm, 20, target.damageReceivedThisTurn / 2);
		// At most one routine starts per hit, and the excess carries over: 27 received against a
		// limit of 20 leaves 7.
		if (target.saveDamageReceived && target.damageReceived >= target.dmgReceivedLimit)
		{
			target.damageReceived = Math::Sub(target.damageReceived, target.dmgReceivedLimit);
			target.StartRoutine(target.MakeDmgForDmgReceived());
		}
		if (owner)
			LifestealFrom(*owner, v, *bm);
	}

	// Thorns and the hurt sound also follow a dodged hit.
	if (target.reflectionDamage >= 1 && owner)
		owner->reflectLastDamage = target.reflectionDamage;
	PostOn(target, target.isPlayer ? "Damaged_Character_Play" : "Enemy_Hurt_Play");
}

// --- Fixed damage --------------------------------------------------------------------------------

void DamageRules::DoDirectDamage(ControllerHook &target, int v, BattleManager &bm)
{
	if (target.negateAttacks >= 1)
	{
		SpendDodgeCharge(target, bm, true);
		return;
	}
	Engine::Debug::Log("\n<color=yellow>" + target.Name() + "</color> took <color=red>" + Math::Text(v) +
	                   "</color> damage from direct hit DRD");
	int left = v;
	if (target.evadeShield)
		target.evadeShield = false;
	else
	{
		const int d = target.defense;
		left = Math::Sub(v, d);
		// A hit of 3 on a shield of 10 leaves 7 shield and nothing for health; a hit of 12 on a
		// shield of 5 leaves 7 damage. The clamp keeps a negative value from raising the shield.
		target.defense = std::max(0, d - Math::Clamp(v, 0, std::max(d, 0)));
		if (d >= 1 && target.defense <= 0)
			target.SetShield(false);
		else
			SetShieldText(target);
	}
	if (left < 1)
		return;
	target.health = target.ClampHealth(Math::Sub(target.health, left));
	target.ShowFloatingNumbers(left, false);
	if (target.lastWill && target.health == 0)
		target.health = 1;
	// No attacker is passed in, so direct damage to an enemy is always credited to the player.
	if (!target.isPlayer)
	{
		bm.lastDmgDoneByPlayer = left;
		bm.CheckForSpecificAchievements(AchievementType::damageDone);
	}
	else
		bm.dmgReceived += static_cast<float>(left);
	if (target.health == 0)
	{
		target.HealthCheck(bm);
		target.UpdateTexts();
	}
	else
		target.SetHealthBar();
}

void DamageRules::DoDirectDmgIgnoringShield(ControllerHook &target, int v, BattleManager &bm)
{
	Engine::Debug::Log("\n<color=yellow>" + target.Name() + "</color> took <color=red>" + Math::Text(v) +
	                   "</color> damage from direct hit (Ignoring shield)");
	// Neither dodge charges nor evadeShield are looked at here, so this damage gets past both and
	// leaves them unspent.
	if (v < 1)
		return;
	target.health = target.ClampHealth(Math::Sub(target.health, v));
	target.ShowFloatingNumbers(v, false);
	if (!target.isPlayer)
	{
		bm.lastDmgDoneByPlayer = v;
		bm.CheckForSpecificAchievements(AchievementType::damageDone);
	}
	if (target.lastWill && target.health == 0)
		target.health = 1;
	if (target.isPlayer)
		bm.dmgReceived += static_cast<float>(v);
	target.HealthCheck(bm);
	target.UpdateTexts();
	target.SetHealthBar();
}

void DamageRules::HitCharacter(ControllerHook &h, ControllerHook &c, int value, BattleManager &bm,
                               ControllerHook &owner, bool canCriticize)
{
	if (h.negateAttacks >= 1)
	{
		SpendDodgeCharge(h, bm, true);
		return;
	}
	const int d = std::max(c.defense, 0);
	if (d >= 1)
	{
		const int absorbed = Math::Clamp(value, 0, d);
		if (absorbed < d)
		{
			c.defense = d - absorbed;
			c.ShowShieldFloatingNumbers(absorbed);
			SetShieldText(c);
		}
		else
		{
			c.ShowShieldFloatingNumbers(d);
			c.defense = 0;
			c.SetShield(false);
		}
	}
	const bool crownFired = ApplyCriticalRelics(owner, bm);
	// The shield is taken off before the critical roll, the reverse of DamageCalculation. A value
	// of 12 on a shield of 5 leaves 7, and a multiplier of 2 makes that 14.
	int dmg = std::max(0, Math::Sub(value, d));
	// With canCriticize false the roll is skipped entirely, so the critical marks and the built-up
	// rate stay as they are.
	const bool critical = canCriticize && RollCritical(h, owner, bm, crownFired, dmg, value);
	c.health = c.ClampHealth(Math::Sub(c.health, dmg));
	Engine::Debug::Log("\n<color=yellow>" + c.Name() + "</color> took <color=red>" + Math::Text(value) +
	                   "</color> damage from direct hit");
	if (dmg >= 1)
		c.ShowFloatingNumbers(dmg, critical);
	if (c.lastWill && c.health == 0)
		c.health = 1;
	if (bm.playerController == &owner)
	{
		bm.lastDmgDoneByPlayer = dmg;
		bm.CheckForSpecificAchievements(AchievementType::damageDone);
	}
	if (c.isPlayer)
		bm.dmgReceived += static_cast<float>(dmg);
	c.SetHealthBar();
	if (c.isPlayer)
		bm.UpdateHealth(Math::Text(c.health), Math::Text(c.maxHealth));
	c.HealthCheck(bm);
	LifestealFrom(owner, dmg, bm);
}

int DamageRules::ApplyDamageModification(ControllerHook &target, int actualDamage)
{
	// Only a hit of at least half the current health spends a charge. The half is a whole number:
	// 51 health gives 25, so a hit of 25 qualifies and is cut to 5.
	if (target.relicMod != 1 || target.prayerBeadsActivation < 1 || actualDamage < target.health * 50 / 100)
		return actualDamage;
	BattleManager *bm = BattleManager::singleton.Get();
	--target.prayerBeadsActivation;
	if (bm)
	{
		bm->AnimateRelicPassiveUsage("Prayer Beads");
		bm->SetRelicInfo("Prayer Beads", Math::Text(target.prayerBeadsActivation));
	}
	return Math::Trunc(actualDamage * 0.2f);
}

std::string DamageRules::DamageText(const ControllerHook &target, const ControllerHook &owner, int dmg,
                                    const CardBase *c)
{
	return "\n<color=green>" + owner.Name() + "</color> did <color=red>" + Math::Text(dmg) +
	       "</color> to <color=yellow>" + target.Name() + "</color> with " +
	       (c ? c->cardName : std::string());
}

void DamageRules::ApplyTriggered(BattleManager &bm, const std::function<void()> &apply)
{
	// The depth is shared by the whole battle, so nested calls add up: eight may be open at once,
	// and a ninth is dropped without running its card.
	if (bm.triggeredCardDepth >= MAX_TRIGGER_DEPTH)
	{
		if (!bm.triggeredChainCut)
			Engine::Debug::LogWarning("Cards set off by hits went " + std::to_string(MAX_TRIGGER_DEPTH) +
			                          " deep; the chain is cut here.");
		bm.triggeredChainCut = true;
		return;
	}
	++bm.triggeredCardDepth;
	apply();
	// Only the return of the outermost card brings the depth to 0, which allows the next chain to
	// log its own cut.
	if (--bm.triggeredCardDepth == 0)
		bm.triggeredChainCut = false;
}

} // namespace Rivo
