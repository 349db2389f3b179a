/*
 * Applies one status entry to the combatant it sits on. Each handler takes its amount from
 * context.entry and writes it into fields of context.self; many then show the new total and add a
 * line to context.log. The handlers call none of each other and meet only in the combatant's
 * fields, such as the strength or agility pair that is summed for display. Some values add up from
 * tick to tick while others, such as the multipliers, are replaced, so check which applies before
 * changing a handler.
 */
#include "combat/StatTicks.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/StatusTickKinds.h"
#include "combat/TickPhrases.h"
#include "content/Attribute.h"
#include "content/StatusEffect.h"

#include <algorithm>

namespace Rivo
{

namespace
{

using Math = CombatMath;
using Say = TickPhrases;

constexpr int LIFESTEAL_DISPLAY = 0;
constexpr int MIGHT_DISPLAY = 1;
constexpr int AGILITY_DISPLAY = 2;
constexpr int DODGE_DISPLAY = 18;
constexpr int TEMP_MIGHT_DISPLAY = 31;

// The parts are summed before truncating, so 1.5 lasting and 1.5 temporary strength show as 3, not
// 2.
int Might(const ControllerHook &self)
{
	return Math::Trunc(self.strength + self.temp_strength);
}

// Names the amount and life of this entry, not the combatant's total.
std::string MightLine(const StatusEffect &e)
{
	return "\n<color=green> Strength </color> increased by <color=green>" + Say::Text(e.value) +
	       "</color> for " + Say::Text(e.life) + " turns.";
}

} // namespace

void StatTicks::Defense(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const StatusEffect &e = context.entry;
	const float v = e.value;
	// A value of exactly -1 is a marker for the kept shield, not an amount; any other value is a
	// gain.
	if (v == -1)
	{
		// The shield left from the last turn comes back.
		self.defense = Math::Add(self.defense, self.shieldRemaining);
		// DefenseGained gets the new total, not the gain: with no shield and 7 remaining it is
		// told 7.
		self.DefenseGained(self.defense);
		self.maxDefense = self.defense;
		// No shield came back, so the entry's attribute becomes a state instead, added only if it
		// is not held yet.
		if (self.defense < 1)
		{
			self.SetShield(false);
			const Attribute *state = e.attribute.Get();
			if (state && !Say::Holds(self.playerStates, state))
			{
				self.playerStates.push_back(state);
				if (e.consoleTrack)
					context.log += "\n" + Say::AttributeText(state) + " condition effect has been added.";
			}
		}
		else
			self.SetShield(true);
	}
	else
	{
		// The gain has to come first, because the steps below read self.defense as the new total.
		Say::GainDefence(self, v);
		self.DefenseGained(self.defense);
		self.maxDefense = self.defense;
		self.SetShield(true);
		context.log += "\n<color=green>" + self.Name() + "</color> gained " + Say::Text(v) + "<color=green>" +
		               Say::Text(self.defense) + "</color> shield";
		// Counts the entry's own amount without its fraction: 5.8 adds 5.
		self.defenseReceivedThisTurn = Math::Add(self.defenseReceivedThisTurn, Math::Trunc(v));
		self.castType = "shield";
	}
	// The turn's end must not take this shield away.
	self.dontRemoveDefense = true;
	self.usedDefenseCard = true;
}

// The bonus is worked out once, from the shield held at this moment: 0.5 on a shield of 10 gives
// 5. A shield gained later does not change it here.
void StatTicks::DefenseMultiplier(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	self.defenseMultiplier = context.entry.value;
	self.defBonus = Math::Rnd(context.entry.value * static_cast<float>(self.defense));
}

// The factor is replaced but the attacks it covers add up: 2 attacks left and 3 new ones make 5,
// all with the new factor.
void StatTicks::DmgMultiplier(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	self.dmgMulActive = true;
	self.dmgMultiplier = context.entry.value;
	self.dmgMulNumbAttacks += Math::Trunc(context.entry.valueToCompare);
	Say::DisplayOwn(context, self.dmgMulNumbAttacks);
}

// Uses the current health, so 0.1 at 40 health gives a bonus of 4; a later tick overwrites it.
void StatTicks::DmgMultFromHealth(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	self.attackBonus2 = Math::Rnd(context.entry.value * static_cast<float>(self.health));
}

void StatTicks::Strength(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	const float v = context.entry.value;
	self.strength += v;
	if (Say::IsPlayer(self, bm))
	{
		// Only the player's gains are counted, and the count is raised before the achievement
		// check runs.
		bm.mightInBattle = Math::Add(bm.mightInBattle, Math::Trunc(v));
		bm.CheckForSpecificAchievements(AchievementType::mightInBattle);
	}
	Say::Post(self, "Vulnerable_Play");
	Say::Display(context, MIGHT_DISPLAY, Might(self), true);
	Say::Unqueue(context);
	context.log += MightLine(context.entry);
}

// Kept apart from lasting strength, though the display shows both: 3 lasting and 2 temporary read
// 5.
void StatTicks::TempStrength(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	self.temp_strength += context.entry.value;
	Say::Display(context, TEMP_MIGHT_DISPLAY, Might(self), true);
	Say::Unqueue(context);
	context.log += MightLine(context.entry);
}

void StatTicks::Dexterity(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	self.dexterity = Math::Add(self.dexterity, Math::Trunc(context.entry.value));
	Say::Display(context, AGILITY_DISPLAY, self.dexterity + self.temp_dexterity, true);
	Say::Unqueue(context);
	context.log += "\n<color=green>" + self.Name() + "</color> gained <color=green>" +
	               Say::Text(context.entry.value) + "</color> Agility ";
}

// Shares one display with lasting agility, so the number passed must be the sum of both fields.
void StatTicks::TempDexterity(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	self.temp_dexterity = Math::Add(self.temp_dexterity, Math::Trunc(context.entry.value));
	Say::Display(context, AGILITY_DISPLAY, self.dexterity + self.temp_dexterity, false);
	Say::Unqueue(context);
	context.log += "\n<color=green> Agility </color> increased by <color=green>" +
	               Say::Text(context.entry.value) + "</color> for " + Say::Text(context.entry.life) +
	               " turns.";
}

// The percentage adds up with its fraction; only the shown number is truncated.
void StatTicks::LifestealCaster(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const StatusEffect &e = context.entry;
	self.lifesteal += e.value;
	Say::Display(context, LIFESTEAL_DISPLAY, Math::Trunc(self.lifesteal), false);
	if (e.consoleTrack)
		context.log += Say::Yellow(self) + " received <color=green>" + Say::Text(e.value) +
		               "</color>% lifesteal from " + std::string(EnumName(e.attributeType)) +
		               ", and will last for" + Say::Text(e.life) + " turns.";
}

void StatTicks::ExtraLifesteal(StatusTickContext &context)
{
	context.self.extraLifeSteal += context.entry.value;
}

// A negative value takes charges away, but never below zero: 2 charges and -3 leave 0. At zero the
// display is removed and no line is logged.
void StatTicks::NegateAttacks(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	self.negateAttacks = std::max(0, self.negateAttacks + Math::Rnd(context.entry.value));
	if (self.negateAttacks == 0)
	{
		self.HideEffect("Dodge");
		return;
	}
	Say::Display(context, DODGE_DISPLAY, self.negateAttacks, false);
	context.log += "\nNext instance of damage will be negated.";
}

void StatTicks::Counterblock(StatusTickContext &context)
{
	context.self.counterblock = true;
}

// Sets the flag on combatants other than the player; on the player this tick changes nothing.
void StatTicks::UnmitigatedDmgBuff(StatusTickContext &context)
{
	if (!Say::IsPlayer(context.self, context.bm))
		context.self.unmitigatedDmgActive = true;
}

} // namespace Rivo
