// The node screens as a player sees them, drawn off screen at 16:9 and at 4:3: the rest with its
// upgrade pop-up, the chest shut and open, the special node, events (a locked option's tooltip, a
// gamble after a loss, remove mode, an exchange, a relic trade) and the rewards.
#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/EventHolder.h"
#include "content/RelicHolder.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/SceneManager.h"
#include "engine/sdl/Screenshot.h"
#include "run/SessionManager.h"
#include "run/TreasurePicker.h"
#include "support/NodeVisit.h"
#include "support/UiTaps.h"
#include "support/ShotGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

// From entering a node to its screen shown and the fade over.
constexpr float SCREEN_SHOWN = 2.7f;

// The option buttons of the event panel, in order.
std::vector<Engine::GameObject *> OptionButtons()
{
	// Inactive children are skipped, so an index counts the buttons in view, not the children of
	// the panel. The list is empty when no options panel is shown, which is why callers check its
	// size before indexing.
	std::vector<Engine::GameObject *> buttons;
	if (Engine::GameObject *options = FindShown("Options"))
		for (Engine::Transform *child : options->GetTransform().Children())
			if (child->GetGameObject().activeInHierarchy())
				buttons.push_back(&child->GetGameObject());
	return buttons;
}

// A visit whose screenshots use the real fonts.
struct ShotVisit
{
	std::unique_ptr<Engine::Screenshot> shot;
	std::unique_ptr<NodeVisit> visit;

	// The screenshot object is created from the beforeBoot hook, so it exists before the game
	// boots; a hook passed in by the caller is replaced. The lambda holds this, so the object must
	// stay where it was built, and its unique_ptr members and declared destructor rule out copying
	// and moving.
	explicit ShotVisit(NodeVisit::Options options = {})
	{
		options.beforeBoot = [this] { shot = std::make_unique<Engine::Screenshot>(); };
		visit = std::make_unique<NodeVisit>(options);
	}
	~ShotVisit()
	{
		// Taken down in reverse order of creation, so the game is gone before the screenshot
		// object it was booted with.
		visit.reset();
		shot.reset();
	}
	NodeVisit &operator*() { return *visit; }
	NodeVisit *operator->() { return visit.get(); }
};

// The event of that file met on an "Unknown" node (the roll gives an event, the draw this one).
void MeetEvent(NodeVisit &visit, const std::string &file, const std::function<void(EventHolder &)> &change = {})
{
	BattleManager &bm = visit.Battle();
	const EventHolder *definition = Engine::Resources::Load<EventHolder>("Events/" + file);
	// A failed ASSERT leaves only this helper, not the test that called it; the caller goes on to
	// its own check of the option buttons.
	ASSERT_NE(definition, nullptr) << file;
	// With a single event in the list the draw has nothing else to pick. It is a clone, so change
	// edits this copy and not the loaded definition.
	bm.events = {Engine::Resources::Clone(*definition)};
	if (change)
		change(*bm.events.front());
	// The script has to be in place before the node is entered, with one value for the roll and
	// one for the draw.
	GameRandom::ScriptOfCurrentWorld().ranges = {0, 0};
	visit.Enter("Unknown", "ID03");
	visit.RunFor(SCREEN_SHOWN);
}

} // namespace

TEST(NodeScreensScreenshot, TheRestAndItsUpgradePopUp)
{
	ShotVisit visit;
	visit->Enter("Rest", "ID03");
	visit->RunFor(SCREEN_SHOWN);
	Testing::ShootBothShapes(visit->App().GetWorld(), "node-rest");
	// The three pictures build on one another in a single visit: Smith opens the card list, and
	// tapping its first card opens the pop-up. Each wait gives the new screen time to appear.
	ASSERT_TRUE(visit->Tap("Smith"));
	visit->RunFor(0.3f);
	Testing::ShootBothShapes(visit->App().GetWorld(), "node-rest-upgrade");
	Engine::GameObject *card = FindShown("Content");
	ASSERT_NE(card, nullptr);
	// Guards the front() below, which is undefined on an empty list.
	ASSERT_FALSE(card->GetTransform().Children().empty());
	Engine::Input::Headless().Tap(ScreenCentre(card->GetTransform().Children().front()->GetGameObject()));
	visit->RunFor(0.3f);
	Testing::ShootBothShapes(visit->App().GetWorld(), "node-upgrade-popup");
}

