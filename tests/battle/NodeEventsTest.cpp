// Every option of the shipped events played headless and seeded, from the "Unknown" node to its
// exit: the deck, gold, health and relics afterwards, and one return to the map.
#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/EventHolder.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "run/NodeRules.h"
#include "run/UIUpgrade.h"
#include "run/SessionManager.h"
#include "shell/UIManager.h"
#include "support/NodeVisit.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

// Seconds run after Enter before the event's buttons are read. NodeVisitTest sees the other nodes'
// screens about a second after Enter and their fade-out under way by 1.6 s, so this leaves a
// margin for taps to reach the buttons.
constexpr float SCREEN_SHOWN = 2.7f;
// A marker, not an amount. Play compares the gold change with the sum it gathered from the picked
// cards when a row holds this value, so the table need not fix the rarity of the first card in the
// deck.
constexpr int SOLD = std::numeric_limits<int>::min(); // gold: the sale value of the card picked

// What the player does after the option's button.
enum class Then
{
	nothing,
	upgradePick, // a card of the deck-edit panel, then the pop-up's confirm
	deckPick,    // the first cards of the deck-edit panel, as many as the option removes
	takeOne,     // the first card of the exchange view
	exchange,    // the first card of the deck-edit panel, then the first of the exchange view
	relicTrade,  // the first relic of the trade view
	walkAway,    // the gamble offered again: the other option
	battle,      // no exit: the event's battle starts
};

struct Row
{
	const char *event;
	// Zero-based, and used both for the shown buttons and for the options of the loaded
	// definition, so the two must stand in the same order.
	int option;
	std::vector<int> draws;       // scripted before the option's button
	std::vector<int> followDraws; // scripted before what follows
	Then then;
	// Changes from the snapshot taken before the option's button to the one taken after the
	// follow-up, not totals. The table fills them by position, so the order here must match its
	// columns.
	int gold, health, maxHealth, deck, relics, upgraded;
};

struct Snapshot
{
	int gold, health, maxHealth, deck, relics, upgraded;
};

// A null deck entry counts towards the deck size but not towards the upgraded cards. The numbers
// are copied out, so a later change to the run does not alter an earlier snapshot.
Snapshot Take(NodeVisit &visit)
{
	const ControllerHook &player = *visit.Battle().playerController.Get();
	int upgraded = 0;
	for (const auto &card : visit.Run().GetDeck())
		upgraded += card && card->upgraded ? 1 : 0;
	return {visit.Battle().gold, player.health, player.maxHealth, static_cast<int>(visit.Run().GetDeck().size()),
	        static_cast<int>(player.relics.size()), upgraded};
}

// Looks at direct children only and keeps their order, so an index into the result is a position
// on the screen. A child under a hidden ancestor is left out, and a null parent gives an empty
// list.
std::vector<Engine::GameObject *> ShownChildren(const Engine::Transform *parent)
{
	std::vector<Engine::GameObject *> shown;
	if (parent)
		for (Engine::Transform *child : parent->Children())
			if (child->GetGameObject().activeInHierarchy())
				shown.push_back(&child->GetGameObject());
	return shown;
}

// Searches anew on each call, so it must be called again after a tap that changes the options.
// With no shown "Options" object the list is empty, which the tests use to tell that a battle or a
// merchant took the event's place.
std::vector<Engine::GameObject *> OptionButtons()
{
	Engine::GameObject *options = FindShown("Options");
	return ShownChildren(options ? &options->GetTransform() : nullptr);
}

// The assertion leaves only this helper when nothing is shown: the caller goes on, and its later
// checks may fail as well. The short run afterwards lets the tap take effect before the caller
// looks at the result.
void TapFirst(NodeVisit &visit, const Engine::Transform *content, const std::string &what)
{
	const std::vector<Engine::GameObject *> shown = ShownChildren(content);
	ASSERT_FALSE(shown.empty()) << "no " << what << " to pick";
	Engine::Input::Headless().Tap(ScreenCentre(*shown.front()));
	visit.RunFor(0.3f);
}

