// BattleManager: the deck edits between battles: upgrading a run-deck card (with an event's risky
// upgrade), taking, removing, exchanging and duplicating cards, and trading a relic for a card.
#include "battle/BattleManager.h"

#include "audio/AudioManager.h"
#include "battle/CardHook.h"
#include "battle/CardUtilities.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "run/UpgradeSeries.h"
#include "shell/EventUI.h"
#include "shell/LocalizationUtility.h"
#include "shell/RelicUI.h"
#include "shell/UIManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

// An empty reference counts as not shown, so callers need no null check of their own.
bool Shown(const Engine::Ref<Engine::GameObject> &object)
{
	const Engine::GameObject *o = object.Get();
	return o && o->activeInHierarchy();
}

} // namespace

void BattleManager::SelectUpgradeableCards()
{
	// Cards already upgraded and empty entries are left out. The shuffle works on this local list,
	// so the order of the run deck stays as it is.
	std::vector<std::shared_ptr<CardBase>> cards;
	for (const std::shared_ptr<CardBase> &card : SessionManager::singleton().GetDeck())
		if (card && !card->upgraded)
			cards.push_back(card);
	CardUtilities::Shuffle(cards);
	if (UIManager *hud = userInterface.Get())
		hud->ShowUpgradableCards(cards, true, 0, 0, 0, false);
	// Tells SelectedCard that the next pick is an upgrade. There, 1 means the picked card joins
	// the deck, and -1 means a pick changes nothing.
	action = 0;
}

// Carries out one pick according to action, which must be set beforehand. Whatever the outcome,
// even with no card on the view, action and losingCardChance are reset at the end, so one setup
// serves one pick and a risk never carries over to the next.
void BattleManager::SelectedCard(CardHook &ch)
{
	// The view's card may go with the view: keep it for this call.
	const std::shared_ptr<CardBase> card = ch.cardBase;
	SessionManager &run = SessionManager::singleton();
	UIManager *hud = userInterface.Get();
	if (card && action == 0)
	{
		if (losingCardChance <= 0)
		{
			ImproveCard(*card);
			if (hud)
				hud->RemoveFromUpgradeableCards(ch);
			// A rest choice made: the rest closes.
			if (Shown(Rest))
				CloseRestWithDelay();
		}
		else
		{
			// A copy, because both outcomes below reset selectedOption. With no option selected, a
			// default one stands in.
			const EventHolder::EventOption option = selectedOption.value_or(EventHolder::EventOption());
			LocalizationUtility *lookup = hud ? hud->localization.Get() : nullptr;
			const std::string specific = LocalizationUtility::Localize(lookup, option.specificResKey, option.specificResolution);
			const std::string negative = LocalizationUtility::Localize(lookup, option.negativeResKey, option.negativeResolution);
			EventUI *panel = unknownPanel.Get() ? unknownPanel.Get()->GetComponent<EventUI>() : nullptr;
			// The chance is in percent: with 30, a roll of 29 loses and a roll of 30 upgrades.
			if (GameRandom::Range(0, 100) < losingCardChance)
			{
				// A lost roll costs the card itself, unless the option spares it.
				if (!option.card.dontRemoveCard)
					run.RemoveCardToSessionDeck(*card);
				negativeResults = true;
				if (panel)
					panel->CleanOptions();
				CreateExitButton(specific, negative);
				selectedOption.reset();
				ShowErrorContainer(LocalizationUtility::Localize(lookup, noUpgradeObtainedKey,
				                                                 "You didn't get any upgrade. You have had very bad luck"));
			}
			else
			{
				ImproveCard(*card);
				if (hud)
					hud->RemoveFromUpgradeableCards(ch);
				if (panel)
					panel->CleanOptions();
				CreateExitButton(specific, negative);
				selectedOption.reset();
			}
		}
	}
	else if (card && action == 1)
		run.AddCardToSessionDeck(*card);
	action = -1;
	losingCardChance = 0;
}

