/*
 * Turns effect lines into shield and damage reduction on combatants. The amount usually comes from
 * ShieldGain, which adds dexterity and takes off the frail share; a few kinds add a raw amount
 * instead. The methods then raise defense, report it through DefenseGained and set the flags that
 * let the shield stay up and be drawn. ModifyDefense prepares a multiplier that the next Defense
 * line on the same combatant uses up, so the order of those lines matters. Some kinds act on the
 * target, others on the owner of the effect.
 */
#include "combat/DefenceKinds.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/KindPhrases.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "run/SessionManager.h"

#include <cmath>

namespace Rivo
{

namespace
{

using Math = CombatMath;
using Say = KindPhrases;

constexpr int HUNTRESS = 2;
constexpr int REDUCTION_DISPLAY = 10;
constexpr int EXTENDED_SHIELD_DISPLAY = 34;

// v + dexterity - rnd(frail x v): the shield a line of v gives a combatant.
int ShieldGain(const ControllerHook &who, int base, int v)
{
	// Frail is taken from the line's value v, not from the multiplied base. With v 8, dexterity 2
	// and frail 0.25, a base of 8 gives 8 + 2 - 2 = 8, and a base tripled to 24 gives 24.
	return Math::Sub(Math::Add(base, who.dexterity), Math::Rnd(who.frail * static_cast<float>(v)));
}

// A shield that stays up through the next turn start.
void KeepShield(ControllerHook &who)
{
	who.DefenseGained(who.defense);
	who.dontRemoveDefense = true;
	who.maxDefense = who.defense;
}

} // namespace

// The plain shield line. It does nothing in intent mode, so neither the shield nor the prepared
// multiplier is touched while an intent is only shown.
void DefenceKinds::Defense(EffectContext &context)
{
	if (context.isShow)
		return;
	ControllerHook &self = context.self;
	const int v = context.line.value;
	const std::string &desc = context.line.description;
	// An enemy's shield lasts until its next shield line, unless the line adds to it.
	if (!self.isPlayer && desc != "cumulative")
		self.defense = 0;
	// Both conditions are needed: for another character the same line goes on below and gives its
	// shield at once.
	if (desc == "No Demonic Bullets" && SessionManager::singleton().selectedCharacter == HUNTRESS)
	{
		// The shield comes at a turn start that finds the chamber empty.
		self.NoDemonBulletsShield = v;
		return;
	}
	int base = v;
	if (self.modifyDefense > 0)
	{
		// The multiplier replaces the base and is then cleared, so it serves one line only: 3 with
		// a value of 5 gives a base of 15. Zero means that none is prepared and the base stays v.
		base = Math::Trunc(self.modifyDefense * static_cast<float>(v));
		self.modifyDefense = 0;
	}
	const int gain = ShieldGain(self, base, v);
	self.defense = Math::Add(self.defense, gain);
	self.DefenseGained(gain);
	self.usedDefenseCard = true;
	// The maximum follows the whole shield after the gain, not the gain alone.
	self.maxDefense = self.defense;
	self.SetShield(true);
	const std::string owner = context.owner ? context.owner->Name() : self.Name();
	context.log += "\n<color=green>" + owner + "</color> gained <color=green>" + Say::Text(gain) +
	               "</color> shield with " + context.card.cardName;
	self.defenseReceivedThisTurn = Math::Add(self.defenseReceivedThisTurn, gain);
	self.castType = "shield";
	self.dontRemoveDefense = true;
}

// Shields the owner instead of the target. A value of 0 stands for the damage the target's shield
// took; another value is a normal gain with the owner's own dexterity and frail.
void DefenceKinds::DefCaster(EffectContext &context)
{
	ControllerHook *owner = Say::Owner(context);
	ControllerHook &self = context.self;
	const int v = context.line.value;
	if (owner && v == 0)
	{
		// The owner keeps what the target's shield took of the last hit.
		owner->defense = Math::Add(owner->defense, self.mitigatedDamage);
		// Cleared only after the addition above: if owner and target are the same combatant,
		// clearing first would lose the amount.
		owner->mitigatedDamage = 0;
		KeepShield(*owner);
	}
	else if (owner && !context.isShow)
	{
		// An enemy's old shield is dropped before the gain, while the player's builds up: with 5
		// up and a gain of 8, an enemy ends at 8 and the player at 13.
		if (!owner->isPlayer)
			owner->defense = 0;
		owner->defense = Math::Add(owner->defense, ShieldGain(*owner, v, v));
		KeepShield(*owner);
		owner->SetShield(true);
		owner->mitigatedDamage = 0;
		context.log += "\n<color=green>" + owner->Name() + "</color> gained <color=green>" +
		               Say::Text(owner->defense) + "</color> shield with " + context.card.cardName;
	}
	self.usedDefenseCard = true;
}

// Gives back last turn's received damage as shield, one for one, without dexterity or frail. The
// shield is drawn only if at least 1 point stands.
void DefenceKinds::Counterblock(EffectContext &context)
{
	ControllerHook &self = context.self;
	self.defense = Math::Add(self.defense, self.damageReceivedLastTurn);
	self.DefenseGained(self.damageReceivedLastTurn);
	self.usedDefenseCard = true;
	if (self.defense >= 1)
		self.SetShield(true);
}

// Adds the line's raw value, without dexterity or frail, and raises defenseExtended beside the
// flag that keeps the shield up.
void DefenceKinds::DefenseExtendedToAdds(EffectContext &context)
{
	if (context.isShow)
		return;
	ControllerHook &self = context.self;
	self.defense += context.line.value;
	self.DefenseGained(context.line.value);
	self.SetShield(true);
	Say::DisplayPosition(self, context.bm, EXTENDED_SHIELD_DISPLAY, 1, " ");
	self.dontRemoveDefense = true;
	self.defenseExtended = true;
}

void DefenceKinds::ShieldForUnmitigatedDmg(EffectContext &context)
{
	if (context.isShow)
		return;
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	// The gain is what got past the target's shield: 12 dealt this turn with 5 mitigated adds 7.
	owner->defense += owner->damageDealtThisTurn - context.self.mitigatedDamage;
	owner->DefenseGained(owner->defense);
	owner->usedDefenseCard = true;
	if (owner->defense >= 1)
	{
		owner->maxDefense = owner->defense;
		owner->dontRemoveDefense = true;
		owner->SetShield(true);
	}
}

// A plain line sets a flat reduction and replaces the last one. A "percentage" line adds up as a
// fraction, so two lines of 10 make 0.2.
void DefenceKinds::ReduceDamage(EffectContext &context)
{
	ControllerHook &self = context.self;
	if (context.line.description != "percentage")
	{
		self.reduceDamage = context.line.value;
		return;
	}
	self.reduceDamagePerc += static_cast<float>(context.line.value) / 100;
	if (self.character && self.character->ModelName() == "Glade Warlord")
		Say::DisplayPosition(self, context.bm, REDUCTION_DISPLAY, Math::Trunc(self.reduceDamagePerc * 100));
}

// The bleeding found on the enemies serves as the line's value, so dexterity and frail apply to
// it: 6 bleeding, dexterity 1 and frail 0.5 give 6 + 1 - 3 = 4.
void DefenceKinds::DefenceForBleeding(EffectContext &context)
{
	ControllerHook &self = context.self;
	const int b = Say::EnemyBleeding(context.bm);
	self.defense = Math::Add(self.defense, ShieldGain(self, b, b));
	self.DefenseGained(self.defense);
	self.usedDefenseCard = true;
	self.SetShield(true);
}

// Takes down the standing shield as well as raising the ban flag, so what was built before does
// not outlast the ban.
void DefenceKinds::DisableShield(EffectContext &context)
{
	ControllerHook &self = context.self;
	self.defense = 0;
	self.SetShield(false);
	self.disableShield = true;
}

// Prepares the multiplier for the next Defense line from the owner's missing health. Only a
// "percentage" line that checks Health counts; the tests for a zero value and for maxHealth also
// guard the two divisions below.
void DefenceKinds::ModifyDefense(EffectContext &context)
{
	ControllerHook *owner = Say::Owner(context);
	const int v = context.line.value;
	if (!owner || !Attribute::IsNamed(context.line.cardToCheck.Get(), "Health") ||
	    context.line.description != "percentage" || v == 0 || owner->maxHealth <= 0)
		return;
	// The owner's missing health in whole percent, one multiplier step per v percent.
	const int missingPercent = Math::Div(Math::Mul(Math::Sub(owner->maxHealth, owner->health), 100), owner->maxHealth);
	// With 52 of 80 health, 35 percent is missing; at 10 percent per step that gives 3, and a
	// shield line of 5 then starts from 15. Less than one full step gives 0, which Defense reads
	// as no multiplier.
	context.self.modifyDefense = std::floor(static_cast<float>(missingPercent) / static_cast<float>(v));
}

} // namespace Rivo
