/*
 * Carries out relic lines, each handler reading its numbers from context.line and acting on the
 * holder (context.self) and the battle. Some act at once, through damage, card costs, action
 * points, health or an applied card; others only store a value or flag on the holder. Handlers
 * that change card costs also set resetCardCostAtEndOfFight, so the change is marked as lasting
 * for this battle only. Effects on all enemies go through RelicPhrases::ForEachEnemy.
 */
#include "combat/RelicActiveKinds.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "combat/RelicEffectTable.h"
#include "combat/RelicPhrases.h"
#include "content/CardBase.h"

#include <vector>

namespace Rivo
{

namespace
{

constexpr float DRAW_SECONDS = 0.2f;

// Every card in play (draw pile, hand, discard pile) of a type gets 1 cheaper until the battle
// ends.
void LowerCostOfType(RelicContext &context, const char *type)
{
	for (const auto &ref : context.bm.AllPlayableCards())
		if (CardHook *card = ref.Get(); card && card->cardBase && card->cardBase->IsType(type))
			card->SetCost(-1, false);
	context.bm.resetCardCostAtEndOfFight = true;
}

// An enemy drawn uniformly, or null without one.
ControllerHook *RandomEnemy(BattleManager &bm)
{
	// The draw below needs a range that is not empty, and leaving here also uses up no random
	// number.
	if (bm.enemyControllers.empty())
		return nullptr;
	const int index = GameRandom::Range(0, static_cast<int>(bm.enemyControllers.size()));
	return bm.enemyControllers[static_cast<std::size_t>(index)].Get();
}

// Temporarily upgraded copies of the cards of a pile; they count as hand cards from then on.
void UpgradePile(BattleManager &bm, const std::vector<Engine::Ref<CardHook>> &pile)
{
	// The loop walks a copy of the pile, so it stays valid if upgrading a card or changing its
	// state alters the battle's own list.
	const std::vector<Engine::Ref<CardHook>> cards = pile;
	for (const auto &ref : cards)
		if (CardHook *card = ref.Get())
		{
			bm.TemporaryUpgrade(*card);
			card->SetState(CardState::hand);
		}
}

} // namespace

void RelicActiveKinds::LowerAttackCost(RelicContext &context)
{
	LowerCostOfType(context, "Attack");
}

void RelicActiveKinds::LowerSkillCost(RelicContext &context)
{
	LowerCostOfType(context, "Skill");
}

void RelicActiveKinds::ReduceCardCost(RelicContext &context)
{
	context.bm.ReduceCostOfAllCards(context.line.value, false);
	context.bm.resetCardCostAtEndOfFight = true;
}

void RelicActiveKinds::ReduceCostWithLimit(RelicContext &context)
{
	ControllerHook &self = context.self;
	// The limit and value are also kept on the holder with a flag, not just used for the cards in
	// play now.
	self.reduceCostLim = RelicPhrases::Limit(context);
	self.reduceCostValue = context.line.value;
	self.reduceCostWithLimit = true;
	// Only cards whose oldCardCost equals the limit exactly are changed; cheaper and dearer ones
	// keep their cost.
	for (const auto &ref : context.bm.AllPlayableCards())
		if (CardHook *card = ref.Get(); card && card->oldCardCost == self.reduceCostLim)
			card->SetCost(self.reduceCostValue, true);
	context.bm.resetCardCostAtEndOfFight = true;
}

void RelicActiveKinds::AoeDamage(RelicContext &context)
{
	const int damage = context.line.value;
	RelicPhrases::ForEachEnemy(context.bm,
	                           [&](ControllerHook &enemy) { enemy.DoDirectDamage(damage, context.bm); });
}

void RelicActiveKinds::DmgFromHandCards(RelicContext &context)
{
	// Retained cards stay in hand but still count.
	BattleManager &bm = context.bm;
	// Discarding works from a copy, from the last card to the first, so changes to the battle's
	// hand cannot disturb the loop or the count.
	const std::vector<Engine::Ref<CardHook>> hand = bm.handCards;
	const int n = static_cast<int>(hand.size());
	for (auto it = hand.rbegin(); it != hand.rend(); ++it)
		if (CardHook *card = it->Get(); card && !(card->cardBase && card->cardBase->retain))
			bm.DiscardCard(*card, false);
	// The count was taken before the discards: five cards, one of them retained, with a value of 3
	// deal 15 to each enemy.
	const int damage = CombatMath::Mul(n, context.line.value);
	RelicPhrases::ForEachEnemy(bm, [&](ControllerHook &enemy) { enemy.DoDirectDamage(damage, bm); });
}

void RelicActiveKinds::DmgForShield(RelicContext &context)
{
	// Each enemy's own block turns against it, as an attack of the holder.
	ControllerHook &self = context.self;
	RelicPhrases::ForEachEnemy(context.bm,
	                           [&](ControllerHook &enemy)
	                           {
		                           // The block is read first and then cleared, so an enemy with 12
		                           // block faces a hit of 12 with none of that block left to stand
		                           // against it. The health bar and health check follow once the
		                           // damage is done.
		                           const int block = enemy.defense;
		                           enemy.defense = 0;
		                           enemy.SetShield(false);
		                           enemy.DamageCalculation(block, self, false);
		                           enemy.SetHealthBar();
		                           enemy.HealthCheck(context.bm);
	                           });
}

void RelicActiveKinds::ExecuteBelowXHealth(RelicContext &context)
{
	const float threshold = RelicPhrases::Fraction(context.line.value);
	RelicPhrases::ForEachEnemy(context.bm,
	                           [&](ControllerHook &enemy)
	                           {
		                           // The comparison is strict: with a threshold of 0.2 and 80
		                           // maximum health, an enemy at 15 is struck and one at 16 is
		                           // not.
		                           if (static_cast<float>(enemy.health) <
		                               threshold * static_cast<float>(enemy.maxHealth))
			                           enemy.DoDirectDamage(enemy.health + enemy.defense, context.bm);
	                           });
}

void RelicActiveKinds::DmgFromUsedCard(RelicContext &context)
{
	// Each hit draws its own enemy, so one enemy may be struck several times. Without enemies the
	// loop passes with no effect.
	for (int i = 0; i < RelicPhrases::Limit(context); ++i)
		if (ControllerHook *enemy = RandomEnemy(context.bm))
			enemy->DoDirectDamage(context.line.value, context.bm);
	// Cleared after the hits, and also when none landed, so the holder's count starts again from
	// 0.
	context.self.dmgFromUsedCard = 0;
}

void RelicActiveKinds::StunAllEnemies(RelicContext &context)
{
	RelicPhrases::ForEachEnemy(context.bm, [&](ControllerHook &enemy) { context.self.StunEnemy(enemy); });
}

// The card's target type decides who receives it and who counts as its source: the player for the
// whole group or a random enemy, the holder for itself or the other enemies. A line without a
// card, or with another target type, does nothing.
void RelicActiveKinds::ApplyCard(RelicContext &context)
{
	const CardBase *card = context.line.card.Get();
	if (!card)
		return;
	BattleManager &bm = context.bm;
	ControllerHook &self = context.self;
	ControllerHook *player = bm.playerController.Get();
	switch (card->targetType)
	{
	case TargetType::group_enemy:
		RelicPhrases::ForEachEnemy(bm, [&](ControllerHook &enemy)
		                           { enemy.ApplyCard(card, false, bm, player, false, true); });
		break;
	case TargetType::self:
		self.ApplyCard(card, false, bm, &self, false, true);
		break;
	case TargetType::ran_enemy:
		// With no enemy left there is nobody to pick.
		if (ControllerHook *enemy = RandomEnemy(bm))
			enemy->ApplyCard(card, false, bm, player, false, true);
		break;
	case TargetType::other_enemies:
		RelicPhrases::ForEachEnemy(bm,
		                           [&](ControllerHook &enemy)
		                           {
			                           // The holder is compared by address, so an enemy holding
			                           // the relic leaves itself out.
			                           if (&enemy != &self)
				                           enemy.ApplyCard(card, false, bm, &self, false, true);
		                           });
		break;
	default:
		break;
	}
}

void RelicActiveKinds::DrawCards(RelicContext &context)
{
	// Drawing runs as a routine on the holder with a delay between cards, so this handler returns
	// without waiting for it to end.
	context.self.StartRoutine(context.bm.DrawACardWithDelay(context.line.value, DRAW_SECONDS, true));
}

void RelicActiveKinds::Defense(RelicContext &context)
{
	RelicPhrases::DefenceGain(context.self, context.line.value);
	context.self.SetShield(true);
}

// Deals no damage itself; it leaves the flag and the amount on the holder.
void RelicActiveKinds::DmgGroupForCard(RelicContext &context)
{
	context.self.dmgGroupForCard = true;
	context.self.dmgGroupValue = context.line.value;
}

void RelicActiveKinds::ShieldPerTurn(RelicContext &context)
{
	context.self.shieldPerTurn = context.line.value;
}

void RelicActiveKinds::ApForTurn(RelicContext &context)
{
	// The amount is noted on the holder as well as added to both the current and the maximum
	// points. With a value of 2, 1 of 3 points becomes 3 of 5.
	context.self.addPointsForRelics = context.line.value;
	context.bm.actionPoints += context.line.value;
	context.bm.maxActionPoints += context.line.value;
	context.bm.SetApInfo();
}

void RelicActiveKinds::ApPerHealth(RelicContext &context)
{
	context.bm.actionPoints += context.line.value;
	context.bm.maxActionPoints += context.line.value;
	context.bm.SetApInfo();
	// Gives points just as ApForTurn does, but notes the amount in decreaseApAtTheEnd instead.
	context.self.decreaseApAtTheEnd = context.line.value;
}

void RelicActiveKinds::DmgHealth(RelicContext &context)
{
	// A limit heals that fraction of the maximum; without one the value is the heal.
	const float fraction = context.line.limit;
	// A limit of 0.25 with 70 maximum health gives 17.5, which is cut to 17.
	context.bm.SetHealth(fraction != 0
	                         ? CombatMath::Trunc(fraction * static_cast<float>(context.self.maxHealth))
	                         : context.line.value);
}

void RelicActiveKinds::PayHealthNotMoney(RelicContext &context)
{
	// The holder's full maximum is passed as the amount, before payment in health is switched on.
	context.bm.SetHealth(context.self.maxHealth);
	context.bm.payHealthNotMoney = true;
}

void RelicActiveKinds::ApplyDoublecardEveryXCard(RelicContext &context)
{
	context.self.applyDoublecardForXNextTurns = context.line.value;
}

void RelicActiveKinds::IncreaseDamage(RelicContext &context)
{
	// The line carries two raises: value, turned into a fraction, for the holder, and limit, added
	// as it is, for each enemy.
	const float raise = context.line.limit;
	context.self.damageScale += RelicPhrases::Fraction(context.line.value);
	RelicPhrases::ForEachEnemy(context.bm, [&](ControllerHook &enemy) { enemy.damageScale += raise; });
	// Only the holder's raise is noted here; the enemies' raise is not stored apart from their
	// damageScale.
	context.self.increaseDamageForFight = RelicPhrases::Fraction(context.line.value);
}

void RelicActiveKinds::ShufflingTempImprovesCards(RelicContext &context)
{
	UpgradePile(context.bm, context.bm.handCards);
}

void RelicActiveKinds::TempUpgradeDeck(RelicContext &context)
{
	// Cards of the draw pile are put in the hand state too, since both upgrade handlers share
	// UpgradePile.
	UpgradePile(context.bm, context.bm.deckCards);
}

} // namespace Rivo