void BattleManager::SelectedRelic(RelicUI &view)
{
	// Read before the view is destroyed, since the icon search below still needs it. With no relic
	// the removal steps are skipped, but the view still goes and a card is still given.
	RelicHolder *relic = view.relicHolder;
	if (ControllerHook *player = playerController.Get(); player && relic)
	{
		const auto held = std::find(player->relics.begin(), player->relics.end(), relic);
		if (held != player->relics.end())
		{
			// Its passive effects leave with it.
			player->RemoveRelic(*relic, *this);
			// Searched again instead of reusing held: RemoveRelic runs in between, and any change
			// it made to the vector could invalidate that iterator. The relic must still be listed
			// at this point.
			player->relics.erase(std::find(player->relics.begin(), player->relics.end(), relic));
		}
	}
	Engine::Destroy(view.GetGameObject());
	if (UIManager *hud = userInterface.Get(); hud && relic)
		std::erase_if(hud->relicIcons,
		              [relic](const Engine::Ref<RelicUI> &ref)
		              {
			              RelicUI *icon = ref.Get();
			              // Icons of other relics and empty references stay in the list.
			              if (!icon || icon->relicHolder != relic)
				              return false;
			              Engine::Destroy(icon->GetGameObject());
			              return true;
		              });
	const std::vector<std::shared_ptr<CardBase>> received = SelectRewards(1);
	SessionManager &run = SessionManager::singleton();
	for (const std::shared_ptr<CardBase> &card : received)
		run.AddCardToSessionDeck(*card);
	if (UIManager *hud = userInterface.Get())
		hud->ShowExchangedCards(received);
}

// Replaces the card's slot in the run deck with an upgraded card built from c. SelectedCard uses
// it for both the certain upgrade and the won roll.
void BattleManager::ImproveCard(const CardBase &c)
{
	UIManager *hud = userInterface.Get();
	if (hud)
		hud->SetIsUpgrade(false);
	SessionManager &run = SessionManager::singleton();
	// The slot is found by name, not by object, so c must carry the name its deck entry has.
	const int index = run.SearchDeckCardIndex(c.cardName);
	std::shared_ptr<CardBase> improved = UpgradeSeries::Upgrade(c);
	// Either failure leaves the deck unchanged and skips the animation and sound. A missing slot
	// is the one reported when both apply.
	if (index < 0 || !improved)
	{
		Engine::Debug::LogError("ImproveCard: " + c.cardName +
		                        (index < 0 ? " is not in the run deck" : " has no upgraded version"));
		return;
	}
	run.ChangeCard(std::move(improved), index);
	if (hud)
		hud->SetUpgradeAnim("Upgrade");
	AudioManager::AM().PostEventAtLocation("Rewards_Card_Upgrade", GetGameObject());
}

float BattleManager::LinearInterpolate(const std::vector<float> &initialValues, int actualUpgrade)
{
	return UpgradeSeries::LinearInterpolate(initialValues, actualUpgrade);
}

void BattleManager::RemoveCards(const std::vector<Engine::Ref<CardHook>> &selected)
{
	SessionManager &run = SessionManager::singleton();
	// Views that are gone or hold no card are skipped, so a partly stale selection still removes
	// the rest.
	for (const Engine::Ref<CardHook> &ref : selected)
		if (const CardHook *view = ref.Get(); view && view->cardBase)
			run.RemoveCardToSessionDeck(*view->cardBase);
}

// Only hands out the new cards; the ones given up must be taken from the deck separately, as
// RemoveCards does.
void BattleManager::ExchangeCards(int cardsToExchange)
{
	const std::vector<std::shared_ptr<CardBase>> received = SelectRewards(cardsToExchange);
	if (UIManager *hud = userInterface.Get())
		hud->ShowExchangedCards(received);
	SessionManager &run = SessionManager::singleton();
	for (const std::shared_ptr<CardBase> &card : received)
		run.AddCardToSessionDeck(*card);
}

void BattleManager::DuplicateCard(const CardBase &card)
{
	// A copy: the deck's card and its double change apart.
	const std::shared_ptr<CardBase> copy = Engine::Resources::Clone(card);
	// Only the display depends on the HUD: without one, the copy still joins the deck.
	if (UIManager *hud = userInterface.Get())
		hud->ShowExchangedCards({copy});
	SessionManager::singleton().AddCardToSessionDeck(*copy);
}

void BattleManager::CleanExchangeCards()
{
	if (UIManager *hud = userInterface.Get())
		hud->CleanPanel(hud->exchangeContent.Get());
}

void BattleManager::CleanUpgradeCards()
{
	if (UIManager *hud = userInterface.Get())
		hud->CleanPanel(hud->upMobileCardContent.Get());
}

// Abandons a pick that was set up but not made. SelectedCard drops the selected option only after
// a risky roll, so this also keeps a leftover option from reaching a later one.
void BattleManager::ResetPendingAction()
{
	action = -1;
	losingCardChance = 0;
	selectedOption.reset();
}

} // namespace Rivo