bool Shown(const Engine::Ref<Engine::GameObject> &object)
{
	return object.Get() && object.Get()->activeInHierarchy();
}

// Replaces the whole script, so draws left over from one step cannot slip into the next, and an
// empty list clears it. It must therefore be called right before the action whose draws it sets.
void Script(const std::vector<int> &draws)
{
	GameRandom::ScriptOfCurrentWorld().ranges = {draws.begin(), draws.end()};
}

// Plays one row in a visit of its own, so no gold, card or relic passes from row to row. It
// narrows the event pool to the row's event, enters the node, taps the option, does the follow-up,
// compares two snapshots and leaves by the exit. A fatal check here ends this row only; the loop
// in the test goes on to the next.
void Play(const Row &row)
{
	SCOPED_TRACE(std::string(row.event) + " option " + std::to_string(row.option));
	NodeVisit visit({.beforeBoot = {}, .prepare = [](BattleManager &bm)
	                 {
		                 // SetGold is given the difference, so the player ends with 200 whatever
		                 // the run started with. That covers the dearest row, which costs 150.
		                 bm.SetGold(200 - bm.gold, true);
		                 ControllerHook &player = *bm.playerController.Get();
		                 // Starting at 30 at most leaves room for the heals to show in full when
		                 // the maximum is high enough: the largest is 20, and at full health it
		                 // would be cut. The largest loss, 12, still leaves 18 and stays clear of
		                 // the floor of one.
		                 player.health = std::min(30, player.maxHealth);
		                 // The relic trade needs a relic to give away, so one is added when the
		                 // player starts with none.
		                 if (player.relics.empty())
			                 player.relics.push_back(SessionManager::singleton().KeepRelicCopy(
			                     *Engine::Resources::Load<RelicHolder>("Relics/Oni Doll")));
	                 }});
	BattleManager &bm = visit.Battle();
	UIManager &hud = *bm.userInterface.Get();
	const EventHolder *definition = Engine::Resources::Load<EventHolder>(std::string("Events/") + row.event);
	ASSERT_NE(definition, nullptr);
	// With a single event in the pool the draw can only give this one. The visit gets a clone, and
	// the loaded definition stays as shipped for the reading of the option further down.
	bm.events = {Engine::Resources::Clone(*definition)};
	// The first draw is the node's own roll, where 0 gives an event (NodeVisitTest gets a merchant
	// from 10 and a battle from 30); the second picks the event at index 0.
	Script({0, 0});
	visit.Enter("Unknown", "ID03");
	visit.RunFor(SCREEN_SHOWN);
	// Taken once the event is shown and before the tap, so whatever entering the node does is not
	// counted as the option's doing.
	const Snapshot before = Take(visit);

	std::vector<Engine::GameObject *> buttons = OptionButtons();
	ASSERT_GT(buttons.size(), static_cast<std::size_t>(row.option));
	Script(row.draws);
	Engine::Input::Headless().Tap(ScreenCentre(*buttons[static_cast<std::size_t>(row.option)]));
	visit.RunFor(0.4f);
	// Set after the button has been handled, because some options roll only at the follow-up. The
	// smith's first option draws nothing at its button; after the confirm, 50 upgrades the card
	// and 10 loses it, which takes the deck down by one.
	Script(row.followDraws);

	int sold = 0;
	switch (row.then)
	{
	case Then::nothing:
	case Then::battle:
		break;
	case Then::upgradePick:
		TapFirst(visit, hud.upMobileCardContent.Get(), "deck card");
		ASSERT_TRUE(visit.Tap("Confirm"));
		visit.RunFor(0.6f);
		break;
	case Then::deckPick:
	{
		const EventHolder::EventOption &option = definition->options[static_cast<std::size_t>(row.option)];
		// At least one card is tapped even if the option's removal count is zero, since a row may
		// need a pick without a net loss: the Lantern Festival's first option ends with one card
		// more.
		const int picks = std::max(1, option.card.removeCards);
		for (int i = 0; i < picks; ++i)
		{
			// Read again in each round because a pick may change the panel. Round i taps child i,
			// so a second pick does not land on the first card if that one still stands there.
			const std::vector<Engine::GameObject *> shown = ShownChildren(hud.upMobileCardContent.Get());
			ASSERT_GT(shown.size(), static_cast<std::size_t>(i));
			// The value is added before the tap, while the card is still in the panel. A child
			// without a card or card data adds nothing.
			if (const CardHook *card = shown[static_cast<std::size_t>(i)]->GetComponentInChildren<CardHook>())
				sold += card->cardBase ? NodeRules::SaleValue(card->cardBase->rarity) : 0;
			Engine::Input::Headless().Tap(ScreenCentre(*shown[static_cast<std::size_t>(i)]));
			visit.RunFor(0.3f);
		}
		break;
	}
	case Then::takeOne:
		TapFirst(visit, hud.exchangeContent.Get(), "offered card");
		break;
	case Then::exchange:
		TapFirst(visit, hud.upMobileCardContent.Get(), "deck card");
		TapFirst(visit, hud.exchangeContent.Get(), "exchanged card");
		break;
	case Then::relicTrade:
		TapFirst(visit, hud.relicContent.Get(), "relic");
		break;
	case Then::walkAway:
	{
		// The loss brings new buttons, so the list from before the tap is no longer used.
		buttons = OptionButtons();
		ASSERT_GE(buttons.size(), 2u);
		// Offered again: only the gamble shows its new price and chance.
		const auto label = [](const Engine::GameObject &button) {
			const Engine::Text *text = button.GetComponentInChildren<Engine::Text>();
			return text ? text->text() : std::string();
		};
		// Searching backwards from position 0 can match only at the very start, so this checks
		// that the label begins with the price.
		EXPECT_EQ(label(*buttons[0]).rfind("[Loses ", 0), 0u) << label(*buttons[0]);
		EXPECT_EQ(label(*buttons[1]).find("[Loses"), std::string::npos) << label(*buttons[1]);
		Engine::Input::Headless().Tap(ScreenCentre(*buttons[1]));
		visit.RunFor(0.4f);
		break;
	}
	}

	// Cards received show in the exchange view, over the event: a tap on one dismisses them.
	if (Shown(hud.exchangeCard))
	{
		TapFirst(visit, hud.exchangeContent.Get(), "received card");
		EXPECT_FALSE(Shown(hud.exchangeCard)) << "the received cards stay over the event";
	}

	const Snapshot after = Take(visit);
	EXPECT_EQ(after.gold - before.gold, row.gold == SOLD ? sold : row.gold) << "gold";
	EXPECT_EQ(after.health - before.health, row.health) << "health";
	EXPECT_EQ(after.maxHealth - before.maxHealth, row.maxHealth) << "maximum health";
	EXPECT_EQ(after.deck - before.deck, row.deck) << "deck";
	EXPECT_EQ(after.relics - before.relics, row.relics) << "relics";
	EXPECT_EQ(after.upgraded - before.upgraded, row.upgraded) << "upgraded cards";

	// A battle leaves no exit to tap, so the row ends here: after two more seconds there must be
	// enemies, no option buttons and no return to the map.
	if (row.then == Then::battle)
	{
		visit.RunFor(2);
		EXPECT_FALSE(bm.enemyControllers.empty()) << "the event's battle did not start";
		EXPECT_EQ(OptionButtons().size(), 0u);
		EXPECT_EQ(visit.MapReturns(), 0);
		return;
	}
	// The exit is the one button left; it leads back to the map once.
	buttons = OptionButtons();
	ASSERT_EQ(buttons.size(), 1u) << "no lone exit button";
	// The position is kept because the button may be gone after the first tap. The second tap
	// lands on the same spot and must not count as another return.
	const Engine::Vector2 exit = ScreenCentre(*buttons.front());
	Engine::Input::Headless().Tap(exit);
	visit.RunFor(0.3f);
	Engine::Input::Headless().Tap(exit);
	visit.RunFor(0.5f);
	EXPECT_EQ(visit.MapReturns(), 1);
}

} // namespace

