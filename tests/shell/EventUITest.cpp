// The event panel's option buttons: how each kind of option ends the choice (the exit button with
// the right resolution, the panel kept, the panel closed for a battle) and the exit button itself.
#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/EventHolder.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "shell/EventUI.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIManager.h"
#include "support/NodeVisit.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

constexpr float SCREEN_SHOWN = 2.7f;

enum class Ends
{
	exitWithResolution, // one exit button; the text shows the resolution key
	kept,               // the same option buttons, no exit
	offeredAgain,       // the options shown anew (a lost gamble), no exit
	closed,             // the panel hidden with no buttons (a battle)
};

struct Row
{
	const char *event;
	int option;
	std::vector<int> draws;
	Ends ends;
	const char *resolutionKey = ""; // for exitWithResolution
};

std::vector<Engine::GameObject *> Buttons(const EventUI &panel)
{
	std::vector<Engine::GameObject *> shown;
	for (const Engine::Ref<Engine::GameObject> &option : panel.options)
		if (Engine::GameObject *object = option.Get(); object && object->activeInHierarchy())
			shown.push_back(object);
	return shown;
}

struct Visit
{
	explicit Visit(const char *event)
	    : visit({.beforeBoot = {}, .prepare = [](BattleManager &bm)
	             {
		             bm.SetGold(200 - bm.gold, true);
		             bm.playerController.Get()->health = 30;
	             }})
	{
		BattleManager &bm = visit.Battle();
		bm.events = {Engine::Resources::Clone(*Engine::Resources::Load<EventHolder>(std::string("Events/") + event))};
		GameRandom::ScriptOfCurrentWorld().ranges = {0, 0};
		visit.Enter("Unknown", "ID03");
		visit.RunFor(SCREEN_SHOWN);
		panel = bm.unknownPanel->GetComponent<EventUI>();
	}

	void Press(Engine::GameObject &button)
	{
		Engine::Input::Headless().Tap(ScreenCentre(button));
		visit.RunFor(0.4f);
	}

	std::string Shown() const { return panel->description ? panel->description->text() : ""; }

	NodeVisit visit;
	EventUI *panel = nullptr;
};

} // namespace

TEST(EventUI, EachKindOfOptionEndsTheChoiceItsOwnWay)
{
	const std::vector<Row> rows = {
	    {"Ronin at the Bridge", 1, {0}, Ends::exitWithResolution, "L_Opt_RoninAtTheBridge2_Res"},
	    // A roll that loses shows the option's negative resolution.
	    {"Roadside Jizo", 0, {0, 90}, Ends::exitWithResolution, "L_Opt_RoadsideJizo1_Neg"},
	    // The player picks the card to improve; only a risky upgrade leaves the exit to the deck edit.
	    {"Ash Forge Smith", 1, {0}, Ends::exitWithResolution, "L_Opt_AshForgeSmith2_Res"},
	    {"Ash Forge Smith", 0, {}, Ends::kept},
	    // A won gamble makes its own exit: one exit button, not two.
	    {"Tanuki Dice Den", 0, {10, 50}, Ends::exitWithResolution, "L_Opt_TanukiDiceDen1_Res"},
	    {"Tanuki Dice Den", 0, {90}, Ends::offeredAgain},
	    {"Ronin at the Bridge", 0, {0}, Ends::closed},
	};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(std::string(row.event) + " option " + std::to_string(row.option));
		Visit v(row.event);
		ASSERT_NE(v.panel, nullptr);
		const std::vector<Engine::GameObject *> before = Buttons(*v.panel);
		ASSERT_GT(before.size(), static_cast<std::size_t>(row.option));
		GameRandom::ScriptOfCurrentWorld().ranges = {row.draws.begin(), row.draws.end()};
		v.Press(*before[static_cast<std::size_t>(row.option)]);

		const std::vector<Engine::GameObject *> after = Buttons(*v.panel);
		const bool shown = v.panel->GetGameObject().activeInHierarchy();
		switch (row.ends)
		{
		case Ends::exitWithResolution:
		{
			EXPECT_TRUE(shown);
			EXPECT_TRUE(v.panel->exitButton);
			EXPECT_EQ(after.size(), 1u);
			LocalizationUtility *lookup = v.visit.Battle().userInterface->localization.Get();
			EXPECT_EQ(v.Shown(), LocalizationUtility::Localize(lookup, row.resolutionKey, "?"));
			break;
		}
		case Ends::kept:
			EXPECT_TRUE(shown);
			EXPECT_FALSE(v.panel->exitButton);
			EXPECT_EQ(after, before);
			break;
		case Ends::offeredAgain:
			EXPECT_TRUE(shown);
			EXPECT_FALSE(v.panel->exitButton);
			EXPECT_EQ(after.size(), before.size());
			break;
		case Ends::closed:
			EXPECT_FALSE(shown);
			EXPECT_TRUE(v.panel->options.empty());
			break;
		}
	}
}

// The exit button closes the panel, leaves the node once and takes its buttons away; a button
// that is not an option of the event does nothing.
TEST(EventUI, TheExitButtonLeavesOnceAndAStrayButtonDoesNothing)
{
	Visit v("Ronin at the Bridge");
	ASSERT_NE(v.panel, nullptr);
	Engine::GameObject &stray = Engine::GameObject::Create("Stray");
	Engine::Button &strayButton = stray.AddComponent<Engine::Button>();
	const std::size_t offered = Buttons(*v.panel).size();
	v.panel->SetButton(strayButton);
	EXPECT_EQ(Buttons(*v.panel).size(), offered);
	EXPECT_FALSE(v.panel->exitButton);

	v.Press(*Buttons(*v.panel)[2]); // walk on
	ASSERT_EQ(Buttons(*v.panel).size(), 1u);
	EXPECT_EQ(v.Shown(), v.panel->generalResolution) << "an option without its own resolution shows the event's";
	Engine::GameObject &exit = *Buttons(*v.panel).front();
	const Engine::Vector2 at = ScreenCentre(exit);
	v.Press(exit);
	EXPECT_FALSE(v.panel->GetGameObject().activeInHierarchy());
	EXPECT_FALSE(v.panel->exitButton);
	EXPECT_TRUE(v.panel->options.empty());
	Engine::Input::Headless().Tap(at);
	v.visit.RunFor(0.5f);
	EXPECT_EQ(v.visit.MapReturns(), 1);
}
