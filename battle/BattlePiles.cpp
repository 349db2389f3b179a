// BattleManager: the card piles (draw pile, hand, discard and vanish piles, the self-cast queue),
// drawing, reshuffling, discarding, and the hand's fan layout with its deal delays.
#include "battle/BattleManager.h"

#include "audio/AudioManager.h"
#include "battle/CardHook.h"
#include "battle/CardMovement.h"
#include "battle/CardUtilities.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "shell/LocalizationUtility.h"
#include "shell/RelicUI.h"
#include "shell/UIManager.h"
#include "shell/UIParticleMovement.h"

#include <algorithm>
#include <cmath>

namespace Rivo
{

namespace
{

// A card object from the battle's card template (a bare one without it), with its CardHook.
CardHook &NewCard(const Engine::Template &deckCardTemplate)
{
	Engine::GameObject &object =
	    deckCardTemplate.IsSet() ? Engine::Instantiate(deckCardTemplate) : Engine::GameObject::Create("Card");
	// A template that brings its own CardHook keeps it; one is added only where it is missing, as
	// on the bare object.
	if (CardHook *card = object.GetComponent<CardHook>())
		return *card;
	return object.AddComponent<CardHook>();
}

constexpr float DECK_SCALE = 0.2f;
constexpr float DRAW_ANCHOR_SCALE = 0.095f;
constexpr float RESHUFFLE_SECONDS = 0.5f;
constexpr float EFFECT_DRAW_SETTLE = 1.2f;
constexpr float REDRAW_DELAY = 0.2f;
constexpr float SELF_CAST_END = 0.1f;
constexpr float DEAL_FIRST_DELAY = 0.54f;
// Used when MoveCardTo is given a delay of 0. The routine still tests the 0 it was given
// afterwards, so this wait does not turn a plain move into a deal.
constexpr float DEFAULT_MOVE_DELAY = 0.1f;
constexpr float HIGHLIGHT_Y = -5.5f;
// Has to outlast DEFAULT_MOVE_DELAY: MoveCardTo switches the object of a vanishing card off first,
// and only then may its container and trails come back on.
constexpr float REACTIVATE_SECONDS = 1.5f;
constexpr float EMPTY_HAND_HIT_DELAY = 0.3f;
constexpr float CREATED_SHOW_SECONDS = 1;
constexpr float CREATED_FLIGHT_SECONDS = 1.5f;
constexpr float CARD_CLEANUP_SECONDS = 3;
constexpr int TURN_DRAW_TRIES = 30;
constexpr int LIFT = 100;

// Positions count as equal when they are less than 1e-5 units apart; the squared distance is
// compared with 1e-10. MoveCardTo tells its kinds of move apart by this test.
bool Same(Engine::Vector3 a, Engine::Vector3 b)
{
	const Engine::Vector3 d = a - b;
	return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

bool IsZero(Engine::Vector3 v)
{
	return v.x == 0 && v.y == 0 && v.z == 0;
}

bool Remove(std::vector<Engine::Ref<CardHook>> &pile, const CardHook &card)
{
	const auto before = pile.size();
	std::erase_if(pile, [&](const Engine::Ref<CardHook> &ref) { return ref.Get() == &card; });
	return pile.size() != before;
}

bool Contains(const std::vector<Engine::Ref<CardHook>> &pile, const CardHook &card)
{
	return std::any_of(pile.begin(), pile.end(), [&](const Engine::Ref<CardHook> &ref) { return ref.Get() == &card; });
}

// An unset anchor gives the zero vector, which PositionHandCards reads as leaving the cards where
// they are.
Engine::Vector3 AnchorPosition(const Engine::Ref<Engine::Transform> &anchor)
{
	const Engine::Transform *t = anchor.Get();
	return t ? t->Position() : Engine::Vector3();
}

// Needs playedCard as well as exhaust, so an exhaust card discarded unplayed does not vanish by
// this test. The flag must therefore be set before the card is discarded.
bool VanishesWhenPlayed(const CardHook &card)
{
	return card.cardBase && card.cardBase->exhaust && card.playedCard;
}

} // namespace

// Removes the card from the hand, the draw pile or the discard pile, tried in that order, and
// tells where it was. A card in the vanish pile is reported but left there, which lets DiscardCard
// stop instead of filing it twice. A card in none of them gives Pile::none, and DiscardCard still
// files it.
BattleManager::Pile BattleManager::TakeFromPiles(CardHook &card)
{
	// The pile a card is in decides, never its location field (it may be stale).
	if (Remove(handCards, card))
	{
		card.retained = false;
		return Pile::hand;
	}
	if (Remove(deckCards, card))
		return Pile::deck;
	if (Remove(discardCards, card))
		return Pile::discard;
	if (Contains(exhaustCards, card))
		return Pile::exhaust;
	return Pile::none;
}

void BattleManager::ShowDeckCounters()
{
	if (UIManager *hud = userInterface.Get())
	{
		hud->SetDeckNumber(static_cast<int>(deckCards.size()));
		hud->SetDiscardNumber(static_cast<int>(discardCards.size()));
	}
}

// The zero origin keeps each card at its present place as the start of its move, and the sorting
// layers stay as they are.
void BattleManager::LayOutHand()
{
	PositionHandCards(Engine::Vector3(), false, false);
}

void BattleManager::CreateDeckCards()
{
	// Cards left over from an earlier battle that did not end in its clean-up go first.
	for (auto *pile : {&deckCards, &handCards, &discardCards, &exhaustCards, &applyImmediately})
	{
		for (const auto &ref : *pile)
			if (CardHook *card = ref.Get())
				Engine::Destroy(card->GetGameObject());
		pile->clear();
	}

	std::vector<std::shared_ptr<CardBase>> &runDeck = startingDeck();
	const float n = static_cast<float>(runDeck.size());
	// Centres the row on the anchor: the first card sits at -deckOffset * (n - 1) / 2. With 5
	// cards they run from -2 to +2 offsets. A null definition is skipped without taking a place,
	// though it is counted in n.
	float x = 0.5f * deckOffset - 0.5f * deckOffset * n;
	const Engine::Vector3 anchor = AnchorPosition(deckSpawn);
	for (const std::shared_ptr<CardBase> &definition : runDeck)
	{
		if (!definition)
			continue;
		// CreateCard's steps, with the card loaded once: it shows and plays the run deck's own
		// definition, and a copy stays its original (loading the copy first, only to load the
		// definition over it, left nothing the second load does not set again).
		CardHook *card = &NewCard(deckCardTemplate);
		card->cardBase = Engine::Resources::Clone(*definition);
		card->GetGameObject().name = definition->cardName;
		card->SetRequirementsMask();
		Engine::Transform &t = card->GetTransform();
		t.SetPosition(anchor + Engine::Vector3(x, 0, 0));
		t.SetParent(deckSpawn.Get(), true);
		card->originalCard = card->cardBase;
		card->LoadCard(definition);
		deckCards.emplace_back(*card);
		t.SetLocalScale(Engine::Vector3(DECK_SCALE, DECK_SCALE, DECK_SCALE));
		x += deckOffset;
	}
	if (UIManager *hud = userInterface.Get())
	{
		hud->SetDeckNumber(static_cast<int>(deckCards.size()));
		hud->SetDiscardNumber(0);
	}
	CardUtilities::Shuffle(deckCards);
}

// Loads a clone, so the new card does not share the definition passed in. The card is in no pile
// yet; the caller has to file it, as AddCardToDeck does.
CardHook *BattleManager::CreateCard(const CardBase &definition)
{
	CardHook *card = &NewCard(deckCardTemplate);
	card->LoadCard(Engine::Resources::Clone(definition));
	card->GetGameObject().name = definition.cardName;
	card->SetRequirementsMask();
	return card;
}

// Fills the hand up to the target rather than by that many cards, so cards already held count.
// When the draw pile is too short it hands over to ResetCardsToDeck, which calls this method again
// after the reshuffle.
void BattleManager::AddCardHands()
{
	const int target = std::clamp(numberOfCards, 0, maxNumberOfCards);
	const int total = static_cast<int>(deckCards.size() + handCards.size() + discardCards.size());
	int retained = 0;
	for (const auto &ref : handCards)
		if (const CardHook *card = ref.Get(); card && card->retained)
			++retained;

	// With a target of 5, one retained card and 3 cards in the draw pile, 3 is less than 4 and a
	// reshuffle starts. It moves the 3 into the hand and rebuilds the pile, and the second call
	// draws the one still missing. With an empty discard pile a reshuffle would bring nothing, so
	// the loop below draws what there is.
	if (static_cast<int>(deckCards.size()) < target - retained && !discardCards.empty())
	{
		StartRoutine(ResetCardsToDeck());
		reset = true;
		return;
	}
	Engine::Debug::Log("Less than five cards in the deck");
	int tries = 0;
	// Self-cast cards count towards the target here, since AddCardToHand puts them in the hand
	// too. A dead reference uses up a try without growing the hand.
	while (static_cast<int>(handCards.size()) < target && (total >= target || !deckCards.empty()))
	{
		if (++tries > TURN_DRAW_TRIES)
		{
			Engine::Debug::Log("failed");
			break;
		}
		if (deckCards.empty())
		{
			Engine::Debug::Log("Less than five cards in the Hand");
			break;
		}
		Engine::Ref<CardHook> top = deckCards.front();
		deckCards.erase(deckCards.begin());
		if (CardHook *card = top.Get())
			AddCardToHand(*card);
	}

	// After a reshuffle the relic upgrades one hand card for the battle; a card already upgraded
	// passes the turn to the last one that is not.
	if (shuffling && shufflingImprove && !handCards.empty())
	{
		const int n = static_cast<int>(handCards.size());
		int k = GameRandom::Range(0, n);
		auto upgraded = [&](int i)
		{
			const CardHook *card = handCards[static_cast<std::size_t>(i)].Get();
			return card && card->cardBase && card->cardBase->temporaryUpgraded;
		};
		// If the roll hits an upgraded card, the search runs from the back of the hand. When every
		// card is upgraded already, the index stays as rolled.
		if (k >= 0 && k < n && upgraded(k))
			for (int i = n - 1; i >= 0; --i)
				if (!upgraded(i))
				{
					k = i;
					break;
				}
		if (CardHook *card = k >= 0 && k < n ? handCards[static_cast<std::size_t>(k)].Get() : nullptr)
			TemporaryUpgrade(*card);
	}
	// The flag set by ResetCardsToDeck is spent here whether or not a card was upgraded. A
	// reshuffle made for an effect draw leaves it set until this method next gets this far.
	shuffling = false;
}

// A self-cast card goes into the queue and into the hand at once: it is counted and laid out like
// the others until ApplyImmediately takes it out and plays it. It skips the per-turn cost change.
void BattleManager::AddCardToHand(CardHook &card)
{
	if (card.cardBase && card.cardBase->selfCastOnDraw)
	{
		applyImmediately.emplace_back(card);
		handCards.emplace_back(card);
		return;
	}
	handCards.emplace_back(card);
	ApplyPerTurnCostChange(card);
	// While a redraw waits for its reshuffle, the cards left in the draw pile pay off part of it.
	// With 5 to redraw and 2 left, the count falls to 3, and RedrawHand later draws just those.
	if (callRedraw)
		discarded -= 1;
}

// Serves three callers, the turn draw, an effect draw and a redraw, and returns to the one that
// asked once the piles are rebuilt. The piles change at once; only the shuffle and the return wait
// for the cards to fly.
Engine::Routine BattleManager::ResetCardsToDeck()
{
	// The rest of the draw pile joins the hand; the discard pile becomes the draw pile.
	const std::vector<Engine::Ref<CardHook>> rest = deckCards;
	deckCards.clear();
	for (const auto &ref : rest)
		if (CardHook *card = ref.Get())
		{
			AddCardToHand(*card);
			// The cards moved over count towards an effect draw: of 4 asked for with 1 left in the
			// draw pile, 3 remain to be drawn after the shuffle.
			if (numberOfCardToAdd > 0)
				numberOfCardToAdd -= 1;
		}
	const Engine::Vector3 anchor = AnchorPosition(deckSpawn);
	while (!discardCards.empty())
	{
		Engine::Ref<CardHook> ref = discardCards.back();
		discardCards.pop_back();
		CardHook *card = ref.Get();
		if (!card)
			continue;
		deckCards.push_back(ref);
		card->SetState(CardState::deck);
		StartRoutine(MoveCardTo(card->GetTransform(), anchor, 0));
		if (UIManager *hud = userInterface.Get())
			hud->SetDiscardNumber(static_cast<int>(discardCards.size()));
	}
	co_await Engine::Wait(RESHUFFLE_SECONDS);

	CardUtilities::Shuffle(deckCards);
	shuffling = true;
	// The flags tell which caller asked; with neither set it was the turn draw. Each is cleared
	// before its caller runs again, because that caller may set it anew to ask for another
	// reshuffle.
	if (addCards)
	{
		addCards = false;
		DrawACard(numberOfCardToAdd);
	}
	else if (callRedraw)
	{
		callRedraw = false;
		RedrawHand();
		SetCostEqualToCurrentEnergy();
		SetCostVariesByBullets();
	}
	else
	{
		AddCardHands();
		SetCostEqualToCurrentEnergy();
		SetCostVariesByBullets();
		PositionHandCards(AnchorPosition(deckSpawn), true, true);
	}
}

// Limits the draw to the room in the hand, closes input, and draws after the delay. Input opens
// again at the end of the draw, in ph3 or where DrawACard finds both piles empty.
Engine::Routine BattleManager::DrawACardWithDelay(int number, float delay, bool relic)
{
	// Kept as a trace of who asked for the draw; the draw itself follows.
	drawRequests.push_back("DrawACardWithDelay " + std::to_string(number) + (relic ? " relic" : ""));
	if (drawRequests.size() > RECORD_HISTORY)
		drawRequests.pop_front();
	// Card effects may overfill the hand by one.
	const int limit = relic ? maxNumberOfCards : maxNumberOfCards + 1;
	// With a maximum of 10 and 10 cards held, a card effect still has room for 1 and a relic for
	// none. The room is measured before the wait, so the amount is fixed from here on.
	const int room = limit - static_cast<int>(handCards.size());
	if (room <= 0)
		co_return;
	const int n = std::min(number, room);
	extraCards = true;
	standby = true;
	co_await Engine::Wait(delay);
	// ph3 reads this to tell the new cards at the end of the hand from the ones already held, so
	// it must be set before the draw.
	totalCardsToAdd = n;
	Engine::Debug::Log("DrawACard(totalValue): " + std::to_string(n));
	DrawACard(n);
	co_await Engine::Wait(EFFECT_DRAW_SETTLE);
	// Self-cast cards among those drawn are played only after the settling time, once they have
	// been dealt.
	StartRoutine(ApplyImmediately());
}

void BattleManager::DrawACard(int count)
{
	if (deckCards.empty() && discardCards.empty())
	{
		// Nothing to draw: input opens again on the hand as it is.
		if (!BattleOver())
			standby = false;
		extraCards = false;
		totalCardsToAdd = 0;
		LayOutHand();
		return;
	}
	// Also ends a draw that asks for more than both piles hold. Of 5 asked with 1 card in the draw
	// pile and 2 in the discard pile, the first reshuffle leaves 4 to draw from 2 cards. The
	// second moves those 2 into the hand, and the next call finds both piles empty and opens
	// input.
	if (static_cast<int>(deckCards.size()) < count)
	{
		addCards = true;
		numberOfCardToAdd = count;
		StartRoutine(ResetCardsToDeck());
		return;
	}
	for (auto it = handCards.rbegin(); it != handCards.rend(); ++it)
		if (CardHook *card = it->Get())
			card->ResetInitialLayers();
	ControllerHook *player = playerController.Get();
	for (int i = 0; i < count && !deckCards.empty(); ++i)
	{
		Engine::Ref<CardHook> top = deckCards.front();
		deckCards.erase(deckCards.begin());
		CardHook *card = top.Get();
		if (!card)
			continue;
		AddCardToHand(*card);
		// Each drawn card of the repeat type starts a further draw, so two matches start two.
		// Those draws wait first, and the flag is cleared right after this loop, so their own
		// cards do not repeat in turn.
		if (player && player->repeatDraw && card->cardBase && player->repeatType &&
		    card->cardBase->cardType.Get() == player->repeatType)
			StartRoutine(DrawACardWithDelay(player->numbRepeatDraw, 0.2f, false));
		ApplyHandCostPool(*card);
	}
	if (player)
		player->repeatDraw = false;
	ph3(Engine::Vector3(), false);
	if (UIManager *hud = userInterface.Get())
		hud->ShowMaxCards(CombatMath::Text(static_cast<int>(handCards.size())));
}

Engine::Routine BattleManager::RedrawHandWithDelay()
{
	co_await Engine::Wait(REDRAW_DELAY);
	RedrawHand();
	WaitForDistributing();
}

// Runs in two phases, discarding the hand and then drawing as many cards as were discarded. It may
// be entered twice for one redraw, since a short draw pile sends it through ResetCardsToDeck in
// between; finishedDiscard carries the phase across.
void BattleManager::RedrawHand()
{
	if (!finishedDiscard)
	{
		while (!handCards.empty())
		{
			// DiscardCard takes the card out of the hand, so the front is a new card on each pass.
			// A dead reference has to be erased here, or the loop would not end.
			CardHook *card = handCards.front().Get();
			if (!card)
			{
				handCards.erase(handCards.begin());
				continue;
			}
			DiscardCard(*card, false);
			++discarded;
		}
		// Keeps the second entry from discarding again. With 5 cards discarded and 2 in the draw
		// pile, the reshuffle puts those 2 into the hand; the second entry must keep them and draw
		// the other 3.
		finishedDiscard = true;
	}
	if (static_cast<int>(deckCards.size()) < discarded)
	{
		// With nothing in the discard pile (every card vanished) a reshuffle brings nothing:
		// draw what is left instead of waiting for cards that never come.
		if (discardCards.empty())
			discarded = static_cast<int>(deckCards.size());
		else
		{
			callRedraw = true;
			StartRoutine(ResetCardsToDeck());
			return;
		}
	}
	for (int i = 0; i < discarded && !deckCards.empty(); ++i)
	{
		Engine::Ref<CardHook> top = deckCards.front();
		deckCards.erase(deckCards.begin());
		if (CardHook *card = top.Get())
			AddCardToHand(*card);
	}
	discarded = 0;
	finishedDiscard = false;
	PositionHandCards(AnchorPosition(deckSpawn), true, true);
}

// Plays the queued self-cast cards on the player one after another: each leaves the hand, pays its
// cost, is put away and then takes effect.
Engine::Routine BattleManager::ApplyImmediately()
{
	Engine::Debug::Log("ApplyImmediately: " + std::to_string(applyImmediately.size()));
	// Cards drawn by a card applied here join the queue for the next pass, so the walk is stable.
	const std::vector<Engine::Ref<CardHook>> queue = applyImmediately;
	for (const auto &ref : queue)
	{
		CardHook *card = ref.Get();
		if (!card || !card->cardBase)
			continue;
		// The card leaves the hand before its effects run, so that they, and the empty-hand test
		// in DiscardApplyInmediatyCard, see the hand without it.
		Remove(handCards, *card);
		card->retained = false;
		if (UIManager *hud = userInterface.Get())
			hud->ShowMaxCards(CombatMath::Text(static_cast<int>(handCards.size())));
		if (card->exhaustVfx.IsSet())
		{
			Engine::Transform &t = card->GetTransform();
			Engine::GameObject &vfx = Engine::Instantiate(card->exhaustVfx, t.Position(), t.Rotation());
			vfx.SetActive(true);
			const Engine::ParticleSystem *particles = vfx.GetComponentInChildren<Engine::ParticleSystem>();
			Engine::Destroy(vfx, particles ? particles->duration : 1.0f);
		}
		Engine::SetActive(card->cardContainer, false);
		Engine::SetActive(card->cardInfo, false);
		ApplyCost(*card);
		// Must come before the card is put away: VanishesWhenPlayed reads it, and an exhaust card
		// would otherwise miss the vanish pile.
		card->playedCard = true;
		DiscardApplyInmediatyCard(*card);
		if (ControllerHook *player = playerController.Get())
			player->ApplyCard(card->cardBase.get(), false, *this, player, false, false);
	}
	// Only the cards walked above leave the queue. Clearing it whole would lose the self-cast
	// cards that joined during the walk.
	std::erase_if(applyImmediately,
	              [&](const Engine::Ref<CardHook> &ref)
	              {
		              return std::any_of(queue.begin(), queue.end(),
		                                 [&](const Engine::Ref<CardHook> &walked) { return walked.Get() == ref.Get(); });
	              });
	// The counter is handed over as the size of the draw and then zeroed, so the same cards are
	// not drawn for twice. That draw lays the hand out itself, which is why only the other branch
	// does.
	if (vanishCard > 0)
	{
		StartRoutine(DrawACardWithDelay(vanishCard, 0.2f, false));
		vanishCard = 0;
	}
	else
		LayOutHand();
	co_await Engine::Wait(SELF_CAST_END);
}

void BattleManager::ApplyCardImmediately()
{
	StartRoutine(ApplyImmediately());
}

void BattleManager::WaitForDistributing()
{
	StartRoutine(ApplyImmediately());
}

// Takes the card out of its pile, files it in the vanish or discard pile and starts its flight.
// Effects tied to the discard run on the way: the empty-hand and vanish relics, cost changes, the
// battle upgrade and the discard of the rest of the hand.
void BattleManager::DiscardCard(CardHook &card, bool fromApplyCard)
{
	Engine::Debug::Log("DiscardCard:" + card.GetGameObject().name);
	currentCard = {};
	ResetLayers(card);
	// Comes before the empty-hand test, which is meant for the hand without this card. Discards
	// made while the player's turn ends do not set off that damage.
	const Pile from = TakeFromPiles(card);
	if (from == Pile::exhaust)
	{
		Engine::Debug::Log("DiscardCard: a vanished card stays in the vanish pile");
		return;
	}
	const bool wasInHand = from == Pile::hand;
	ControllerHook *player = playerController.Get();
	if (handCards.empty() && player && player->emptyHandDamage && !endTurnForPlayer)
		StartRoutine(ApplyEmptyHandDamage());

	const CardBase *definition = card.cardBase.get();
	// Three ways into the vanish pile: ethereal cards go there played or not, exhaust cards only
	// when played, and temporaryVanish marks a single card.
	const bool vanishes = definition && (definition->ethereal || VanishesWhenPlayed(card) || card.temporaryVanish);
	UIManager *hud = userInterface.Get();
	if (vanishes)
	{
		exhaustCards.emplace_back(card);
		if (player)
		{
			player->vanishedCards += 1;
			// Shows the progress within the current round. With a limit of 3 the icon reads 1, 2,
			// 0, and the enemies are hit at the third vanished card, the sixth and so on. The test
			// for 0 also guards the remainder against a division by zero.
			if (player->vanishedCardsLimit != 0)
				SetRelicInfo("Bronze Incenser", CombatMath::Text(player->vanishedCards % player->vanishedCardsLimit));
		}
		if (hud)
		{
			Engine::SetActive(hud->rhombusExhaust, true);
			hud->rExhaustText = CombatMath::Text(static_cast<int>(exhaustCards.size()));
		}
		card.SetState(CardState::deck);
		if (definition->exhaust && player && player->apForExhaust > 0)
		{
			StartRoutine(ReturnApByRelic());
			AnimateRelicPassiveUsage("Azure Talisman");
		}
		if (player && player->vanishedCardsLimit != 0 && player->vanishedCards % player->vanishedCardsLimit == 0)
		{
			AnimateRelicPassiveUsage("Bronze Incenser");
			// The loop walks a copy, so it stays valid if a hit changes enemyControllers.
			const std::vector<Engine::Ref<ControllerHook>> targets = enemyControllers;
			for (auto it = targets.rbegin(); it != targets.rend(); ++it)
				if (ControllerHook *enemy = it->Get())
					enemy->DoDirectDamage(player->vanishedCardsDmg, *this);
		}
	}
	else
	{
		discardCards.emplace_back(card);
		// The state is set before MoveCardTo starts, because that routine notes it at the start
		// and drops the flight if it differs after the wait.
		card.SetState(CardState::disc);
	}
	card.SetTrail();

	// Only a played exhaust card is hidden and sent to the draw anchor, where MoveCardTo switches
	// it off. Other vanishing cards, unplayed ethereal ones among them, fly to the discard
	// position although they are filed in the vanish pile.
	if (VanishesWhenPlayed(card))
	{
		Engine::SetActive(card.cardContainer, false);
		Engine::SetActive(card.blueTrail, false);
		Engine::SetActive(card.redTrail, false);
		StartRoutine(MoveCardTo(card.GetTransform(), AnchorPosition(deckSpawn), 0));
		StartRoutine(ReactivateCard(card));
	}
	else
		StartRoutine(MoveCardTo(card.GetTransform(), AnchorPosition(discardPos), 0));

	// Costs and slots depend on what is in the hand, so they are worked out again only if the card
	// came from there.
	if (wasInHand)
	{
		SetCostEqualToCurrentEnergy();
		SetCostVariesByBullets();
		LayOutHand();
	}
	if (card.resetCardCost)
	{
		card.ResetCost(false);
		card.resetCardCost = false;
	}
	discard = false;
	if (fromApplyCard && definition && definition->battleUpgrade)
		BattleUpgrade(card);
	if (discardHandAtEnd)
	{
		// Cleared before the loop, since each DiscardCard below passes this point too and would
		// start the loop again. A nested call may also shrink the hand, hence the index check on
		// each pass.
		discardHandAtEnd = false;
		for (int i = static_cast<int>(handCards.size()) - 1; i >= 0; --i)
			if (i < static_cast<int>(handCards.size()))
				if (CardHook *other = handCards[static_cast<std::size_t>(i)].Get();
				    other && other->cardBase && !other->cardBase->retain)
					DiscardCard(*other, false);
	}
	// The reduction by 1 is made here, at each discard; cards with retain are left out.
	if (card.cardBase && card.cardBase->reduceCostStartTurn && !card.cardBase->retain)
	{
		card.cardBase->ReduceCostBy(1);
		card.SetCost(0, false);
	}
}

// The put-away step for self-cast cards. It expects the caller to have removed the card from the
// hand and set playedCard, and it starts no flight.
void BattleManager::DiscardApplyInmediatyCard(CardHook &card)
{
	currentCard = {};
	ResetLayers(card);
	ControllerHook *player = playerController.Get();
	if (handCards.empty() && player && player->emptyHandDamage && !endTurnForPlayer)
		StartRoutine(ApplyEmptyHandDamage());
	const CardBase *definition = card.cardBase.get();
	if (definition && (definition->ethereal || VanishesWhenPlayed(card)))
	{
		exhaustCards.emplace_back(card);
		if (UIManager *hud = userInterface.Get())
		{
			Engine::SetActive(hud->rhombusExhaust, true);
			hud->rExhaustText = CombatMath::Text(static_cast<int>(exhaustCards.size()));
		}
		if (definition->exhaust && player && player->apForExhaust > 0)
		{
			// The points arrive at once here, without the flight that ReturnApByRelic waits for.
			// The sum is kept from falling below 0.
			actionPoints = std::max(0, actionPoints + player->apForExhaust);
			SetApInfo();
			AnimateRelicPassiveUsage("Azure Talisman");
		}
	}
	card.SetState(CardState::disc);
	card.SetTrail();
	if (VanishesWhenPlayed(card))
	{
		Engine::SetActive(card.cardContainer, false);
		Engine::SetActive(card.blueTrail, false);
		Engine::SetActive(card.redTrail, false);
		// With no MoveCardTo to do it on arrival, the object is switched off here.
		card.GetGameObject().SetActive(false);
	}
	SetCostEqualToCurrentEnergy();
	SetCostVariesByBullets();
	if (card.resetCardCost)
	{
		card.ResetCost(false);
		card.resetCardCost = false;
	}
	discard = false;
}

void BattleManager::DiscardCardFromDeck(CardHook &card)
{
	// A card that is not in the draw pile is left alone, so the counters below change only for a
	// real move.
	if (!Remove(deckCards, card))
		return;
	discardCards.emplace_back(card);
	StartRoutine(MoveCardTo(card.GetTransform(), AnchorPosition(discardPos), 0));
	if (UIManager *hud = userInterface.Get())
	{
		hud->DecreaseDeckNumber(1);
		// The card's arrival writes the full size.
		hud->SetDiscardNumber(static_cast<int>(discardCards.size()) - 1);
	}
}

// Puts the chosen cards on top of the draw pile. Cards not in the discard pile are skipped, and so
// is a second mention of the same card.
void BattleManager::ResetChosenCardsToDeck(const std::vector<Engine::Ref<CardHook>> &cards, bool shuffle)
{
	// Walking backwards and inserting at the front keeps the given order: A, B, C ends as A, B, C
	// on top of the pile, with A drawn first unless the pile is shuffled.
	for (auto it = cards.rbegin(); it != cards.rend(); ++it)
	{
		CardHook *card = it->Get();
		if (!card || !Remove(discardCards, *card))
			continue;
		deckCards.insert(deckCards.begin(), *it);
		card->SetState(CardState::deck);
		StartRoutine(MoveCardTo(card->GetTransform(), AnchorPosition(deckSpawn), 0));
		if (UIManager *hud = userInterface.Get())
			hud->SetDiscardNumber(static_cast<int>(discardCards.size()));
	}
	if (shuffle)
		CardUtilities::Shuffle(deckCards);
}

// Unlike ResetCardsToDeck, this leaves the rest of the draw pile in place, draws nothing
// afterwards and does not set the shuffling flag, so the reshuffle upgrade is not earned here.
void BattleManager::ReturnCardsToTheDeck()
{
	while (!discardCards.empty())
	{
		Engine::Ref<CardHook> ref = discardCards.back();
		discardCards.pop_back();
		CardHook *card = ref.Get();
		if (!card)
			continue;
		deckCards.push_back(ref);
		card->SetState(CardState::deck);
		StartRoutine(MoveCardTo(card->GetTransform(), AnchorPosition(deckSpawn), 0));
		if (UIManager *hud = userInterface.Get())
			hud->SetDiscardNumber(static_cast<int>(discardCards.size()));
	}
	CardUtilities::Shuffle(deckCards);
}

CardHook *BattleManager::AddCardToDeck(const CardBase &definition, float)
{
	CardHook *card = CreateCard(definition);
	Engine::Transform &t = card->GetTransform();
	t.SetParent(deckSpawn.Get(), true);
	card->SetState(CardState::deck);
	t.SetLocalScale(Engine::Vector3(DECK_SCALE, DECK_SCALE, DECK_SCALE));
	t.SetPosition(AnchorPosition(deckSpawn));
	// The front of the list is the top of the pile, so the new card is the next one drawn unless a
	// shuffle comes first.
	deckCards.insert(deckCards.begin(), Engine::Ref<CardHook>(*card));
	if (UIManager *hud = userInterface.Get())
		hud->SetDeckNumber(static_cast<int>(deckCards.size()));
	return card;
}

std::shared_ptr<CardBase> BattleManager::DuplicateCard(const CardHook &card)
{
	if (!card.cardBase)
		return nullptr;
	std::shared_ptr<CardBase> copy = Engine::Resources::Clone(*card.cardBase);
	// The cost shown at this moment becomes the copy's own cost. The copy is a definition only; no
	// card object is made and no pile changes.
	copy->cardCost = card.ShownCost();
	copy->created = true;
	UIManager *hud = userInterface.Get();
	copy->createdText =
	    LocalizationUtility::Localize(hud ? hud->localization.Get() : nullptr, "CreatedCopycat", "Created by Copycat");
	return copy;
}

// Shows a created card and flies it to the discard position. This is display only: the card shown
// is an instance of its own and joins no pile here.
Engine::Routine BattleManager::ShowCreatedCard(std::shared_ptr<CardBase> definition, float delay)
{
	co_await Engine::Wait(delay);
	if (!addedCardPos.IsSet() || !definition)
		co_return;
	Engine::GameObject &shown = Engine::Instantiate(addedCardPos);
	activeCardAnimation = shown;
	shown.SetActive(true);
	CardHook *view = shown.GetComponentInChildren<CardHook>();
	if (view)
	{
		view->LoadCard(definition);
		view->SetState(CardState::hand);
	}
	co_await Engine::Wait(CREATED_SHOW_SECONDS);
	if (UIManager *hud = userInterface.Get())
		hud->SetDiscardNumber(static_cast<int>(discardCards.size()));
	// The reference is read anew after each wait, as the shown object may be gone by then.
	if (Engine::GameObject *still = activeCardAnimation.Get())
		if (CardMovement *movement = still->GetComponentInChildren<CardMovement>())
			movement->HandToDiscard(still->GetTransform().LocalPosition(), AnchorPosition(discardPos));
	co_await Engine::Wait(CREATED_FLIGHT_SECONDS);
	if (Engine::GameObject *still = activeCardAnimation.Get())
		Engine::Destroy(*still);
	activeCardAnimation = {};
}

// Lists the draw pile, the hand and the discard pile in that order. Vanished cards are left out.
std::vector<Engine::Ref<CardHook>> BattleManager::AllPlayableCards() const
{
	std::vector<Engine::Ref<CardHook>> all;
	all.reserve(deckCards.size() + handCards.size() + discardCards.size());
	all.insert(all.end(), deckCards.begin(), deckCards.end());
	all.insert(all.end(), handCards.begin(), handCards.end());
	all.insert(all.end(), discardCards.begin(), discardCards.end());
	return all;
}

void BattleManager::ShowAllCards()
{
	// A copy of the list, so the shuffle changes the order shown but not that of the run deck. The
	// tutorial shows the deck in its own order.
	std::vector<std::shared_ptr<CardBase>> deck = startingDeck();
	if (!SessionManager::singleton().loadTutorial)
		CardUtilities::Shuffle(deck);
	if (UIManager *hud = userInterface.Get())
	{
		hud->CleanCards();
		hud->ShowAllCards(deck);
	}
}

// Gives each hand card its slot, tilt and state and starts its move. A non-zero origin first
// places the cards there, as when dealing from the draw anchor; retained cards stay where they
// are.
void BattleManager::PositionHandCards(Engine::Vector3 origin, bool delayTime, bool reassignLayers)
{
	distributing = true;
	const std::vector<Engine::Vector3> slots = TakeCardPositions();
	// When dealing, the first card waits 0.54 seconds and each later one cardDeliveryDelay more. A
	// delay other than 0 is also what MoveCardTo takes as a deal, so skipDealingCards turns the
	// deal into plain moves.
	float d = delayTime ? DEAL_FIRST_DELAY : 0;
	const int n = static_cast<int>(handCards.size());
	// A copy: the moves started below never change the hand, but a destroyed card is skipped.
	const std::vector<Engine::Ref<CardHook>> hand = handCards;
	for (int i = 0; i < n; ++i)
	{
		CardHook *card = hand[static_cast<std::size_t>(i)].Get();
		if (!card)
			continue;
		Engine::Transform &t = card->GetTransform();
		card->RefreshDescription();
		t.SetLocalEulerAngles(Engine::Vector3());
		card->SetState(CardState::hand);
		const Engine::Vector3 tilt(0, 0, CardTilt(i, n));
		t.SetLocalEulerAngles(tilt);
		card->lastRotation = tilt;
		if (!IsZero(origin) && !card->retained)
			t.SetPosition(origin);
		if (reassignLayers && card->cardContainer)
		{
			card->ShiftLayers(order);
			card->OriginalLayers();
			// The shift grows by 10 from card to card, so each card gets a higher one than the
			// card before it.
			order += 10;
		}
		const Engine::Vector3 slot = slots[static_cast<std::size_t>(i)];
		StartRoutine(MoveCardTo(t, slot, skipDealingCards ? 0 : d));
		card->highlight = Engine::Vector3(slot.x, HIGHLIGHT_Y, slot.z);
		// MoveCardTo reads this slot when its wait ends, so a later layout redirects moves that
		// are still waiting.
		card->unhighlight = slot;
		if (delayTime)
			d += cardDeliveryDelay;
	}
	distributing = false;
}

// Lays the hand out after an effect draw: cards already held slide to their new slots, and the
// drawn ones fly in from the draw pile. It then ends the draw by clearing its flags and, unless
// the battle is over, opening input.
void BattleManager::ph3(Engine::Vector3, bool)
{
	Engine::Debug::Log("En ph3");
	const std::vector<Engine::Vector3> slots = TakeCardPositions();
	const std::vector<Engine::Ref<CardHook>> hand = handCards;
	const int n = static_cast<int>(hand.size());
	// Drawn cards are at the end of the hand. With 7 cards and 2 to add this is 5, so the cards at
	// 5 and 6 are new. Cards that a reshuffle moved over count as well, since totalCardsToAdd
	// keeps the full amount.
	const int firstNew = std::max(0, CombatMath::Sub(n, totalCardsToAdd));
	cardStartPos = Engine::Vector3();
	for (int i = 0; i < n; ++i)
	{
		CardHook *card = hand[static_cast<std::size_t>(i)].Get();
		if (!card)
			continue;
		Engine::Transform &t = card->GetTransform();
		const bool drawn = i >= firstNew;
		if (drawn)
			card->RefreshDescription();
		t.SetLocalEulerAngles(Engine::Vector3());
		card->SetState(CardState::hand);
		const Engine::Vector3 tilt(0, 0, CardTilt(i, n));
		t.SetLocalEulerAngles(tilt);
		card->lastRotation = tilt;
		if (card->cardContainer)
		{
			card->ShiftLayers(order);
			card->OriginalLayers();
			order += 10;
		}
		const Engine::Vector3 slot = slots[static_cast<std::size_t>(i)];
		if (!drawn)
			StartRoutine(MoveCardTo(t, slot, 0));
		else
		{
			if (CardMovement *movement = card->cardMovement.Get())
				movement->DeckToHandadditional(slot);
			// These cards do not pass through MoveCardTo, which lowers the counter for a deal, so
			// it is lowered here.
			if (UIManager *hud = userInterface.Get())
				hud->DecreaseDeckNumber(1);
		}
		card->highlight = Engine::Vector3(slot.x, HIGHLIGHT_Y, slot.z);
		card->unhighlight = slot;
	}
	extraCards = false;
	if (!BattleOver())
		standby = false;
	totalCardsToAdd = 0;
	discard = false;
}

std::vector<Engine::Vector3> BattleManager::TakeCardPositions() const
{
	const int n = static_cast<int>(handCards.size());
	// From 6 cards on the gap shrinks by 0.1 for each card above 5: with 8 cards it is 0.3
	// smaller.
	const float spacing = n >= 6 ? distanceBetween - 0.1f * static_cast<float>(n - 5) : distanceBetween;
	const float baseline = init ? init->Position().y : 0.0f;
	std::vector<Engine::Vector3> slots;
	slots.reserve(static_cast<std::size_t>(n));
	// Five cards get the steps -2, -1, 0, 1, 2, and four get -1.5, -0.5, 0.5, 1.5, so the hand is
	// centred on x = 0 either way.
	for (int i = 0; i < n; ++i)
	{
		// Odd hands put a card on 0; even ones sit half a step either side of it.
		const float k = n % 2 == 1 ? static_cast<float>(i - (n - 1) / 2) : static_cast<float>(i - n / 2) + 0.5f;
		const float x = k * spacing;
		slots.emplace_back(x, CalculateParabolaY(x) + baseline, 0.0f);
	}
	return slots;
}

// The arc is 0 at the centre and falls to -h at a distance of parabolicWidth, which must not be 0.
// Above 5 cards h drops by 0.5 per card, so 8 cards lie on an arc 1.5 flatter.
float BattleManager::CalculateParabolaY(float x) const
{
	const int n = static_cast<int>(handCards.size());
	const float h = n <= 5 ? parabolicHeight : parabolicHeight - 0.5f * static_cast<float>(n - 5);
	const float w = parabolicWidth;
	return -h * x * x / (w * w);
}

// Five cards tilt by 20, 10, 0, -10, -20 degrees. Four get 20, 10, -10, -20, as the second half
// moves on one step past 0. Larger hands use 15 - n as the step: six cards get 27, 18, 9, -9, -18,
// -27.
float BattleManager::CardTilt(int i, int n)
{
	const float step = n <= 5 ? 10.0f : static_cast<float>(15 - n);
	const float first = step * static_cast<float>(n / 2);
	float tilt = first - step * static_cast<float>(i);
	// An even hand skips the upright card, so the fan stays symmetric.
	if (n % 2 == 0 && i >= n / 2)
		tilt -= step;
	return tilt;
}

// Moves a card after a wait and keeps the pile counters in step. The kind of move is read from the
// arguments: a delay other than 0 is a deal, and otherwise the destination is compared with the
// start position, the discard anchor and the draw anchor.
Engine::Routine BattleManager::MoveCardTo(Engine::Ref<Engine::Transform> object, Engine::Vector3 destination, float delay)
{
	// A move that waits can be overtaken: the card leaves the pile it was in (played while its deal
	// waits, drawn again before it reached the discard pile) or the hand is laid out again (a card
	// played or drawn while the others are dealt). The later call alone moves it then, else it flies
	// back to where it no longer belongs; a hand card goes to the slot it has now.
	const CardHook *asked = object ? object->GetGameObject().GetComponent<CardHook>() : nullptr;
	const CardState askedState = asked ? asked->State() : CardState::deck;
	co_await Engine::Wait(delay != 0 ? delay : DEFAULT_MOVE_DELAY);
	Engine::Transform *t = object.Get();
	if (!t)
		co_return;
	CardHook *card = t->GetGameObject().GetComponent<CardHook>();
	CardMovement *movement = t->GetGameObject().GetComponent<CardMovement>();
	const Engine::Vector3 discardAnchor = AnchorPosition(discardPos);
	// A stale move loses its movement and no longer touches the card's scale or active flag, but
	// the counter updates below still run.
	const bool stale = card && card->State() != askedState;
	if (stale)
		movement = nullptr;
	else if (card && card->State() == CardState::hand &&
	         (delay != 0 || (!Same(destination, cardStartPos) && !Same(destination, discardAnchor) &&
	                         !Same(destination, AnchorPosition(deckSpawn)))))
		destination = card->unhighlight;
	UIManager *hud = userInterface.Get();
	if (delay != 0)
	{
		// A deal.
		if (hud && !(card && card->retained))
			hud->DecreaseDeckNumber(1);
		if (movement)
			movement->DeckToHand(destination);
	}
	else if (Same(destination, cardStartPos))
	{
		if (CardHook *held = highlightCard.Get())
			held->UnHighlight();
	}
	else if (Same(destination, discardAnchor))
	{
		if (hud)
			hud->SetDiscardNumber(static_cast<int>(discardCards.size()));
		currentCard = {};
		if (movement)
			movement->HandToDiscard(t->LocalPosition(), destination);
	}
	else
	{
		if (movement)
			movement->MoveCard(destination);
		if (Same(destination, AnchorPosition(deckSpawn)))
		{
			const bool vanished = card && VanishesWhenPlayed(*card);
			// A decrease of -1 counts the returning card in. A vanished card flies to the same
			// anchor but joins no draw pile, so it is not counted.
			if (hud && !vanished)
				hud->DecreaseDeckNumber(-1);
			if (!stale)
				t->SetLocalScale(Engine::Vector3(DRAW_ANCHOR_SCALE, DRAW_ANCHOR_SCALE, DRAW_ANCHOR_SCALE));
			if (vanished && !stale)
				t->GetGameObject().SetActive(false);
		}
	}
	// The discard counts as finished only when the flight is over; without a movement the time is
	// 0.
	if (Same(destination, discardAnchor))
		StartRoutine(DiscardTime(movement ? movement->movementTime : 0));
}

Engine::Routine BattleManager::DiscardTime(float seconds)
{
	co_await Engine::Wait(seconds);
	discard = false;
	CheckForIncorrectCards();
}

// Brings cards in the discard pile back to DECK_SCALE if something left them at another size. Only
// x is tested, and exactly, so any deviation is corrected.
void BattleManager::CheckForIncorrectCards()
{
	for (const auto &ref : discardCards)
		if (CardHook *card = ref.Get())
		{
			Engine::Transform &t = card->GetTransform();
			const float x = t.LocalScale().x;
			if (x != DECK_SCALE)
			{
				t.SetLocalScale(Engine::Vector3(DECK_SCALE, DECK_SCALE, DECK_SCALE));
				Engine::Debug::Log("Carta con error encontrada: cVector.x: " + CombatMath::Text(x));
			}
		}
}

// Takes back the lift of 100 from the card's layers. Only a layer at exactly its original order
// plus 100 is lowered: with an original of 3, 103 becomes 3 and other values stay, so a second
// call changes nothing.
void BattleManager::ResetLayers(CardHook &card)
{
	// Read in place: only sorting orders change below, never the tree the lists are kept by.
	const std::vector<Engine::SpriteRenderer *> &images = card.ImageLayers();
	for (std::size_t i = 0; i < images.size() && i < card.originalImageLayers.size(); ++i)
		if (images[i]->sortingOrder == card.originalImageLayers[i] + LIFT)
			images[i]->sortingOrder -= LIFT;
	const std::vector<Engine::TextRenderer *> &texts = card.TextLayers();
	for (std::size_t i = 0; i < texts.size() && i < card.originalTextLayers.size(); ++i)
		if (texts[i]->sortingOrder == card.originalTextLayers[i] + LIFT)
			texts[i]->sortingOrder -= LIFT;
}

// Switches on the parts that DiscardCard hid. By then MoveCardTo has switched off the whole
// object, so they do not show, and the card is complete if it is used again.
Engine::Routine BattleManager::ReactivateCard(Engine::Ref<CardHook> card)
{
	co_await Engine::Wait(REACTIVATE_SECONDS);
	if (CardHook *view = card.Get())
	{
		Engine::SetActive(view->cardContainer, true);
		Engine::SetActive(view->blueTrail, true);
		Engine::SetActive(view->redTrail, true);
	}
}

Engine::Routine BattleManager::ApplyEmptyHandDamage()
{
	AnimateRelicPassiveUsage("Crystal Glaive");
	co_await Engine::Wait(EMPTY_HAND_HIT_DELAY);
	ControllerHook *player = playerController.Get();
	if (!player)
		co_return;
	// Read after the wait, so a change to the value during the animation counts.
	const int value = player->emptyHandValue;
	const std::vector<Engine::Ref<ControllerHook>> targets = enemyControllers;
	for (auto it = targets.rbegin(); it != targets.rend(); ++it)
		if (ControllerHook *enemy = it->Get())
			enemy->DoDirectDamage(value, *this);
}

Engine::Routine BattleManager::ReturnApByRelic()
{
	// The points fly from the relic's icon to the action points and arrive when the flight ends;
	// without the flight (or either end of it) they arrive at once.
	float flight = 0;
	UIManager *hud = userInterface.Get();
	RelicUI *icon = FindRelicIcon("Azure Talisman");
	Engine::GameObject *effect = returnApVfx.Get();
	UIParticleMovement *mover = effect ? effect->GetComponent<UIParticleMovement>() : nullptr;
	Engine::RectTransform *from = icon ? icon->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
	Engine::Transform *pointsAt = hud ? hud->pointsTransform.Get() : nullptr;
	Engine::RectTransform *to = pointsAt ? pointsAt->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
	if (mover && from && to)
	{
		effect->GetTransform().SetPosition(from->Position());
		mover->startPoint = *from;
		mover->endPoint = *to;
		mover->elapsedTime = 0;
		effect->SetActive(true);
		mover->isMoving = true;
		flight = std::max(0.0f, mover->moveDuration);
	}
	co_await Engine::Wait(flight);
	if (ControllerHook *player = playerController.Get())
	{
		// The amount is read on arrival rather than at the start of the flight, and the sum is
		// held at 0 or above.
		actionPoints = std::max(0, actionPoints + player->apForExhaust);
		SetApInfo();
	}
}

// Clears the battle's cards away after a delay. Costs are reset at once, while the cards still
// exist; the cards to remove are noted before the wait.
Engine::Routine BattleManager::ResetDeck()
{
	for (const auto &ref : AllPlayableCards())
		if (CardHook *card = ref.Get())
			card->ResetCost(false);
	// Only the cards of the battle that ended go: a battle started meanwhile keeps its own.
	std::vector<Engine::Ref<CardHook>> ended;
	for (const auto *pile : {&deckCards, &handCards, &discardCards, &exhaustCards})
		ended.insert(ended.end(), pile->begin(), pile->end());
	co_await Engine::Wait(CARD_CLEANUP_SECONDS);
	// References leave the piles before the objects are destroyed, so no pile is left pointing at
	// a destroyed card. Dead references go in the same pass.
	for (auto *pile : {&deckCards, &handCards, &discardCards, &exhaustCards})
		std::erase_if(*pile,
		              [&](const Engine::Ref<CardHook> &ref)
		              { return !ref || std::find(ended.begin(), ended.end(), ref) != ended.end(); });
	for (const auto &ref : ended)
		if (CardHook *card = ref.Get())
			Engine::Destroy(card->GetGameObject());
	if (UIManager *hud = userInterface.Get())
	{
		Engine::SetActive(hud->rhombusExhaust, false);
		hud->rExhaustText = "0";
	}
}

} // namespace Rivo
