// BattleManager: card costs: the affordability test at pick-up, the payment of a played card with
// the relic reactions to paying, the cost rules that follow the action points and the bullets,
// the hand cost pool, the per-turn cost change, the stacking-bullet card and the bulk cost
// operations.
#include "battle/CardCosts.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "engine/GameObject.h"
#include "engine/TextRenderer.h"
#include "run/SessionManager.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <string_view>

namespace Rivo
{

namespace
{

constexpr std::string_view STACK_NAME = "Stacking Bullet x";
constexpr int HUNTRESS = 2;
constexpr float STACK_DRAW_DELAY = 1;

bool IsBanned(const ControllerHook &player, const CardBase &card)
{
	const Attribute *type = card.cardType.Get();
	return type && std::any_of(player.cantPlayType.begin(), player.cantPlayType.end(),
	                           [&](const Attribute *banned) { return Attribute::SameTag(banned, type); });
}

// One hand card of the type with a cost above 0, chosen uniformly among all of them, gets 1
// cheaper until it is discarded.
void CutOneCardOfType(BattleManager &bm, std::string_view type)
{
	std::vector<CardHook *> candidates;
	for (const auto &ref : bm.handCards)
		if (CardHook *card = ref.Get();
		    card && card->cardBase && card->cardBase->IsType(type) && card->cardBase->cardCost > 0)
			candidates.push_back(card);
	if (candidates.empty())
		return;
	const int index = GameRandom::Range(0, static_cast<int>(candidates.size()));
	CardHook *chosen =
	    candidates[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(candidates.size()) - 1))];
	chosen->SetCost(-1, false);
	chosen->resetCardCost = true;
}

void Post(BattleManager &bm, const std::string &event)
{
	if (!event.empty())
		AudioManager::AM().PostEventAtLocation(event, bm.GetGameObject());
}

bool LimitReached(const ControllerHook &player)
{
	return player.limitedcards && player.limitPlayableCards <= 0;
}

// What the costs allow once nothing else forbids the card.
CardCosts::Verdict CostVerdict(const BattleManager &bm, const CardBase &card, const ControllerHook &player)
{
	using Refusal = CardCosts::Refusal;
	CardCosts::Verdict verdict;
	// Paid with health this turn: only the health decides.
	if (bm.payHealthNotMoney)
	{
		if (card.cardCost < player.health)
		{
			verdict.pickedUp = true;
			verdict.payWithHealth = 1;
		}
		else
			verdict.refusal = Refusal::health;
		return verdict;
	}
	const bool pointsEnough = bm.actionPoints >= card.cardCost;
	const bool bulletsEnough = bm.demonicBullets >= card.demonicBulletsCost;
	if (pointsEnough && bulletsEnough && !card.ethereal)
		verdict.pickedUp = true;
	else if (card.ethereal)
		verdict.refusal = Refusal::unplayable;
	else if (pointsEnough)
		verdict.refusal = Refusal::bullets;
	// Short of action points: health pays for the whole cost at the health rate, if it can.
	else if (bulletsEnough && bm.canPayWithHealth >= 1 && player.health > bm.canPayWithHealth * card.cardCost)
	{
		verdict.pickedUp = true;
		verdict.payWithHealth = bm.canPayWithHealth;
	}
	else
		verdict.refusal = Refusal::points;
	return verdict;
}

} // namespace

CardCosts::Verdict CardCosts::Affordability(const BattleManager &bm, const CardBase &card,
                                            const ControllerHook &player)
{
	Verdict verdict;
	if (IsBanned(player, card) || !bm.PlayerMeetsRequirements(card))
		return verdict;
	if (LimitReached(player))
	{
		verdict.refusal = Refusal::maxCards;
		return verdict;
	}
	return CostVerdict(bm, card, player);
}

bool CardCosts::PickedUp(const BattleManager &bm, const CardBase &card, const ControllerHook &player)
{
	return CostVerdict(bm, card, player).pickedUp && !LimitReached(player) && !IsBanned(player, card) &&
	       bm.PlayerMeetsRequirements(card);
}


std::string CardCosts::Message(const BattleManager &bm, Refusal refusal)
{
	const std::string *key = nullptr;
	switch (refusal)
	{
	case Refusal::maxCards:
		key = &bm.maxCardsAllowedkey;
		break;
	case Refusal::health:
		key = &bm.withoutEnoughHealthkey;
		break;
	case Refusal::unplayable:
		key = &bm.unplayableCardkey;
		break;
	case Refusal::bullets:
		key = &bm.insufficientBulletskey;
		break;
	case Refusal::points:
		key = &bm.insufficientPointskey;
		break;
	case Refusal::none:
		return {};
	}
	const UIManager *hud = bm.userInterface.Get();
	return LocalizationUtility::Localize(hud ? hud->localization.Get() : nullptr, *key, EnglishText(refusal));
}

