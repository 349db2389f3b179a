#pragma once

namespace Rivo
{

struct RelicContext;

// Active relic lines, run once when the player uses the relic: cost cuts of the cards in play,
// damage to the enemies, draws, block, heals, action points, stuns, triggered cards, temporary
// upgrades, and the flags a few of them leave for the rest of the battle.
class RelicActiveKinds
{
public:
	static void LowerAttackCost(RelicContext &context);
	static void LowerSkillCost(RelicContext &context);
	static void ReduceCardCost(RelicContext &context);
	static void ReduceCostWithLimit(RelicContext &context);
	static void AoeDamage(RelicContext &context);
	static void DmgFromHandCards(RelicContext &context);
	static void DmgForShield(RelicContext &context);
	static void ExecuteBelowXHealth(RelicContext &context);
	static void DmgFromUsedCard(RelicContext &context);
	static void StunAllEnemies(RelicContext &context);
	static void ApplyCard(RelicContext &context);
	static void DrawCards(RelicContext &context);
	static void Defense(RelicContext &context);
	static void DmgGroupForCard(RelicContext &context);
	static void ShieldPerTurn(RelicContext &context);
	static void ApForTurn(RelicContext &context);
	static void ApPerHealth(RelicContext &context);
	static void DmgHealth(RelicContext &context);
	static void PayHealthNotMoney(RelicContext &context);
	static void ApplyDoublecardEveryXCard(RelicContext &context);
	static void IncreaseDamage(RelicContext &context);
	static void ShufflingTempImprovesCards(RelicContext &context);
	static void TempUpgradeDeck(RelicContext &context);
};

} // namespace Rivo