// Where an option appears in several rows, the draws decide between its outcomes. The banquet's
// first option costs 12 health both times, but a second draw of 10 gives a relic and 90 gives
// none.
TEST(NodeEvents, EveryOptionOfEveryEventPlaysToItsExit)
{
	// gold, health, maximum health, deck, relics, upgraded cards
	const std::vector<Row> rows = {
	    {"Ash Forge Smith", 0, {}, {50}, Then::upgradePick, 0, 0, 0, 0, 0, 1},
	    {"Ash Forge Smith", 0, {}, {10}, Then::upgradePick, 0, 0, 0, -1, 0, 0},
	    {"Ash Forge Smith", 1, {0}, {}, Then::upgradePick, -40, 0, 0, 0, 0, 1},
	    {"Ash Forge Smith", 2, {}, {}, Then::nothing, 0, 0, 0, 0, 0, 0},
	    {"Cursed Seal Peddler", 0, {0}, {}, Then::nothing, 90, 0, 0, 0, 1, 0},
	    {"Cursed Seal Peddler", 1, {0}, {}, Then::nothing, -150, 0, 0, 0, 1, 0},
	    {"Cursed Seal Peddler", 2, {}, {}, Then::nothing, 0, 0, 0, 0, 0, 0},
	    {"Dry Garden Meditation", 0, {0}, {}, Then::nothing, 0, 8, 0, 0, 0, 0},
	    {"Dry Garden Meditation", 1, {0}, {}, Then::nothing, 30, 0, 0, 0, 0, 0},
	    {"Dry Garden Meditation", 2, {0, 0}, {}, Then::nothing, 30, 8, 0, 0, 0, 0},
	    {"Fox Wedding in the Sunshower", 0, {}, {}, Then::takeOne, 0, 0, 0, 1, 0, 0},
	    {"Fox Wedding in the Sunshower", 1, {0}, {}, Then::nothing, 0, 0, 0, 0, 1, 0},
	    {"Hungry Ghost Banquet", 0, {0, 10}, {}, Then::nothing, 0, -12, 0, 0, 1, 0},
	    {"Hungry Ghost Banquet", 0, {0, 90}, {}, Then::nothing, 0, -12, 0, 0, 0, 0},
	    {"Hungry Ghost Banquet", 1, {0, 0}, {}, Then::nothing, -25, 15, 0, 0, 0, 0},
	    {"Hungry Ghost Banquet", 2, {}, {}, Then::nothing, 0, 0, 0, 0, 0, 0},
	    {"Kappas Dish Shrine", 0, {0}, {}, Then::nothing, -10, 0, 0, 0, 1, 0},
	    // The gold roll wins at its share itself (60 of 60), loses above.
	    {"Kappas Riddle", 0, {60}, {}, Then::nothing, 45, 0, 0, 0, 0, 0},
	    {"Kappas Riddle", 0, {61}, {}, Then::nothing, -15, 0, 0, 0, 0, 0},
	    {"Kappas Riddle", 1, {0}, {}, Then::nothing, 0, 0, 4, 0, 0, 0},
	    {"Kappas Riddle", 2, {0}, {}, Then::battle, 0, 0, 0, 0, 0, 0},
	    {"Kasa-obake Umbrella", 0, {}, {}, Then::deckPick, SOLD, 0, 0, -1, 0, 0},
	    {"Kasa-obake Umbrella", 1, {}, {}, Then::nothing, 0, 0, 0, 0, 0, 0},
	    {"Lantern Festival of the Dead", 0, {}, {}, Then::deckPick, 0, 0, 0, 1, 0, 0},
	    {"Lantern Festival of the Dead", 1, {}, {}, Then::relicTrade, 0, 0, 0, 1, -1, 0},
	    {"Red Onsen", 0, {0}, {}, Then::nothing, 0, 20, 0, 0, 0, 0},
	    {"Red Onsen", 1, {0}, {}, Then::nothing, 0, 6, 6, 0, 0, 0},
	    {"Roadside Jizo", 0, {0, 10}, {}, Then::nothing, -20, 0, 0, 0, 1, 0},
	    {"Roadside Jizo", 1, {0}, {}, Then::nothing, 0, 10, 0, 0, 0, 0},
	    {"Roadside Jizo", 2, {}, {}, Then::nothing, 0, 0, 0, 0, 0, 0},
	    {"Ronin at the Bridge", 0, {0}, {}, Then::battle, 0, 0, 0, 0, 0, 0},
	    {"Ronin at the Bridge", 1, {0}, {}, Then::nothing, -30, 0, 0, 0, 0, 0},
	    {"Ronin at the Bridge", 2, {}, {}, Then::nothing, 0, 0, 0, 0, 0, 0},
	    {"Still Pond Mirror", 0, {}, {}, Then::deckPick, 0, 0, 0, -1, 0, 0},
	    {"Still Pond Mirror", 1, {0}, {}, Then::deckPick, 0, -8, 0, -2, 0, 0},
	    {"Still Pond Mirror", 2, {}, {}, Then::nothing, 0, 0, 0, 0, 0, 0},
	    // A win pays 40 over the stake of 15 (no relic: 50 of 20); a loss offers the dice again.
	    {"Tanuki Dice Den", 0, {10, 50}, {}, Then::nothing, 25, 0, 0, 0, 0, 0},
	    {"Tanuki Dice Den", 0, {90}, {}, Then::walkAway, -15, 0, 0, 0, 0, 0},
	    {"Tanuki Dice Den", 1, {}, {}, Then::nothing, 0, 0, 0, 0, 0, 0},
	    {"Tengu Tutor", 0, {0}, {}, Then::nothing, 0, 0, 0, 0, 0, 1},
	    {"Tengu Tutor", 1, {}, {}, Then::nothing, 0, 0, 0, 0, 0, 0},
	    {"Wandering Biwa Monk", 0, {0}, {}, Then::nothing, -50, 0, 0, 0, 1, 0},
	    {"Wandering Biwa Monk", 1, {}, {}, Then::exchange, 0, 0, 0, 0, 0, 0},
	    {"Wandering Biwa Monk", 2, {}, {}, Then::nothing, 0, 0, 0, 0, 0, 0},
	};
	for (const Row &row : rows)
		Play(row);
}

