// BattleManager: the events of "Unknown" nodes: the act's event list, the choice of the event,
// its option buttons and requirements, every outcome of an option, the gamble and the exit button.
#include "battle/BattleManager.h"

#include "audio/AudioManager.h"
#include "battle/CardHook.h"
#include "battle/CardUtilities.h"
#include "battle/UIRewards.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/ContentArt.h"
#include "content/RelicHolder.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/MapManager.h"
#include "run/MapPoint.h"
#include "run/NodeRules.h"
#include "run/NodeTexts.h"
#include "run/SessionManager.h"
#include "shell/EventOptions.h"
#include "shell/EventUI.h"
#include "shell/LocalizationUtility.h"
#include "shell/RelicUI.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Rivo
{

namespace
{

// An option out of reach stays on the panel, faded to this alpha and not clickable, so the player
// can still see what it would have offered.
constexpr float UNAVAILABLE_ALPHA = 0.3f;
constexpr float TAKE_ONE_SCALE = 0.55f;
// "All of the above" may not nest; a nested one is skipped, and this bounds any other nesting.
constexpr int MAX_OPTION_DEPTH = 2;

EventUI *PanelOf(const Engine::Ref<Engine::GameObject> &panel)
{
	// Null when the panel is unset or has no EventUI; the callers go on without the display in
	// that case.
	Engine::GameObject *object = panel.Get();
	return object ? object->GetComponent<EventUI>() : nullptr;
}

LocalizationUtility *Lookup(const BattleManager &bm)
{
	// Null without a HUD. Callers hand the result to Localize as it is, together with the text
	// written in the content.
	const UIManager *hud = bm.userInterface.Get();
	return hud ? hud->localization.Get() : nullptr;
}

std::string OptionLabel(LocalizationUtility *lookup, const EventHolder::EventOption &o)
{
	// A header "Leave" and a description "Walk away" give "[Leave] Walk away".
	return "[" + LocalizationUtility::Localize(lookup, o.headerKey, o.header) + "] " +
	       LocalizationUtility::Localize(lookup, o.descripKey, o.description);
}

// The list must not be empty, so callers test that first. A single entry is returned without using
// up a random number. The result refers into the list and is valid as long as the list is.
template <class T> const T &Draw(const std::vector<T> &list)
{
	return list.size() == 1 ? list.front() : list[static_cast<std::size_t>(GameRandom::Range(0, static_cast<int>(list.size())))];
}

} // namespace

void BattleManager::CheckUnrepeatableEventsPlayed()
{
	// The profile is read afresh, since the names of spent events are kept there between battles.
	gameSessionInfo = GameSessionInfo::LoadData();
	const std::vector<std::string> &played = gameSessionInfo.eventsPlayed;
	// Walking from the back keeps the remaining indexes valid, because an erase shifts just the
	// entries behind it. Null entries are dropped as well.
	for (int i = static_cast<int>(events.size()) - 1; i >= 0; --i)
		if (const std::shared_ptr<EventHolder> &event = events[static_cast<std::size_t>(i)];
		    !event || std::find(played.begin(), played.end(), event->name) != played.end())
			events.erase(events.begin() + i);
}

void BattleManager::ActivateUnknown()
{
	SelectRandomEvent(events);
	// With no event left to play, SelectRandomEvent has reset selectedEvent and started the
	// merchant, so the panel stays closed.
	if (selectedEvent)
		Engine::SetActive(unknownPanel, true);
}

// The list is taken by value: events rejected at this node are struck from the copy and stay in
// the pool for later nodes.
void BattleManager::SelectRandomEvent(std::vector<std::shared_ptr<EventHolder>> eventsAux)
{
	EventUI *panel = PanelOf(unknownPanel);
	LocalizationUtility *lookup = Lookup(*this);
	// An event whose options are all out of reach (or that has none) is dropped for this node and
	// another drawn; with none left the node is a merchant.
	while (!eventsAux.empty())
	{
		const int i = GameRandom::Range(0, static_cast<int>(eventsAux.size()));
		selectedEvent = eventsAux[static_cast<std::size_t>(i)];
		// The pool starts with the copies every battle shares, and a visit writes into its event
		// (options spent, gold asked): the event drawn is copied as it stands and takes its place
		// in the pool, so what a visit writes stays with this battle's pool alone.
		if (const std::shared_ptr<EventHolder> drawn = selectedEvent)
		{
			selectedEvent = Engine::Resources::Clone(*drawn);
			// The clone replaces the original in both lists at the same position, so index i still
			// fits the erase below and the std::erase on the pool finds the pointer it looks for.
			std::replace(events.begin(), events.end(), drawn, selectedEvent);
			std::replace(eventsAux.begin(), eventsAux.end(), drawn, selectedEvent);
		}
		const EventHolder &event = *selectedEvent;
		if (panel)
		{
			if (Engine::Image *image = panel->imageEvent.Get())
				image->sprite = ContentArt::Sprite(event.image);
			if (Engine::Text *title = panel->name.Get())
				title->SetText(LocalizationUtility::Localize(lookup, event.nameKey, event.name));
			if (Engine::Text *body = panel->description.Get())
				body->SetText(LocalizationUtility::Localize(lookup, event.descripKey, event.description));
		}
		// This also builds the buttons. Without a panel it reports the whole option count as
		// unavailable, so the event is rejected.
		const int unavailable = ShowEventOptions(false);
		// One option within reach is enough: of three options, two unavailable keep the event and
		// three drop it.
		if (!event.options.empty() && unavailable < static_cast<int>(event.options.size()))
		{
			if (panel)
				panel->generalResolution = LocalizationUtility::Localize(lookup, event.generalResKey, event.generalResolution);
			// A not-repeatable event is spent once shown, whatever is chosen.
			if (event.notRepeatable)
			{
				const std::string name = event.name;
				// CheckUnrepeatableEventsPlayed later filters the pool by these names. The event
				// leaves the pool as well, while selectedEvent keeps it alive for this visit.
				gameSessionInfo = GameSessionInfo::Change([&name](GameSessionInfo &profile) { profile.eventsPlayed.push_back(name); });
				std::erase(events, selectedEvent);
			}
			return;
		}
		eventsAux.erase(eventsAux.begin() + i);
		// The rejected event has already put its buttons on the panel, so they are removed before
		// the next draw adds its own.
		if (panel)
			panel->CleanOptions();
		selectedEvent.reset();
	}
	AudioManager &audio = AudioManager::AM();
	// LoadAct has set the "Unknown" music state by now and ActivateMerchant leaves audio alone, so
	// the shop's flag and state are set here.
	audio.isShopMapActive = true;
	audio.SetGameSync(AudioManager::GameSyncType::State, "Map", "Shop");
	ActivateMerchant();
}

// Adds a button per option and returns how many are out of reach. SelectRandomEvent uses that
// count to judge an event; after a lost gamble the call serves to redraw the panel.
int BattleManager::ShowEventOptions(bool afterGambleLoss)
{
	EventUI *panel = PanelOf(unknownPanel);
	if (!panel || !selectedEvent)
		return selectedEvent ? static_cast<int>(selectedEvent->options.size()) : 0;
	LocalizationUtility *lookup = Lookup(*this);
	int unavailable = 0;
	for (std::size_t j = 0; j < selectedEvent->options.size(); ++j)
	{
		const EventHolder::EventOption &option = selectedEvent->options[j];
		// After a lost gamble the gambles show their new price and chance.
		const std::string label = afterGambleLoss && option.gambling.gambling ? NodeRules::GambleLabel(option.gambling)
		                                                                      : OptionLabel(lookup, option);
		Engine::GameObject &button = panel->AddButton(label);
		EventOptions *number = button.GetComponent<EventOptions>();
		// Unavailable options get a button too, so this number is the option's index in the list,
		// which is what ActivateEventOption takes.
		number->eventOptionNumber = static_cast<int>(j);
		if (AreTheRequirementsMet(option))
		{
			const RelicHolder *relic = option.relic.relic && !option.relic.relics.empty()
			                               ? option.relic.relics.front().relic.Get()
			                               : nullptr;
			if (relic)
			{
				number->tooltip = true;
				number->SetTooltip(NodeTexts::RelicName(lookup, *relic), NodeTexts::EventRelicInfo(lookup, *relic),
				                   ContentArt::Sprite(relic->icon));
			}
			// The rest of the loop body deals with options whose requirements are not met.
			continue;
		}
		++unavailable;
		if (Engine::Image *image = button.GetComponent<Engine::Image>())
			image->color.a = UNAVAILABLE_ALPHA;
		if (Engine::Button *control = button.GetComponent<Engine::Button>())
			control->SetInteractable(false);
		// The tooltip names the first relic the option asks for, whichever requirement failed.
		if (!option.requiredRelic.empty())
			if (const RelicHolder *needed = option.requiredRelic.front().Get())
			{
				number->tooltip = true;
				number->SetTooltip(needed->name, NodeTexts::RelicNeededInfo(lookup, *needed), ContentArt::Sprite(needed->icon));
			}
	}
	return unavailable;
}

// Gathers what the player has into a view and leaves the verdict to the option itself. Without a
// player the health values and relic names keep their defaults.
bool BattleManager::AreTheRequirementsMet(const EventHolder::EventOption &e) const
{
	EventHolder::PlayerView view;
	view.gold = gold;
	if (const ControllerHook *player = playerController.Get())
	{
		view.health = player->health;
		view.maxHealth = player->maxHealth;
		// Relics are passed by name, because the player can hold a copy of a relic and not the
		// object the content refers to.
		for (const RelicHolder *relic : player->relics)
			if (relic)
				view.relicNames.push_back(relic->name);
	}
	view.deckSize = static_cast<int>(SessionManager::singleton().GetDeck().size());
	return e.IsAvailable(view);
}

// Applies an option's outcomes in a fixed order: the other options if it takes them all, then
// gold, health, relic, card, battle and gamble. One option can carry several of them. eventFinish
// is left saying whether the event exits, stays open or turns into a battle.
void BattleManager::ActivateEventOption(int bNumber)
{
	if (!selectedEvent || bNumber < 0 || bNumber >= static_cast<int>(selectedEvent->options.size()))
	{
		Engine::Debug::LogError("ActivateEventOption: the event has no option " + CombatMath::Text(bNumber));
		return;
	}
	// Taken as it is before it applies: "all of the above" removes itself from the list.
	const EventHolder::EventOption o = selectedEvent->options[static_cast<std::size_t>(bNumber)];
	// Nested calls come from "all of the above". They apply their outcomes but leave eventFinish
	// and eventFinishOption to the option the player chose.
	const bool outermost = optionDepth == 0;
	if (outermost)
	{
		eventFinishOption = o;
		eventFinish = EventFinish::exit;
	}
	if (o.nothing)
		return;
	SessionManager &run = SessionManager::singleton();
	UIManager *hud = userInterface.Get();
	LocalizationUtility *lookup = Lookup(*this);
	ControllerHook *player = playerController.Get();
	// Holds the event for the whole call, so its options stay valid even if an outcome changes
	// selectedEvent.
	const std::shared_ptr<EventHolder> event = selectedEvent;

	if (o.allTheAboveOptions && optionDepth < MAX_OPTION_DEPTH)
	{
		// With options A, B and "all" at index 2, the erase leaves A and B, and the loop applies
		// them at depth 1. The outcomes of "all" itself follow from the copy in o.
		event->options.erase(event->options.begin() + bNumber);
		++optionDepth;
		for (int k = 0; k < static_cast<int>(event->options.size()); ++k)
			if (!event->options[static_cast<std::size_t>(k)].allTheAboveOptions)
				ActivateEventOption(k);
		--optionDepth;
	}

	// Gold.
	if (o.gold.gold)
	{
		if (o.gold.goldBasedOnCardRarity)
		{
			// No gold changes hands yet: the player first picks a card from the deck. The third
			// argument is the number of cards to remove, as in the removal call further down.
			if (hud)
				hud->ShowUpgradableCards(run.GetDeck(), false, 1, 0, 0, true);
		}
		else
		{
			const int c = GameRandom::Range(0, 100);
			SetGold(static_cast<float>(c) <= o.gold.positivePercentage ? o.gold.positiveValue : o.gold.negativeValue, false);
		}
	}

	// Health and maximum health, with one roll for both.
	if ((o.health.health || o.health.maxHealth) && player)
	{
		const int c = GameRandom::Range(0, 100);
		const int v = static_cast<float>(c) <= o.health.positivePercentage ? o.health.positiveValue : o.health.negativeValue;
		if (o.health.maxHealth)
		{
			// The maximum goes first and stays at 1 or more, then health is cut to fit it. At 70
			// of 80 health a roll of -20 gives 60 of 60; if the option also changes health, a
			// further loss of 20 is asked for from there.
			player->maxHealth = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(player->maxHealth) + v, 1,
			                                                              std::numeric_limits<int>::max()));
			player->health = std::min(player->health, player->maxHealth);
			SetHealth(0);
		}
		if (o.health.health)
			SetNodeHealth(v);
	}

	// Relic.
	if (o.relic.relic)
	{
		// Below 1 the relic is certain and drawn from the option's own list; otherwise randomRelic
		// is the percent chance of getting one.
		if (o.relic.randomRelic < 1)
		{
			if (!o.relic.relics.empty())
				if (const RelicHolder *relic = Draw(o.relic.relics).relic.Get())
					AddRelic(run.KeepRelicCopy(*relic));
		}
		else if (GameRandom::Range(0, 100) < o.relic.randomRelic)
		{
			RelicHolder *relic = nullptr;
			// Rarities are tried from 0 to 3 and the first that still has a relic wins. If none
			// has one, the player gets gold in its place.
			for (int rarity = 0; rarity <= 3 && !relic; ++rarity)
				relic = SelectRelicReward(rarity);
			if (relic)
				AddRelic(relic);
			else
			{
				SetGold(goldForNoRelic, false);
				ShowErrorContainer(LocalizationUtility::Localize(
				    lookup, goldForRelickey, "You obtained all possible relics, so they reward you with gold in exchange"));
			}
		}
		else
		{
			// Makes CreateExitButton prefer the negative text, if the option has one.
			negativeResults = true;
			ShowErrorContainer(LocalizationUtility::Localize(lookup, noRelicObtainedKey,
			                                                 "You didn't get any relics. You have had very bad luck"));
		}
	}

	// Card.
	if (o.card.card)
	{
		if (o.card.isImprovement)
		{
			// The list shares its cards with the deck, so improving a drawn card improves the
			// deck's card.
			std::vector<std::shared_ptr<CardBase>> candidates;
			for (const std::shared_ptr<CardBase> &card : run.GetDeck())
				if (card && !card->upgraded)
					candidates.push_back(card);
			if (o.card.randomCardInDeck)
			{
				if (!candidates.empty())
					ImproveCard(*Draw(candidates));
			}
			else if (o.card.playerSelectCard && !candidates.empty())
			{
				CardUtilities::Shuffle(candidates);
				if (hud)
					hud->ShowUpgradableCards(candidates, true, 0, 0, 0, false);
				action = 0;
				// The player picks the card after this call has returned, so the option and its
				// risk are stored for that later step.
				selectedOption = o;
				losingCardChance = o.card.losingCardChance;
				// The deck-edit step ends a risky upgrade.
				if (outermost && losingCardChance > 0)
					eventFinish = EventFinish::stay;
			}
		}
		else if (o.card.removeCards < 1)
		{
			if (o.card.randomCard)
			{
				if (!o.card.cards.empty())
					if (const CardBase *card = Draw(o.card.cards).cardBase.Get())
						run.AddCardToSessionDeck(*card);
			}
			else if (o.card.playerSelectCard)
			{
				// Offers three cards to choose from. The panel is emptied first, so an earlier
				// offer does not stay beside the new one.
				const std::vector<std::shared_ptr<CardBase>> offered = SelectRewards(3);
				if (hud)
				{
					Engine::Transform *content = hud->exchangeContent.Get();
					hud->CleanPanel(content);
					for (const std::shared_ptr<CardBase> &card : offered)
					{
						if (!content || !hud->cardHookPreview.IsSet())
							break;
						Engine::GameObject &view = Engine::Instantiate(hud->cardHookPreview, content);
						view.GetTransform().SetLocalScale(Engine::Vector3(TAKE_ONE_SCALE, TAKE_ONE_SCALE, 1));
						view.SetActive(true);
						if (CardHook *ch = view.GetComponentInChildren<CardHook>())
						{
							ch->cardBase = card;
							hud->LoadCard(*card, view.GetComponentInChildren<UIRewards>(), *ch, false);
							ch->SetUIMaterial();
						}
					}
					Engine::SetActive(hud->exchangeCard, true);
				}
				action = 1;
			}
			else
			{
				// With neither a random card nor a choice asked for, the card comes from the run's
				// pending rewards; with none pending, nothing is added.
				const std::vector<std::shared_ptr<CardBase>> &pending = run.GetRewards();
				if (!pending.empty())
					run.AddCardToSessionDeck(*Draw(pending));
			}
		}
		else if (o.card.playerSelectCard)
		{
			// A copy is shuffled for display, so the run's deck keeps its order.
			std::vector<std::shared_ptr<CardBase>> cards = run.GetDeck();
			CardUtilities::Shuffle(cards);
			if (hud)
				hud->ShowUpgradableCards(cards, false, o.card.removeCards, o.card.withExchange, o.card.duplicatingPerc, false);
			// The values of action tell the card choices apart: 0 for an upgrade, 1 for a card
			// taken from an offer, 2 for a removal.
			action = 2;
		}
		// This comes on top of the card outcomes above and lists the player's current relics
		// afresh.
		if (o.card.forRelic && hud && player)
		{
			if (Engine::Transform *panel = hud->relicPanel.Get())
				panel->GetGameObject().SetActive(true);
			hud->CleanPanel(hud->relicContent.Get());
			for (RelicHolder *relic : player->relics)
			{
				if (!relic || !hud->relicPrefab.IsSet())
					continue;
				Engine::GameObject &made = Engine::Instantiate(hud->relicPrefab, hud->relicContent.Get());
				made.SetActive(true);
				if (RelicUI *view = made.GetComponentInChildren<RelicUI>())
					NodeTexts::ShowRelic(*view, *relic, lookup);
			}
		}
	}

	// Battle.
	if (o.battle.battle)
	{
		if (o.battle.battleFromMap)
		{
			MapManager *map = run.mapMgn.Get();
			// Runs before the nodes are read, since the test below relies on their reactivable
			// marks.
			if (map)
				map->CheckForRepeatableNodes();
			const std::vector<MapPoint *> nodes = map ? map->AllNodes() : std::vector<MapPoint *>();
			// With nothing to fight again the event ends with its exit button.
			if (std::any_of(nodes.begin(), nodes.end(), [](const MapPoint *node) { return node && node->reactivable; }))
			{
				ShowMap();
				// The player continues by choosing a node on the map, so the way out is hidden.
				if (hud)
					Engine::SetActive(hud->exitButton, false);
				if (outermost)
					eventFinish = EventFinish::battle;
			}
			else
				Engine::Debug::Log("The event's battle: no completed battle node to fight again");
		}
		else if (!o.battle.battles.empty())
		{
			if (const BattleHolder *battle = Draw(o.battle.battles).battleHolder.Get())
			{
				const std::string &path = battle->resourcePath;
				// Keeps what follows the last slash: "a/b/Foo" becomes "Battles/Foo", and a path
				// without a slash is used whole. It must be set before StartAct, which gets no id.
				run.currentBattle = "Battles/" + path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
				StartAct();
				if (outermost)
					eventFinish = EventFinish::battle;
			}
		}
	}

	// Gamble.
	if (!o.gambling.gambling || !outermost)
		return;
	// A gamble may be tried again and makes its own exit button below, so the event stays open.
	eventFinish = EventFinish::stay;
	EventUI *panel = PanelOf(unknownPanel);
	const bool same = bNumber < static_cast<int>(event->options.size());
	EventHolder::EventOption &stored = same ? event->options[static_cast<std::size_t>(bNumber)] : selectedEvent->options.front();
	// A reference to the stored option and not to the copy in o, so the price and chance that a
	// loss changes are still there on the next try.
	OptionGambling &g = stored.gambling;
	// The stake is paid before the roll, win or lose, and counts as spent gold.
	SetGold(-g.baseCost, false);
	const int c = GameRandom::Range(0, 100);
	// Rolls run from 0 to 99, so a percentage of 40 wins on 0 to 39.
	if (c < g.basePercentage)
	{
		if (g.goldValue > 0)
			SetGold(g.goldValue, false);
		if (g.relicPer > 0 && GameRandom::Range(0, 100) < g.relicPer)
			if (RelicHolder *relic = SelectRelicReward(0))
				AddRelic(relic);
		// The card share is never rolled: a set share always gives its card.
		if (g.cardPer > 0)
			for (const std::shared_ptr<CardBase> &card : SelectRewards(1))
				run.AddCardToSessionDeck(*card);
		if (panel)
			panel->CleanOptions();
	}
	else
	{
		NodeRules::LoseGamble(g);
		if (panel)
			if (Engine::Text *body = panel->description.Get())
				body->SetText(event->description);
		// The requirement follows the price after the loss, so the redrawn options are checked
		// against what the next try costs.
		stored.goldRequired = g.baseCost;
		if (panel)
			panel->CleanOptions();
		// With enough gold the options return and no exit button is added here. With 30 gold and a
		// new price of 40 the gamble is over and the exit button follows.
		if (gold >= stored.goldRequired)
		{
			ShowEventOptions(true);
			return;
		}
	}
	CreateExitButton(LocalizationUtility::Localize(lookup, o.specificResKey, o.specificResolution),
	                 LocalizationUtility::Localize(lookup, o.negativeResKey, o.negativeResolution));
}

void BattleManager::CreateExitButton(const std::string &specificResolution, const std::string &negativeResolution)
{
	EventUI *panel = PanelOf(unknownPanel);
	if (panel)
	{
		panel->AddButton("[" + LocalizationUtility::Localize(Lookup(*this), "Exit", "Exit") + "]");
		panel->exitButton = true;
		// The negative text is used if an outcome went badly and the option has one, then the
		// option's specific text, then the event's general text.
		const std::string &body = !negativeResolution.empty() && negativeResults ? negativeResolution
		                          : !specificResolution.empty()                   ? specificResolution
		                                                                          : panel->generalResolution;
		if (Engine::Text *text = panel->description.Get())
			text->SetText(body);
	}
	// Cleared even without a panel, so the bad luck of one event does not choose the text of the
	// next.
	negativeResults = false;
}

void BattleManager::LeaveEventWithoutOutcome()
{
	// The old options go first, so the exit button is the only one left. The two empty texts below
	// select the event's general resolution.
	if (EventUI *panel = PanelOf(unknownPanel))
		panel->CleanOptions();
	CreateExitButton("", "");
}

} // namespace Rivo
