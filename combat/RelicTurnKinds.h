#pragma once

namespace Rivo
{

struct RelicContext;

// Passive relic lines that act when they run, at acquisition or at a player-turn start (cost cuts
// of the piles, damage and block on a turn count, triggered cards on chosen turns, gold, bullets,
// maximum health, critical chance for empty chambers, damage scales), and those that set the
// battle's or the run's own fields (the enemies' attack reactions, the boss preview, reshuffle
// upgrades, the upgrade chance, paying with health, the voucher, extra cards, kept block), with
// their undoing. A line that adds adds again at every turn start unless a guard says otherwise.
class RelicTurnKinds
{
public:
	static void CostReduction(RelicContext &context);
	static void UndoCostReduction(RelicContext &context);
	static void VulnGivenByAttacks(RelicContext &context);
	static void UndoVulnGivenByAttacks(RelicContext &context);
	static void DmgVariationPerTurn(RelicContext &context);
	static void ShieldEveryOtherTurn(RelicContext &context);
	static void UndoShieldEveryOtherTurn(RelicContext &context);
	static void RevealBoss(RelicContext &context);
	static void UndoRevealBoss(RelicContext &context);
	static void ApplyCard(RelicContext &context);
	static void Gold(RelicContext &context);
	static void BulletPerTurn(RelicContext &context);
	static void CritForEmptyBullets(RelicContext &context);
	static void UndoCritForEmptyBullets(RelicContext &context);
	static void IncreaseDamage(RelicContext &context);
	static void UndoIncreaseDamage(RelicContext &context);
	static void SetMaxHealth(RelicContext &context);
	static void UndoSetMaxHealth(RelicContext &context);
	static void ApplyCardInTurn(RelicContext &context);
	static void EvenTurn(RelicContext &context);
	static void OddTurn(RelicContext &context);
	static void ShufflingTempImprovesCards(RelicContext &context);
	static void UndoShufflingTempImprovesCards(RelicContext &context);
	static void UpgradePossibility(RelicContext &context);
	static void UndoUpgradePossibility(RelicContext &context);
	static void CanPayWithHealth(RelicContext &context);
	static void UndoCanPayWithHealth(RelicContext &context);
	static void DiscountVoucher(RelicContext &context);
	static void AdditionalCardDealt(RelicContext &context);
	static void UndoAdditionalCardDealt(RelicContext &context);
	static void RetainShield(RelicContext &context);
};

} // namespace Rivo