// The banquet's first option takes 12 health, as the table above shows. From 5 that would come to
// -7, so the expected 1 can only come from the floor; the draw of 90 keeps the relic out of it.
TEST(NodeEvents, AHealthLossOnANodeStopsAtOne)
{
	NodeVisit visit({.beforeBoot = {}, .prepare = [](BattleManager &bm) { bm.playerController.Get()->health = 5; }});
	BattleManager &bm = visit.Battle();
	bm.events = {Engine::Resources::Clone(*Engine::Resources::Load<EventHolder>("Events/Hungry Ghost Banquet"))};
	Script({0, 0});
	visit.Enter("Unknown", "ID03");
	visit.RunFor(SCREEN_SHOWN);
	std::vector<Engine::GameObject *> buttons = OptionButtons();
	ASSERT_FALSE(buttons.empty());
	Script({0, 90});
	Engine::Input::Headless().Tap(ScreenCentre(*buttons.front()));
	visit.RunFor(0.4f);
	EXPECT_EQ(bm.playerController.Get()->health, 1);
}

namespace
{

// The event's first option tapped after the node shows it; the deck-edit panel it may open.
struct RiskyUpgrade
{
	// Must stay declared before bm, whose initializer calls it: members are built in the order of
	// their declaration.
	NodeVisit visit;
	BattleManager &bm = visit.Battle();