TEST(NodeScreensScreenshot, TheChestShutAndOpen)
{
	ShotVisit visit;
	visit->Enter("Treasure", "ID04");
	visit->RunFor(SCREEN_SHOWN);
	Testing::ShootBothShapes(visit->App().GetWorld(), "node-chest-shut");
	TreasurePicker *chest = Engine::GameObject::FindFirst<TreasurePicker>();
	ASSERT_NE(chest, nullptr);
	// The chest is placed in the world, so its position goes through the main camera to get the
	// screen point to tap; the buttons elsewhere use ScreenCentre.
	const Engine::Vector3 at = Engine::Camera::main()->WorldToScreenPoint(chest->GetTransform().Position());
	Engine::Input::Headless().Tap({at.x, at.y});
	visit->RunFor(1.3f);
	Testing::ShootBothShapes(visit->App().GetWorld(), "node-chest-open");
}

TEST(NodeScreensScreenshot, TheSpecialNode)
{
	ShotVisit visit;
	visit->Enter("SpecialNode", "ID05");
	visit->RunFor(SCREEN_SHOWN);
	Testing::ShootBothShapes(visit->App().GetWorld(), "node-special");
}

TEST(NodeScreensScreenshot, AnEventWithALockedOptionsTooltip)
{
	ShotVisit visit;
	// The second option is made to require the Oni Doll, which makes it the locked one. buttons[1]
	// below is the same option as long as the one before it is in view too.
	MeetEvent(*visit, "Cursed Seal Peddler",
	          [](EventHolder &event) { event.options[1].requiredRelic = {Engine::AssetRef<RelicHolder>("Relics/Oni Doll")}; });
	const std::vector<Engine::GameObject *> buttons = OptionButtons();
	ASSERT_GE(buttons.size(), 2u);
	// A held touch, not a tap, brings up the tooltip.
	Engine::Input::Headless().Hold(ScreenCentre(*buttons[1]), 2);
	visit->RunFor(0.5f);
	Testing::ShootBothShapes(visit->App().GetWorld(), "node-event-locked-tooltip");
}

TEST(NodeScreensScreenshot, AGambleAfterALoss)
{
	ShotVisit visit;
	MeetEvent(*visit, "Tanuki Dice Den");
	// Set only after MeetEvent, which puts its own two values in the script and would overwrite
	// this one. The 99 makes the gamble a loss.
	GameRandom::ScriptOfCurrentWorld().ranges = {99};
	const std::vector<Engine::GameObject *> buttons = OptionButtons();
	ASSERT_FALSE(buttons.empty());
	Engine::Input::Headless().Tap(ScreenCentre(*buttons[0]));
	visit->RunFor(0.3f);
	Testing::ShootBothShapes(visit->App().GetWorld(), "node-event-gamble-lost");
}

