// A person going through the title's settings and the compendium with the mouse only, then with a
// finger only, at both screen shapes: every control they meet answers, and what it changes shows.
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/RelicHolder.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "run/GameSessionInfo.h"
#include "shell/BattleLog.h"
#include "support/SaveFiles.h"
#include "support/ShotGame.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Rivo;
using namespace Rivo::Testing;
using Engine::GameObject;
using Engine::Vector2;

namespace
{

// One person's hands: a mouse or a finger, never both.
struct Person
{
	// Borrowed, so the game must outlive the person.
	ShotGame &game;
	bool finger;

	Engine::HeadlessInput &Hands() { return Engine::Input::Headless(); }

	// Presses a screen point with this person's one kind of input, then runs the game 0.3 s so
	// that the caller sees the result. Waits in the callers come on top of that.
	void PressAt(Vector2 at)
	{
		if (finger)
			Hands().Tap(at);
		else
		{
			// A mouse has to travel to the control before clicking, while a finger lands on it
			// directly.
			Hands().MoveMouse(at);
			Hands().Click(at);
		}
		game.RunFor(0.3f);
	}
	// The shown object of that name (the n-th one), pressed; false when it is not shown.
	bool Press(const std::string &name, std::size_t n = 0)
	{
		// Names repeat on a screen, so matches are gathered first and picked by a zero-based index
		// in the order FindAll gives them. Hidden objects do not count towards it.
		std::vector<GameObject *> shown;
		for (Engine::Transform *t : GameObject::FindAll<Engine::Transform>())
			if (t->GetGameObject().name == name && t->GetGameObject().activeInHierarchy())
				shown.push_back(&t->GetGameObject());
		if (shown.size() <= n)
		{
			// Records a failure without leaving the function; the false result lets the caller's
			// ASSERT_TRUE stop there.
			ADD_FAILURE() << "nothing shown is named \"" << name << "\" (" << n << ")";
			return false;
		}
		PressAt(ScreenCentre(*shown[n]));
		return true;
	}
	// Drags from one point to another. The finger has a ready-made drag, while the mouse is
	// stepped by hand as press, moves and release.
	void Slide(Vector2 from, Vector2 to)
	{
		constexpr int FRAMES = 12;
		if (finger)
		{
			Hands().Drag(from, to, FRAMES);
			game.RunFor(0.4f);
			return;
		}
		Hands().MoveMouse(from);
		// Frames pass with the pointer at the start before the button goes down, so the press
		// lands on what lies there.
		game.App().Step(2);
		Hands().MouseDown();
		game.App().Step(1);
		for (int i = 1; i <= FRAMES; ++i)
		{
			// Even steps along the way: at i = 6 the pointer is halfway, and at i = 12 exactly on
			// the end point.
			Hands().MoveMouse(from + (to - from) * (static_cast<float>(i) / FRAMES));
			game.App().Step(1);
		}
		Hands().MouseUp();
		game.RunFor(0.2f);
	}
};

// The left and right ends of an element's rectangle on the screen, at its middle height.
void Ends(const GameObject &element, Vector2 &left, Vector2 &right)
{
	// Corners run from the bottom left through top left and top right to bottom right, so 0 and 1
	// share the left edge and 3 is on the right. They are used as screen points without a camera.
	Engine::Vector3 corners[4];
	element.GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
	const float y = (corners[0].y + corners[1].y) * 0.5f;
	left = {corners[0].x, y};
	right = {corners[3].x, y};
}

// The component of a shown object. A reference cannot be null, so a missing object or component
// throws, which ends the test instead of letting the caller go on.
template <class T> T &Shown(const std::string &name)
{
	GameObject *object = FindShown(name);
	EXPECT_NE(object, nullptr) << name;
	T *component = object ? object->GetComponent<T>() : nullptr;
	if (!component)
		throw std::runtime_error("no " + name);
	return *component;
}

// Returns a copy, so a text read before a press can be compared with the one after it; an unset
// reference reads as empty.
std::string TextOf(const Engine::Ref<Engine::Text> &text)
{
	return text ? text->text() : "";
}

// Walks the settings panel from the title and closes it again. A failed ASSERT leaves just this
// function, so the caller has to check for it.
void Settings(Person &person)
{
	ShotGame &game = person.game;
	ASSERT_TRUE(person.Press("Settings"));
	ASSERT_NE(FindShown("Settings Panel"), nullptr);

	Engine::Slider &master = Shown<Engine::Slider>("MasterVolumeSlider");
	const float full = master.value();
	ASSERT_TRUE(person.Press("Master Down"));
	EXPECT_LT(master.value(), full) << "the step down";
	Vector2 left, right;
	Ends(master.GetGameObject(), left, right);
	// Goes 40 past the end so the value is pushed against its limit. With ends at 100 and 500 the
	// drag runs from 300 to 60; the next one starts at 112, close to where the handle was left,
	// and ends at 540.
	person.Slide(left + (right - left) * 0.5f, left - Vector2(40, 0));
	EXPECT_LT(master.value(), 0.05f) << "slid to its left end";
	person.Slide(left + (right - left) * 0.03f, right + Vector2(40, 0));
	EXPECT_GT(master.value(), 0.95f) << "slid back to its right end";

	Engine::Toggle &mute = Shown<Engine::Toggle>("Mute");
	ASSERT_TRUE(person.Press("Mute"));
	EXPECT_TRUE(mute.isOn());
	ASSERT_TRUE(person.Press("Mute"));
	EXPECT_FALSE(mute.isOn());

	// A switch takes a few frames; a second asked for meanwhile is dropped.
	ASSERT_TRUE(person.Press("Language", 1));
	game.RunFor(1);
	EXPECT_EQ(Engine::Localization::SelectedLocaleCode(), "ja");
	ASSERT_TRUE(person.Press("Language", 2));
	game.RunFor(1);
	EXPECT_EQ(Engine::Localization::SelectedLocaleCode(), "es");
	// English comes last, so the compendium is walked in it.
	ASSERT_TRUE(person.Press("Language", 0));
	game.RunFor(1);
	EXPECT_EQ(Engine::Localization::SelectedLocaleCode(), "en");

	ASSERT_TRUE(person.Press("Video Tab"));
	Engine::Dropdown &sizes = Shown<Engine::Dropdown>("Resolution");
	ASSERT_TRUE(person.Press("Resolution"));
	const std::vector<GameObject *> items = sizes.Items();
	ASSERT_GE(items.size(), 2u);
	// Picks whichever of the first two entries is not current, so the pick must change the value:
	// from 0 it takes 1, from 3 it takes 0.
	const int other = sizes.value() == 0 ? 1 : 0;
	person.PressAt(ScreenCentre(*items[static_cast<std::size_t>(other)]));
	EXPECT_EQ(sizes.value(), other);
	EXPECT_TRUE(sizes.Items().empty()) << "the list closes on a pick";
	// A press beside an open list closes it without a pick.
	ASSERT_TRUE(person.Press("Resolution"));
	ASSERT_FALSE(sizes.Items().empty());
	// A point in the screen's corner, away from the list.
	person.PressAt({5, 5});
	EXPECT_TRUE(sizes.Items().empty());
	EXPECT_EQ(sizes.value(), other);

	ASSERT_TRUE(person.Press("Close"));
	EXPECT_EQ(FindShown("Settings Panel"), nullptr);
}

// Opens the compendium from the title, visits its tabs and returns. The log reference belongs to
// the loaded scene, so it is not used after the close.
void Compendium(Person &person)
{
	ShotGame &game = person.game;
	ASSERT_TRUE(person.Press("Battle Log"));
	// The scene is awaited for up to 3 s, because the press does not guarantee that it is loaded
	// yet.
	ASSERT_TRUE(game.App().RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Battle log"); }, 3));
	game.RunFor(0.3f);
	const std::vector<BattleLog *> logs = GameObject::FindAll<BattleLog>();
	ASSERT_EQ(logs.size(), 1u);
	BattleLog &log = *logs.front();

	const std::string picked = TextOf(log.relicName);
	// The second icon, since the check needs a relic other than the one whose detail is already
	// showing.
	ASSERT_TRUE(person.Press("Relic Icon", 1));
	EXPECT_NE(TextOf(log.relicName), picked) << "the relic's detail";

	ASSERT_TRUE(person.Press("Card Library Tab"));
	ASSERT_TRUE(person.Press("Card Slot", 1));
	EXPECT_FALSE(TextOf(log.cardName).empty()) << "the card's detail";
	// Pages turn after their animation: 1.5 s forward, 0.5 s back, the arrows locked meanwhile.
	ASSERT_TRUE(person.Press("Next Page"));
	// With the 0.3 s of the press this makes 2.8 s, well past the turn, so the arrows are free
	// again for the press back.
	game.RunFor(2.5f);
	EXPECT_EQ(log.actualCardPage, 2);
	ASSERT_TRUE(person.Press("Previous Page"));
	game.RunFor(1.5f);
	EXPECT_EQ(log.actualCardPage, 1);
	const std::string accursed = TextOf(log.characterName);
	ASSERT_TRUE(person.Press("Huntress Cards"));
	EXPECT_NE(TextOf(log.characterName), accursed) << "the other character's cards";

	ASSERT_TRUE(person.Press("Bestiary Tab"));
	ASSERT_TRUE(person.Press("Act 2"));
	EXPECT_EQ(log.currentAct, 2);
	ASSERT_TRUE(person.Press("Enemy Slot"));

	ASSERT_TRUE(person.Press("Achievements Tab"));
	ASSERT_TRUE(person.Press("Achievement Slot"));
	EXPECT_FALSE(TextOf(log.title).empty()) << "the achievement's detail";

	ASSERT_TRUE(person.Press("Close"));
	// Waits for the scene to be gone first, so the title's button is looked for once the
	// compendium no longer covers it.
	ASSERT_TRUE(game.App().RunUntil([] { return !Engine::SceneManager::IsSceneLoaded("Battle log"); }, 3));
	game.RunFor(0.5f);
	EXPECT_NE(FindShown("Settings"), nullptr) << "back on the title";
}

} // namespace

TEST(MenusByMouseAndTouch, SettingsAndCompendiumWithOneKindOfInput)
{
	int passes = 0;
	for (const bool finger : {false, true})
		for (const ScreenShape &shape : SCREEN_SHAPES)
		{
			SCOPED_TRACE(std::string(finger ? "finger" : "mouse") + " at " + std::to_string(shape.width) + "x" +
			             std::to_string(shape.height));
			ShotGame game;
			// Saved before the title boots, so the menus start from this data.
			GameSessionInfo::SaveData(SeenEverything());
			Engine::Screen::SetResolution(shape.width, shape.height, false);
			game.BootTitle();
			Person person{game, finger};
			Settings(person);
			// An ASSERT inside Settings cannot end this test by itself, and the compendium needs
			// the title with the settings closed.
			if (HasFatalFailure())
				return;
			Compendium(person);
			if (HasFatalFailure())
				return;
			EXPECT_EQ(game.Errors(), 0u);
			++passes;
		}
	// Two kinds of input at two shapes; the count also fails the test if the loops ran fewer
	// passes.
	EXPECT_EQ(passes, 4);
}

// The battle's panel over a first hand: its controls answer the mouse and a finger alike, and it
// closes back to the battle.
TEST(MenusByMouseAndTouch, TheBattlePanelWithOneKindOfInput)
{
	// A new game for each kind of input, so the second pass does not inherit the volume and mute
	// changes of the first.
	for (const bool finger : {false, true})
	{
		SCOPED_TRACE(finger ? "finger" : "mouse");
		ShotGame game;
		ASSERT_NE(game.BootBattle(), nullptr);
		Person person{game, finger};
		ASSERT_TRUE(person.Press("Settings Top Button"));
		ASSERT_NE(FindShown("Settings Panel"), nullptr);
		Engine::Slider &master = Shown<Engine::Slider>("MasterVolumeSlider");
		const float before = master.value();
		// Up comes first here, so the volume must start below its top for the step to show. The
		// step down is compared with the raised value, not with the starting one.
		ASSERT_TRUE(person.Press("Master Up"));
		const float raised = master.value();
		EXPECT_GT(raised, before);
		ASSERT_TRUE(person.Press("Master Down"));
		EXPECT_LT(master.value(), raised);
		Engine::Toggle &mute = Shown<Engine::Toggle>("Mute");
		ASSERT_TRUE(person.Press("Mute"));
		EXPECT_TRUE(mute.isOn());
		ASSERT_TRUE(person.Press("Video Tab"));
		EXPECT_NE(FindShown("Quality"), nullptr);
		ASSERT_TRUE(person.Press("Close"));
		EXPECT_EQ(FindShown("Settings Panel"), nullptr);
		EXPECT_EQ(game.Errors(), 0u);
	}
}