	// With the flag set, the whole deck is marked upgraded before the node is entered, so the
	// first option finds no card to work on. Otherwise the deck stays as the run starts it and the
	// option can open the panel.
	explicit RiskyUpgrade(bool everyCardUpgraded)
	    : visit({.beforeBoot = {}, .prepare = [everyCardUpgraded](BattleManager &)
	             {
		             if (everyCardUpgraded)
			             for (const auto &card : SessionManager::singleton().GetDeck())
				             card->upgraded = true;
	             }})
	{
		bm.events = {Engine::Resources::Clone(*Engine::Resources::Load<EventHolder>("Events/Ash Forge Smith"))};
		Script({0, 0});
		visit.Enter("Unknown", "ID03");
		visit.RunFor(SCREEN_SHOWN);
		const std::vector<Engine::GameObject *> buttons = OptionButtons();
		// A fatal gtest assertion cannot be used in a constructor, so the failure is recorded here
		// and the early return below keeps front() away from an empty list.
		EXPECT_FALSE(buttons.empty());
		if (buttons.empty())
			return;
		Engine::Input::Headless().Tap(ScreenCentre(*buttons.front()));
		visit.RunFor(0.4f);
	}

	// The lone exit left, nothing pending, and one return to the map through it.
	void EndsWithTheExit()
	{
		// An action of -1 means no pick is awaited. Together with a zero chance of losing the card
		// and no selected option, it shows that nothing of the risky upgrade is left to act on a
		// later pick.
		EXPECT_EQ(bm.action, -1);
		EXPECT_EQ(bm.losingCardChance, 0);
		EXPECT_FALSE(bm.selectedOption.has_value());
		const std::vector<Engine::GameObject *> buttons = OptionButtons();
		ASSERT_EQ(buttons.size(), 1u) << "no lone exit button";
		Engine::Input::Headless().Tap(ScreenCentre(*buttons.front()));
		visit.RunFor(0.5f);
		EXPECT_EQ(visit.MapReturns(), 1);
	}
};

} // namespace