const char *CardCosts::EnglishText(Refusal refusal)
{
	switch (refusal)
	{
	case Refusal::maxCards:
		return "You used the maximum number of cards allowed";
	case Refusal::health:
		return "You dont have enough health to use this card";
	case Refusal::unplayable:
		return "This card is unplayable";
	case Refusal::bullets:
		return "You don't have enough demonicBullets";
	case Refusal::points:
		return "You don't have enough action points";
	case Refusal::none:
		break;
	}
	return "";
}

void BattleManager::SetCostEqualToCurrentEnergy()
{
	for (const auto &ref : handCards)
		if (CardHook *card = ref.Get(); card && card->cardBase && card->cardBase->costEqualToCurrentEnergy)
		{
			card->SetCost(actionPoints, true);
			card->RefreshDescription();
		}
}

void BattleManager::SetCostVariesByBullets()
{
	for (const auto &ref : handCards)
		if (CardHook *card = ref.Get(); card && card->cardBase && card->cardBase->costVariesByBullets)
		{
			// Never above the base cost, never below 0.
			card->SetCost(card->oldCardCost, true);
			card->SetCost(std::max(0, card->oldCardCost - demonicBullets), true);
			card->RefreshDescription();
		}
}

void BattleManager::ApplyHandCostPool(CardHook &card)
{
	ControllerHook *player = playerController.Get();
	if (!player || !card.cardBase || player->handRedPerBullets < 1)
		return;
	const int cost = card.cardBase->cardCost;
	// A free card takes nothing from the pool.
	if (cost <= 0)
		return;
	int cut = 0;
	if (player->handRedPerBullets < cost)
	{
		cut = player->handRedPerBullets;
		player->handRedPerBullets = 0;
	}
	else
	{
		cut = cost == 1 ? 1 : GameRandom::Range(1, cost);
		player->handRedPerBullets = CombatMath::Sub(player->handRedPerBullets, cut);
	}
	card.SetCost(-cut, false);
	card.resetCardCost = true;
}

void BattleManager::ApplyPerTurnCostChange(CardHook &card)
{
	ControllerHook *player = playerController.Get();
	if (!player || !player->costReductionPerturn || !card.cardBase || card.cardBase->selfCastOnDraw)
		return;
	// The effect's value is a cut: a positive value makes the card cheaper, never below 0.
	card.SetCost(-player->costRedPerturnValue, false);
	card.resetCardCost = true;
}

void BattleManager::ApplyCost(CardHook &card)
{
	ControllerHook *player = playerController.Get();
	CardBase *paid = card.cardBase.get();
	if (!player || !paid)
		return;
	const int cost = paid->cardCost;

	// Action points; a card picked up to be paid with health spends the points left, then pays
	// each missing point with health at its rate. A payment never heals: points gained while the
	// card acted leave nothing missing.
	if (payWithHealth > 0)
	{
		const int missing = std::max(0, cost - actionPoints);
		actionPoints = std::max(0, actionPoints - cost);
		if (missing > 0)
			SetHealth(-payWithHealth * missing);
		payWithHealth = 0;
		AnimateRelicPassiveUsage("Unholy Grail");
	}
	else
		actionPoints = CombatMath::Sub(actionPoints, cost); // a self-cast card is paid without the pick-up test
	SetCostEqualToCurrentEnergy();
	SetCostVariesByBullets();

	// Golden bracelet: the first card of the turn ends the free turn; the relic cuts that the
	// restore undid are made again.
	if (player->goldenBracelet && cardsPlayedThisTurn == 1)
		for (const auto &ref : handCards)
			if (CardHook *other = ref.Get())
				other->ResetCost(true);
	if (player->goldenBracelet && player->noblePipeValue > 0)
	{
		ReduceCardValue(player->noblePipeValue, static_cast<float>(player->noblePipeLimit));
		AnimateRelicPassiveUsage("Noble Pipe");
	}
	if (player->goldenBracelet && player->reduceCostWithLimit)
	{
		for (const auto &ref : AllPlayableCards())
			if (CardHook *other = ref.Get(); other && other->oldCardCost == player->reduceCostLim)
				other->SetCost(player->reduceCostValue, true);
		resetCardCostAtEndOfFight = true;
	}
	if (player->activeReductionOrIncrease > 0)
	{
		for (const auto &ref : handCards)
			if (CardHook *other = ref.Get(); other && other->cardBase)
			{
				other->SetCost(player->activeReductionOrIncrease * other->cardBase->cardCost, true);
				other->resetCardCost = true;
			}
		player->activeReductionOrIncrease = 0;
	}

	// Cross-type cuts.
	if (player->skillReducesAttackCost && paid->IsType("Skill"))
	{
		CutOneCardOfType(*this, "Attack");
		AnimateRelicPassiveUsage("Amulet of the Abyss");
	}
	if (player->attackReducesSkillCost && paid->IsType("Attack"))
	{
		AnimateRelicPassiveUsage("Magica Scroll");
		CutOneCardOfType(*this, "Skill");
	}
	if (player->infernalForPlayAttack && paid->IsType("Attack"))
		AddStackableCardToHand(player->infernalForPlayAttack, player->infernalForPlayAttNum);

	// Demonic bullets: the Huntress spends them; a negative cost loads the chamber.
	const int bulletCost = paid->demonicBulletsCost;
	if (SessionManager::singleton().selectedCharacter == HUNTRESS && !dontUseDemonicBullets &&
	    (!disableBulletGain || bulletCost >= 0))
	{
		demonicBullets = std::clamp(demonicBullets - bulletCost, 0, std::max(maxDemonicAmmo, 0));
		if (bulletCost > 0)
		{
			player->DemonicCheck(bulletCost, *this, nullptr, paid);
			spentBullets += 1;
			bulletsForTurn += 1;
		}
		else if (bulletCost < 0 && player->critForEmptyBullets)
		{
			const float rate =
			    player->criticalRate + player->critForEmptyBulletsValue * static_cast<float>(bulletCost);
			player->criticalRate =
			    rate < player->initialcriticalRate ? player->initialcriticalRate : std::min(rate, 1.0f);
		}
		player->SetDemonicBar(*this, demonicBullets);
		for (const AttributeHolder &line : paid->effects)
			if (line.attributeType == AttributeType::dmgVarDepBullets)
			{
				if (demonicBullets == 1)
					card.SetMask();
				else
					card.ResetMask();
			}
	}
	SetApInfo();

	// Relic reactions to a paid card.
	if (player->healForCardCostLimit > 0 && paid->cardCost >= player->healForCardCostLimit)
	{
		SetHealth(player->healForCardCost);
		AnimateRelicPassiveUsage("Forbidden Lore");
	}
	if (player->dmgFromUsedCard > 0)
	{
		if (!enemyControllers.empty())
		{
			const int index = GameRandom::Range(0, static_cast<int>(enemyControllers.size()));
			if (index >= 0 && index < static_cast<int>(enemyControllers.size()))
				if (ControllerHook *enemy = enemyControllers[static_cast<std::size_t>(index)].Get())
					enemy->DoDirectDamage(player->dmgFromUsedCard, *this);
		}
		AnimateRelicPassiveUsage("Apprentice Kunai");
	}
	for (const auto &ref : AllPlayableCards())
		if (CardHook *other = ref.Get())
			other->SetRequirementsMask();

	attackSFXHasTriggered = false;
	Post(*this, paid->UpgradedCardCharge);
	Post(*this, paid->CharaAnimAudio);
	Post(*this, paid->UpgradedCardDamage);
	Post(*this, "Attack_Player_VO_Play");
}

