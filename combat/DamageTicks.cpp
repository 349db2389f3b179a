/*
 * Carries out one tick of a status effect on the combatant that holds it: damage, healing, leech
 * or a countdown to death. The amounts come from the status entry or from counters on the
 * combatant, and ControllerHook methods do the actual work. Some kinds also add a line to the
 * context's log when the entry has consoleTrack set.
 */
#include "combat/DamageTicks.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/StatusTickKinds.h"
#include "combat/TickPhrases.h"
#include "content/StatusEffect.h"

namespace Rivo
{

namespace
{

using Math = CombatMath;
using Say = TickPhrases;

std::string KindName(const StatusEffect &e)
{
	return std::string(EnumName(e.attributeType));
}

void TookLine(StatusTickContext &context)
{
	const StatusEffect &e = context.entry;
	if (e.consoleTrack)
		context.log += Say::Yellow(context.self) + " took <color=red>" + Say::Text(e.value) +
		               "</color> damage from " + KindName(e) + ", and will continue for" + Say::Text(e.life) +
		               " turns.";
}

} // namespace

void DamageTicks::DmgHealth(StatusTickContext &context)
{
	TookLine(context);
	// The null attacker means the tick sets off no reflection or lifesteal, though a dodge charge
	// can still cancel it.
	context.self.DoDamage(Math::Rnd(context.entry.value), nullptr, false);
}

void DamageTicks::PercHealth(StatusTickContext &context)
{
	context.self.DoDamage(Math::Rnd(context.entry.value), nullptr, false);
	TookLine(context);
}

void DamageTicks::Poison(StatusTickContext &context)
{
	// The combatant's poison amount, not the entry's value: every application adds to the amount.
	context.self.DoDirectDmgIgnoringShield(Math::Trunc(context.self.poison), context.bm);
}

void DamageTicks::Heal(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const StatusEffect &e = context.entry;
	Say::Post(self, "Vulnerable_Play");
	self.HealCharacter(self, Math::Rnd(e.value));
	if (e.consoleTrack)
		context.log += Say::Yellow(self) + " healed for <color=green>" + Say::Text(e.value) +
		               "</color> from " + KindName(e) + ", and will for" + Say::Text(e.life) + " turns.";
}

void DamageTicks::Leech(StatusTickContext &context)
{
	if (context.self.totalLeech != 0)
		context.self.Leech();
}

void DamageTicks::FatedDeath(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	self.deathTimer += 1;
	// The match is exact, so a value of 3 kills on the third tick; deathCalled prevents a second
	// call.
	if (context.entry.value == static_cast<float>(self.deathTimer) && !self.deathCalled)
	{
		self.deathCalled = true;
		context.bm.CharacterDied(self);
	}
}

} // namespace Rivo