TEST(NodeEvents, ARiskyUpgradeTurnedDownOrWithNothingToUpgradeEndsWithTheExit)
{
	{
		SCOPED_TRACE("turned down by the panel's back button");
		RiskyUpgrade risky(false);
		// Counted with the panel open and compared after the exit: turning the upgrade down must
		// not cost the card that was at risk.
		const std::size_t deck = risky.visit.Run().GetDeck().size();
		ASSERT_TRUE(Shown(risky.bm.userInterface.Get()->upgradableCardPanel));
		ASSERT_TRUE(risky.visit.Tap("Close"));
		risky.visit.RunFor(0.3f);
		EXPECT_FALSE(Shown(risky.bm.userInterface.Get()->upgradableCardPanel));
		risky.EndsWithTheExit();
		EXPECT_EQ(risky.visit.Run().GetDeck().size(), deck);
	}
	{
		SCOPED_TRACE("every card upgraded already");
		RiskyUpgrade risky(true);
		// With nothing to upgrade the panel must not open at all, and the event goes straight to
		// its exit.
		EXPECT_FALSE(Shown(risky.bm.userInterface.Get()->upgradableCardPanel));
		risky.EndsWithTheExit();
	}
}

TEST(NodeEvents, AnEventWithoutOptionsIsDroppedForAnotherAndWithNoneLeftTheNodeIsAMerchant)
{
	// Makes a new clone on each call, so emptying its options leaves the loaded event and the
	// other block's copy alone.
	const auto empty = [] {
		std::shared_ptr<EventHolder> event = Engine::Resources::Clone(*Engine::Resources::Load<EventHolder>("Events/Red Onsen"));
		event->name = "Empty";
		event->options.clear();
		return event;
	};
	{
		NodeVisit visit;
		// The order matters: the scripted 0 picks the front entry, so the empty event is met first
		// and must be dropped before the second one can be drawn.
		visit.Battle().events = {empty(), Engine::Resources::Clone(*Engine::Resources::Load<EventHolder>("Events/Tengu Tutor"))};
		// The event roll, the empty event drawn first, then the one left.
		Script({0, 0, 0});
		visit.Enter("Unknown", "ID03");
		visit.RunFor(SCREEN_SHOWN);
		ASSERT_NE(visit.Battle().selectedEvent, nullptr);
		EXPECT_EQ(visit.Battle().selectedEvent->name, "Tengu Tutor");
		EXPECT_EQ(OptionButtons().size(), 2u);
	}
	{
		NodeVisit visit;
		visit.Battle().events = {empty()};
		// The roll of 0 still asks for an event, but dropping the only one leaves the pool empty,
		// so the merchant here comes from the fallback and not from the roll.
		Script({0, 0});
		visit.Enter("Unknown", "ID03");
		visit.RunFor(SCREEN_SHOWN);
		EXPECT_TRUE(Shown(visit.Battle().Merchant));
		EXPECT_TRUE(OptionButtons().empty());
	}
}

