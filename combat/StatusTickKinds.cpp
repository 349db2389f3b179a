/*
 * Finds the handler that does a status kind's work at its tick. ROWS pairs kinds with functions
 * from the tick families, RegisterStatusTickKinds copies the pairs into a table indexed by kind,
 * and Handlers builds that table once, on first use. Apply and HasHandler pass the table to
 * Dispatch for the lookup, while Override gives Dispatch a replacement without touching the table.
 * To make another kind act, write its handler in a family and add one row to ROWS.
 */
#include "combat/StatusTickKinds.h"

#include "combat/BehaviourTicks.h"
#include "combat/BossTicks.h"
#include "combat/DamageTicks.h"
#include "combat/DebuffTicks.h"
#include "combat/ResourceTicks.h"
#include "combat/StatTicks.h"
#include "combat/TriggerTicks.h"
#include "content/StatusEffect.h"

#include <cstddef>

namespace Rivo
{

namespace
{

using Dispatch = KindDispatch<StatusTickContext>;

using Kind = AttributeType;

// One kind and the function for it. A kind should have a single row, since the rows are written to
// the table in order and a later one would replace an earlier one.
struct Row
{
	Kind kind;
	// Has to be usable in a constant expression, as ROWS is constexpr.
	Dispatch::Handler handler;
};

// The kinds that act at their tick, by family; every other kind only runs the tick's common ending.
constexpr Row ROWS[] = {
    // Damage, healing and death (DamageTicks).
    {Kind::dmg_health, &DamageTicks::DmgHealth},
    {Kind::perc_health, &DamageTicks::PercHealth},
    {Kind::poison, &DamageTicks::Poison},
    {Kind::heal, &DamageTicks::Heal},
    {Kind::leech, &DamageTicks::Leech},
    {Kind::fatedDeath, &DamageTicks::FatedDeath},
    // Shield, attack and defence values (StatTicks).
    {Kind::defense, &StatTicks::Defense},
    {Kind::defense_multiplier, &StatTicks::DefenseMultiplier},
    {Kind::dmg_multiplier, &StatTicks::DmgMultiplier},
    {Kind::dmg_mult_fromHealth, &StatTicks::DmgMultFromHealth},
    {Kind::strength, &StatTicks::Strength},
    {Kind::temp_strength, &StatTicks::TempStrength},
    {Kind::dexterity, &StatTicks::Dexterity},
    {Kind::temp_dexterity, &StatTicks::TempDexterity},
    {Kind::lifesteal_caster, &StatTicks::LifestealCaster},
    {Kind::extraLifesteal, &StatTicks::ExtraLifesteal},
    {Kind::negate_attacks, &StatTicks::NegateAttacks},
    {Kind::counterblock, &StatTicks::Counterblock},
    {Kind::unmitigatedDmgBuff, &StatTicks::UnmitigatedDmgBuff},
    // Debuffs (DebuffTicks).
    {Kind::vulnerable, &DebuffTicks::Vulnerable},
    {Kind::weakness, &DebuffTicks::Weakness},
    {Kind::frail, &DebuffTicks::Frail},
    {Kind::checkNegEffect, &DebuffTicks::CheckNegEffect},
    {Kind::bleeding, &DebuffTicks::Bleeding},
    {Kind::missNextAttack, &DebuffTicks::MissNextAttack},
    {Kind::missTurnRate, &DebuffTicks::MissTurnRate},
    {Kind::deathMark, &DebuffTicks::DeathMark},
    {Kind::blockCardType, &DebuffTicks::BlockCardType},
    // Action points and demonic bullets (ResourceTicks).
    {Kind::action_points, &ResourceTicks::ActionPoints},
    {Kind::apForBattle, &ResourceTicks::ApForBattle},
    {Kind::modifyAP, &ResourceTicks::ModifyAP},
    {Kind::setMaxAp, &ResourceTicks::SetMaxAp},
    {Kind::limitPlayableCards, &ResourceTicks::LimitPlayableCards},
    {Kind::dmgByDemonBullets, &ResourceTicks::DmgByDemonBullets},
    {Kind::dmgByDemonBulletsInTurn, &ResourceTicks::DmgByDemonBulletsInTurn},
    {Kind::addDemonicBullets, &ResourceTicks::AddDemonicBullets},
    {Kind::dontUseDemonicBullets, &ResourceTicks::DontUseDemonicBullets},
    {Kind::addDelayedDemonicBullets, &ResourceTicks::AddDelayedDemonicBullets},
    {Kind::waifuLastStand, &ResourceTicks::WaifuLastStand},
    // Card types, states and behaviour states (BehaviourTicks).
    {Kind::addPlayerState, &BehaviourTicks::AddPlayerState},
    {Kind::removePlayerState, &BehaviourTicks::RemovePlayerState},
    {Kind::discard, &BehaviourTicks::Discard},
    {Kind::checkForCure, &BehaviourTicks::CheckForCure},
    {Kind::changeState, &BehaviourTicks::ChangeState},
    {Kind::statusChange, &BehaviourTicks::StatusChange},
    {Kind::resetMyTurnNumber, &BehaviourTicks::ResetMyTurnNumber},
    {Kind::changeStateForHealth, &BehaviourTicks::ChangeStateForHealth},
    {Kind::decideInvocation, &BehaviourTicks::DecideInvocation},
    {Kind::summon, &BehaviourTicks::Summon},
    {Kind::CardForDeadAdds, &BehaviourTicks::CardForDeadAdds},
    {Kind::enableCard, &BehaviourTicks::EnableCard},
    {Kind::maxRespawnTurn, &BehaviourTicks::MaxRespawnTurn},
    // Triggered cards (TriggerTicks).
    {Kind::applyCardInTurn, &TriggerTicks::ApplyCardInTurn},
    {Kind::evenTurn, &TriggerTicks::EvenTurn},
    {Kind::oddTurn, &TriggerTicks::OddTurn},
    {Kind::applyCardWithCondition, &TriggerTicks::ApplyCardWithCondition},
    {Kind::applyEveryXCards, &TriggerTicks::ApplyEveryXCards},
    // Scripted boss behaviour (BossTicks).
    {Kind::summonFinalBoss, &BossTicks::SummonFinalBoss},
    {Kind::finalBossTransformation, &BossTicks::FinalBossTransformation},
    {Kind::immuneToCrowdControl, &BossTicks::ImmuneToCrowdControl},
    {Kind::showBossEffects, &BossTicks::ShowBossEffects},
    {Kind::stunForHealth, &BossTicks::StunForHealth},
    {Kind::dmgForStrength, &BossTicks::DmgForStrength},
    {Kind::lastWill, &BossTicks::LastWill},
    {Kind::stunForBrokenShield, &BossTicks::StunForBrokenShield},
};

// The one place where the status kinds join the tick.
void RegisterStatusTickKinds(Dispatch::Table &table)
{
	// The enum value is the index, so the table has to be large enough for the highest kind in
	// ROWS.
	for (const Row &row : ROWS)
		table[static_cast<std::size_t>(row.kind)] = row.handler;
}

const Dispatch::Table &Handlers()
{
	// A function-local static is initialised once, on the first call, even if several threads
	// arrive together. It also avoids depending on the initialisation order between source files.
	static const Dispatch::Table table = []
	{
		// Value-initialised, so a kind without a row starts with an empty handler instead of an
		// indeterminate one.
		Dispatch::Table built{};
		RegisterStatusTickKinds(built);
		return built;
	}();
	return table;
}

} // namespace

void StatusTickKinds::Apply(StatusTickContext &context)
{
	// For a kind without a handler, ApplyStatusEffect still goes on to the display, the stat texts
	// and the console line.
	Dispatch::Apply(Handlers(), context.entry.attributeType, context);
}

bool StatusTickKinds::HasHandler(AttributeType kind)
{
	// Asks with the same table as Apply, so there is no second list of kinds to maintain.
	return Dispatch::Has(Handlers(), kind);
}

void StatusTickKinds::Override(AttributeType kind, std::function<void(StatusTickContext &)> handler)
{
	// A replacement is registered by kind alone, so it is not tied to one combatant. It must not
	// keep references to the context, which ApplyStatusEffect creates on its stack for a single
	// tick.
	Dispatch::Override(kind, std::move(handler));
}

} // namespace Rivo
