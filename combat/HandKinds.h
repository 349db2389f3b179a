#pragma once

namespace Rivo
{

struct EffectContext;

// The effect kinds that act on the hand and the piles: draws and redraws, the marks that the card
// input, the turn loop and the draw read later (redraw or discard at the end, the three-card
// discard, draws for vanished cards, for a death or a drawn card type, the hand discarded, a card
// vanished and replaced, the per-turn cost cut), hand cost changes, cards played from the draw
// or the discard pile, a hand card copied onto the draw pile and discarded cards brought back.
// Kinds that start a routine start it on the target and return at once.
class HandKinds
{
public:
	static void Redraw(EffectContext &context);
	static void Discard(EffectContext &context);
	static void CardsForDemonic(EffectContext &context);
	static void DrawCardsForVanish(EffectContext &context);
	static void DrawCardsForDeath(EffectContext &context);
	static void RepeatDraw(EffectContext &context);
	static void DiscardHand(EffectContext &context);
	static void VanishAndReplaceCard(EffectContext &context);
	static void CostReductionPerturn(EffectContext &context);
	static void ChangeReductionTime(EffectContext &context);
	// addCardsToHand and drawCards.
	static void DrawCards(EffectContext &context);
	static void DrawCardsForPrepare(EffectContext &context);
	static void RedrawImmediately(EffectContext &context);
	static void Delay(EffectContext &context);
	static void HandCostReduction(EffectContext &context);
	static void PlayCardInDeck(EffectContext &context);
	static void PlayCardInDiscard(EffectContext &context);
	static void CopyACard(EffectContext &context);
	static void DiscardedCardToHand(EffectContext &context);
};

} // namespace Rivo