// A battle's event pool starts with copies the battles share; the event a visit draws becomes the
// battle's own, in the pool too, so what the visit writes into it ("all of the above" spends its
// own option) stays with this battle and never reaches the next battle's pool.
TEST(NodeEvents, WhatAVisitWritesIntoItsEventStaysWithThatBattle)
{
	constexpr const char *NAME = "Dry Garden Meditation";
	// Kept outside the block so that the second battle's copy can be measured against the same
	// count.
	std::size_t shipped = 0;
	auto entry = [&](BattleManager &bm) -> std::shared_ptr<EventHolder>
	{
		for (const std::shared_ptr<EventHolder> &event : bm.events)
			if (event && event->name == NAME)
				return event;
		return nullptr;
	};
	{
		NodeVisit visit;
		BattleManager &bm = visit.Battle();
		const EventHolder *definition = Engine::Resources::Load<EventHolder>(std::string("Events/") + NAME);
		ASSERT_NE(definition, nullptr);
		shipped = definition->options.size();
		// Taken from the battle's own pool and not cloned as in the other tests, because the
		// sharing itself is under test. Holding the pointer also keeps the object alive for the
		// checks after the pool entry is replaced.
		const std::shared_ptr<EventHolder> shared = entry(bm);
		ASSERT_NE(shared, nullptr);
		bm.events = {shared};
		Script({0, 0});
		visit.Enter("Unknown", "ID03");
		visit.RunFor(SCREEN_SHOWN);
		const std::vector<Engine::GameObject *> buttons = OptionButtons();
		ASSERT_EQ(buttons.size(), shipped);
		Script({0, 0});
		// The third option gives what the first two give, 30 gold and 8 health in the table, and
		// needs a draw for each. Playing it removes one option from the event being visited.
		Engine::Input::Headless().Tap(ScreenCentre(*buttons[2]));
		visit.RunFor(0.4f);
		ASSERT_EQ(bm.events.size(), 1u);
		// The pool entry and the selected event must be one object, and not the shared one. The
		// removed option is then missing from the battle's copy alone: one fewer there, the full
		// count in the shared event.
		EXPECT_EQ(bm.events.front(), bm.selectedEvent);
		EXPECT_NE(bm.events.front(), shared);
		EXPECT_EQ(bm.events.front()->options.size(), shipped - 1);
		EXPECT_EQ(shared->options.size(), shipped);
	}
	// Built after the first visit has been destroyed at the end of its block, so its pool is the
	// one a following battle would start with.
	NodeVisit next;
	const std::shared_ptr<EventHolder> fresh = entry(next.Battle());
	ASSERT_NE(fresh, nullptr);
	EXPECT_EQ(fresh->options.size(), shipped);
}

