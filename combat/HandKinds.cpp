/*
 * Draws, discards, replays, copies and reprices cards for effect lines. Some handlers only leave a
 * flag or number on the combatant or the BattleManager; others change the piles at once or start a
 * routine on context.self, whose work can go on after the handler has returned. Random picks go
 * through GameRandom and are checked against the list size, because a scripted draw may lie
 * outside it. The handlers that play a card out of a pile hold it by Ref, since playing can change
 * piles and objects, and destroy the taken object at the end.
 */
#include "combat/HandKinds.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/GameRandom.h"
#include "combat/KindPhrases.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Rivo
{

namespace
{

using Say = KindPhrases;

constexpr float DRAW_SECONDS = 0.2f;
constexpr float COST_CHANGE_SECONDS = 0.3f;
constexpr float RETURNED_DRAW_SECONDS = 1;
constexpr float COPY_DRAW_SECONDS = 1;

// Matches the exact card names, so a renamed card would become replayable. The card must have a
// cardBase; the caller tests that first.
bool NeverReplayed(const CardHook &card)
{
	const std::string &name = card.cardBase->cardName;
	return name == "Calculated Risk" || name == "Calculated Risk+";
}

void DrawWithDelay(EffectContext &context, int number, float delay)
{
	context.self.StartRoutine(context.bm.DrawACardWithDelay(number, delay, false));
}

// Lowers the cost of k distinct cards of the hand other than the one being played by v.
void CutRandomHandCosts(BattleManager &bm, int k, int v)
{
	std::vector<CardHook *> candidates;
	for (const Engine::Ref<CardHook> &ref : bm.handCards)
		if (CardHook *card = ref.Get(); card && card->cardBase && !(bm.currentCard == card))
			candidates.push_back(card);
	// Asking for 5 cuts with 3 other cards in hand makes 3; a negative count makes none.
	k = std::clamp(k, 0, static_cast<int>(candidates.size()));
	for (int i = 0; i < k; ++i)
	{
		const int index = GameRandom::Range(0, static_cast<int>(candidates.size()));
		if (index < 0 || index >= static_cast<int>(candidates.size()))
			break;
		CardHook *card = candidates[static_cast<std::size_t>(index)];
		// Removing the pick from the candidates is what keeps one card from being cut twice.
		candidates.erase(candidates.begin() + index);
		card->SetCost(-v, false);
		card->resetCardCost = true;
	}
}

// The card object a kind took out of a pile and played: its play left a new object in the
// discard or vanish pile, so the taken one belongs to no pile any more.
void DropTakenCard(const Engine::Ref<CardHook> &taken)
{
	// The play may already have destroyed the object; the Ref then yields null and nothing is left
	// to do.
	if (CardHook *card = taken.Get())
		Engine::Destroy(card->GetGameObject());
}

} // namespace

void HandKinds::Redraw(EffectContext &context)
{
	context.bm.redrawAtTheEnd = true;
}

void HandKinds::Discard(EffectContext &context)
{
	context.self.discardCards = context.line.value;
}

void HandKinds::CardsForDemonic(EffectContext &context)
{
	context.bm.cardstoDiscard = true;
}

void HandKinds::DrawCardsForVanish(EffectContext &context)
{
	// Adds up over several lines. PlayCardInDiscard draws the total and sets it back to 0.
	context.bm.vanishCard += context.line.value;
}

void HandKinds::DrawCardsForDeath(EffectContext &context)
{
	context.self.drawCardsForDeath = true;
	context.self.numbCardsForDeath = context.line.value;
}

void HandKinds::RepeatDraw(EffectContext &context)
{
	context.self.repeatDraw = true;
	context.self.numbRepeatDraw = context.line.value;
	context.self.repeatType = context.line.cardToCheck.Get();
}

void HandKinds::DiscardHand(EffectContext &context)
{
	context.bm.discardHandAtEnd = true;
}

void HandKinds::VanishAndReplaceCard(EffectContext &context)
{
	context.bm.vanishAndReplace = true;
	context.bm.replacementCard = context.line.cardToApply.Get();
}

void HandKinds::CostReductionPerturn(EffectContext &context)
{
	context.self.costReductionPerturn = true;
	context.self.costRedPerturnValue = context.line.value;
}

void HandKinds::ChangeReductionTime(EffectContext &context)
{
	// HandCostReduction uses this as its wait and clears it, so this line must come before the one
	// it should affect.
	context.self.changeReductionTime = static_cast<float>(context.line.value);
}

void HandKinds::DrawCards(EffectContext &context)
{
	DrawWithDelay(context, context.line.value, DRAW_SECONDS);
}

void HandKinds::DrawCardsForPrepare(EffectContext &context)
{
	DrawWithDelay(context, context.line.value, 0);
}

void HandKinds::RedrawImmediately(EffectContext &context)
{
	context.self.StartRoutine(context.bm.RedrawHandWithDelay());
}

void HandKinds::Delay(EffectContext &context)
{
	// Nothing waits for it.
	context.self.StartRoutine(context.bm.WaitTime(static_cast<float>(context.line.value)));
}

// The line's description chooses the mode: empty starts the timed change through the combatant,
// "double" sets flags, and a number cuts that many random cards by the line's value. For example,
// "2" with value 1 makes two other cards cheaper by 1. Any other text is logged as an error and
// changes nothing.
void HandKinds::HandCostReduction(EffectContext &context)
{
	if (context.isShow)
		return;
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	const int v = context.line.value;
	const std::string &desc = context.line.description;
	if (desc.empty())
	{
		// A line before may have set the wait; it serves this change only.
		const float time = self.changeReductionTime > 0 ? self.changeReductionTime : COST_CHANGE_SECONDS;
		self.changeReductionTime = 0;
		ControllerHook &owner = context.owner ? *context.owner : self;
		self.StartRoutine(self.HandCostReductionWithDelay(bm, v, owner, time));
		return;
	}
	if (desc == "double")
	{
		// A value of -1 sets the battle's flag alone; other values also set the combatant's marker
		// to 2.
		bm.doubleCostInHandCards = true;
		if (v != -1)
			self.activeReductionOrIncrease = 2;
		return;
	}
	const std::optional<int> number = Engine::NumberText::ParseInt(desc);
	if (!number)
	{
		Engine::Debug::LogError("String cannot be converted to an integer: ");
		return;
	}
	// The pool of cuts gathered by spent bullets replaces the line's count.
	int k = *number;
	// The exchange reads the pool and empties it in one step. A line of "2" with a pool of 5 asks
	// for 5 cuts, and the next such line counts by its own number again.
	if (self.handRedPerBullets != 0)
		k = std::exchange(self.handRedPerBullets, 0);
	CutRandomHandCosts(bm, k, v);
}

void HandKinds::PlayCardInDeck(EffectContext &context)
{
	BattleManager &bm = context.bm;
	if (bm.deckCards.empty())
		return;
	const Engine::Ref<CardHook> taken = bm.deckCards.front();
	// Taken out before it is played, so effects of the play see a deck without it. The copied Ref
	// keeps track of the card once its entry is gone.
	bm.deckCards.erase(bm.deckCards.begin());
	CardHook *card = taken.Get();
	if (!card || !card->cardBase)
		return;
	bm.PlayCard(context.self, *card);
	if (UIManager *hud = bm.userInterface.Get())
		hud->SetDeckNumber(static_cast<int>(bm.deckCards.size()));
	// The Ref is asked again because the first play may have destroyed the card. The cost tested
	// is the one after that play, and the card repeats at most once.
	if (CardHook *still = taken.Get(); still && still->cardBase &&
	    context.line.description == "repeat if cost is 0" && still->cardBase->cardCost == 0)
		bm.PlayCard(context.self, *still);
	DropTakenCard(taken);
}

void HandKinds::PlayCardInDiscard(EffectContext &context)
{
	BattleManager &bm = context.bm;
	if (bm.discardCards.empty())
		return;
	std::vector<Engine::Ref<CardHook>> candidates;
	for (const Engine::Ref<CardHook> &ref : bm.discardCards)
		if (CardHook *card = ref.Get(); card && card->cardBase && !NeverReplayed(*card))
			candidates.push_back(ref);
	if (candidates.empty())
	{
		// A pile holding only excluded cards gets a message, while an empty pile ends silently
		// above.
		bm.ShowErrorContainer("0 replayable cards in the discard pile");
		return;
	}
	const int index = GameRandom::Range(0, static_cast<int>(candidates.size()));
	if (index < 0 || index >= static_cast<int>(candidates.size()))
		return;
	// A copy of the Ref, since the pile may change while the card acts.
	const Engine::Ref<CardHook> picked = candidates[static_cast<std::size_t>(index)];
	// The card acts from its own definition, which the view keeps alive while it acts.
	const std::shared_ptr<CardBase> definition = picked->cardBase;
	if (definition->exhaust)
		definition->sendToVanish = true;
	bm.AddNegativeCard(*definition, context.internalCard ? 1.0f : 0.0f);
	context.self.ApplyInternalCard(definition.get(), bm, bm.enemyControllers, bm.playerController.Get(), false);
	// Found by object and not by index, because the card's own effects may have moved the pile's
	// entries.
	std::erase_if(bm.discardCards, [&](const Engine::Ref<CardHook> &ref) { return ref.Get() == picked.Get(); });
	DropTakenCard(picked);
	// Draws owed for vanished cards, including those added while the card acted, are paid here in
	// one go. The reset keeps them from being drawn a second time.
	if (bm.vanishCard >= 1)
	{
		DrawWithDelay(context, bm.vanishCard, DRAW_SECONDS);
		bm.vanishCard = 0;
	}
}

void HandKinds::CopyACard(EffectContext &context)
{
	BattleManager &bm = context.bm;
	const int count = static_cast<int>(bm.handCards.size());
	// An empty hand must leave here, as the wrap below divides by the count.
	if (count == 0)
		return;
	int i = GameRandom::Range(0, count);
	if (i < 0 || i >= count)
		return;
	// Never the card being played: the next one, the first after the last.
	if (bm.currentCard == bm.handCards[static_cast<std::size_t>(i)].Get())
		i = (i + 1) % count;
	const CardHook *card = bm.handCards[static_cast<std::size_t>(i)].Get();
	if (!card)
		return;
	const std::shared_ptr<CardBase> copy = bm.DuplicateCard(*card);
	if (!copy)
		return;
	// Added before the draw is started, so the copy is in the deck when the card is drawn.
	bm.AddCardToDeck(*copy, 0);
	DrawWithDelay(context, 1, COPY_DRAW_SECONDS);
}

void HandKinds::DiscardedCardToHand(EffectContext &context)
{
	BattleManager &bm = context.bm;
	std::vector<Engine::Ref<CardHook>> returned;
	// With "cost" the line's value is an exact match, not a limit: value 0 with three free cards
	// in the discard pile returns those three and draws 3. Any other description leaves the list
	// empty, which makes a draw of 0.
	if (context.line.description == "cost")
		for (const Engine::Ref<CardHook> &ref : bm.discardCards)
			if (const CardHook *card = ref.Get(); card && card->cardBase && card->cardBase->cardCost == context.line.value)
				returned.push_back(ref);
	// The cards go back to the deck first; the draw that follows takes as many cards as were
	// returned.
	bm.ResetChosenCardsToDeck(returned, false);
	DrawWithDelay(context, static_cast<int>(returned.size()), RETURNED_DRAW_SECONDS);
}

} // namespace Rivo
