// The per-frame views of the battle: they skip a frame in which the records they draw did not
// change, so each change written after an earlier drawing must still show on the next frame.
#include "support/HeadlessBattle.h"

#include "battle/BattleHudView.h"
#include "battle/BattleManager.h"
#include "battle/CombatantBarView.h"
#include "combat/CharacterUI.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextRenderer.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Rivo;
using Engine::GameObject;

namespace
{

// A bar with every drawing the view knows, made by hand.
struct Bar
{
	// Builds the object tree before the view, since the view's setup function hands it every
	// drawing. Parenting matters as much as the components: a number below the shield, intent or
	// poison object disappears with its parent, which the hidden cases of the test rely on.
	Bar()
	{
		GameObject &root = GameObject::Create("Bar");
		object = &root;
		widgets = &root.AddComponent<CharacterUI>();
		// A second set of widgets on an object outside the bar. Nothing draws it until the end of
		// the test, where it replaces the first set.
		other = &GameObject::Create("Other widgets").AddComponent<CharacterUI>();
		fill = &GameObject::Create("Fill", root).AddComponent<Engine::SpriteRenderer>();
		health = &GameObject::Create("Health", root).AddComponent<Engine::TextRenderer>();
		shield = &GameObject::Create("Shield", root);
		shieldNumber = &GameObject::Create("Number", *shield).AddComponent<Engine::TextRenderer>();
		// Icon, number, repeats and poison all hang below the intent, so switching off this one
		// object hides the four together.
		intent = &GameObject::Create("Intent", root);
		icon = &GameObject::Create("Icon", *intent).AddComponent<Engine::SpriteRenderer>();
		intentNumber = &GameObject::Create("Number", *intent).AddComponent<Engine::TextRenderer>();
		repeats = &GameObject::Create("Repeats", *intent).AddComponent<Engine::TextRenderer>();
		poison = &GameObject::Create("Poison", *intent);
		poisonNumber = &GameObject::Create("Number", *poison).AddComponent<Engine::TextRenderer>();
		view = &root.AddComponent<CombatantBarView>(
		    [&](CombatantBarView &v)
		    {
			    v.SetWidgets(*widgets);
			    v.fill = *fill;
			    // The bar's width at full health: a healthFill of 0.5 gives a drawn width of 1.
			    v.fillWidth = 2;
			    v.health = *health;
			    v.shield = *shield;
			    v.shieldNumber = *shieldNumber;
			    v.intent = *intent;
			    v.intentIcon = *icon;
			    v.intentNumber = *intentNumber;
			    v.multiplier = *repeats;
			    v.poison = *poison;
			    v.poisonNumber = *poisonNumber;
		    });
	}
	// Plain pointers to objects created through the engine; the struct frees none of them.
	CharacterUI *widgets, *other;
	Engine::SpriteRenderer *fill, *icon;
	Engine::TextRenderer *health, *shieldNumber, *intentNumber, *repeats, *poisonNumber;
	GameObject *object, *shield, *intent, *poison;
	CombatantBarView *view;
};

} // namespace

// Each row writes the widgets after the bar was drawn; the next frame shows what the row expects
// ("" for a hidden drawing), and so does a second frame with nothing written.
TEST(CombatantBarView, DrawsEveryChangeOfItsWidgetsOnTheNextFrame)
{
	Engine::HeadlessApp app;
	Bar bar;
	CharacterUI &w = *bar.widgets;
	// The rows build on each other. A row writes just the fields it names, and its expectations
	// include what earlier rows left behind, so reordering or removing a row changes what the
	// later ones must expect.
	struct Row
	{
		const char *what;
		std::function<void()> write;
		const char *health, *shield, *intent, *repeats, *poison;
		float fill;
	} rows[] = {
	    {"start", [&] { w.healthText = "40/40"; }, "40/40", "", "", "", "", 2},
	    {"hit", [&] { w.healthText = "31/40"; w.healthFill = 0.5f; }, "31/40", "", "", "", "", 1},
	    {"same values again", [&] { w.healthText = std::string("31/40"); w.healthFill = 0.5f; }, "31/40", "", "", "", "", 1},
	    {"shield", [&] { w.shieldNumberShown = true; w.shieldText = "6"; }, "31/40", "6", "", "", "", 1},
	    {"shield number", [&] { w.shieldText = "4"; }, "31/40", "4", "", "", "", 1},
	    {"shield at 0", [&] { w.shieldText = "0"; }, "31/40", "", "", "", "", 1},
	    {"intent", [&] { w.nextActionShown = true; w.nextActionIcon = "Icons/shield"; w.nextActionValue = "12"; },
	     "31/40", "", "12", "", "", 1},
	    {"repeats", [&] { w.multiplierShown = true; w.multiplierValue = "3"; }, "31/40", "", "12", "x3", "", 1},
	    {"blank number and poison", [&] { w.nextActionValue = " "; w.nextActionPoisonShown = true; w.nextActionPoisonValue = "2"; },
	     "31/40", "", "", "x3", "2", 1},
	    {"poison number", [&] { w.nextActionPoisonValue = "5"; }, "31/40", "", "", "x3", "5", 1},
	    {"no repeats", [&] { w.multiplierValue.clear(); }, "31/40", "", "", "", "5", 1},
	    {"intent gone", [&] { w.nextActionShown = false; }, "31/40", "", "", "", "", 1},
	    {"emptied", [&] { w.healthFill = 0; w.healthText = "0/40"; }, "0/40", "", "", "", "", 0.01f},
	};
	for (const Row &row : rows)
	{
		row.write();
		// The first pass must pick up the change. In the second nothing was written, so a skipped
		// frame has to leave the drawing as it was.
		for (int frame = 0; frame < 2; ++frame)
		{
			app.Step();
			// Asks for the state in the hierarchy, not the object's own flag, so a label below a
			// hidden parent counts as hidden. In the row "intent gone" the poison value is still
			// 5, yet the expected text is empty.
			const auto shown = [](const GameObject &object, const Engine::TextRenderer &label)
			{ return object.activeInHierarchy() ? label.text() : std::string(); };
			EXPECT_EQ(bar.health->text(), row.health) << row.what;
			EXPECT_EQ(shown(*bar.shield, *bar.shieldNumber), row.shield) << row.what;
			EXPECT_EQ(shown(*bar.intent, *bar.intentNumber), row.intent) << row.what;
			EXPECT_EQ(shown(bar.repeats->GetGameObject(), *bar.repeats), row.repeats) << row.what;
			EXPECT_EQ(shown(*bar.poison, *bar.poisonNumber), row.poison) << row.what;
			EXPECT_FLOAT_EQ(bar.fill->size.x, row.fill) << row.what;
			// An empty bar keeps a width of 0.01 instead of 0 and its object is switched off, so
			// the last row expects 0.01 and an inactive fill.
			EXPECT_EQ(bar.fill->GetGameObject().activeSelf(), row.fill > 0.01f) << row.what;
		}
	}
	// No row after "intent" writes the icon, so the tint set there must still be in place although
	// the intent is hidden by now.
	EXPECT_EQ(bar.icon->color, *Engine::Color::Parse("#8EC8FF")); // the shield intent's tint

	// A change made while the bar is hidden shows once it is shown again.
	bar.object->SetActive(false);
	// A frame passes while the bar is hidden, both before and after the write, so the change has
	// to survive frames in which the bar is inactive.
	app.Step();
	w.healthText = "5/40";
	app.Step();
	bar.object->SetActive(true);
	app.Step();
	EXPECT_EQ(bar.health->text(), "5/40");

	// Other widgets at the very change count of the ones drawn are drawn all the same.
	CharacterUI &other = *bar.other;
	// Stops one change short, so that the write after the loop brings both counts level. With the
	// drawn widgets at 20 changes, the loop leaves the others at 19 and "7/40" makes it 20.
	for (int i = 0; other.changes.Value() + 1 < w.changes.Value(); ++i)
		other.healthText = std::to_string(i);
	other.healthText = "7/40";
	// Without equal counts the next check would prove nothing: a view that compares counts alone
	// would then redraw anyway.
	ASSERT_EQ(other.changes.Value(), w.changes.Value());
	bar.view->SetWidgets(other);
	app.Step();
	EXPECT_EQ(bar.health->text(), "7/40");
}

