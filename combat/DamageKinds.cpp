/*
 * Turns effect lines into damage: a handler works out an amount from the line's value and the
 * combatants' current state, then hands it to a damage call with the card's owner as the dealing
 * side. context.self is usually the one struck, though random, relic and poison hits reach into
 * the enemy list. Where a handler tests isShow, that mode deals nothing and at most raises the
 * announced attack. Combatants carry state from line to line: DmgHealth uses up one-shot flags and
 * multipliers and leaves its amount in lastDmgDone, which BounceDamage doubles, so the order of a
 * card's lines matters.
 */
#include "combat/DamageKinds.h"

#include "battle/BattleManager.h"
#include "combat/CharacterUI.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/GameRandom.h"
#include "combat/KindPhrases.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace Rivo
{

namespace
{

using Math = CombatMath;
using Say = KindPhrases;

constexpr int SUICIDE_DAMAGE = 10000;
// Dealt to each enemy by DmgForRelics when there is no relic to spend; the line's value plays no
// part then.
constexpr int RELICLESS_DAMAGE = 5;

// The counted attack kinds: in intent mode the announced attack grows by v and nothing is dealt;
// otherwise the damage of amount(owner).
template <class Amount> void CountedAttack(EffectContext &context, Amount amount)
{
	const int v = context.line.value;
	// The announcement uses the raw line value and needs no owner. With value 3 and an owner
	// defense of 12, ShieldStrike announces 3 but deals 12.
	if (context.isShow)
	{
		Say::VisualAttack(context.self, v);
		return;
	}
	if (ControllerHook *owner = Say::Owner(context))
		Say::DamageOf(context, *owner, amount(*owner));
}

// The hits of a health share that lies below a threshold: the card's repeated attack.
void RepeatBelowHealthShare(EffectContext &context, ControllerHook &owner)
{
	ControllerHook &self = context.self;
	// Health exactly at the threshold still counts: with 80 maximum health and 50 percent, the
	// repeats run at 40 but not at 41. Above it the settings stay armed for a later hit.
	if (!self.repeatCardAttack || self.health > self.maxHealth * self.repeatHealthPercentage / 100)
		return;
	const int n = Math::Repeats(self.numberOfRepetitions);
	// The repeat is one-shot. The count is already copied into n, so disarming before the loop
	// does not shorten it.
	self.repeatCardAttack = false;
	self.repeatHealthPercentage = 0;
	for (int i = 0; i < n; ++i)
		Say::WriteDidLine(context, owner, self.DamageCalculation(context.line.value, owner, false));
	self.numberOfRepetitions = 1;
}

bool IsPoolRelic(const RelicHolder *relic)
{
	// A null entry or a relic of any other rarity is left out, so DmgForRelics can never spend it.
	return relic && (relic->rarity == Rarity::common || relic->rarity == Rarity::uncommon ||
	                 relic->rarity == Rarity::rare);
}

} // namespace

// The standard hit. Its order is: armed repeats, owner's bonus, main or random hits, health check,
// then the parent's heal.
void DamageKinds::DmgHealth(EffectContext &context)
{
	ControllerHook &self = context.self;
	const int v = context.line.value;
	const bool removedBuffs = context.line.description == "totalPosEffectRemoved";
	if (context.isShow)
	{
		Say::VisualAttack(self, v);
		// The preview adds a forecast, because totalPosEffectRemoved is read only when the hit is
		// really dealt.
		if (removedBuffs)
			self.attack = Math::Add(self.attack, self.predictPositiveStatus());
		return;
	}
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	// These hits come on top of the main one and run before attackBonus1 is rewritten below.
	RepeatBelowHealthShare(context, *owner);
	// Only the part beyond the plain value is stored: a multiplier of 1.5 on value 10 gives a
	// bonus of 5, and 0.5 gives -5. A multiplier of zero or less leaves the old bonus in place.
	if (owner->dmgMultiplier > 0)
		owner->attackBonus1 = Math::Rnd((owner->dmgMultiplier - 1) * static_cast<float>(v));

	if (self.randomDmg)
	{
		self.randomDmg = false;
		// An enemy is drawn anew for every hit, and a draw that yields none still uses up its hit.
		// lastDmgDone then records one hit, not the sum.
		const int hits = Math::Repeats(self.randomValue);
		for (int i = 0; i < hits; ++i)
			if (ControllerHook *enemy = Say::RandomEnemy(context.bm))
				self.RandomDamage(v, context.bm, *enemy, *owner, &context.card);
		self.lastDmgDone = v;
	}
	else
	{
		int n = removedBuffs ? self.totalPosEffectRemoved : v;
		// Lines before this one may have set the amount or a multiplier for this one hit.
		if (self.dmgVarDepBullets >= 1)
			n = std::exchange(self.dmgVarDepBullets, 0);
		// Multiplication comes last, so it also scales a replaced amount: value 6, a
		// dmgVarDepBullets of 4 and a multiplier of 3 give 12, not 18.
		if (self.dmgMultiplierValue >= 1)
			n = Math::Mul(n, std::exchange(self.dmgMultiplierValue, 0));
		self.lastDmgDone = n;
		Say::DamageOf(context, *owner, n);
	}

	// A card played on oneself shows its own hit at once; a hit on another waits for the motion.
	if (owner == &self)
	{
		self.SetHealthBar();
		self.HealthCheck(context.bm);
	}
	// The heal uses the line's value, not the adjusted amount, and the request is dropped even if
	// the parent no longer exists.
	if (owner->cureParent)
	{
		if (ControllerHook *parent = owner->parentController.Get())
			owner->HealCharacter(*parent, v);
		owner->cureParent = false;
	}
}

void DamageKinds::Attack(EffectContext &context)
{
	// Announces in either mode and never deals damage.
	Say::VisualAttack(context.self, context.line.value);
}

void DamageKinds::DmgCaster(EffectContext &context)
{
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	const int v = context.line.value;
	// The usual roles are swapped: the owner is struck and context.self is passed as the dealer.
	owner->DamageCalculation(v, context.self, false);
	// The card's own check looks at its target; a caster it kills dies here.
	owner->HealthCheck(context.bm);
	context.log += "\n<color=green>" + owner->Name() + "</color> dealt <color=red>" + Say::Text(v) +
	               "</color> damage to himself with " + context.card.cardName;
}

void DamageKinds::PercHealth(EffectContext &context)
{
	// The share is taken from current health, not maximum: 25 percent of 60 deals 15.
	const int share = Math::PercentOf(context.self.health, context.line.value);
	CountedAttack(context, [&](ControllerHook &) { return share; });
}

void DamageKinds::ShieldStrike(EffectContext &context)
{
	CountedAttack(context, [](ControllerHook &owner) { return owner.defense; });
}

void DamageKinds::DmgRecLastTurn(EffectContext &context)
{
	CountedAttack(context, [](ControllerHook &owner) { return owner.damageReceivedLastTurn; });
}

void DamageKinds::AnticipateDmg(EffectContext &context)
{
	// Doubles if the owner lost anything last turn: value 6 deals 12 after damage, otherwise 6.
	const int v = context.line.value;
	CountedAttack(context,
	              [v](ControllerHook &owner) { return owner.damageReceivedLastTurn > 0 ? 2 * v : v; });
}

void DamageKinds::DmgPerTurn(EffectContext &context)
{
	// Value 4 with three recorded plays of the checked card deals 12; with no plays the amount is
	// 0.
	if (ControllerHook *owner = Say::Owner(context))
		Say::DamageOf(context, *owner,
		              Math::Mul(context.line.value, owner->GetTimesPlayedCard(context.line.cardToCheck.Get())));
}

void DamageKinds::IncapStrike(EffectContext &context)
{
	if (context.isShow)
		return;
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	ControllerHook &self = context.self;
	// Damage lands before the immunity test, so an immune target escapes only the stun.
	Say::DamageOf(context, *owner, context.line.value);
	// Like every stun, the strike's stun does not take on a combatant immune to crowd control.
	if (self.immuneToCrowdControl)
		return;
	// The flag must be up before SetIntent runs, and the displayed action value is cleared last so
	// that no number set earlier remains.
	self.paralyzedEnemy = true;
	self.SetIntent(&context.card);
	if (CharacterUI *bar = self.barWidgets.Get())
		bar->nextActionValue.clear();
}

void DamageKinds::BounceDamage(EffectContext &context)
{
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	ControllerHook &self = context.self;
	const int v = context.line.value;
	const int enemies = static_cast<int>(context.bm.enemyControllers.size());
	// Bounces are capped at one fewer than the enemy count: four enemies with value 2 give 2
	// bounces, three with value 3 give 2, and a lone enemy with value 1 gives none.
	const int times = enemies > v ? v : enemies - 1;
	// The doubled damage is worked out here, when the routine starts, so a line that set
	// lastDmgDone must have run earlier.
	self.StartRoutine(
	    self.DamageWithDelay(times, self.lastDmgDone * 2, context.bm, *owner, &context.card, 0.1f, 2, true));
}

void DamageKinds::PercHealthInv(EffectContext &context)
{
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	// A whole-number quotient: 0 while the value is below the owner's maximum health.
	const int q = owner->maxHealth > 0 ? context.line.value / owner->maxHealth : 0;
	Say::DamageOf(context, *owner, q * owner->health);
}

void DamageKinds::DmgBySummon(EffectContext &context)
{
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	// "red" recounts the summons now, in preview as well; any other description uses the stored
	// count. Two summons with value 3 announce or deal 6.
	if (context.line.description == "red")
		owner->amountSummoned = static_cast<int>(owner->summoned.size());
	const int amount = Math::Mul(owner->amountSummoned, context.line.value);
	if (context.isShow)
		Say::VisualAttack(context.self, amount);
	else
		Say::DamageOf(context, *owner, amount);
}

void DamageKinds::DmgPerSkillUsed(EffectContext &context)
{
	if (ControllerHook *owner = Say::Owner(context))
		Say::WriteDidLine(
		    context, *owner,
		    context.self.DamageCalculation(Math::Mul(context.line.value, owner->skillsUsedThisTurn), *owner, false));
}

void DamageKinds::DmgFromDmgReceived(EffectContext &context)
{
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	// Takes the last enemy in the list that exists and is not the owner; x stays 0 if there is
	// none. If it received 12 this turn and the owner 5, the hit is 7; a negative difference
	// becomes 0.
	int x = 0;
	const auto &enemies = context.bm.enemyControllers;
	for (auto it = enemies.rbegin(); it != enemies.rend(); ++it)
		if (const ControllerHook *enemy = it->Get(); enemy && enemy != owner)
		{
			x = enemy->damageReceivedThisTurn;
			break;
		}
	const int n = std::max(x - owner->damageReceivedThisTurn, 0);
	context.self.DamageCalculation(n, *owner, false);
	Say::WriteDidLine(context, *owner, n);
}

void DamageKinds::MoreDmgForLessHealth(EffectContext &context)
{
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	ControllerHook &self = context.self;
	const float v = static_cast<float>(context.line.value);
	// These fields are written in preview too, before the mode is tested.
	self.moreDmgForLessHealth = true;
	self.moreDmgForLessHealthValue = v;
	const int missing = Math::Sub(owner->maxHealth, owner->health);
	// The float division keeps the fraction: value 40, maximum 80 and health 20 give 0.5 times 60,
	// so 30.
	const int n = owner->maxHealth != 0
	                  ? Math::Rnd(v / static_cast<float>(owner->maxHealth) * static_cast<float>(missing))
	                  : 0;
	self.moreDmgForLessHealthLastValue = n;
	if (context.isShow)
	{
		Say::VisualAttack(self, n);
		return;
	}
	self.DamageCalculation(n, *owner, false);
	if (n >= 1)
		context.log += self.DamageText(context.log, *owner, n, &context.card);
}

void DamageKinds::SuicideStab(EffectContext &context)
{
	if (context.isShow)
		return;
	ControllerHook &self = context.self;
	// The combatant is both struck and dealer, and its death is settled before the player is hit.
	// It is still passed as dealer afterwards, so it must outlive its own HealthCheck.
	self.DamageCalculation(SUICIDE_DAMAGE, self, false);
	self.SetHealthBar();
	self.HealthCheck(context.bm);
	if (ControllerHook *player = context.bm.playerController.Get())
		player->DamageCalculation(SUICIDE_DAMAGE, self, false);
}

void DamageKinds::UpdateHealthBar(EffectContext &context)
{
	// Lets a card settle damage from earlier lines whose handlers leave the bar and the death
	// check alone.
	context.self.SetHealthBar();
	context.self.HealthCheck(context.bm);
}

void DamageKinds::DirectDamage(EffectContext &context)
{
	if (ControllerHook *owner = Say::Owner(context))
		context.self.HitCharacter(context.self, context.line.value, context.bm, *owner, true);
}

void DamageKinds::DmgFromHand(EffectContext &context)
{
	// Counts the cards in hand at this moment: value 3 with five cards hits for 15.
	if (ControllerHook *owner = Say::Owner(context))
		context.self.HitCharacter(context.self,
		                          Math::Mul(context.line.value, static_cast<int>(context.bm.handCards.size())),
		                          context.bm, *owner, false);
}

void DamageKinds::DmgBasedOnMissingHealth(EffectContext &context)
{
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	const int v = context.line.value;
	const int missing = Math::Sub(owner->maxHealth, owner->health);
	int n = 0;
	// "part" divides the missing health by the value: 20 missing with value 4 gives 5. Otherwise
	// the value grows with the missing share: value 10 with 40 of 80 missing gives 10 plus 5, and
	// at most doubles while health stays between zero and maximum.
	if (context.line.description == "part")
		n = Math::Div(missing, v);
	else
		n = Math::Add(v, owner->maxHealth != 0
		             ? Math::Trunc(static_cast<float>(v) / static_cast<float>(owner->maxHealth) *
		                           static_cast<float>(missing))
		             : 0);
	context.self.DamageCalculation(n, *owner, false);
}

void DamageKinds::DmgForBleeding(EffectContext &context)
{
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	ControllerHook &self = context.self;
	const int v = context.line.value;
	const std::string &desc = context.line.description;
	// "extraDmg" adds one flat hit if there is any bleeding. The default, at the end, multiplies
	// before truncating, so 2.5 bleeding with value 3 hits for 7.
	if (desc == "extraDmg")
	{
		if (self.bleeding > 0)
			self.HitCharacter(self, v, context.bm, *owner, false);
	}
	else if (desc == "modifiersAffect")
	{
		// One attack per point of bleeding, a part point counting whole (read again after each
		// hit, which may change it), and never more than a content number could sensibly ask.
		if (self.bleeding <= 0)
			return;
		// Steady bleeding of 2.5 gives three hits. If each hit lowered it by one from 3, the loop
		// would stop after two, since 1 is not above 2.
		int hits = 0;
		do
		{
			self.DamageCalculation(v, *owner, false);
			++hits;
		} while (hits < Math::MAX_REPEATS && self.bleeding > static_cast<float>(hits));
	}
	else
		self.HitCharacter(self, Math::Trunc(self.bleeding * static_cast<float>(v)), context.bm, *owner,
		                  false);
}

void DamageKinds::DmgForRelics(EffectContext &context)
{
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	ControllerHook &self = context.self;
	std::vector<RelicHolder *> candidates;
	std::copy_if(self.relics.begin(), self.relics.end(), std::back_inserter(candidates), IsPoolRelic);
	// Fixed before the loop because candidates shrinks with every pick. The total scales with it:
	// three relics at value 8 make 24 for each enemy under "all", a single pick 8.
	const int k = context.line.description == "all" ? static_cast<int>(candidates.size()) : 1;
	int amount = RELICLESS_DAMAGE;
	if (!candidates.empty())
	{
		for (int i = 0; i < k && !candidates.empty(); ++i)
		{
			// The clamp keeps the index valid even if the draw returns the upper bound.
			const int pick = GameRandom::Range(0, static_cast<int>(candidates.size()));
			RelicHolder *relic = candidates[static_cast<std::size_t>(
			    std::clamp(pick, 0, static_cast<int>(candidates.size()) - 1))];
			// Leaving the candidates prevents a second pick; leaving self.relics is what actually
			// spends the relic.
			candidates.erase(std::find(candidates.begin(), candidates.end(), relic));
			self.relics.erase(std::find(self.relics.begin(), self.relics.end(), relic));
			context.bm.RemoveRelicIcon(relic->name);
		}
		amount = Math::Mul(context.line.value, k);
	}
	// Each enemy takes the hit on its own dodge charges: the attacker's charges guard only itself.
	auto &enemies = context.bm.enemyControllers;
	// Counting down means an enemy that drops out during its own hit does not shift those still
	// waiting.
	for (int i = static_cast<int>(enemies.size()) - 1; i >= 0; --i)
		if (ControllerHook *enemy = CombatantAt(enemies, i))
			enemy->HitCharacter(*enemy, amount, context.bm, *owner, false);
}

void DamageKinds::DmgForPoison(EffectContext &context)
{
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	const int v = context.line.value;
	// Against a non-player the poison is read but not spent, and its fraction is dropped: value 2,
	// 4 bullets and 3.7 poison deal 24.
	if (!self.isPlayer)
	{
		self.DamageCalculation(Math::Mul(Math::Mul(v, Say::ChamberBullets(bm)), Math::Trunc(self.poison)), *owner,
		                       false);
		return;
	}
	// Must be read before the loop below undoes the poison it measures.
	const int p = Say::EnemyPoison(bm);
	// The poison is spent: its entries are undone but stay in the stores until they expire.
	for (const Engine::Ref<ControllerHook> &ref : bm.enemyControllers)
		if (ControllerHook *enemy = ref.Get())
			if (StatusEffect *entry = enemy->statusEffects.Find(AttributeType::poison))
				enemy->RemoveStatusEffect(*entry);
	// A value below 1 still deals the poison once. With 9 poison and value 2, each enemy takes 18,
	// whatever its own share was.
	const int m = v > 1 ? v : 1;
	auto &enemies = bm.enemyControllers;
	for (int i = static_cast<int>(enemies.size()) - 1; i >= 0; --i)
		if (ControllerHook *enemy = CombatantAt(enemies, i))
			enemy->DamageCalculation(m * p, *owner, false);
	// The Huntress's static attack motion that follows belongs to the presentation rules.
}

} // namespace Rivo
