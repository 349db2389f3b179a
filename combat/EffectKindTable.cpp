/*
 * Ties each listed effect kind to the static method that carries it out, in one constant table. A
 * row holds the kind, its handler, its role and a group label. Register copies the handlers into a
 * dispatch table indexed by kind, which gives direct access by number, while Find and Rows let
 * callers read the rows themselves. Rows without a handler mark kinds that do nothing as effect
 * lines, so a kind that is known but inert can be told from one that has no row. Nothing here
 * changes after compilation; the only thing written to is the table passed to Register.
 */
#include "combat/EffectKindTable.h"

#include "combat/BulletKinds.h"
#include "combat/DamageKinds.h"
#include "combat/DefenceKinds.h"
#include "combat/FlagKinds.h"
#include "combat/HandKinds.h"
#include "combat/HealthKinds.h"
#include "combat/LaterCardKinds.h"
#include "combat/RunResourceKinds.h"
#include "combat/StatusKinds.h"
#include "combat/SummonKinds.h"
#include "combat/TurnKinds.h"

#include <array>
#include <cstddef>

namespace Rivo
{

namespace
{

using Role = EffectKindTable::Role;

// The array is sized by the number of AttributeType names. One row too many does not compile, but
// one too few does, and the tail is then value-initialised, so add a row together with each new
// enum name. The order of rows is free, because lookups go by the kind field and not by position.
// Handled rows carry a method and inert rows carry nullptr; keep role and handler in step, as
// Register looks only at the handler. Two kinds may share a method, as addCardsToHand and
// drawCards do with HandKinds::DrawCards. A kind can be inert here and still work as a status:
// vulnerable and weakness have their ticks in DebuffTicks.
constexpr std::array<EffectKindTable::Row, EnumNames<AttributeType>::names.size()> ROWS = {{
    // Damage (DamageKinds).
    {AttributeType::dmg_health, &DamageKinds::DmgHealth, Role::handled, "damage"},
    {AttributeType::attack, &DamageKinds::Attack, Role::handled, "damage"},
    {AttributeType::dmg_caster, &DamageKinds::DmgCaster, Role::handled, "damage"},
    {AttributeType::perc_health, &DamageKinds::PercHealth, Role::handled, "damage"},
    {AttributeType::shield_strike, &DamageKinds::ShieldStrike, Role::handled, "damage"},
    {AttributeType::dmg_rec_last_turn, &DamageKinds::DmgRecLastTurn, Role::handled, "damage"},
    {AttributeType::anticipate_dmg, &DamageKinds::AnticipateDmg, Role::handled, "damage"},
    {AttributeType::dmgPerTurn, &DamageKinds::DmgPerTurn, Role::handled, "damage"},
    {AttributeType::incapStrike, &DamageKinds::IncapStrike, Role::handled, "damage"},
    {AttributeType::bounceDamage, &DamageKinds::BounceDamage, Role::handled, "damage"},
    {AttributeType::perc_healthInv, &DamageKinds::PercHealthInv, Role::handled, "damage"},
    {AttributeType::dmgBySummon, &DamageKinds::DmgBySummon, Role::handled, "damage"},
    {AttributeType::dmgPerSkillUsed, &DamageKinds::DmgPerSkillUsed, Role::handled, "damage"},
    {AttributeType::dmgFromDmgReceived, &DamageKinds::DmgFromDmgReceived, Role::handled, "damage"},
    {AttributeType::moreDmgForLessHealth, &DamageKinds::MoreDmgForLessHealth, Role::handled, "damage"},
    {AttributeType::suicideStab, &DamageKinds::SuicideStab, Role::handled, "damage"},
    {AttributeType::updateHealthBar, &DamageKinds::UpdateHealthBar, Role::handled, "damage"},
    {AttributeType::directDamage, &DamageKinds::DirectDamage, Role::handled, "damage"},
    {AttributeType::dmgFromHand, &DamageKinds::DmgFromHand, Role::handled, "damage"},
    {AttributeType::dmgBasedOnMissingHealth, &DamageKinds::DmgBasedOnMissingHealth, Role::handled, "damage"},
    {AttributeType::dmgForBleeding, &DamageKinds::DmgForBleeding, Role::handled, "damage"},
    {AttributeType::dmgForRelics, &DamageKinds::DmgForRelics, Role::handled, "damage"},
    {AttributeType::dmgForPoison, &DamageKinds::DmgForPoison, Role::handled, "damage"},
    // Shields (DefenceKinds).
    {AttributeType::defense, &DefenceKinds::Defense, Role::handled, "shields"},
    {AttributeType::def_caster, &DefenceKinds::DefCaster, Role::handled, "shields"},
    {AttributeType::counterblock, &DefenceKinds::Counterblock, Role::handled, "shields"},
    {AttributeType::defenseExtendedToAdds, &DefenceKinds::DefenseExtendedToAdds, Role::handled, "shields"},
    {AttributeType::shieldForUnmitigatedDmg, &DefenceKinds::ShieldForUnmitigatedDmg, Role::handled,
     "shields"},
    {AttributeType::reduceDamage, &DefenceKinds::ReduceDamage, Role::handled, "shields"},
    {AttributeType::defenceForBleeding, &DefenceKinds::DefenceForBleeding, Role::handled, "shields"},
    {AttributeType::disableShield, &DefenceKinds::DisableShield, Role::handled, "shields"},
    {AttributeType::modifyDefense, &DefenceKinds::ModifyDefense, Role::handled, "shields"},
    // Health (HealthKinds).
    {AttributeType::heal, &HealthKinds::Heal, Role::handled, "health"},
    {AttributeType::lifesteal_caster, &HealthKinds::LifestealCaster, Role::handled, "health"},
    {AttributeType::healWeakestSummoned, &HealthKinds::HealWeakestSummoned, Role::handled, "health"},
    {AttributeType::leech, &HealthKinds::Leech, Role::handled, "health"},
    {AttributeType::setHealth, &HealthKinds::SetHealth, Role::handled, "health"},
    {AttributeType::healthForBleeding, &HealthKinds::HealthForBleeding, Role::handled, "health"},
    {AttributeType::healthForPoison, &HealthKinds::HealthForPoison, Role::handled, "health"},
    {AttributeType::setMaxHealth, &HealthKinds::SetMaxHealth, Role::handled, "health"},
    // Stats and statuses (StatusKinds).
    {AttributeType::blockCardType, &StatusKinds::BlockCardType, Role::handled, "stats and statuses"},
    {AttributeType::strength, &StatusKinds::Strength, Role::handled, "stats and statuses"},
    {AttributeType::dexterity, &StatusKinds::Dexterity, Role::handled, "stats and statuses"},
    {AttributeType::temp_strength, &StatusKinds::TempStrength, Role::handled, "stats and statuses"},
    {AttributeType::temp_dexterity, &StatusKinds::TempDexterity, Role::handled, "stats and statuses"},
    {AttributeType::negate_attacks, &StatusKinds::NegateAttacks, Role::handled, "stats and statuses"},
    {AttributeType::lastWill, &StatusKinds::LastWill, Role::handled, "stats and statuses"},
    {AttributeType::reflectDamage, &StatusKinds::ReflectDamage, Role::handled, "stats and statuses"},
    {AttributeType::guaranteedCritical, &StatusKinds::GuaranteedCritical, Role::handled,
     "stats and statuses"},
    {AttributeType::preparationState, &StatusKinds::PreparationState, Role::handled, "stats and statuses"},
    {AttributeType::poison, &StatusKinds::Poison, Role::handled, "stats and statuses"},
    {AttributeType::cumulativeReflectionDmg, &StatusKinds::CumulativeReflectionDmg, Role::handled,
     "stats and statuses"},
    {AttributeType::showBossEffects, &StatusKinds::ShowBossEffects, Role::handled, "stats and statuses"},
    {AttributeType::bleeding, &StatusKinds::Bleeding, Role::handled, "stats and statuses"},
    {AttributeType::poisonByAttack, &StatusKinds::PoisonByAttack, Role::handled, "stats and statuses"},
    {AttributeType::removeEnemyPoison, &StatusKinds::RemoveEnemyPoison, Role::handled, "stats and statuses"},
    {AttributeType::stunEnemy, &StatusKinds::StunEnemy, Role::handled, "stats and statuses"},
    {AttributeType::removeStatusEffects, &StatusKinds::RemoveStatusEffects, Role::handled,
     "stats and statuses"},
    {AttributeType::displayTurnEffect, &StatusKinds::DisplayTurnEffect, Role::handled, "stats and statuses"},
    {AttributeType::modForBuff, &StatusKinds::ModForBuff, Role::handled, "stats and statuses"},
    // Marks for later rules (FlagKinds).
    {AttributeType::randomDamage, &FlagKinds::RandomDamage, Role::handled, "marks for later rules"},
    {AttributeType::repeatBelowPercentHealth, &FlagKinds::RepeatBelowPercentHealth, Role::handled,
     "marks for later rules"},
    {AttributeType::setNumberOfRepetitions, &FlagKinds::SetNumberOfRepetitions, Role::handled,
     "marks for later rules"},
    {AttributeType::damageMultiplier, &FlagKinds::DamageMultiplier, Role::handled, "marks for later rules"},
    {AttributeType::cureParent, &FlagKinds::CureParent, Role::handled, "marks for later rules"},
    {AttributeType::evadeShield, &FlagKinds::EvadeShield, Role::handled, "marks for later rules"},
    {AttributeType::deathByCritic, &FlagKinds::DeathByCritic, Role::handled, "marks for later rules"},
    {AttributeType::repeatIfCriticalAttack, &FlagKinds::RepeatIfCriticalAttack, Role::handled,
     "marks for later rules"},
    {AttributeType::criticalToShields, &FlagKinds::CriticalToShields, Role::handled, "marks for later rules"},
    {AttributeType::criticDestroysShields, &FlagKinds::CriticDestroysShields, Role::handled,
     "marks for later rules"},
    {AttributeType::damagePenalty, &FlagKinds::DamagePenalty, Role::handled, "marks for later rules"},
    {AttributeType::apForCritic, &FlagKinds::ApForCritic, Role::handled, "marks for later rules"},
    {AttributeType::blockedDmgBuff, &FlagKinds::BlockedDmgBuff, Role::handled, "marks for later rules"},
    {AttributeType::cureForDmgDone, &FlagKinds::CureForDmgDone, Role::handled, "marks for later rules"},
    {AttributeType::percentageMitigation, &FlagKinds::PercentageMitigation, Role::handled,
     "marks for later rules"},
    {AttributeType::dmgBuffForDefense, &FlagKinds::DmgBuffForDefense, Role::handled, "marks for later rules"},
    {AttributeType::modifyHealth, &FlagKinds::ModifyHealth, Role::handled, "marks for later rules"},
    {AttributeType::parentdmgByDeath, &FlagKinds::ParentdmgByDeath, Role::handled, "marks for later rules"},
    {AttributeType::immuneToCrowdControl, &FlagKinds::ImmuneToCrowdControl, Role::handled,
     "marks for later rules"},
    {AttributeType::immuneToEffects, &FlagKinds::ImmuneToEffects, Role::handled, "marks for later rules"},
    {AttributeType::absorbThePain, &FlagKinds::AbsorbThePain, Role::handled, "marks for later rules"},
    {AttributeType::banCardType, &FlagKinds::BanCardType, Role::handled, "marks for later rules"},
    {AttributeType::characterValues, &FlagKinds::CharacterValues, Role::handled, "marks for later rules"},
    {AttributeType::loadedCard, &FlagKinds::LoadedCard, Role::handled, "marks for later rules"},
    // Inert as lines: they act as statuses or as scripted-event tags.
    {AttributeType::dmg_multiplier, nullptr, Role::inert, "status or event"},
    {AttributeType::defense_multiplier, nullptr, Role::inert, "status or event"},
    {AttributeType::none, nullptr, Role::inert, "status or event"},
    {AttributeType::vulnerable, nullptr, Role::inert, "status or event"},
    {AttributeType::weakness, nullptr, Role::inert, "status or event"},
    {AttributeType::frail, nullptr, Role::inert, "status or event"},
    {AttributeType::dmg_mult_fromHealth, nullptr, Role::inert, "status or event"},
    {AttributeType::health, nullptr, Role::inert, "status or event"},
    {AttributeType::addPlayerState, nullptr, Role::inert, "status or event"},
    {AttributeType::removePlayerState, nullptr, Role::inert, "status or event"},
    {AttributeType::waifuLastStand, nullptr, Role::inert, "status or event"},
    {AttributeType::missTurnRate, nullptr, Role::inert, "status or event"},
    {AttributeType::missNextAttack, nullptr, Role::inert, "status or event"},
    {AttributeType::deathMark, nullptr, Role::inert, "status or event"},
    {AttributeType::dmgByDemonBulletsInTurn, nullptr, Role::inert, "status or event"},
    {AttributeType::dontUseDemonicBullets, nullptr, Role::inert, "status or event"},
    {AttributeType::fatedDeath, nullptr, Role::inert, "status or event"},
    {AttributeType::dmgForStrength, nullptr, Role::inert, "status or event"},
    {AttributeType::enableCard, nullptr, Role::inert, "status or event"},
    {AttributeType::CardForDeadAdds, nullptr, Role::inert, "status or event"},
    {AttributeType::stunForHealth, nullptr, Role::inert, "status or event"},
    {AttributeType::statusChange, nullptr, Role::inert, "status or event"},
    {AttributeType::resetMyTurnNumber, nullptr, Role::inert, "status or event"},
    {AttributeType::apForBattle, nullptr, Role::inert, "status or event"},
    {AttributeType::changeStateForHealth, nullptr, Role::inert, "status or event"},
    {AttributeType::maxRespawnTurn, nullptr, Role::inert, "status or event"},
    {AttributeType::modifyAP, nullptr, Role::inert, "status or event"},
    {AttributeType::decideInvocation, nullptr, Role::inert, "status or event"},
    {AttributeType::stunForBrokenShield, nullptr, Role::inert, "status or event"},
    {AttributeType::finalBossTransformation, nullptr, Role::inert, "status or event"},
    {AttributeType::applyCardInTurn, nullptr, Role::inert, "status or event"},
    {AttributeType::evenTurn, nullptr, Role::inert, "status or event"},
    {AttributeType::oddTurn, nullptr, Role::inert, "status or event"},
    {AttributeType::checkForCure, nullptr, Role::inert, "status or event"},
    {AttributeType::checkNegEffect, nullptr, Role::inert, "status or event"},
    {AttributeType::extraLifesteal, nullptr, Role::inert, "status or event"},
    {AttributeType::applyEveryXCards, nullptr, Role::inert, "status or event"},
    {AttributeType::unmitigatedDmgBuff, nullptr, Role::inert, "status or event"},
    {AttributeType::limitPlayableCards, nullptr, Role::inert, "status or event"},
    {AttributeType::setDamage, nullptr, Role::inert, "status or event"},
    // Hand and piles (HandKinds).
    {AttributeType::redraw, &HandKinds::Redraw, Role::handled, "hand and piles"},
    {AttributeType::discard, &HandKinds::Discard, Role::handled, "hand and piles"},
    {AttributeType::cardsForDemonic, &HandKinds::CardsForDemonic, Role::handled, "hand and piles"},
    {AttributeType::drawCardsForVanish, &HandKinds::DrawCardsForVanish, Role::handled, "hand and piles"},
    {AttributeType::drawCardsForDeath, &HandKinds::DrawCardsForDeath, Role::handled, "hand and piles"},
    {AttributeType::repeatDraw, &HandKinds::RepeatDraw, Role::handled, "hand and piles"},
    {AttributeType::discardHand, &HandKinds::DiscardHand, Role::handled, "hand and piles"},
    {AttributeType::vanishAndReplaceCard, &HandKinds::VanishAndReplaceCard, Role::handled, "hand and piles"},
    {AttributeType::addCardsToHand, &HandKinds::DrawCards, Role::handled, "hand and piles"},
    {AttributeType::drawCards, &HandKinds::DrawCards, Role::handled, "hand and piles"},
    {AttributeType::drawCardsForPrepare, &HandKinds::DrawCardsForPrepare, Role::handled, "hand and piles"},
    {AttributeType::redrawImmediately, &HandKinds::RedrawImmediately, Role::handled, "hand and piles"},
    {AttributeType::delay, &HandKinds::Delay, Role::handled, "hand and piles"},
    {AttributeType::hand_cost_reduction, &HandKinds::HandCostReduction, Role::handled, "hand and piles"},
    {AttributeType::playCardInDeck, &HandKinds::PlayCardInDeck, Role::handled, "hand and piles"},
    {AttributeType::playCardInDiscard, &HandKinds::PlayCardInDiscard, Role::handled, "hand and piles"},
    {AttributeType::copyACard, &HandKinds::CopyACard, Role::handled, "hand and piles"},
    {AttributeType::discardedCardToHand, &HandKinds::DiscardedCardToHand, Role::handled, "hand and piles"},
    {AttributeType::costReductionPerturn, &HandKinds::CostReductionPerturn, Role::handled, "hand and piles"},
    {AttributeType::changeReductionTime, &HandKinds::ChangeReductionTime, Role::handled, "hand and piles"},
    // Cards applied now or later (LaterCardKinds).
    {AttributeType::finishedCombo, &LaterCardKinds::FinishedCombo, Role::handled, "cards applied later"},
    {AttributeType::applyCard, &LaterCardKinds::ApplyCard, Role::handled, "cards applied later"},
    {AttributeType::actionByIntention, &LaterCardKinds::ActionByIntention, Role::handled, "cards applied later"},
    {AttributeType::applyCardWithCondition, &LaterCardKinds::ApplyCardWithCondition, Role::handled, "cards applied later"},
    {AttributeType::changeApplyCardsOnHit, &LaterCardKinds::ChangeApplyCardsOnHit, Role::handled, "cards applied later"},
    {AttributeType::changeState, &LaterCardKinds::ChangeState, Role::handled, "cards applied later"},
    // Action points and the turn (TurnKinds).
    {AttributeType::action_points, &TurnKinds::ActionPoints, Role::handled, "action points and turn"},
    {AttributeType::catch_a_breath, &TurnKinds::CatchABreath, Role::handled, "action points and turn"},
    {AttributeType::endTurn, &TurnKinds::EndTurn, Role::handled, "action points and turn"},
    {AttributeType::setMaxAp, &TurnKinds::SetMaxAp, Role::handled, "action points and turn"},
    {AttributeType::CardsToPlayLimit, &TurnKinds::CardsToPlayLimit, Role::handled, "action points and turn"},
    // Demonic bullets (BulletKinds).
    {AttributeType::demonicUsedCondition, &BulletKinds::DemonicUsedCondition, Role::handled, "demonic bullets"},
    {AttributeType::bulletsForDeaths, &BulletKinds::BulletsForDeaths, Role::handled, "demonic bullets"},
    {AttributeType::improveDemonicBullets, &BulletKinds::ImproveDemonicBullets, Role::handled, "demonic bullets"},
    {AttributeType::disableBulletGain, &BulletKinds::DisableBulletGain, Role::handled, "demonic bullets"},
    {AttributeType::dmgVarDepBullets, &BulletKinds::DmgVarDepBullets, Role::handled, "demonic bullets"},
    {AttributeType::addDelayedDemonicBullets, &BulletKinds::AddDelayedDemonicBullets, Role::handled, "demonic bullets"},
    {AttributeType::ranAttackForDeath, &BulletKinds::RanAttackForDeath, Role::handled, "demonic bullets"},
    {AttributeType::increaseDamage, &BulletKinds::IncreaseDamage, Role::handled, "demonic bullets"},
    {AttributeType::dmgPerDemonicUsed, &BulletKinds::DmgPerDemonicUsed, Role::handled, "demonic bullets"},
    {AttributeType::healthByDemonBullets, &BulletKinds::HealthByDemonBullets, Role::handled, "demonic bullets"},
    {AttributeType::demonicForCards, &BulletKinds::DemonicForCards, Role::handled, "demonic bullets"},
    {AttributeType::dmgByDemonBullets, &BulletKinds::DmgByDemonBullets, Role::handled, "demonic bullets"},
    {AttributeType::demonicForPoints, &BulletKinds::DemonicForPoints, Role::handled, "demonic bullets"},
    {AttributeType::demonicForCrit, &BulletKinds::DemonicForCrit, Role::handled, "demonic bullets"},
    {AttributeType::demonicForDefence, &BulletKinds::DemonicForDefence, Role::handled, "demonic bullets"},
    {AttributeType::emptyDemonicForDefence, &BulletKinds::EmptyDemonicForDefence, Role::handled, "demonic bullets"},
    {AttributeType::demonicForNegative, &BulletKinds::DemonicForNegative, Role::handled, "demonic bullets"},
    {AttributeType::increaseMaxDemonBullets, &BulletKinds::IncreaseMaxDemonBullets, Role::handled, "demonic bullets"},
    {AttributeType::demonicForCost, &BulletKinds::DemonicForCost, Role::handled, "demonic bullets"},
    {AttributeType::addDemonicBullets, &BulletKinds::AddDemonicBullets, Role::handled, "demonic bullets"},
    {AttributeType::consumeDemonicBullets, &BulletKinds::ConsumeDemonicBullets, Role::handled, "demonic bullets"},
    {AttributeType::dmgForEmptyBullets, &BulletKinds::DmgForEmptyBullets, Role::handled, "demonic bullets"},
    {AttributeType::addInfernalBullet, &BulletKinds::AddInfernalBullet, Role::handled, "demonic bullets"},
    {AttributeType::demonicBulletsMultiplier, &BulletKinds::DemonicBulletsMultiplier, Role::handled, "demonic bullets"},
    {AttributeType::healthForBullets, &BulletKinds::HealthForBullets, Role::handled, "demonic bullets"},
    {AttributeType::shieldForBullets, &BulletKinds::ShieldForBullets, Role::handled, "demonic bullets"},
    // Summons and bosses (SummonKinds).
    {AttributeType::summon, &SummonKinds::Summon, Role::handled, "summons and bosses"},
    {AttributeType::sacrifice, &SummonKinds::Sacrifice, Role::handled, "summons and bosses"},
    {AttributeType::respawnDeadAdd, &SummonKinds::RespawnDeadAdd, Role::handled, "summons and bosses"},
    {AttributeType::summonFinalBoss, &SummonKinds::SummonFinalBoss, Role::handled, "summons and bosses"},
    // Run resources (RunResourceKinds).
    {AttributeType::soulDmg, &RunResourceKinds::SoulDmg, Role::handled, "run resources"},
    {AttributeType::soulCollection, &RunResourceKinds::SoulCollection, Role::handled, "run resources"},
    {AttributeType::soulCards, &RunResourceKinds::SoulCards, Role::handled, "run resources"},
    {AttributeType::soulCardsForTurn, &RunResourceKinds::SoulCardsForTurn, Role::handled, "run resources"},
    {AttributeType::soulRelics, &RunResourceKinds::SoulRelics, Role::handled, "run resources"},
    {AttributeType::soulHealth, &RunResourceKinds::SoulHealth, Role::handled, "run resources"},
    {AttributeType::soulAp, &RunResourceKinds::SoulAp, Role::handled, "run resources"},
    {AttributeType::soulHealing, &RunResourceKinds::SoulHealing, Role::handled, "run resources"},
    {AttributeType::maxGoldProfitPerc, &RunResourceKinds::MaxGoldProfitPerc, Role::handled, "run resources"},
    {AttributeType::modifyEliteFightPerc, &RunResourceKinds::ModifyEliteFightPerc, Role::handled, "run resources"},
    {AttributeType::dmgForStolenGold, &RunResourceKinds::DmgForStolenGold, Role::handled, "run resources"},
    {AttributeType::defenseForStolenGold, &RunResourceKinds::DefenseForStolenGold, Role::handled, "run resources"},
    {AttributeType::modifyGold, &RunResourceKinds::ModifyGold, Role::handled, "run resources"},
    {AttributeType::stealGold, &RunResourceKinds::StealGold, Role::handled, "run resources"},
    {AttributeType::disableRelicOrCard, &RunResourceKinds::DisableRelicOrCard, Role::handled, "run resources"},
}};

} // namespace

// Gives a read-only view of the whole table, inert rows included, in the order written above.
std::span<const EffectKindTable::Row> EffectKindTable::Rows()
{
	// The span copies nothing. It stays valid for the whole run because the array has static
	// storage, so callers may keep it or pointers into it.
	return ROWS;
}

// Finds the row of a kind by walking the table from the top. A found row may still have a null
// handler, as for vulnerable, so check the handler before calling it; a null result means that the
// kind has no row at all.
const EffectKindTable::Row *EffectKindTable::Find(AttributeType kind)
{
	// The loop takes rows by reference, which the returned address depends on: with a copy, the
	// pointer would refer to a local that is gone after the return. If a kind were listed twice,
	// the first row would win here, whereas Register would keep the last handler, so each kind
	// should have one row.
	for (const Row &row : ROWS)
		if (row.kind == kind)
			return &row;
	// Reached only when no row matches, for example for a number cast to AttributeType that names
	// no kind.
	return nullptr;
}

// Fills the caller's dispatch table with the handlers. Each handler goes into the slot whose index
// is the numeric value of its kind: the defense row puts DefenceKinds::Defense at the index of
// AttributeType::defense. The table must therefore have a slot for the value of every handled
// kind. Running it again on the same table writes the same entries.
void EffectKindTable::Register(KindDispatch<EffectContext>::Table &table)
{
	// Inert rows are skipped instead of stored as null, so their slots keep whatever the caller's
	// table held before. Slots filled earlier for a handled kind are overwritten.
	for (const Row &row : ROWS)
		if (row.handler)
			table[static_cast<std::size_t>(row.kind)] = row.handler;
}

} // namespace Rivo