// Every text of the HUD written after an earlier drawing shows on the next frame, the health
// number of the kind of device in use among them.
TEST(BattleHudView, DrawsEveryChangeOfTheHudTextsOnTheNextFrame)
{
	Testing::HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	UIManager &hud = battle.Hud();
	GameObject &labels = GameObject::Create("Labels");
	// Makes one text object per HUD field under a common parent and returns its address, which the
	// rows use to name the label they check.
	const auto label = [&](const char *name) { return &GameObject::Create(name, labels).AddComponent<Engine::Text>(); };
	Engine::Text *ap = label("AP"), *health = label("Health"), *name = label("Name"), *deck = label("Deck"),
	             *discard = label("Discard"), *vanish = label("Vanish"), *console = label("Console"),
	             *souls = label("Souls");
	labels.AddComponent<BattleHudView>(
	    [&](BattleHudView &v)
	    {
		    v.SetSources(&bm, &hud);
		    v.actionPoints = *ap;
		    v.health = *health;
		    v.characterName = *name;
		    v.deckCount = *deck;
		    v.discardCount = *discard;
		    v.vanishCount = *vanish;
		    v.console = *console;
		    v.souls = *souls;
		    // Two lines are kept, so of the three console messages below the oldest drops out.
		    v.consoleLines = 2;
	    });
	struct Row
	{
		// Each row checks one label. "desktop health" writes both health numbers at once, so that
		// the following row changes nothing but the device flag and the label must still switch
		// from 10/80 to 11/80.
		const char *what;
		std::function<void()> write;
		Engine::Text *label;
		std::string shows;
	} rows[] = {
	    {"action points", [&] { bm.apText = "2/3"; }, ap, "2/3"},
	    {"desktop health", [&] { hud.mobileDevice = false; hud.healthNumber = "10/80"; hud.mobileHealthNumber = "11/80"; },
	     health, "10/80"},
	    {"mobile health", [&] { hud.mobileDevice = true; }, health, "11/80"},
	    {"mobile health number", [&] { hud.mobileHealthNumber = "12/80"; }, health, "12/80"},
	    {"name", [&] { hud.enemyName = "The Huntress"; }, name, "The Huntress"},
	    {"deck", [&] { hud.deckNumber = "9"; }, deck, "9"},
	    {"discard", [&] { hud.discardNumber = "4"; }, discard, "4"},
	    {"vanish", [&] { hud.rExhaustText = "2"; }, vanish, "2"},
	    {"souls", [&] { hud.totalSouls = "7"; }, souls, "Souls gathered: 7"},
	    {"no souls", [&] { hud.totalSouls.clear(); }, souls, ""},
	    {"console", [&] { bm.consoleText("first"); bm.consoleText("second"); bm.consoleText("third"); }, console,
	     "second\nthird"},
	    {"action points again", [&] { bm.apText = "   /   "; }, ap, "   /   "},
	};
	// Draws everything once first, so that each write below comes after an earlier drawing.
	battle.Step();
	for (const Row &row : rows)
	{
		row.write();
		battle.Step(2);
		EXPECT_EQ(row.label->text(), row.shows) << row.what;
	}
}
