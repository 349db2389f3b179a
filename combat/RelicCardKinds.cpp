/*
 * Turns card-play and turn rules on and off by writing flags and numbers to the holder in
 * context.self. Besides that, the handlers touch only relic info texts and, in UndoApPerHealth,
 * the battle's maximum action points. They are reached through RelicEffectTable, and passive ones
 * run again at each player-turn start, so the kinds that count cards keep a "started" guard that
 * stops a repeat from zeroing the count. Where such a kind has an undo, it lowers the guard so
 * that a later application starts afresh.
 */
#include "combat/RelicCardKinds.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/RelicEffectTable.h"
#include "combat/RelicPhrases.h"

namespace Rivo
{

namespace
{

constexpr const char *DIVINE_SCROLL = "Divine Scroll";
constexpr const char *IVORY_HORN = "Ivory Horn";
constexpr const char *MASK_OF_RAGE = "Mask of Rage";

} // namespace

void RelicCardKinds::CarryUnusedAP(RelicContext &context)
{
	context.self.carryUnusedAP = true;
}

void RelicCardKinds::UndoCarryUnusedAP(RelicContext &context)
{
	context.self.carryUnusedAP = false;
}

// The flag is raised on every call, but count, limit and value are taken only while
// usedCardCountStarted is false. With 3 cards counted, a repeat leaves the 3 and does not read the
// line again.
void RelicCardKinds::CostFromUsedCards(RelicContext &context)
{
	ControllerHook &self = context.self;
	self.costFromUsedCards = true;
	if (self.usedCardCountStarted)
		return;
	self.cardsUsedThisTurnForCost = 0;
	self.usedCardCountStarted = true;
	self.costFromUsedLimit = RelicPhrases::Limit(context);
	self.costFromUsedValue = context.line.value;
}

void RelicCardKinds::CardForKill(RelicContext &context)
{
	context.self.drawACard = true;
}

void RelicCardKinds::AttackReducesSkillCost(RelicContext &context)
{
	context.self.attackReducesSkillCost = true;
}

void RelicCardKinds::UndoAttackReducesSkillCost(RelicContext &context)
{
	context.self.attackReducesSkillCost = false;
}

void RelicCardKinds::SkillReducesAttackCost(RelicContext &context)
{
	context.self.skillReducesAttackCost = true;
}

void RelicCardKinds::UndoSkillReducesAttackCost(RelicContext &context)
{
	context.self.skillReducesAttackCost = false;
}

// Assigned, not added, so repeats do not pile up: a value of 1 is still 1 after five turn starts.
// A second line of this kind would replace the number.
void RelicCardKinds::ApForExhaust(RelicContext &context)
{
	context.self.apForExhaust = context.line.value;
}

void RelicCardKinds::UndoApForExhaust(RelicContext &context)
{
	context.self.apForExhaust = 0;
}

void RelicCardKinds::HealthFromUsedCards(RelicContext &context)
{
	// The count runs over turns and battles: only the first application starts it.
	ControllerHook &self = context.self;
	self.healthFromUsedCards = true;
	if (self.healthCardCountStarted)
		return;
	self.cardsUsedThisTurnForHealth = 0;
	self.healthCardCountStarted = true;
	self.HealthFromUsedLimit = RelicPhrases::Limit(context);
	self.HealthFromUsedValue = context.line.value;
	context.bm.SetRelicInfo(DIVINE_SCROLL, "0");
}

// Lowering the guard is what lets the next application zero the count and read limit and value
// again.
void RelicCardKinds::UndoHealthFromUsedCards(RelicContext &context)
{
	context.self.healthFromUsedCards = false;
	context.self.healthCardCountStarted = false;
	context.bm.SetRelicInfo(DIVINE_SCROLL, "");
}

void RelicCardKinds::StrengthForCard(RelicContext &context)
{
	context.self.strengthForCard = true;
}

// The limit loses its fraction on the way in: 2.9 is stored as 2.
void RelicCardKinds::HealForCardCost(RelicContext &context)
{
	context.self.healForCardCost = context.line.value;
	context.self.healForCardCostLimit = RelicPhrases::Limit(context);
}

void RelicCardKinds::UndoHealForCardCost(RelicContext &context)
{
	context.self.healForCardCost = 0;
	context.self.healForCardCostLimit = 0;
}

void RelicCardKinds::RandomlyStunEnemy(RelicContext &context)
{
	context.self.randomlyStunEnemy = true;
}

void RelicCardKinds::UndoRandomlyStunEnemy(RelicContext &context)
{
	context.self.randomlyStunEnemy = false;
}

void RelicCardKinds::ApplyDoublecardEveryXCard(RelicContext &context)
{
	context.self.applyDoublecard = context.line.value;
}

void RelicCardKinds::UndoApplyDoublecardEveryXCard(RelicContext &context)
{
	context.self.applyDoublecard = 0;
}

void RelicCardKinds::ApPerHealth(RelicContext &context)
{
	context.self.apPerHealth = context.line.value;
	context.self.apPerHealthLimit = context.line.limit;
}

// Takes the bonus in apPlus back out of the battle's maximum, so 5 with an apPlus of 2 becomes 3.
// SetApInfo comes last because it has to follow the changed maximum.
void RelicCardKinds::UndoApPerHealth(RelicContext &context)
{
	context.self.apPerHealth = 0;
	context.self.apPerHealthLimit = 0;
	context.bm.maxActionPoints -= context.self.apPlus;
	context.bm.SetApInfo();
}

void RelicCardKinds::DefenseFromUsedCards(RelicContext &context)
{
	ControllerHook &self = context.self;
	self.defenseFromUsedCards = true;
	if (self.defenseCardCountStarted)
		return;
	self.cardsUsedThisTurnForDefense = 0;
	// The text goes to "0" only together with the count, behind the guard, so a repeat does not
	// reset the display in mid-count.
	context.bm.SetRelicInfo(IVORY_HORN, "0");
	self.defenseCardCountStarted = true;
	self.defenseFromUsedLimit = RelicPhrases::Limit(context);
	self.defenseFromUsedValue = context.line.value;
}

void RelicCardKinds::UndoDefenseFromUsedCards(RelicContext &context)
{
	context.self.defenseFromUsedCards = false;
	context.self.cardsUsedThisTurnForDefense = 0;
	context.bm.SetRelicInfo(IVORY_HORN, "");
	context.self.defenseCardCountStarted = false;
}

// Keeps a pointer to the held relic, not a copy and without owning it. The relic must stay at the
// same address until the undo clears the pointer.
void RelicCardKinds::GoldenToad(RelicContext &context)
{
	context.self.goldenToad = &context.relic;
}

void RelicCardKinds::UndoGoldenToad(RelicContext &context)
{
	context.self.goldenToad = nullptr;
}

void RelicCardKinds::GoldenBracelet(RelicContext &context)
{
	context.self.goldenBracelet = true;
}

void RelicCardKinds::UndoGoldenBracelet(RelicContext &context)
{
	context.self.goldenBracelet = false;
}

void RelicCardKinds::GuidingLamp(RelicContext &context)
{
	context.self.guidingLamp = true;
}

void RelicCardKinds::UndoGuidingLamp(RelicContext &context)
{
	context.self.guidingLamp = false;
}

void RelicCardKinds::DmgFromUsedCard(RelicContext &context)
{
	context.self.dmgFromUsedCard = context.line.value;
}

// Clears the same Mask of Rage text that RelicDamageKinds::DmgFromUsedCards starts at "0"; the two
// kinds share that display.
void RelicCardKinds::UndoDmgFromUsedCard(RelicContext &context)
{
	context.self.dmgFromUsedCard = 0;
	context.bm.SetRelicInfo(MASK_OF_RAGE, "");
}

void RelicCardKinds::ForbiddenRestCure(RelicContext &context)
{
	context.self.forbiddenRestCure = true;
}

void RelicCardKinds::UndoForbiddenRestCure(RelicContext &context)
{
	context.self.forbiddenRestCure = false;
}

} // namespace Rivo