TEST(NodeEvents, AFightAgainWithNoCompletedBattleOnTheMapEndsWithTheExit)
{
	NodeVisit visit;
	std::shared_ptr<EventHolder> event = Engine::Resources::Clone(*Engine::Resources::Load<EventHolder>("Events/Ronin at the Bridge"));
	EventHolder::EventOption &option = event->options.front();
	// Clears the shipped battle settings, which start a fight in the table's row for this option,
	// and asks only for a battle from the map. This new run has completed none, so the option has
	// nothing to fight and must still leave an exit.
	option.battle = {};
	option.battle.battle = true;
	option.battle.battleFromMap = true;
	visit.Battle().events = {event};
	Script({0, 0});
	visit.Enter("Unknown", "ID03");
	visit.RunFor(SCREEN_SHOWN);
	std::vector<Engine::GameObject *> buttons = OptionButtons();
	ASSERT_FALSE(buttons.empty());
	Script({0});
	Engine::Input::Headless().Tap(ScreenCentre(*buttons.front()));
	visit.RunFor(0.4f);
	EXPECT_TRUE(visit.Battle().enemyControllers.empty());
	buttons = OptionButtons();
	ASSERT_EQ(buttons.size(), 1u) << "no lone exit button";
	Engine::Input::Headless().Tap(ScreenCentre(*buttons.front()));
	visit.RunFor(0.5f);
	EXPECT_EQ(visit.MapReturns(), 1);
}

// One run through three nodes: an upgrade at the rest turned down, an offered card turned down,
// then a removal, which must not open the upgrade pop-up the rest left its panel set for.
TEST(NodeEvents, ADeckEditLeftUnpickedForgetsItsPickAndTheNextOpeningKeepsItsOwnMode)
{
	NodeVisit visit;
	BattleManager &bm = visit.Battle();
	UIManager &hud = *bm.userInterface.Get();
	// Enters another event in the same visit, so panel modes and pending picks carry over from the
	// node before, which is what this test needs. A fatal check inside leaves only the lambda.
	const auto event = [&](const char *name, int option)
	{
		bm.events = {Engine::Resources::Clone(*Engine::Resources::Load<EventHolder>(std::string("Events/") + name))};
		Script({0, 0});
		visit.Enter("Unknown", "ID03");
		visit.RunFor(SCREEN_SHOWN);
		const std::vector<Engine::GameObject *> buttons = OptionButtons();
		ASSERT_GT(buttons.size(), static_cast<std::size_t>(option));
		Engine::Input::Headless().Tap(ScreenCentre(*buttons[static_cast<std::size_t>(option)]));
		visit.RunFor(0.4f);
	};
	// The number is the total of returns since the visit began, not those of this node: the rest
	// makes it 1, so the two events end at 2 and 3.
	const auto leave = [&](int returns)
	{
		const std::vector<Engine::GameObject *> buttons = OptionButtons();
		ASSERT_EQ(buttons.size(), 1u) << "no lone exit button";
		Engine::Input::Headless().Tap(ScreenCentre(*buttons.front()));
		visit.RunFor(0.5f);
		EXPECT_EQ(visit.MapReturns(), returns);
	};
	const std::size_t deck = visit.Run().GetDeck().size();

	visit.Enter("Rest", "ID03");
	visit.RunFor(SCREEN_SHOWN);
	// Opens the deck-edit panel for an upgrade and closes it without a pick, leaving the panel in
	// the mode that the removal at the end must not inherit.
	ASSERT_TRUE(visit.Tap("Smith"));
	ASSERT_TRUE(visit.Tap("Close"));
	visit.RunFor(0.3f);
	ASSERT_TRUE(visit.Tap("Leave"));
	visit.RunFor(3);
	ASSERT_EQ(visit.MapReturns(), 1);

	event("Fox Wedding in the Sunshower", 0);
	ASSERT_TRUE(Shown(hud.exchangeCard));
	ASSERT_TRUE(visit.Tap("Close"));
	EXPECT_EQ(bm.action, -1) << "the offered card is still awaited";
	leave(2);
	EXPECT_EQ(visit.Run().GetDeck().size(), deck);

	event("Still Pond Mirror", 0);
	EXPECT_FALSE(hud.uiUpgrade.Get()->isUpgrade);
	TapFirst(visit, hud.upMobileCardContent.Get(), "deck card");
	EXPECT_FALSE(Shown(hud.uiUpgrade.Get()->popUpPanel)) << "a removal opened the upgrade pop-up";
	// One card fewer than at the start of the run proves two things: the tap removed a card at
	// once, without a confirm, and the two nodes before it left the deck's size as it was.
	EXPECT_EQ(visit.Run().GetDeck().size(), deck - 1);
	leave(3);
}
