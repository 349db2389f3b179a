/*
 * Changes a combatant's status entries and the combat fields they stand for. Entries come in
 * through StackStatusEffects, act through ApplyStatusEffect, which passes them to StatusTickKinds,
 * and lose life in InitTurn or, for poison and bleeding, also in StatusEffectsInParalysis. An
 * entry out of life waits in toRemoveEffects until the next InitTurn, where RemoveStatusEffect
 * resets its fields and panel display before the store drops it. The cleanses and ResetStatus skip
 * that wait. RemoveStatusEffect leaves the store alone, so a caller has to remove the entry right
 * after it, or the undo could run twice.
 */
#include "combat/StatusRules.h"

#include "battle/BattleManager.h"
#include "combat/CharacterUI.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/StatusTickKinds.h"
#include "combat/TurnCounters.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/EffectHolder.h"
#include "content/OnPlayCardHook.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shell/LocalizationUtility.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Rivo
{

namespace
{

using Math = CombatMath;

constexpr const char *STUNNED_TEXT = "This enemy is stunned. It will do nothing on its turn.";
// Index into an enemy's intentIcons, so the list needs at least 8 icons for the stunned one to be
// shown.
constexpr std::size_t STUNNED_ICON = 7;

// The kinds RemoveNegativeStatus takes. RemoveOneNegativeEffect has its own shorter list, without
// bleeding, so a new debuff has to be considered in both.
bool IsNegativeCleansed(AttributeType kind)
{
	switch (kind)
	{
	case AttributeType::vulnerable:
	case AttributeType::weakness:
	case AttributeType::frail:
	case AttributeType::poison:
	case AttributeType::bleeding:
		return true;
	default:
		return false;
	}
}

void DestroyKept(Engine::Ref<Engine::GameObject> &kept)
{
	if (Engine::GameObject *effect = kept.Get())
		Engine::Destroy(effect);
	kept.Reset();
}

// Statuses the dodge of a card keeps off.
bool IsDodged(AttributeType kind)
{
	// Poison is not in the list, so it stacks even while dodgeInThisStatus is set.
	return kind == AttributeType::vulnerable || kind == AttributeType::weakness ||
	       kind == AttributeType::frail || kind == AttributeType::bleeding;
}

// Queued entries of these kinds whose life a restack or a cleanse raised again stay. Bleeding is
// among them: applied again in the turn after its last tick, it keeps its new value.
bool SurvivesTheQueueWithLife(AttributeType kind)
{
	// Kinds not listed are undone once queued, even if a restack has raised their life since.
	switch (kind)
	{
	case AttributeType::vulnerable:
	case AttributeType::weakness:
	case AttributeType::frail:
	case AttributeType::lifesteal_caster:
	case AttributeType::poison:
	case AttributeType::bleeding:
		return true;
	default:
		return false;
	}
}

bool IsPositiveCleansed(AttributeType kind)
{
	// temp_strength and temp_dexterity are not listed, so their entries outlast a positive
	// cleanse.
	return kind == AttributeType::strength || kind == AttributeType::dexterity ||
	       kind == AttributeType::lifesteal_caster;
}

// One tick and the ageing of an entry; an entry that runs out of life is queued.
void TickAndAge(ControllerHook &self, StatusEffect &entry, const StatusStore::Entry &shared,
                BattleManager &bm)
{
	// Life 2 ticks at two turn starts, going from 2 to 1 and from 1 to 0, and is queued at the
	// second. ProcessRemovalQueue undoes it at the third, so the effect of the last tick lasts
	// through the turn between.
	if (!entry.ticksPaused)
	{
		self.ApplyStatusEffect(entry, bm, false);
		if (entry.ticksOnce)
			entry.ticksPaused = true;
	}
	if (entry.isInfinite || entry.ticksPaused)
		return;
	entry.life = Math::Sub(entry.life, 1);
	// The caller's shared pointer is queued, which keeps the entry valid even if its own handler
	// has removed it from the store.
	if (entry.life <= 0)
		self.toRemoveEffects.push_back(shared);
}

// Undoes and deletes the queued entries, unless their life came back. An entry is undone once:
// one the store no longer holds was undone when it was deleted.
void ProcessRemovalQueue(ControllerHook &self)
{
	// Emptied before the loop, so an entry queued from now on waits for the next turn start, and
	// one that is skipped for its life is off the queue.
	const std::vector<StatusStore::Entry> queue = std::exchange(self.toRemoveEffects, {});
	for (const StatusStore::Entry &queued : queue)
	{
		if (queued->life >= 1 && SurvivesTheQueueWithLife(queued->attributeType))
			continue;
		// Holds compares addresses. The queue's pointer keeps the old entry allocated, so a newer
		// entry of the same kind cannot share its address and be deleted by mistake. An entry
		// queued twice is undone once, because the second pass no longer finds it in the store.
		if (!self.statusEffects.Holds(*queued))
			continue;
		StatusRules::RemoveStatusEffect(self, *queued);
		self.statusEffects.Remove(queued->attributeType);
	}
}

void Unblock(ControllerHook &self, const Attribute *attribute)
{
	const auto found =
	    std::find_if(self.cantPlayType.begin(), self.cantPlayType.end(),
	                 [&](const Attribute *held) { return Attribute::SameTag(held, attribute); });
	if (found == self.cantPlayType.end())
		return;
	self.cantPlayType.erase(found);
	// Only Attack and Skill have a display to clear; the panel names the Attack block Disarm.
	const bool attack = Attribute::IsNamed(attribute, "Attack");
	if (!attack && !Attribute::IsNamed(attribute, "Skill"))
		return;
	self.HideEffect(attack ? "Disarm" : "Skill");
	// The notice of the blocked type goes with it.
	if (Engine::Animator *notice = self.blockedAttackAnim.Get())
		notice->SetTrigger("Disappear");
}

} // namespace

// Many kinds own their field outright, so it is simply reset. temp_strength, temp_dexterity and
// lifesteal can hold more than this entry's share, so only e.value is subtracted and the rest is
// shown again. A kind without a case, such as strength, changes nothing here.
void StatusRules::RemoveStatusEffect(ControllerHook &self, StatusEffect &e)
{
	BattleManager *bm = BattleManager::singleton.Get();
	switch (e.attributeType)
	{
	case AttributeType::defense_multiplier:
		self.defenseMultiplier = 1;
		break;
	case AttributeType::vulnerable:
		self.vulnerable = 0;
		self.HideEffect("Exposed");
		break;
	case AttributeType::weakness:
		self.weakness = 0;
		self.HideEffect("Impaired");
		break;
	case AttributeType::frail:
		self.frail = 0;
		self.HideEffect("Brittle");
		break;
	case AttributeType::blockCardType:
		Unblock(self, e.attribute.Get());
		break;
	case AttributeType::dmg_mult_fromHealth:
		self.attackBonus2 = 0;
		break;
	case AttributeType::action_points:
		// The extra points belong to the player, whichever combatant holds the entry, so nothing
		// is reset when there is no battle or player.
		if (ControllerHook *player = bm ? bm->playerController.Get() : nullptr)
		{
			player->extraActionPoints = 0;
			player->hideApEffects = true;
			player->hideNextTurn = 0;
		}
		break;
	case AttributeType::dexterity:
		self.dexterity = 0;
		self.HideEffect("Agility");
		break;
	case AttributeType::temp_strength:
	{
		// With strength 2, temp_strength 3 and an entry value of 3, 2 is left and Might stays on
		// the panel as 2. With strength 0 it would be hidden.
		self.temp_strength -= e.value;
		const int shown = Math::Trunc(self.strength + self.temp_strength);
		if (shown > 0 && bm)
			self.DisplayGeneralEffect(*bm, 1, shown, &e);
		else
			self.HideEffect("Might");
		break;
	}
	case AttributeType::lifesteal_caster:
		self.lifesteal = std::max(0.0f, self.lifesteal - e.value);
		if (self.lifesteal > 0 && bm)
			self.DisplayGeneralEffect(*bm, 0, Math::Trunc(self.lifesteal));
		else
			self.HideEffect("Lifesteal");
		break;
	case AttributeType::lastWill:
		self.lastWill = false;
		self.HideEffect("Last Will");
		break;
	case AttributeType::addDemonicBullets:
		self.HideEffect("Bullet Increased");
		break;
	case AttributeType::dmgForStrength:
		self.takeStrength = false;
		self.takeStrengthCount = 0;
		if (self.dmgForMightEffect)
			self.HideDisplayEffect(self.dmgForMightEffect->id);
		self.dmgForMightEffect = nullptr;
		break;
	case AttributeType::poison:
		self.poison = 0;
		self.HideEffect("poison");
		DestroyKept(self.actualPoisonVfx);
		break;
	case AttributeType::apForBattle:
		if (bm)
			bm->SetApInfo();
		if (self.isPlayer)
			self.HideEffect(e.value < 0 ? "negativeAp" : "positiveAp");
		break;
	case AttributeType::showBossEffects:
		// A display holder takes precedence; valueToCompare is consulted only for an entry without
		// one.
		if (const EffectHolder *shown = e.visualEffect.Get())
			self.HideDisplayEffect(shown->id);
		else if (e.valueToCompare == 3)
			self.HideEffect("snake2");
		else if (e.valueToCompare == 2)
			self.HideEffect("stun2");
		else
			self.HideEffect("");
		break;
	case AttributeType::temp_dexterity:
	{
		self.temp_dexterity = Math::Sub(self.temp_dexterity, Math::Trunc(e.value));
		const int shown = self.temp_dexterity + self.dexterity;
		if (shown > 0 && bm)
			self.DisplayGeneralEffect(*bm, 2, shown, &e);
		else
			self.HideEffect("Agility");
		break;
	}
	case AttributeType::bleeding:
		self.bleeding = 0;
		self.activeBleeding = false;
		self.HideEffect("Bleeding");
		DestroyKept(self.actualBleedingVfx);
		break;
	case AttributeType::limitPlayableCards:
		self.limitPlayableCards = 0;
		self.limitedcards = false;
		self.HideDisplayEffect("3 Cards Debuff");
		break;
	default:
		break;
	}
}

void StatusRules::RemoveEffect(ControllerHook &self, AttributeType attribute)
{
	// Copied, not bound by reference: Get returns the store's own slot, which Remove empties.
	const StatusStore::Entry entry = self.statusEffects.Get(attribute);
	if (!entry)
		return;
	RemoveStatusEffect(self, *entry);
	self.statusEffects.Remove(attribute);
}

void StatusRules::RemoveNegativeStatus(ControllerHook &self)
{
	self.deletedStatuses.clear();
	self.deletedEffects.clear();
	for (const StatusStore::Entry &entry : self.statusEffects.Snapshot())
	{
		const AttributeType kind = entry->attributeType;
		if (!IsNegativeCleansed(kind))
			continue;
		// A card effect hands the removed entries on as templates: two turns more there.
		entry->life += 2;
		self.deletedStatuses.push_back(entry);
		if (kind == AttributeType::poison || kind == AttributeType::bleeding)
		{
			// Read before the undo below, which sets poison and bleeding to 0. The amounts are
			// recorded apart from the entry because they live on the combatant.
			AttributeHolder amount;
			amount.attributeType = kind;
			amount.value = Math::Trunc(kind == AttributeType::poison ? self.poison : self.bleeding);
			self.deletedEffects.push_back(amount);
		}
		RemoveStatusEffect(self, *entry);
		self.statusEffects.Remove(kind);
	}
	for (const StatusStore::Entry &queued : self.toRemoveEffects)
		queued->life += 1;
}

void StatusRules::StackStatusEffects(ControllerHook &self, const CardBase &c, BattleManager &bm)
{
	for (const StatusEffect &t : c.statusEffects)
	{
		if (self.dodgeInThisStatus && IsDodged(t.attributeType))
			continue;
		StatusEffect *e = self.statusEffects.Find(t.attributeType);
		if (e)
		{
			// Restacking life 2 on a remaining 1 gives 3, or 4 when the status also ticks in the
			// turn it is played. A new entry gets exactly the template's life instead.
			e->life = Math::Add(e->life, t.life);
			if (t.ticksPlayedTurn &&
			    !(e->attributeType == AttributeType::lifesteal_caster && e->ticksOnce && e->life == 0))
				e->life = Math::Add(e->life, 1);
			e->additive = true;
		}
		else
		{
			e = &self.statusEffects.Add(t.attributeType);
			e->life = t.life;
		}
		// A restack adds the lives and replaces the strength.
		e->isInfinite = t.isInfinite;
		e->value = t.value;
		e->valueToCompare = t.valueToCompare;
		e->description = t.description;
		e->attribute = t.attribute;
		e->card = t.card;
		e->visualEffect = t.visualEffect;
		e->ticksOnce = t.ticksOnce;
		e->consoleTrack = t.consoleTrack;
		e->ticksPaused = t.ticksPaused;
		if (!t.ticksPlayedTurn)
			continue;

		// The status acts at once, in the turn it is applied.
		const StatusStore::Entry shared = self.statusEffects.Get(t.attributeType);
		// The shared pointer was taken first because a handler may delete the entry, and e is
		// still read and queued afterwards.
		self.ApplyStatusEffect(*e, bm, true);
		if (e->ticksOnce)
			e->ticksPaused = true;
		const AttributeType kind = e->attributeType;
		// A life of 0 covers just the current turn: the entry is queued now and undone at the next
		// turn start, before it could tick again.
		if (e->life == 0 && !e->isInfinite)
			self.toRemoveEffects.push_back(shared);
		// TickAndAge does not age a paused entry, so a ticksOnce entry of these kinds is queued
		// here, whatever its life.
		if (kind == AttributeType::action_points && e->ticksOnce)
			self.toRemoveEffects.push_back(shared);
		if (kind == AttributeType::temp_strength && e->ticksOnce)
			self.toRemoveEffects.push_back(shared);
		// With life 1 or more a lifesteal_caster entry passes the queue and stays in the store; at
		// 0 it is undone.
		if (kind == AttributeType::lifesteal_caster && e->ticksOnce)
			self.toRemoveEffects.push_back(shared);
		// Keeps restacks from adding up: with another life of 1 and the played turn's extra 1, -1
		// + 1 + 1 is 1 again, where a kept 1 would give 3.
		if (kind == AttributeType::blockCardType && e->ticksOnce && e->life == 1)
			e->life = -1;
	}
}

void StatusRules::InitTurn(ControllerHook &self, BattleManager &bm)
{
	self.CheckForEvent(WhenToCheck::startOfTurn);
	std::erase_if(self.summoned,
	              [](const Engine::Ref<ControllerHook> &add) { return !add || add->health <= 0; });

	// Per-turn resets.
	self.extraActionPoints = 0;
	self.demonicBulletConsumed = 0;
	self.mitigatedDamage = 0;
	bm.dontUseDemonicBullets = false;
	self.demonicForRandomDmg = false;
	self.improveDemonicBullets = false;
	self.lastDmgDone = 0;
	self.reflectDamage = false;
	if (!self.reflectDmgNotRemovable)
		self.HideDisplayEffect("Reflect Damage");
	self.cardCountStarted = self.usedCardCountStarted = false;
	self.skillsUsedThisTurn = self.cardsUsedThisTurn = 0;
	TurnCounters::NewTurn(self);

	// Must come before the walk, or entries that ended at the last turn start would tick once
	// more.
	ProcessRemovalQueue(self);
	// Handlers may add or delete entries: the walk is over a snapshot, and entries added now first
	// tick at the next turn start.
	for (const StatusStore::Entry &entry : self.statusEffects.Snapshot())
		TickAndAge(self, *entry, entry, bm);

	// Extra lifesteal granted during a turn is active for exactly the combatant's next turn.
	self.lifesteal -= self.extraLifeStealToRemove;
	// Zeroed before SetLifeSteal, which writes the new amount here. Lifesteal 2 with 3 extra
	// becomes 5 now and drops back to 2 at the next turn start.
	self.extraLifeStealToRemove = 0;
	SetLifeSteal(self, bm);

	self.damageReceivedLastTurn = 0;
	self.theRedShield = false;

	if (const OnPlayCardHook *hook = self.removeOnPlayCardHook)
	{
		auto &hooks = self.onPlayEventsCondition;
		if (const auto found = std::find(hooks.begin(), hooks.end(), hook); found != hooks.end())
		{
			hooks.erase(found);
			if (hook->attributeType == ShortAttributeType::thornmail)
				self.HideEffect("reflect");
		}
		self.removeOnPlayCardHook = nullptr;
	}
	const std::vector<const OnPlayCardHook *> dropped = std::exchange(self.removeOnPlayList, {});
	for (const OnPlayCardHook *hook : dropped)
		self.RemoveOnPlay(hook);

	self.lastRoundKilledUnit = self.killedUnit;
	self.killedUnit = 0;
	self.playedCards.clear();
	// A combatant that its statuses killed is handed to the battle here.
	self.HealthCheck(bm);
}

void StatusRules::StatusEffectsInParalysis(ControllerHook &self)
{
	BattleManager *bm = BattleManager::singleton.Get();
	if (!bm)
	{
		Engine::Debug::LogError("StatusEffectsInParalysis: there is no battle");
		return;
	}
	// No other kind ticks or ages here, and the removal queue is not processed, so an entry that
	// reaches 0 stays in force until the next InitTurn.
	for (const StatusStore::Entry &entry : self.statusEffects.Snapshot())
		if (entry->attributeType == AttributeType::poison || entry->attributeType == AttributeType::bleeding)
			TickAndAge(self, *entry, entry, *bm);
}

void StatusRules::ApplyStatusEffect(ControllerHook &self, StatusEffect &e, BattleManager &bm,
                                    bool ticksPlayedTurn)
{
	// A handler may take its own entry out of the store: it lives until the tick is done.
	const StatusStore::Entry keep =
	    self.statusEffects.Holds(e) ? self.statusEffects.Get(e.attributeType) : nullptr;
	// For an entry that is not the store's own, keep is null. The caller then has to keep it
	// alive, since e is read again after the handler.
	std::string log;
	StatusTickContext context{self, e, bm, ticksPlayedTurn, log};
	StatusTickKinds::Apply(context);
	if (const EffectHolder *display = e.visualEffect.Get())
	{
		if (!context.displayDone)
			self.DisplayHolder(*display, 1);
		if (e.visualEffectForTurn)
			self.visualEffectToRemove.push_back(display->id);
	}
	self.UpdateTexts();
	// One console line per tick, also when the text is empty.
	bm.consoleText(log);
}

void StatusRules::RemoveOneNegativeEffect(ControllerHook &self)
{
	// Goes in store order, so an entry placed in a freed slot can be taken before older ones.
	for (const AttributeType kind : self.statusEffects.Kinds())
		if (kind == AttributeType::vulnerable || kind == AttributeType::weakness ||
		    kind == AttributeType::frail || kind == AttributeType::poison)
		{
			RemoveEffect(self, kind);
			return;
		}
}

void StatusRules::RemovePositiveStatus(ControllerHook &self)
{
	BattleManager *bm = BattleManager::singleton.Get();
	self.deletedPosStatuses.clear();
	self.deletedPosEffects.clear();
	self.totalPosEffectRemoved = 0;
	// Entries go first, since undoing them lowers the fields recorded below: lifesteal 5 with an
	// entry of 3 leaves 2 to record, and a dexterity entry leaves 0, so that block is skipped.
	for (const StatusStore::Entry &entry : self.statusEffects.Snapshot())
	{
		if (!IsPositiveCleansed(entry->attributeType))
			continue;
		self.deletedPosStatuses.push_back(entry);
		self.totalPosEffectRemoved = Math::Add(self.totalPosEffectRemoved, Math::Trunc(entry->value));
		RemoveStatusEffect(self, *entry);
		self.statusEffects.Remove(entry->attributeType);
	}

	// The values held outside the store.
	auto record = [&](AttributeType kind, int value)
	{
		AttributeHolder removed;
		removed.attributeType = kind;
		removed.value = value;
		self.deletedPosEffects.push_back(removed);
	};
	if (self.lifesteal > 0)
	{
		record(AttributeType::lifesteal_caster, Math::Trunc(self.lifesteal));
		self.lifesteal = 0;
		self.totalPosEffectRemoved += 1;
		self.HideEffect("Lifesteal");
	}
	if (self.strength > 0)
	{
		record(AttributeType::strength, Math::Trunc(self.strength));
		self.totalPosEffectRemoved = Math::Add(self.totalPosEffectRemoved, Math::Trunc(self.strength));
		self.strength = 0;
		if (self.isPlayer && bm)
			bm->mightInBattle = 0;
		self.HideEffect("Might");
	}
	if (self.dexterity > 0)
	{
		record(AttributeType::dexterity, self.dexterity);
		self.totalPosEffectRemoved = Math::Add(self.totalPosEffectRemoved, self.dexterity);
		self.dexterity = 0;
		self.HideEffect("Agility");
	}
	if (self.negateAttacks > 0)
	{
		self.negateAttacks = 0;
		self.HideEffect("Dodge");
	}
}

void StatusRules::ResetStatus(ControllerHook &self)
{
	// Kinds returns a copy, so entries can be removed during the walk. Those still in the removal
	// queue are skipped later, as the store no longer holds them.
	for (const AttributeType kind : self.statusEffects.Kinds())
		RemoveEffect(self, kind);
	self.statusEffects.Clear();
}

int StatusRules::predictPositiveStatus(const ControllerHook &self)
{
	// Covers only the entries, not the strength, dexterity or lifesteal held outside the store, so
	// RemovePositiveStatus can report more.
	int sum = 0;
	for (const StatusStore::Entry &entry : self.statusEffects.Snapshot())
		if (IsPositiveCleansed(entry->attributeType))
			sum = Math::Add(sum, Math::Trunc(entry->value));
	return sum;
}

void StatusRules::StunEnemy(ControllerHook &enemy)
{
	if (enemy.immuneToCrowdControl)
		return;
	// Set first, so the stun holds even if the health bar or the icon is missing.
	enemy.paralyzedEnemy = true;
	CharacterUI *bar = enemy.barWidgets.Get();
	if (enemy.intentIcons.size() > STUNNED_ICON)
	{
		if (bar)
			bar->nextActionIcon = enemy.intentIcons[STUNNED_ICON];
	}
	else
		Engine::Debug::LogError("StunEnemy: " + enemy.Name() + " has no stunned intent icon");
	const BattleManager *bm = BattleManager::singleton.Get();
	const std::string key = bm ? bm->stunMessage : std::string();
	enemy.nextActionText = key.empty()
	                           ? std::string(STUNNED_TEXT)
	                           : LocalizationUtility::Localize(enemy.localization.Get(), key, STUNNED_TEXT);
	if (bar)
		bar->nextActionValue.clear();
}

void StatusRules::SetLifeSteal(ControllerHook &self, BattleManager &bm)
{
	// The amount is remembered in extraLifeStealToRemove so that InitTurn can take back what was
	// added, and extraLifeSteal is cleared so that a second call adds nothing.
	self.lifesteal += self.extraLifeSteal;
	self.extraLifeStealToRemove += self.extraLifeSteal;
	self.extraLifeSteal = 0;
	if (self.lifesteal > 0)
		self.DisplayGeneralEffect(bm, 0, Math::Trunc(self.lifesteal));
	else
		self.HideEffect("Lifesteal");
}

void StatusRules::RemoveBlockedCard(ControllerHook &self, const Attribute *attribute)
{
	Unblock(self, attribute);
}

} // namespace Rivo