void BattleManager::ReduceCostOfAllCards(int cost, bool noCurrentCard)
{
	for (const auto &ref : handCards)
		if (CardHook *card = ref.Get(); card && !(noCurrentCard && currentCard.Get() == card))
			card->SetCost(cost, true);
}

void BattleManager::ResetCardCost()
{
	for (const auto &ref : handCards)
		if (CardHook *card = ref.Get())
			card->ResetCost(false);
}

void BattleManager::AddStackableCardToHand(const CardBase *definition, int amount)
{
	// The earring's repetition: this amount joins the next call.
	if (ritualEarringRepetition)
	{
		ritualEarringRepetition = false;
		additionalAmount = amount;
		return;
	}
	int total = CombatMath::Add(amount, additionalAmount);
	additionalAmount = 0;

	CardHook *stack = nullptr;
	for (const auto &ref : handCards)
		if (CardHook *card = ref.Get();
		    card && card->cardBase && card->cardBase->cardName.find(STACK_NAME) != std::string::npos)
			stack = card;
	if (!stack)
	{
		if (!definition)
			return;
		// The new card is dealt a second later and counts as one of the amount.
		stack = AddCardToDeck(*definition, 0);
		StartRoutine(DrawACardWithDelay(1, STACK_DRAW_DELAY, false));
		total = CombatMath::Sub(total, 1);
	}
	CardBase &stacked = *stack->cardBase;
	if (total >= 1)
		stacked.actualUpgrade = CombatMath::Add(stacked.actualUpgrade, total);
	const int n = stacked.actualUpgrade;
	const std::string count = CombatMath::Text(n);

	stacked.cardName = std::string(STACK_NAME) + count;
	UIManager *hud = userInterface.Get();
	LocalizationUtility *localization = hud ? hud->localization.Get() : nullptr;
	const std::string shownName = localization && !stacked.nameKey.empty()
	                                  ? localization->GetString(stacked.nameKey) + count
	                                  : stacked.cardName;
	if (Engine::TextRenderer *name = stack->cardName.Get())
		name->SetText(shownName);
	if (!stacked.effects.empty())
		stacked.effects.front().value = n;
	stacked.cardDesc =
	    "Stacking Bullets stack. Deal damage equal to the amount of Stacking Bullets accumulated (" + count +
	    "). Hold.Vanish.";
	if (Engine::TextRenderer *description = stack->cardDesc.Get())
		description->SetText(stack->LoadDescription(stacked, nullptr, false) + " (" + count + ")");
}

} // namespace Rivo
