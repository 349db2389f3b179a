/*
 * Carries one card from play to consequence on a single combatant. ApplyCard runs counters,
 * repeats and relic reactions first, then the card's effect lines, then the hooks held by owner
 * and target, and last the console line and cleanup. ApplyInternalCard chooses targets for a
 * triggered card and sends each one back through ApplyCard, so applications nest. Flags on the
 * combatants, such as applyDoubleCard and poisonByAttackInternal, stop that nesting from running
 * on. DemonicCheck handles the reactions to spent bullets, and the remaining methods keep play
 * counts, enemy reactions and hook removal.
 */
#include "combat/CardApplication.h"

#include "battle/BattleManager.h"
#include "shell/TutorialManager.h"
#include "run/SessionManager.h"
#include "battle/CardHook.h"
#include "combat/CharacterEvent.h"
#include "combat/Intents.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/GameRandom.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "content/OnPlayCardHook.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <string>

namespace Rivo
{

namespace
{

using Math = CombatMath;

// A random index of the list; -1 (reported) when the list is empty.
int RandomIndex(const std::vector<Engine::Ref<ControllerHook>> &list, const char *rule)
{
	if (list.empty())
	{
		Engine::Debug::LogError(std::string(rule) + ": there is no enemy to pick");
		return -1;
	}
	return GameRandom::Range(0, static_cast<int>(list.size()));
}

// The last argument marks the application as internal, so it skips RegisterCard, the per-turn card
// counters and the enemies' reactions to played cards. Its effect lines and hooks still run.
void ApplyTriggered(ControllerHook &target, const CardBase *c, BattleManager &bm, ControllerHook *owner)
{
	target.ApplyCard(c, false, bm, owner, false, true);
}

bool IsPlayer(const BattleManager &bm, const ControllerHook *combatant)
{
	return combatant && bm.playerController == combatant;
}

// Both repeat rules, Ritual Earring and applyDoublecardForXNextTurns, ask this first and leave
// these two cards single.
bool IsPrepareForWar(const CardBase &c)
{
	return c.cardName == "Prepare for War" || c.cardName == "Prepare for War+";
}

bool IsType(const CardBase &c, const char *type)
{
	return Attribute::IsNamed(c.cardType.Get(), type);
}

// The card's effect object: made at self, hidden and shown again so its particles start.
void PlayCardVfx(ControllerHook &self, const CardBase &c)
{
	if (c.vfx.empty())
		return;
	const Engine::Template *vfx = Engine::Resources::Load<Engine::Template>(c.vfx);
	if (!vfx)
	{
		Engine::Debug::LogError("ApplyCard: the card " + c.cardName + " names no effect at " + c.vfx);
		return;
	}
	Engine::GameObject &effect =
	    Engine::Instantiate(*vfx, self.GetTransform().Position(), Engine::Quaternion());
	effect.SetActive(false);
	effect.SetActive(true);
}

// "Ritual Earring": every N-th card played is applied twice.
void RitualEarring(ControllerHook &self, const CardBase &c, BattleManager &bm, ControllerHook *owner,
                   bool internalCard)
{
	// Without an owner n is 0, which also keeps the remainders below from dividing by zero. With n
	// = 3 the sixth card gives 6 % 3 = 0 and repeats, while the seventh gives 1 and does not.
	const int n = owner ? owner->applyDoublecard : 0;
	if (n >= 1)
		bm.SetRelicInfo("Ritual Earring", Math::Text(bm.numberOfCardsPlayed % n));
	if (n >= 1 && !self.applyDoubleCard && !internalCard && bm.numberOfCardsPlayed != 0 &&
	    bm.numberOfCardsPlayed % n == 0 && !IsPrepareForWar(c))
	{
		// Raised before the nested call, which sees it, skips its own repeat and lowers it again.
		self.applyDoubleCard = true;
		if (std::any_of(c.effects.begin(), c.effects.end(),
		                [](const AttributeHolder &line)
		                { return line.attributeType == AttributeType::addInfernalBullet; }))
			bm.ritualEarringRepetition = true;
		// The repeat clears the guard at its own step, so the next qualifying card repeats again.
		self.ApplyCard(&c, false, bm, owner, false, true);
		// A negative cost is a gain, and the repeat grants it a second time: with 2 points and a
		// cost of -1, 2 - (-1) gives 3.
		if (c.cardCost < 0)
		{
			bm.actionPoints = Math::Sub(bm.actionPoints, c.cardCost);
			bm.SetApInfo();
		}
		if (c.demonicBulletsCost < 0)
		{
			// The gain in bullets is held to the chamber size: 5 bullets, a cost of -2 and a
			// maximum of 6 give 6, not 7.
			bm.demonicBullets = Math::Clamp(bm.demonicBullets - c.demonicBulletsCost, 0, bm.maxDemonicAmmo);
			if (ControllerHook *player = bm.playerController.Get())
				player->SetDemonicBar(bm, bm.demonicBullets);
		}
		bm.AnimateRelicPassiveUsage("Ritual Earring");
		Engine::Debug::Log("Ritual Earring");
	}
	else if (n < 1 || self.applyDoubleCard || internalCard)
		self.applyDoubleCard = false;
}

// The owner's counters of the turn and the relic counters shown for them. "Mask of Rage" reacts to
// a counted card only: its count is not reset when it fires, so a triggered or repeated
// application, or each enemy's share of a group card, would fire it again on the same count.
void CountPlayedCard(const CardBase &c, BattleManager &bm, ControllerHook &owner, bool internalCard)
{
	// The counters move together here, but FiresEvery later lowers three of them separately, so
	// they can differ within a turn. cardsUsedThisTurn is the one that FiresEvery leaves alone.
	if (!internalCard && c.targetType != TargetType::group_enemy)
	{
		++owner.cardsUsedThisTurn;
		++owner.cardsUsedThisTurnForCost;
		++owner.cardsUsedThisTurnForHealth;
		++owner.cardsUsedThisTurnForDefense;
		if (IsPlayer(bm, &owner))
		{
			if (owner.healthFromUsedCards)
				bm.SetRelicInfo("Divine Scroll", Math::Text(owner.cardsUsedThisTurnForHealth));
			if (owner.defenseFromUsedCards)
				bm.SetRelicInfo("Ivory Horn", Math::Text(owner.cardsUsedThisTurnForDefense));
			// The test for at least 1 protects the remainder from a zero divisor. With a limit of
			// 3, the fourth card shows 1.
			if (owner.maskCardLimit >= 1)
				bm.SetRelicInfo("Mask of Rage", Math::Text(owner.cardsUsedThisTurn % owner.maskCardLimit));
		}
		owner.CheckForRelicsPassiveEffects(bm, &owner);
	}
}

// Each non-attack card gives the owner 1 strength; an attack card takes the gathered strength back.
void StrengthPerCard(const CardBase &c, BattleManager &bm, ControllerHook &owner)
{
	if (!owner.strengthForCard)
		return;
	const bool player = IsPlayer(bm, &owner);
	if (IsType(c, "Attack"))
	{
		// Only the strength gathered from cards is taken back: 5 strength with 3 accumulated
		// leaves 2. The clamp keeps the result between 0 and 100.
		owner.strength =
		    Math::Clamp(owner.strength - static_cast<float>(owner.accumulatedStrength), 0.0f, 100.0f);
		if (player)
		{
			bm.mightInBattle = Math::Trunc(owner.strength);
			bm.CheckForSpecificAchievements(AchievementType::mightInBattle);
		}
		owner.accumulatedStrength = 0;
		if (owner.strength <= 0)
		{
			// Returning here keeps the display call at the end from showing again the effect just
			// hidden.
			owner.HideEffect("Might");
			return;
		}
	}
	else
	{
		owner.strength += 1;
		if (player)
		{
			bm.mightInBattle += 1;
			bm.CheckForSpecificAchievements(AchievementType::mightInBattle);
		}
		owner.accumulatedStrength += 1;
	}
	owner.DisplayGeneralEffect(bm, 1, Math::Trunc(owner.strength + owner.temp_strength));
}

// A relic that fires every period cards: n > period fires at once and keeps the remainder.
bool FiresEvery(int &n, int period, const char *relic)
{
	// Leaving here keeps a zero period away from the remainder below. The error is logged only
	// once there is a count to test, so an idle relic stays quiet.
	if (period <= 0)
	{
		if (n != 0)
			Engine::Debug::LogError(std::string(relic) + ": the relic has no card period");
		return false;
	}
	// With a period of 3, a count of 2 waits, 3 fires and becomes 0, and 5 fires and becomes 2. A
	// count of 7 becomes 4, which fires again on the next call.
	if (n == 0 || !(n > period || n % period == 0))
		return false;
	n = n % period == 0 ? 0 : n - period;
	return true;
}

// Relies on CountPlayedCard having run just before. FiresEvery takes each counter by reference and
// lowers it when it fires, so a following uncounted application does not fire the relic again on
// the same count.
void CardCountRelics(ControllerHook &owner, BattleManager &bm)
{
	if (owner.costFromUsedCards &&
	    FiresEvery(owner.cardsUsedThisTurnForCost, owner.costFromUsedLimit, "costFromUsedCards"))
	{
		bm.ReduceCostOfAllCards(owner.costFromUsedValue, true);
		owner.resetCardCostInNextCard = true;
	}
	if (owner.healthFromUsedCards)
	{
		// The count that fired is kept so the relic can show it while it heals, before the
		// remainder replaces it. With a limit of 3 it shows 3, then 0.
		const int before = owner.cardsUsedThisTurnForHealth;
		if (FiresEvery(owner.cardsUsedThisTurnForHealth, owner.HealthFromUsedLimit, "Divine Scroll"))
		{
			bm.SetRelicInfo("Divine Scroll", Math::Text(before));
			bm.AnimateRelicPassiveUsage("Divine Scroll");
			bm.SetHealth(owner.HealthFromUsedValue);
			bm.SetRelicInfo("Divine Scroll", Math::Text(owner.cardsUsedThisTurnForHealth));
		}
	}
	if (owner.defenseFromUsedCards &&
	    FiresEvery(owner.cardsUsedThisTurnForDefense, owner.defenseFromUsedLimit, "Ivory Horn"))
	{
		owner.defense = Math::Add(owner.defense, owner.defenseFromUsedValue);
		owner.SetShield(true);
		bm.AnimateRelicPassiveUsage("Ivory Horn");
		bm.SetRelicInfo("Ivory Horn", Math::Text(owner.cardsUsedThisTurnForDefense));
	}
}

// Steps before the effect lines: counters, repeats and relic reactions to the card.
void BeforeTheLines(ControllerHook &self, const CardBase &c, bool isShow, BattleManager &bm,
                    ControllerHook *owner, bool repeated, bool internalCard)
{
	ControllerHook *player = bm.playerController.Get();
	if (!internalCard && owner)
	{
		if (IsPlayer(bm, owner))
		{
			if (UIManager *hud = bm.userInterface.Get())
				hud->ShowMaxCards(Math::Text(static_cast<int>(bm.handCards.size()) - 1));
			if (TutorialManager *tutorial = bm.tutorialManager.Get(); tutorial && SessionManager::singleton().loadTutorial)
				tutorial->CheckForTutorialObjective(&c, nullptr);
		}
		// Comes before RitualEarring, which reads numberOfCardsPlayed: the total must already
		// include this card, or the repeat would fall one card late.
		owner->RegisterCard(c);
	}
	RitualEarring(self, c, bm, owner, internalCard);

	// Poison on attack: the owner's card rides on every card it applies to an enemy, once.
	if (!self.isPlayer)
	{
		// If the poison card lands on this same combatant, the nested application finds the flag
		// set, takes the else branch and clears it. Without the flag the poison would keep
		// applying itself.
		if (owner && owner->poisonByAttack && !self.poisonByAttackInternal)
		{
			self.poisonByAttackInternal = true;
			self.ApplyInternalCard(owner->poisonByAttack, bm, bm.enemyControllers, player, false);
		}
		else
			self.poisonByAttackInternal = false;
	}
	if (owner && owner->applyDoublecardForXNextTurns >= 1 && !repeated && !IsPrepareForWar(c))
	{
		// The charge is spent before the nested call, and that call carries repeated as true, so
		// the copy cannot use up another charge.
		--owner->applyDoublecardForXNextTurns;
		self.ApplyCard(&c, false, bm, owner, true, true);
	}
	if (!isShow && owner)
		++owner->myTurnNumber;
	if (owner)
		CountPlayedCard(c, bm, *owner, internalCard);
	if (owner && !(player && player->groupAttackRelicTest))
		StrengthPerCard(c, bm, *owner);

	if (c.cardType.Get() && IsType(c, "Attack"))
	{
		++self.attacksReceivedThisTurn;
		if (self.vulnGivenByAttacks)
		{
			// Checked before the remainder, which a zero limit would break. With a limit of 3 the
			// relic answers the third and sixth attacks received in the turn.
			if (self.vulnLimit <= 0)
				Engine::Debug::LogError("Guardian Club: the relic has no attack period");
			else if (self.attacksReceivedThisTurn % self.vulnLimit == 0)
			{
				self.ApplyCard(self.vulnCard, false, bm, player, false, true);
				bm.AnimateRelicPassiveUsage("Guardian Club");
			}
		}
	}
	// Must stay ahead of CardCountRelics, which can set this flag along with a new cost reduction.
	// In the other order the reduction would be undone at once, instead of lasting until the
	// owner's next application.
	if (owner && owner->resetCardCostInNextCard)
	{
		bm.ResetCardCost();
		owner->resetCardCostInNextCard = false;
	}
	if (owner && IsPlayer(bm, owner))
		CardCountRelics(*owner, bm);

	if (IsType(c, "Skill"))
	{
		// A skill the player uses on an enemy is counted on the player, not on the enemy. Group
		// cards are left out because they are applied to enemies one by one and would be counted
		// once for each.
		if (self.isPlayer)
			++self.skillsUsedThisTurn;
		else if (player && owner == player && c.targetType != TargetType::group_enemy)
			++player->skillsUsedThisTurn;
	}
}

// The effect lines, in order, through the dispatch. False when a kind ended the application.
bool ApplyLines(ControllerHook &self, const CardBase &c, bool isShow, BattleManager &bm,
                ControllerHook *owner, bool repeated, bool internalCard, std::string &log)
{
	for (std::size_t i = 0; i < c.effects.size(); ++i)
	{
		const AttributeHolder &line = c.effects[i];
		// The context refers to the shared log, so text added by one line is followed by that of
		// the next, and TargetHooks appends to the same string.
		EffectContext context{self, owner, bm, c, line, i, isShow, repeated, internalCard, log};
		EffectKinds::Apply(context);
		if (!isShow)
			if (const EffectHolder *display = line.visualEffect.Get())
			{
				// A kind that has already shown its own display sets displayDone, which prevents a
				// second one here.
				if (!context.displayDone)
					self.DisplayHolder(*display, 1);
				if (line.visualEffectForTurn)
					self.visualEffectToRemove.push_back(display->id);
			}
		// Stored after the dispatch, so while a line is being applied this field does not yet hold
		// that line's value.
		self.actualEffectValue = line.value;
		// A false result makes ApplyCard return at once: hooks, intent, text update, console line
		// and the closing resets are all skipped.
		if (context.endApplication)
			return false;
	}
	return true;
}

// Compares addresses, so two separate hook objects with equal contents count as different hooks.
bool Holds(const std::vector<const OnPlayCardHook *> &hooks, const OnPlayCardHook *hook)
{
	return std::find(hooks.begin(), hooks.end(), hook) != hooks.end();
}

void RegisterHooks(ControllerHook &self, const CardBase &c, BattleManager &bm, ControllerHook *owner)
{
	for (const Engine::AssetRef<OnPlayCardHook> &ref : c.onPlayOnTarget)
	{
		const OnPlayCardHook *r = ref.Get();
		if (!r)
			continue;
		// A hook is held once. Repeating a reflective shield adds to its damage instead, so a
		// shield of 4 registered twice reflects 8; for the other kinds a repeat changes nothing.
		if (Holds(self.onPlayEventsCondition, r))
		{
			if (r->attributeType == ShortAttributeType::reflective_shield)
			{
				self.dmgReflectiveShield = Math::Add(self.dmgReflectiveShield, r->value);
				self.DisplayGeneralEffect(bm, 17, self.dmgReflectiveShield);
			}
			continue;
		}
		self.onPlayEventsCondition.push_back(r);
		if (r->attributeType == ShortAttributeType::thornmail)
			self.DisplayGeneralEffect(bm, 8, 1);
		else if (r->attributeType == ShortAttributeType::reflective_shield)
		{
			self.dmgReflectiveShield = r->value;
			self.DisplayGeneralEffect(bm, 17, self.dmgReflectiveShield);
		}
	}
	if (!owner)
		return;
	for (const Engine::AssetRef<OnPlayCardHook> &ref : c.onPlayOnOwner)
		if (const OnPlayCardHook *r = ref.Get(); r && !Holds(owner->onPlayEventsCondition, r))
			owner->onPlayEventsCondition.push_back(r);
}

// The damage of a thornmail hook: its percentage of the owner's attack, in whole numbers.
int ThornmailDamage(const OnPlayCardHook &r, const ControllerHook &owner)
{
	// An attack of 40 with a hook value of 25 gives 10.
	return Math::PercentOf(owner.attack, r.value);
}

void OwnerHooks(ControllerHook &self, const CardBase &c, BattleManager &bm, ControllerHook &owner)
{
	// The loop walks a copy, so a hook added or removed by a reaction cannot invalidate the
	// iteration.
	const std::vector<const OnPlayCardHook *> hooks = owner.onPlayEventsCondition;
	for (const OnPlayCardHook *r : hooks)
	{
		if (!Attribute::SameTag(r->cardType.Get(), c.cardType.Get()))
			continue;
		switch (r->attributeType)
		{
		case ShortAttributeType::player_dmg:
			// The upper bound is raised to at least 0 so the clamp's limits never cross. With 3
			// health and a value of 5 the result is 0, not -2.
			owner.health = Math::Clamp(Math::Sub(owner.health, r->value), 0, std::max(owner.maxHealth, 0));
			owner.SetHealthBar();
			break;
		case ShortAttributeType::strength:
			owner.strength += static_cast<float>(r->value);
			if (IsPlayer(bm, &owner))
			{
				bm.mightInBattle = Math::Add(bm.mightInBattle, r->value);
				bm.CheckForSpecificAchievements(AchievementType::mightInBattle);
			}
			owner.DisplayGeneralEffect(bm, 1, Math::Trunc(owner.strength + owner.temp_strength));
			break;
		case ShortAttributeType::thornmail:
			owner.health =
			    Math::Clamp(Math::Sub(owner.health, ThornmailDamage(*r, owner)), 0, std::max(owner.maxHealth, 0));
			owner.SetHealthBar();
			owner.HealthCheck(bm);
			break;
		case ShortAttributeType::enrage:
			// Unlike the strength case, this strengthens the combatant the card was applied to,
			// although the hook is held by the card's owner.
			self.strength += static_cast<float>(r->value);
			if (IsPlayer(bm, &self))
			{
				bm.mightInBattle = Math::Add(bm.mightInBattle, r->value);
				bm.CheckForSpecificAchievements(AchievementType::mightInBattle);
			}
			self.DisplayGeneralEffect(bm, 1, Math::Trunc(self.strength + self.temp_strength));
			break;
		case ShortAttributeType::reflective_shield:
			// Nothing happens on the owner's side: TargetHooks deals with this kind when its
			// holder is the one receiving the card.
			break;
		}
	}
}

void TargetHooks(ControllerHook &self, const CardBase &c, BattleManager &bm, ControllerHook *owner,
                 std::string &log)
{
	const std::vector<const OnPlayCardHook *> hooks = self.onPlayEventsCondition;
	for (const OnPlayCardHook *r : hooks)
	{
		if (!Attribute::SameTag(r->cardType.Get(), c.cardType.Get()))
			continue;
		if (r->attributeType == ShortAttributeType::reflective_shield)
		{
			// The shield answers each defense line separately, with a new random pick each time. A
			// card with two such lines causes two hits, which may fall on different enemies.
			for (const AttributeHolder &line : c.effects)
			{
				if (line.attributeType != AttributeType::defense)
					continue;
				ControllerHook *enemy =
				    CombatantAt(bm.enemyControllers, RandomIndex(bm.enemyControllers, "Reflective shield"));
				if (!enemy || !owner)
					continue;
				self.HitCharacter(*enemy, self.dmgReflectiveShield, bm, *owner, false);
				enemy->UpdateTexts();
			}
			// Queued once however many times it reacts, so the hook and its damage last until
			// RemoveOnEndFight.
			if (!Holds(self.removeOnEndFightList, r))
				self.removeOnEndFightList.push_back(r);
		}
		else if (r->attributeType == ShortAttributeType::thornmail && owner)
		{
			// The damage comes from the attack of the card's owner and falls on that owner, so a
			// stronger attacker is hurt more.
			const int x = ThornmailDamage(*r, *owner);
			log += "\n" + owner->Name() + " received <color=red>" + Math::Text(x) +
			       "</color> damage reflected from <color=yellow>Thornmail effect</color>.";
			self.HitCharacter(*owner, x, bm, *owner, false);
			// The hook is only queued here, not erased, so it stays in onPlayEventsCondition until
			// it is passed to RemoveOnPlay.
			self.removeOnPlayList.push_back(r);
		}
	}
}

// Steps after the lines: the per-card limit, the death layer and the enemy reactions.
void AfterTheConsoleLine(ControllerHook &self, BattleManager &bm, ControllerHook *owner, bool internalCard)
{
	self.checkForDemonicCost = 0;
	if (self.limitOfCards != 0)
	{
		// The comparison comes before the increment. With a limit of 2 and a counter at 0, two
		// applications raise it to 2, and the third empties the action points and lifts the limit.
		if (self.limitOfCards == self.playedCardsNumber)
		{
			bm.actionPoints = 0;
			self.limitOfCards = 0;
		}
		else
			++self.playedCardsNumber;
	}
	self.healthChecked = false;
	if (self.health <= 0)
		self.LeaveTargetingLayers();
	self.apForCritic = false;
	// Triggered and repeated applications are excluded, so enemies react once to a card the player
	// really played, not again to its copies.
	if (!internalCard && owner && IsPlayer(bm, owner))
		owner->CheckUsedCardEffects(bm);
	// Dodging is decided anew at the start of each application, so neither flag may carry over
	// into the next.
	self.dodgeInThisCard = self.dodgeInThisStatus = false;
}

} // namespace

// A null card does nothing. Applications started by BeforeTheLines finish completely before this
// card's own lines run, so a repeat's copy takes effect ahead of the original.
void CardApplication::ApplyCard(ControllerHook &self, const CardBase *c, bool isShow, BattleManager &bm,
                                ControllerHook *owner, bool repeated, bool internalCard)
{
	if (!c)
		return;
	// A card on a combatant with dodge charges is dodged, unless it is the player's card on itself.
	if (self.negateAttacks >= 1 && !(self.isPlayer && IsPlayer(bm, owner)))
		self.dodgeInThisCard = self.dodgeInThisStatus = true;
	PlayCardVfx(self, *c);
	BeforeTheLines(self, *c, isShow, bm, owner, repeated, internalCard);

	std::string log;
	if (isShow)
		self.loadedCard = c;
	if (!ApplyLines(self, *c, isShow, bm, owner, repeated, internalCard, log))
		return;
	if (!isShow)
	{
		// Status stacking and the onApplyCard event belong to real applications; showing an intent
		// must not set them off.
		self.StackStatusEffects(*c, bm);
		if (CharacterEvent *events = self.characterEvent.Get())
			events->CheckForEvents(self, WhenToCheck::onApplyCard, c);
	}
	// Registration precedes both reactions, so a hook brought by this card can already answer the
	// same card when their types match.
	RegisterHooks(self, *c, bm, owner);
	if (owner)
		OwnerHooks(self, *c, bm, *owner);
	TargetHooks(self, *c, bm, owner, log);
	if (isShow)
	{
		// A card without an intent leaves the earlier one in place, though the intent number is
		// still refreshed.
		if (!c->intent.empty())
			self.SetIntent(c);
		Intents::ShowIntentNumber(self, bm, *c);
	}
	self.UpdateTexts();
	// One console line per application, also when the text is empty.
	bm.consoleText(log);
	AfterTheConsoleLine(self, bm, owner, internalCard);
}

// The player is passed as owner for group and random targets, while self is the owner for most
// others. dontCheck leaves out the health bar and death check that follow the enemy and cardOwner
// cases; it does not reach HitAll.
void CardApplication::ApplyInternalCard(ControllerHook &self, const CardBase *c, BattleManager &bm,
                                        std::vector<Engine::Ref<ControllerHook>> &enemies,
                                        ControllerHook *owner, bool dontCheck)
{
	if (!c)
		return;
	ControllerHook *player = bm.playerController.Get();
	// The tests read the target type again each time: an application may change the card.
	if (c->targetType == TargetType::group_enemy)
		for (int i = static_cast<int>(enemies.size()) - 1; i >= 0; --i)
			if (ControllerHook *enemy = CombatantAt(enemies, i))
				ApplyTriggered(*enemy, c, bm, player);
	if (c->targetType == TargetType::self)
	{
		// While the poison card started by BeforeTheLines is being applied, the player is its
		// owner even though it targets the enemy itself. Otherwise an enemy owns its own self
		// card.
		if (self.isPlayer)
			ApplyTriggered(self, c, bm, &self);
		else
			ApplyTriggered(self, c, bm, self.poisonByAttackInternal ? player : &self);
	}
	if (c->targetType == TargetType::ran_enemy)
		if (ControllerHook *enemy = CombatantAt(enemies, RandomIndex(enemies, "ran_enemy")))
			ApplyTriggered(*enemy, c, bm, player);
	// Walking from the last index down means that an enemy removed by its own hit does not shift
	// those still waiting.
	if (c->targetType == TargetType::other_enemies)
		for (int i = static_cast<int>(enemies.size()) - 1; i >= 0; --i)
			if (ControllerHook *enemy = CombatantAt(enemies, i); enemy && enemy != &self)
				ApplyTriggered(*enemy, c, bm, &self);
	if (c->targetType == TargetType::enemy)
	{
		if (self.isPlayer)
		{
			// The index is kept so the same slot can be looked up again after the hit.
			const int i = RandomIndex(bm.enemyControllers, "enemy");
			if (ControllerHook *enemy = CombatantAt(bm.enemyControllers, i))
			{
				ApplyTriggered(*enemy, c, bm, &self);
				// The card may have killed the enemy and shortened the list.
				if (!dontCheck)
				{
					if (ControllerHook *still = CombatantAt(bm.enemyControllers, i))
						still->SetHealthBar();
					if (ControllerHook *still = CombatantAt(bm.enemyControllers, i))
						still->HealthCheck(bm);
				}
			}
		}
		else if (player)
			ApplyTriggered(*player, c, bm, &self);
	}
	if (c->targetType == TargetType::all_characters)
		HitAll(c, bm, owner);
	if (c->targetType == TargetType::cardOwner)
	{
		if (!owner)
			Engine::Debug::LogError("cardOwner: the card " + c->cardName + " has no owner to apply to");
		else
		{
			// The roles swap here: the owner receives the card and self becomes its owner.
			ApplyTriggered(*owner, c, bm, &self);
			if (!dontCheck)
			{
				owner->SetHealthBar();
				owner->HealthCheck(bm);
			}
		}
	}
}

// The player is hit and checked before the enemies. The owner is handed on unchanged and may be
// null, as it is when CheckUsedCardEffects starts the card.
void CardApplication::HitAll(const CardBase *c, BattleManager &bm, ControllerHook *owner)
{
	if (ControllerHook *player = bm.playerController.Get())
	{
		ApplyTriggered(*player, c, bm, owner);
		player->SetHealthBar();
		player->HealthCheck(bm);
	}
	// A death can shorten the list: each step checks the index again.
	for (int i = static_cast<int>(bm.enemyControllers.size()) - 1; i >= 0; --i)
	{
		if (ControllerHook *enemy = CombatantAt(bm.enemyControllers, i))
			ApplyTriggered(*enemy, c, bm, owner);
		if (ControllerHook *enemy = CombatantAt(bm.enemyControllers, i))
			enemy->SetHealthBar();
		if (ControllerHook *enemy = CombatantAt(bm.enemyControllers, i))
			enemy->HealthCheck(bm);
	}
}

void CardApplication::RegisterCard(ControllerHook &self, const CardBase &c)
{
	// A card without a type returns before either count, so it does not advance
	// numberOfCardsPlayed.
	const Attribute *type = c.cardType.Get();
	if (!type)
		return;
	if (self.isPlayer)
		if (BattleManager *bm = BattleManager::singleton.Get())
			++bm->numberOfCardsPlayed;
	// Matching goes through SameTag rather than the pointer key, so a type that matches one
	// already held raises that entry instead of starting a second.
	for (auto &[held, count] : self.playedCards)
		if (Attribute::SameTag(held, type))
		{
			++count;
			return;
		}
	self.playedCards[type] = 1;
}

int CardApplication::GetTimesPlayedCard(const ControllerHook &self, const Attribute *t)
{
	for (const auto &[held, count] : self.playedCards)
		if (Attribute::SameTag(held, t))
			return count;
	return 0;
}

void CardApplication::CheckUsedCardEffects(ControllerHook &player, BattleManager &bm)
{
	// The size is read again on each pass because a triggered card may shorten the list, and the
	// loop stops once the player has no health left.
	for (std::size_t i = 0; i < bm.enemyControllers.size() && player.health > 0; ++i)
	{
		ControllerHook *enemy = bm.enemyControllers[i].Get();
		if (!enemy || enemy->attackForUsedCards < 1)
			continue;
		const int n = enemy->attackForUsedCards;
		// With n = 4 the reaction comes on the fourth, eighth and twelfth cards; after six cards
		// the display below shows 2.
		if (bm.numberOfCardsPlayed % n == 0)
		{
			// applyCardFromEnemy decides who carries out the card: 1 means the enemy, anything
			// else the player. No owner is passed, so a cardOwner card would only log an error.
			if (const CardBase *card = enemy->cardForUsedCards)
				(enemy->applyCardFromEnemy == 1 ? *enemy : player)
				    .ApplyInternalCard(card, bm, bm.enemyControllers, nullptr, false);
			else
			{
				const CardBase *reaction = nullptr;
				if (enemy->character && enemy->character->characterState.size() > 2 &&
				    !enemy->character->characterState[2].abilityCards.empty())
					reaction = enemy->character->characterState[2].abilityCards[0].Get();
				// Without a dedicated card, the first ability card of the third state replaces the
				// enemy's loaded card. It is loaded here, not applied.
				if (reaction)
					enemy->loadedCard = reaction;
				else
					Engine::Debug::LogError("CheckUsedCardEffects: " + enemy->Name() +
					                        " has no ability card in its third state");
			}
		}
		// The enemy list may have changed under the triggered card.
		if (i < bm.enemyControllers.size() && bm.enemyControllers[i] == enemy && enemy->effectForUsedCards)
			enemy->DisplayHolder(*enemy->effectForUsedCards, bm.numberOfCardsPlayed % n);
	}
}

// The reactions run in a fixed order, starting with the overcharge countdown. The random hits and
// the burns at the end need an owner, while those before them work without one.
void CardApplication::DemonicCheck(ControllerHook &self, int value, BattleManager &bm, ControllerHook *owner,
                                   const CardBase *c)
{
	self.spentBulletsPerTurn = Math::Add(self.spentBulletsPerTurn, value);
	Engine::Debug::Log("spentBulletsPerTurn: " + Math::Text(self.spentBulletsPerTurn));
	bm.CheckForSpecificAchievements(AchievementType::spentBullets);

	// Overcharge: the multiplier lasts a number of cards.
	if (bm.dbMultiplier)
	{
		// With 2 cards left, one call lowers the count to 1 and the next restores the multiplier
		// to 1 and ends the overcharge.
		if (bm.dbMulForCard <= 1)
		{
			bm.demonicBulletsMultiplier = 1;
			bm.dbMulForCard = 0;
			bm.dbMultiplier = false;
			self.HideDisplayEffect("Overcharged");
		}
		else
		{
			--bm.dbMulForCard;
			self.DisplayEffects("Overcharged", "positive", bm.dbMulForCard, "", nullptr, "");
		}
	}
	if (self.demonicForDefence)
	{
		// Three bullets at 2 defence each add 6.
		self.defense = Math::Add(self.defense, Math::Mul(value, self.demonicForDefValue));
		self.DefenseGained(value);
		if (self.defense >= 1)
			self.SetShield(true);
	}
	if (self.demonicForCost)
	{
		std::vector<CardHook *> candidates;
		for (const Engine::Ref<CardHook> &card : bm.handCards)
			if (CardHook *hand = card.Get();
			    hand && hand->cardBase && hand->cardBase->cardCost >= 1 && !(bm.currentCard == hand))
				candidates.push_back(hand);
		// The number of reductions is fixed by the starting candidates: 5 bullets with 2 payable
		// cards give 2 reductions, even if one card takes both.
		const int k = std::min(value, static_cast<int>(candidates.size()));
		// The same card can be picked again while its cost is above 0.
		for (int i = 0; i < k && !candidates.empty(); ++i)
		{
			const int index = GameRandom::Range(0, static_cast<int>(candidates.size()));
			if (index < 0 || index >= static_cast<int>(candidates.size()))
				break;
			CardHook *card = candidates[static_cast<std::size_t>(index)];
			card->SetCost(-self.demonicForCostvalue, false);
			card->resetCardCost = true;
			// A card that has reached 0 leaves the draw, so a later pick is not wasted on it.
			if (card->cardBase->cardCost <= 0)
				candidates.erase(candidates.begin() + index);
		}
	}
	if (self.critForEmptyBullets)
		self.criticalRate = Math::Clamp(self.criticalRate + self.critForEmptyBulletsValue * value,
		                                self.initialcriticalRate, 1.0f);

	// Death marks: every enemy marked is hit once per bullet.
	if (ControllerHook *player = bm.playerController.Get())
		for (int shot = 0, shots = Math::Repeats(value); shot < shots; ++shot)
			for (int i = static_cast<int>(bm.enemyControllers.size()) - 1; i >= 0; --i)
				if (ControllerHook *enemy = CombatantAt(bm.enemyControllers, i); enemy && enemy->deathMark)
					player->HitCharacter(*enemy, enemy->limitDeathMark, bm, *player, false);

	if (!owner)
		return;
	auto randomHit = [&](int damage)
	{
		if (ControllerHook *enemy =
		        CombatantAt(bm.enemyControllers, RandomIndex(bm.enemyControllers, "random damage")))
			self.RandomDamage(damage, bm, *enemy, *owner, c);
	};
	if (self.demonicForRandomDmg)
		randomHit(self.dmgRandomDmg);
	// Works for a single call: the flag is cleared after the hit, whereas demonicForRandomDmg
	// stays on.
	if (self.oneDemonicForRandomDmg)
	{
		randomHit(self.dmgOneRandomDmg);
		self.oneDemonicForRandomDmg = false;
	}
	if (owner->improveDemonicBullets)
	{
		const int n = Math::Repeats(Math::Add(value, owner->checkForDemonicCost));
		// Copied first, since applying an effect may change the list being walked. With 2 bullets
		// and a stored cost of 1, each matching entry is applied 3 times.
		const std::vector<NegativeEffect> entries = self.negativeEffects;
		for (int i = 0; i < n; ++i)
			for (const NegativeEffect &entry : entries)
				if (entry.applicationCondition == ConditionType::useOfDemonicBullets)
					self.ApplyNegativeEffects(entry, *owner, bm);
		self.checkForDemonicCost = 0;
	}
}

void CardApplication::RemoveOnPlay(ControllerHook &self, const OnPlayCardHook *r)
{
	if (!r)
		return;
	auto &hooks = self.onPlayEventsCondition;
	if (const auto found = std::find(hooks.begin(), hooks.end(), r); found != hooks.end())
		hooks.erase(found);
	if (r->attributeType == ShortAttributeType::thornmail)
		self.HideEffect("reflect");
	else if (r->attributeType == ShortAttributeType::reflective_shield)
	{
		// The whole accumulated damage goes with the hook, so a later shield starts from its own
		// value.
		self.dmgReflectiveShield = 0;
		self.HideEffect("Reflective shield");
	}
}

void CardApplication::RemoveOnEndFight(ControllerHook &self)
{
	// The list is emptied before the removals begin, so running this twice does not remove the
	// same hooks again.
	const std::vector<const OnPlayCardHook *> hooks = std::exchange(self.removeOnEndFightList, {});
	for (const OnPlayCardHook *r : hooks)
		RemoveOnPlay(self, r);
}

} // namespace Rivo
