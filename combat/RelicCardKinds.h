#pragma once

namespace Rivo
{

struct RelicContext;

// Passive relic lines that arm the card play and the turn loop: flags and numbers on the holder
// that the card frame, the card costs, the piles and the turn start read (action points, cost
// cuts, heals and block for cards played, draws for kills, double plays, the first-turn stun and
// action points), with their undoing.
class RelicCardKinds
{
public:
	static void CarryUnusedAP(RelicContext &context);
	static void UndoCarryUnusedAP(RelicContext &context);
	static void CostFromUsedCards(RelicContext &context);
	static void CardForKill(RelicContext &context);
	static void AttackReducesSkillCost(RelicContext &context);
	static void UndoAttackReducesSkillCost(RelicContext &context);
	static void SkillReducesAttackCost(RelicContext &context);
	static void UndoSkillReducesAttackCost(RelicContext &context);
	static void ApForExhaust(RelicContext &context);
	static void UndoApForExhaust(RelicContext &context);
	static void HealthFromUsedCards(RelicContext &context);
	static void UndoHealthFromUsedCards(RelicContext &context);
	static void StrengthForCard(RelicContext &context);
	static void HealForCardCost(RelicContext &context);
	static void UndoHealForCardCost(RelicContext &context);
	static void RandomlyStunEnemy(RelicContext &context);
	static void UndoRandomlyStunEnemy(RelicContext &context);
	static void ApplyDoublecardEveryXCard(RelicContext &context);
	static void UndoApplyDoublecardEveryXCard(RelicContext &context);
	static void ApPerHealth(RelicContext &context);
	static void UndoApPerHealth(RelicContext &context);
	static void DefenseFromUsedCards(RelicContext &context);
	static void UndoDefenseFromUsedCards(RelicContext &context);
	static void GoldenToad(RelicContext &context);
	static void UndoGoldenToad(RelicContext &context);
	static void GoldenBracelet(RelicContext &context);
	static void UndoGoldenBracelet(RelicContext &context);
	static void GuidingLamp(RelicContext &context);
	static void UndoGuidingLamp(RelicContext &context);
	static void DmgFromUsedCard(RelicContext &context);
	static void UndoDmgFromUsedCard(RelicContext &context);
	static void ForbiddenRestCure(RelicContext &context);
	static void UndoForbiddenRestCure(RelicContext &context);
};

} // namespace Rivo
