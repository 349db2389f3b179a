/*
 * Maps each Effects kind to its passive, undo and active handlers through one compile-time table,
 * so callers need no switch over kinds. Passive, Undo and Active each pick a column and hand it to
 * Run, which finds the row by the line's kind and calls the handler with the caller's context.
 * Lookup is plain indexing, which works only because row n holds kind n; a static_assert stops the
 * build otherwise. A new kind needs its handlers, a row at the matching position and an entry in
 * the enum's name list, which sets the table's size.
 */
#include "combat/RelicEffectTable.h"

#include "combat/RelicActiveKinds.h"
#include "combat/RelicCardKinds.h"
#include "combat/RelicDamageKinds.h"
#include "combat/RelicTurnKinds.h"

#include <array>
#include <cstddef>

namespace Rivo
{

namespace
{

using K = Effects;
using D = RelicDamageKinds;
using C = RelicCardKinds;
using T = RelicTurnKinds;
using A = RelicActiveKinds;

// These labels do not affect dispatch. A row with both a passive and an active handler carries the
// family of the passive one: applyCard is labelled TURN although its active handler lives in
// RelicActiveKinds. ACTIVE marks rows whose only handler is the active one.
constexpr const char *DAMAGE = "damage rules (RelicDamageKinds)";
constexpr const char *CARDS = "cards and costs (RelicCardKinds)";
constexpr const char *TURN = "turn start, battle and run (RelicTurnKinds)";
constexpr const char *ACTIVE = "active only (RelicActiveKinds)";
constexpr const char *NOWHERE = "acts nowhere";

// Row n is kind n. A passive kind with an active handler too (applyCard, apPerHealth, ...) acts
// differently when the relic is used.
constexpr std::array<RelicEffectTable::Row, EnumNames<Effects>::names.size()> ROWS = {{
    {K::dmgForhealth, &D::DmgForhealth, nullptr, nullptr, DAMAGE},
    {K::unusedShield, &D::UnusedShield, &D::UndoUnusedShield, nullptr, DAMAGE},
    {K::costReduction, &T::CostReduction, &T::UndoCostReduction, nullptr, TURN},
    {K::vulnGivenByAttacks, &T::VulnGivenByAttacks, &T::UndoVulnGivenByAttacks, nullptr, TURN},
    {K::modOfDmgReceivedPerHealth, &D::ModOfDmgReceivedPerHealth, &D::UndoModOfDmgReceivedPerHealth, nullptr,
     DAMAGE},
    {K::dmgVariationPerTurn, &T::DmgVariationPerTurn, nullptr, nullptr, TURN},
    {K::shieldBreakDmg, &D::ShieldBreakDmg, &D::UndoShieldBreakDmg, nullptr, DAMAGE},
    {K::huntingDemon, &D::HuntingDemon, &D::UndoHuntingDemon, nullptr, DAMAGE},
    {K::dmgFromUsedCards, &D::DmgFromUsedCards, &D::UndoDmgFromUsedCards, nullptr, DAMAGE},
    {K::explosiveEnemies, &D::ExplosiveEnemies, &D::UndoExplosiveEnemies, nullptr, DAMAGE},
    {K::carryUnusedAP, &C::CarryUnusedAP, &C::UndoCarryUnusedAP, nullptr, CARDS},
    {K::shieldEveryOtherTurn, &T::ShieldEveryOtherTurn, &T::UndoShieldEveryOtherTurn, nullptr, TURN},
    {K::revealBoss, &T::RevealBoss, &T::UndoRevealBoss, nullptr, TURN},
    {K::emptyHandDamage, &D::EmptyHandDamage, &D::UndoEmptyHandDamage, nullptr, DAMAGE},
    {K::dmgAccordingHealth, &D::DmgAccordingHealth, &D::UndoDmgAccordingHealth, nullptr, DAMAGE},
    {K::costFromUsedCards, &C::CostFromUsedCards, nullptr, nullptr, CARDS},
    {K::cardForKill, &C::CardForKill, nullptr, nullptr, CARDS},
    {K::attackReducesSkillCost, &C::AttackReducesSkillCost, &C::UndoAttackReducesSkillCost, nullptr, CARDS},
    {K::skillReducesAttackCost, &C::SkillReducesAttackCost, &C::UndoSkillReducesAttackCost, nullptr, CARDS},
    {K::lowerAttackCost, nullptr, nullptr, &A::LowerAttackCost, ACTIVE},
    {K::aoeDamage, nullptr, nullptr, &A::AoeDamage, ACTIVE},
    {K::drawCards, nullptr, nullptr, &A::DrawCards, ACTIVE},
    {K::dmgFromHandCards, nullptr, nullptr, &A::DmgFromHandCards, ACTIVE},
    {K::defense, nullptr, nullptr, &A::Defense, ACTIVE},
    {K::dmgForShield, nullptr, nullptr, &A::DmgForShield, ACTIVE},
    {K::reduceCardCost, nullptr, nullptr, &A::ReduceCardCost, ACTIVE},
    {K::applyCard, &T::ApplyCard, nullptr, &A::ApplyCard, TURN},
    {K::lowerSkillCost, nullptr, nullptr, &A::LowerSkillCost, ACTIVE},
    {K::reduceCostWithLimit, nullptr, nullptr, &A::ReduceCostWithLimit, ACTIVE},
    {K::dmgGroupForCard, nullptr, nullptr, &A::DmgGroupForCard, ACTIVE},
    {K::shieldPerTurn, nullptr, nullptr, &A::ShieldPerTurn, ACTIVE},
    {K::gold, &T::Gold, nullptr, nullptr, TURN},
    {K::bulletPerTurn, &T::BulletPerTurn, nullptr, nullptr, TURN},
    {K::apForExhaust, &C::ApForExhaust, &C::UndoApForExhaust, nullptr, CARDS},
    {K::apForTurn, nullptr, nullptr, &A::ApForTurn, ACTIVE},
    {K::critForEmptyBullets, &T::CritForEmptyBullets, &T::UndoCritForEmptyBullets, nullptr, TURN},
    {K::critForDamage, &D::CritForDamage, &D::UndoCritForDamage, nullptr, DAMAGE},
    {K::apForCrit, &D::ApForCrit, &D::UndoApForCrit, nullptr, DAMAGE},
    {K::cardNumbGuaranteesCrit, &D::CardNumbGuaranteesCrit, &D::UndoCardNumbGuaranteesCrit, nullptr, DAMAGE},
    {K::everyXthCardGuaranteesCrit, &D::EveryXthCardGuaranteesCrit, &D::UndoEveryXthCardGuaranteesCrit,
     nullptr, DAMAGE},
    {K::dmgWithDebuff, &D::DmgWithDebuff, &D::UndoDmgWithDebuff, nullptr, DAMAGE},
    {K::healthFromUsedCards, &C::HealthFromUsedCards, &C::UndoHealthFromUsedCards, nullptr, CARDS},
    {K::strengthForCard, &C::StrengthForCard, nullptr, nullptr, CARDS},
    {K::dmg_health, nullptr, nullptr, &A::DmgHealth, ACTIVE},
    {K::healForCardCost, &C::HealForCardCost, &C::UndoHealForCardCost, nullptr, CARDS},
    {K::randomlyStunEnemy, &C::RandomlyStunEnemy, &C::UndoRandomlyStunEnemy, nullptr, CARDS},
    {K::stunAllEnemies, nullptr, nullptr, &A::StunAllEnemies, ACTIVE},
    {K::applyDoublecardEveryXCard, &C::ApplyDoublecardEveryXCard, &C::UndoApplyDoublecardEveryXCard,
     &A::ApplyDoublecardEveryXCard, CARDS},
    {K::increaseDamage, &T::IncreaseDamage, &T::UndoIncreaseDamage, &A::IncreaseDamage, TURN},
    {K::doubleDmgBelowXHealth, &D::DoubleDmgBelowXHealth, nullptr, nullptr, DAMAGE},
    {K::executeBelowXHealth, nullptr, nullptr, &A::ExecuteBelowXHealth, ACTIVE},
    {K::apPerHealth, &C::ApPerHealth, &C::UndoApPerHealth, &A::ApPerHealth, CARDS},
    {K::defenseFromUsedCards, &C::DefenseFromUsedCards, &C::UndoDefenseFromUsedCards, nullptr, CARDS},
    {K::goldenToad, &C::GoldenToad, &C::UndoGoldenToad, nullptr, CARDS},
    {K::goldenBracelet, &C::GoldenBracelet, &C::UndoGoldenBracelet, nullptr, CARDS},
    {K::guidingLamp, &C::GuidingLamp, &C::UndoGuidingLamp, nullptr, CARDS},
    {K::dmgFromUsedCard, &C::DmgFromUsedCard, &C::UndoDmgFromUsedCard, &A::DmgFromUsedCard, CARDS},
    {K::setMaxHealth, &T::SetMaxHealth, &T::UndoSetMaxHealth, nullptr, TURN},
    {K::applyCardInTurn, &T::ApplyCardInTurn, nullptr, nullptr, TURN},
    {K::applyInFirstAttack, nullptr, nullptr, nullptr, NOWHERE},
    {K::evenTurn, &T::EvenTurn, nullptr, nullptr, TURN},
    {K::oddTurn, &T::OddTurn, nullptr, nullptr, TURN},
    {K::shufflingTempImprovesCards, &T::ShufflingTempImprovesCards, &T::UndoShufflingTempImprovesCards,
     &A::ShufflingTempImprovesCards, TURN},
    {K::upgradePossibility, &T::UpgradePossibility, &T::UndoUpgradePossibility, nullptr, TURN},
    {K::tempUpgradeDeck, nullptr, nullptr, &A::TempUpgradeDeck, ACTIVE},
    {K::canPayWithHealth, &T::CanPayWithHealth, &T::UndoCanPayWithHealth, nullptr, TURN},
    {K::payHealthNotMoney, nullptr, nullptr, &A::PayHealthNotMoney, ACTIVE},
    {K::discountVoucher, &T::DiscountVoucher, nullptr, nullptr, TURN},
    {K::doubleDmgDealt, &D::DoubleDmgDealt, nullptr, nullptr, DAMAGE},
    {K::absorbDamage, nullptr, nullptr, nullptr, NOWHERE},
    {K::bronzeIncenser, nullptr, nullptr, nullptr, NOWHERE},
    {K::additionalCardDealt, &T::AdditionalCardDealt, &T::UndoAdditionalCardDealt, nullptr, TURN},
    {K::dmgForVanishedCards, &D::DmgForVanishedCards, nullptr, nullptr, DAMAGE},
    {K::forbiddenRestCure, &C::ForbiddenRestCure, &C::UndoForbiddenRestCure, nullptr, CARDS},
    {K::retainShield, &T::RetainShield, nullptr, nullptr, TURN},
}};

// Compares each row's kind with its position at compile time. If gold (31) and bulletPerTurn (32)
// were swapped, the loop would meet kind 32 at index 31 and return false.
constexpr bool InKindOrder()
{
	for (std::size_t i = 0; i < ROWS.size(); ++i)
		if (static_cast<std::size_t>(ROWS[i].kind) != i)
			return false;
	return true;
}
// Also catches a forgotten row. The array is as long as the enum's name list, so a missing row
// leaves a zero-filled one at the end, whose kind 0 does not match its index. Without this check,
// Find would return another kind's handlers with no error.
static_assert(InKindOrder(), "row n of the relic table must hold kind n");

// The role is a pointer to a member of Row, so one function serves all three columns. Both tests
// are needed: the row is null for a kind outside the table, and the handler is null where a kind
// has nothing to do in that role. For aoeDamage the passive column is null and nothing runs, while
// the active column leads to RelicActiveKinds::AoeDamage.
void Run(RelicEffectTable::Handler RelicEffectTable::Row::*role, RelicContext &context)
{
	if (const RelicEffectTable::Row *row = RelicEffectTable::Find(context.line.effects))
		if (RelicEffectTable::Handler handler = row->*role)
			handler(context);
}

} // namespace

// The span views the constant table itself, so it stays valid for the whole run and nothing is
// copied.
std::span<const RelicEffectTable::Row> RelicEffectTable::Rows()
{
	return ROWS;
}

// The bounds test guards against numbers that are no kind, such as one read from bad data. With 75
// rows, 74 gives the retainShield row and 75 gives null. A negative number turns into a huge index
// in the cast and gives null too.
const RelicEffectTable::Row *RelicEffectTable::Find(Effects kind)
{
	const auto index = static_cast<std::size_t>(kind);
	return index < ROWS.size() ? &ROWS[index] : nullptr;
}

// Because this runs again at each player-turn start, a new passive handler must bear repetition:
// either overwrite its fields, as UnusedShield does, or keep a once guard, as DmgFromUsedCards
// does.
void RelicEffectTable::Passive(RelicContext &context)
{
	Run(&Row::passive, context);
}

// Kinds with a null undo, such as gold or cardForKill, keep whatever their passive handler did.
void RelicEffectTable::Undo(RelicContext &context)
{
	Run(&Row::undo, context);
}

// Independent of the passive role: using a dmgFromUsedCard relic runs the handler in
// RelicActiveKinds, not the one in RelicCardKinds that stores the number.
void RelicEffectTable::Active(RelicContext &context)
{
	Run(&Row::active, context);
}

} // namespace Rivo