TEST(NodeScreensScreenshot, RemoveModeExchangeAndRelicTrade)
{
	{
		// Each part has its own scope, so one game is torn down before the next boots. An ASSERT
		// that fails here ends the whole test, and the later parts are not run.
		ShotVisit visit;
		MeetEvent(*visit, "Still Pond Mirror");
		const std::vector<Engine::GameObject *> buttons = OptionButtons();
		ASSERT_GE(buttons.size(), 2u);
		Engine::Input::Headless().Tap(ScreenCentre(*buttons[1]));
		visit->RunFor(0.4f);
		// The card list is looked up only after the tap on the second option and the wait, since
		// that choice opens it.
		Engine::GameObject *content = FindShown("Content");
		ASSERT_NE(content, nullptr);
		Engine::Input::Headless().Tap(ScreenCentre(content->GetTransform().Children()[2]->GetGameObject()));
		visit->RunFor(0.3f);
		Testing::ShootBothShapes(visit->App().GetWorld(), "node-remove-mode");
	}
	{
		ShotVisit visit;
		MeetEvent(*visit, "Wandering Biwa Monk");
		const std::vector<Engine::GameObject *> buttons = OptionButtons();
		ASSERT_GE(buttons.size(), 2u);
		Engine::Input::Headless().Tap(ScreenCentre(*buttons[1]));
		visit->RunFor(0.4f);
		Engine::GameObject *content = FindShown("Content");
		ASSERT_NE(content, nullptr);
		Engine::Input::Headless().Tap(ScreenCentre(content->GetTransform().Children()[0]->GetGameObject()));
		visit->RunFor(0.3f);
		Testing::ShootBothShapes(visit->App().GetWorld(), "node-exchange");
	}
	{
		ShotVisit visit;
		MeetEvent(*visit, "Lantern Festival of the Dead");
		const std::vector<Engine::GameObject *> buttons = OptionButtons();
		ASSERT_GE(buttons.size(), 2u);
		Engine::Input::Headless().Tap(ScreenCentre(*buttons[1]));
		visit->RunFor(0.4f);
		// The trade's title and hint lie over the event's: the event's text must not read through.
		const Engine::GameObject *trade = FindShown("Relic Panel");
		ASSERT_NE(trade, nullptr);
		const Engine::GameObject *eventTitle = FindShown("Event Panel");
		ASSERT_NE(eventTitle, nullptr);
		// A later sibling is drawn over an earlier one, so the trade panel must have the higher
		// index, and an alpha of at least 0.95 keeps what lies beneath from showing. The indices
		// can be compared only while both panels share a parent.
		EXPECT_GT(trade->GetTransform().GetSiblingIndex(), eventTitle->GetTransform().GetSiblingIndex());
		EXPECT_GE(trade->GetComponent<Engine::Image>()->color.a, 0.95f);
		Testing::ShootBothShapes(visit->App().GetWorld(), "node-relic-trade");
	}
}

TEST(NodeScreensScreenshot, RewardsWithGoldRelicAndCards)
{
	ShotVisit visit;
	BattleManager &bm = visit->Battle();
	// The order matters: the relic flag is set and old rewards are cleared before the three cards
	// are added, and LoadRewards comes last so that it finds all of it in place.
	bm.givesRelicReward = true;
	SessionManager &run = visit->Run();
	run.CleanRewards();
	for (const auto &card : bm.SelectRewards(3))
		run.AddCardToSessionRewards(card);
	run.LoadRewards();
	visit->RunFor(3.5f);
	// The achievement banner a won battle may raise at this moment leaves the panel's title clear.
	for (const ScreenShape &shape : SCREEN_SHAPES)
	{
		SCOPED_TRACE(shape.suffix);
		Engine::Screen::SetResolution(shape.width, shape.height, false);
		// The layout needs a moment at the new resolution before its boxes are measured.
		visit->RunFor(0.1f);
		const Engine::GameObject *banner = Engine::GameObject::Find("Achievement Banner");
		const Engine::GameObject *panel = Engine::GameObject::Find("Main Panel");
		ASSERT_NE(banner, nullptr);
		ASSERT_NE(panel, nullptr);
		// The box compared is that of the child named Panel, not of Main Panel itself.
		const Engine::Transform *frame = panel->GetTransform().Find("Panel");
		ASSERT_NE(frame, nullptr);
		// Screen y grows upwards. On a 1080-pixel-high screen a banner from 960 to 1080 over a
		// frame whose top is at 950 passes both checks: it stays on the screen and does not reach
		// into the frame.
		EXPECT_LE(ScreenBoxOf(*banner).top, static_cast<float>(shape.height));
		EXPECT_GE(ScreenBoxOf(*banner).bottom, ScreenBoxOf(frame->GetGameObject()).top);
	}
	Testing::ShootBothShapes(visit->App().GetWorld(), "node-rewards");
	ASSERT_TRUE(visit->Tap("Cards"));
	visit->RunFor(0.5f);
	Testing::ShootBothShapes(visit->App().GetWorld(), "node-rewards-cards");
}
