#include "UITestScene.h"

#include "engine/Dropdown.h"
#include "engine/EventSystem.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Mask.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "engine/UILayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using EngineTest::UITestScene;

namespace {

// One value control, driven through its Set and SetWithoutNotify with two distinct values.
struct ControlCase
{
	const char *name;
	// Builds the control under the scene; returns the number of notifications so far.
	std::function<std::function<int()>(UITestScene &, std::function<void(int)> &set, std::function<void(int)> &quiet)> build;
};

template <class T>
T &Control(UITestScene &scene, const char *name)
{
	return scene.Panel(name, {0, 0}, {300, 40}).AddComponent<T>();
}

const ControlCase CONTROL_CASES[] = {
	{"toggle",
		[](UITestScene &scene, std::function<void(int)> &set, std::function<void(int)> &quiet) {
			Toggle &toggle = Control<Toggle>(scene, "toggle");
			auto count = std::make_shared<int>(0);
			toggle.onValueChanged.Subscribe([count](bool) { ++*count; });
			// 1 is on; 0 and 2 are off.
			set = [&toggle](int v) { toggle.Set(v == 1); };
			quiet = [&toggle](int v) { toggle.SetWithoutNotify(v == 1); };
			return std::function<int()>([count] { return *count; });
		}},
	{"slider",
		[](UITestScene &scene, std::function<void(int)> &set, std::function<void(int)> &quiet) {
			Slider &slider = Control<Slider>(scene, "slider");
			slider.maxValue = 10;
			auto count = std::make_shared<int>(0);
			slider.onValueChanged.Subscribe([count](float) { ++*count; });
			set = [&slider](int v) { slider.Set(static_cast<float>(v)); };
			quiet = [&slider](int v) { slider.SetWithoutNotify(static_cast<float>(v)); };
			return std::function<int()>([count] { return *count; });
		}},
	{"scrollbar",
		[](UITestScene &scene, std::function<void(int)> &set, std::function<void(int)> &quiet) {
			Scrollbar &bar = Control<Scrollbar>(scene, "scrollbar");
			auto count = std::make_shared<int>(0);
			bar.onValueChanged.Subscribe([count](float) { ++*count; });
			set = [&bar](int v) { bar.Set(v * 0.5f); };
			quiet = [&bar](int v) { bar.SetWithoutNotify(v * 0.5f); };
			return std::function<int()>([count] { return *count; });
		}},
	{"dropdown",
		[](UITestScene &scene, std::function<void(int)> &set, std::function<void(int)> &quiet) {
			Dropdown &dropdown = Control<Dropdown>(scene, "dropdown");
			dropdown.AddOptions(std::vector<std::string>{"a", "b", "c"});
			auto count = std::make_shared<int>(0);
			dropdown.onValueChanged.Subscribe([count](int) { ++*count; });
			set = [&dropdown](int v) { dropdown.Set(v); };
			quiet = [&dropdown](int v) { dropdown.SetWithoutNotify(v); };
			return std::function<int()>([count] { return *count; });
		}},
	{"input field",
		[](UITestScene &scene, std::function<void(int)> &set, std::function<void(int)> &quiet) {
			InputField &field = Control<InputField>(scene, "input");
			auto count = std::make_shared<int>(0);
			field.onValueChanged.Subscribe([count](const std::string &) { ++*count; });
			set = [&field](int v) { field.Set(v ? std::to_string(v) : std::string()); };
			quiet = [&field](int v) { field.SetWithoutNotify(v ? std::to_string(v) : std::string()); };
			return std::function<int()>([count] { return *count; });
		}},
};

} // namespace

TEST(UIControls, SetNotifiesOnceOnChangeAndSetWithoutNotifyNever)
{
	for (const ControlCase &c : CONTROL_CASES)
	{
		SCOPED_TRACE(c.name);
		UITestScene scene;
		std::function<void(int)> set, quiet;
		const std::function<int()> notified = c.build(scene, set, quiet);
		quiet(1);
		EXPECT_EQ(notified(), 0);
		set(1); // no change
		EXPECT_EQ(notified(), 0);
		set(2);
		EXPECT_EQ(notified(), 1);
		set(2);
		EXPECT_EQ(notified(), 1);
		quiet(0);
		set(0);
		EXPECT_EQ(notified(), 1);
		set(1);
		EXPECT_EQ(notified(), 2);
	}
}

TEST(UIControls, ToggleTapsAndGroups)
{
	UITestScene scene;
	GameObject &groupObject = scene.Panel("group", {0, 0}, {1000, 100}, nullptr, false);
	ToggleGroup &group = groupObject.AddComponent<ToggleGroup>();
	Toggle &a = scene.Panel("a", {0, 0}, {100, 100}, &groupObject).AddComponent<Toggle>();
	GameObject &checkmark = scene.Panel("check", {0, 0}, {20, 20}, &a.GetGameObject());
	a.graphic = Ref<Graphic>(checkmark.GetComponent<Image>());
	Toggle &b = scene.Panel("b", {200, 0}, {100, 100}, &groupObject).AddComponent<Toggle>();
	a.SetGroup(&group);
	b.SetGroup(&group);
	a.Set(true);
	EXPECT_TRUE(checkmark.GetComponent<Image>()->enabled());
	std::vector<bool> bChanges;
	b.onValueChanged.Subscribe([&](bool on) { bChanges.push_back(on); });
	Input::Headless().Tap({250, 50});
	scene.app.Step(3);
	EXPECT_TRUE(b.isOn());
	EXPECT_FALSE(a.isOn());
	EXPECT_FALSE(checkmark.GetComponent<Image>()->enabled());
	EXPECT_EQ(bChanges, std::vector<bool>{true});
	// The last one on cannot be tapped off unless the group allows it.
	Input::Headless().Tap({250, 50});
	scene.app.Step(3);
	EXPECT_TRUE(b.isOn());
	group.allowSwitchOff = true;
	Input::Headless().Tap({250, 50});
	scene.app.Step(3);
	EXPECT_FALSE(b.isOn());
}

TEST(UIControls, SliderFollowsTheTouchAndShowsItsValue)
{
	UITestScene scene;
	GameObject &sliderObject = scene.Panel("slider", {100, 100}, {400, 40});
	Slider &slider = sliderObject.AddComponent<Slider>([](Slider &s) {
		s.minValue = 0;
		s.maxValue = 100;
		s.wholeNumbers = true;
	});
	GameObject &fillArea = scene.Panel("fill area", {0, 0}, {400, 40}, &sliderObject, false);
	GameObject &fill = scene.Panel("fill", {0, 0}, {0, 0}, &fillArea);
	slider.fillRect = Ref<RectTransform>(dynamic_cast<RectTransform *>(&fill.GetTransform()));
	std::vector<float> values;
	slider.onValueChanged.Subscribe([&](float v) { values.push_back(v); });
	Input::Headless().Drag({200, 120}, {400, 120}, 2);
	scene.app.Step(5);
	// Down at a quarter, then half-way, then three quarters.
	EXPECT_EQ(values, (std::vector<float>{25, 50, 75}));
	EXPECT_FLOAT_EQ(dynamic_cast<RectTransform &>(fill.GetTransform()).anchorMax().x, 0.75f);
	slider.Set(1000);
	EXPECT_EQ(slider.value(), 100);
}

TEST(UIControls, DropdownFillsWithoutNotifyingAndPicksFromItsList)
{
	UITestScene scene;
	GameObject &object = scene.Panel("dropdown", {100, 500}, {300, 50});
	Dropdown &dropdown = object.AddComponent<Dropdown>([](Dropdown &d) { d.itemHeight = 50; });
	GameObject &caption = scene.Panel("caption", {0, 0}, {300, 50}, &object, false);
	caption.AddComponent<Text>();
	dropdown.captionText = Ref<Text>(caption.GetComponent<Text>());
	int notified = 0;
	dropdown.onValueChanged.Subscribe([&](int) { ++notified; });
	dropdown.AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
	dropdown.SetWithoutNotify(2);
	EXPECT_EQ(caption.GetComponent<Text>()->text(), "High");
	// Clearing and filling keep the index and say nothing.
	dropdown.ClearOptions();
	EXPECT_EQ(dropdown.value(), 2);
	EXPECT_EQ(caption.GetComponent<Text>()->text(), "");
	dropdown.AddOptions(std::vector<std::string>{"Easy", "Normal", "Hard", "Insane"});
	EXPECT_EQ(dropdown.value(), 2);
	EXPECT_EQ(caption.GetComponent<Text>()->text(), "Hard");
	EXPECT_EQ(notified, 0);

	// A tap opens the list below the control; a tap on an item picks it.
	Input::Headless().Tap({200, 520});
	scene.app.Step(3);
	ASSERT_TRUE(dropdown.IsExpanded());
	ASSERT_EQ(dropdown.Items().size(), 4u);
	// Items 50 high from the control's bottom edge (y 500) down: item 1 spans y 400..450.
	Input::Headless().Tap({200, 425});
	scene.app.Step(3);
	EXPECT_FALSE(dropdown.IsExpanded());
	EXPECT_EQ(dropdown.value(), 1);
	EXPECT_EQ(notified, 1);
	// A tap beside the open list closes it without a pick.
	Input::Headless().Tap({200, 520});
	Input::Headless().Tap({1500, 900});
	scene.app.Step(6);
	EXPECT_FALSE(dropdown.IsExpanded());
	EXPECT_EQ(notified, 1);
}

// A dropdown inside a scaled panel opens a list as wide as itself, its items scaled alike.
TEST(UIControls, ADropdownInAScaledPanelOpensAListOfItsOwnSize)
{
	UITestScene scene;
	GameObject &panel = scene.Panel("panel", {0, 0}, {1920, 1080}, nullptr, false);
	panel.GetTransform().SetLocalScale(Vector3(2, 2, 1));
	GameObject &object = scene.Panel("dropdown", {100, 250}, {200, 40}, &panel);
	Dropdown &dropdown = object.AddComponent<Dropdown>([](Dropdown &d) { d.itemHeight = 40; });
	dropdown.AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
	// On the screen the control spans x 200..600 and y 500..580.
	Input::Headless().Tap({400, 540});
	scene.app.Step(3);
	ASSERT_TRUE(dropdown.IsExpanded());
	// Items 80 high on the screen from y 500 down: item 2 spans y 260..340, out to x 600.
	Input::Headless().Tap({590, 300});
	scene.app.Step(3);
	EXPECT_FALSE(dropdown.IsExpanded());
	EXPECT_EQ(dropdown.value(), 2);
}

// A list longer than the room under the control shows what fits and scrolls the rest by the
// wheel and by a drag; it opens on the picked option, and a pick still closes it.
TEST(UIControls, ALongDropdownListScrollsInsideTheScreen)
{
	UITestScene scene;
	GameObject &object = scene.Panel("dropdown", {100, 300}, {300, 50});
	Dropdown &dropdown = object.AddComponent<Dropdown>([](Dropdown &d) { d.itemHeight = 50; });
	std::vector<std::string> options;
	for (int i = 0; i < 20; ++i)
		options.push_back("Option " + std::to_string(i));
	dropdown.AddOptions(options);
	Input::Headless().Tap({200, 320});
	scene.app.Step(3);
	ASSERT_TRUE(dropdown.IsExpanded());
	ASSERT_EQ(dropdown.Items().size(), 20u);
	// Six items fit between the control's bottom edge (y 300) and the screen's: the first spans
	// y 250..300.
	Vector3 corners[4];
	dropdown.Items().front()->GetComponent<RectTransform>()->GetWorldCorners(corners);
	EXPECT_NEAR(corners[1].y, 300, 0.5f);
	// The items sit in the list's scrolled content.
	const GameObject &list = dropdown.Items().front()->GetTransform().Parent()->Parent()->GetGameObject();
	EXPECT_EQ(list.name, "Dropdown List");
	EXPECT_NEAR(list.GetComponent<RectTransform>()->rect().height, 300, 0.5f);

	// The wheel moves later options up under the pointer.
	Input::Headless().MoveMouse({200, 150});
	Input::Headless().Scroll({0, -2});
	scene.app.Step(30);
	Input::Headless().Tap({200, 275});
	scene.app.Step(3);
	EXPECT_FALSE(dropdown.IsExpanded());
	const int wheeled = dropdown.value();
	EXPECT_GT(wheeled, 0);

	// Opened again, the picked option is the top one.
	Input::Headless().Tap({200, 320});
	scene.app.Step(3);
	Input::Headless().Tap({200, 275});
	scene.app.Step(3);
	EXPECT_EQ(dropdown.value(), wheeled);

	// A finger drags the list up by four items; lifting it picks nothing.
	Input::Headless().Tap({200, 320});
	scene.app.Step(3);
	Input::Headless().Drag({200, 40}, {200, 240}, 10);
	scene.app.Step(40);
	EXPECT_TRUE(dropdown.IsExpanded());
	EXPECT_EQ(dropdown.value(), wheeled);
	Input::Headless().Tap({200, 275});
	scene.app.Step(3);
	EXPECT_EQ(dropdown.value(), std::min(wheeled + 4, 19));
}

TEST(UIControls, InputFieldTakesTypedTextWhileFocused)
{
	UITestScene scene;
	GameObject &object = scene.Panel("name", {0, 0}, {400, 60});
	InputField &field = object.AddComponent<InputField>([](InputField &f) {
		f.characterLimit = 8;
		f.contentType = InputContentType::Name;
	});
	std::vector<std::string> ended;
	field.onEndEdit.Subscribe([&](const std::string &text) { ended.push_back(text); });
	HeadlessInput &input = Input::Headless();
	input.Type("ignored");
	scene.app.Step();
	EXPECT_EQ(field.text(), "");
	input.Tap({100, 30});
	input.Type("kenji  tanaka");
	input.PressKey(KeyCode::Backspace);
	scene.app.Step(4);
	EXPECT_TRUE(field.isFocused());
	EXPECT_TRUE(EventSystem::current().WantsTextInput());
	// Capitalised words, one space, cut at 8 characters, then one taken back.
	EXPECT_EQ(field.text(), "Kenji T");
	input.PressKey(KeyCode::Return);
	scene.app.Step(2);
	EXPECT_FALSE(field.isFocused());
	EXPECT_EQ(ended, std::vector<std::string>{"Kenji T"});
}

TEST(UIControls, ScrollRectDragsItsContentWithinBoundsAndMovesItsScrollbar)
{
	UITestScene scene;
	GameObject &view = scene.Panel("view", {0, 0}, {200, 200});
	view.AddComponent<Mask>();
	GameObject &content = scene.Panel("content", {0, 0}, {200, 600}, &view);
	RectTransform &contentRect = dynamic_cast<RectTransform &>(content.GetTransform());
	// The content's top at the view's top: scrolled to the top.
	contentRect.Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 600});
	GameObject &barObject = scene.Panel("bar", {200, 0}, {20, 200});
	Scrollbar &bar = barObject.AddComponent<Scrollbar>([](Scrollbar &s) { s.direction = SliderDirection::BottomToTop; });
	GameObject &handle = scene.Panel("handle", {0, 0}, {0, 0}, &barObject);
	bar.handleRect = Ref<RectTransform>(dynamic_cast<RectTransform *>(&handle.GetTransform()));
	ScrollRect &scroll = view.AddComponent<ScrollRect>([&](ScrollRect &s) {
		s.content = Ref<RectTransform>(contentRect);
		s.horizontal = false;
		s.movementType = MovementType::Clamped;
		s.inertia = false;
		s.verticalScrollbar = Ref<Scrollbar>(bar);
	});
	scene.app.Step();
	EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
	EXPECT_NEAR(bar.size(), 1.0f / 3.0f, 1e-5);
	// Dragging up shows content further down. The drag begins where the finger passed the 10 px
	// threshold (the second frame, at y 75): the content follows from there, 75 px.
	Input::Headless().Drag({100, 50}, {100, 150}, 4);
	scene.app.Step(7);
	EXPECT_NEAR(contentRect.anchoredPosition().y, 75, 1e-3);
	EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 75.0f / 400.0f, 1e-4);
	EXPECT_NEAR(bar.value(), scroll.verticalNormalizedPosition(), 1e-5);
	// Clamped at the bottom end.
	for (int i = 0; i < 4; ++i)
		Input::Headless().Drag({100, 10}, {100, 190}, 2);
	scene.app.Step(20);
	EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-4);
	// The scrollbar drives the content back.
	bar.Set(1);
	EXPECT_NEAR(contentRect.anchoredPosition().y, 0, 1e-3);
}

// An axis that does not scroll stays put, even when its content sits off the view's edge on it,
// and a view at rest leaves its canvas alone frame after frame.
TEST(UIControls, ScrollRectAtRestMovesNothingOnAnAxisThatDoesNotScroll)
{
	UITestScene scene;
	GameObject &view = scene.Panel("view", {0, 0}, {200, 200});
	GameObject &content = scene.Panel("content", {0, 0}, {150, 600}, &view);
	RectTransform &contentRect = dynamic_cast<RectTransform &>(content.GetTransform());
	contentRect.Set({0, 1}, {0, 1}, {0, 1}, {30.0001f, 0}, {150, 600});
	view.AddComponent<ScrollRect>([&](ScrollRect &s) {
		s.content = Ref<RectTransform>(contentRect);
		s.horizontal = false;
		s.movementType = MovementType::Clamped;
	});
	scene.app.Step(2);
	const std::uint32_t version = scene.canvas->Version();
	scene.app.Step(5);
	EXPECT_FLOAT_EQ(contentRect.anchoredPosition().x, 30.0001f);
	EXPECT_EQ(contentRect.anchoredPosition().y, 0);
	EXPECT_EQ(scene.canvas->Version(), version) << "nothing under the canvas changed";
}

// A view that came to rest springs back as soon as anything it reads changes while it rests:
// the content moved or resized, an axis or the movement type switched, a velocity given.
TEST(UIControls, ScrollRectAtRestFollowsEveryChangeMadeWhileItRests)
{
	UITestScene scene;
	GameObject &view = scene.Panel("view", {0, 0}, {200, 200});
	GameObject &content = scene.Panel("content", {0, 0}, {200, 600}, &view);
	RectTransform &contentRect = dynamic_cast<RectTransform &>(content.GetTransform());
	contentRect.Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 600});
	ScrollRect &scroll = view.AddComponent<ScrollRect>([&](ScrollRect &s) {
		s.content = Ref<RectTransform>(contentRect);
		s.horizontal = false;
	});
	scene.app.Step(5);
	struct Step
	{
		const char *what;
		std::function<void()> change;
		float y; // the content's anchored height a second later
	};
	const Step steps[] = {
		{"pulled below its top", [&] { contentRect.SetAnchoredPosition({0, -50}); }, 0},
		{"pushed past its bottom", [&] { contentRect.SetAnchoredPosition({0, 450}); }, 400},
		{"shrunk below the view", [&] { contentRect.SetSizeDelta({200, 100}); }, 0},
		{"grown again", [&] { contentRect.SetSizeDelta({200, 600}); }, 0},
		{"off its edge on an axis that does not scroll", [&] {
			 scroll.vertical = false;
			 contentRect.SetAnchoredPosition({0, -50});
		 }, -50},
		{"the axis scrolls again", [&] { scroll.vertical = true; }, 0},
		{"off its edge unrestricted", [&] {
			 scroll.movementType = MovementType::Unrestricted;
			 contentRect.SetAnchoredPosition({0, -80});
		 }, -80},
		{"elastic again", [&] { scroll.movementType = MovementType::Elastic; }, 0},
	};
	for (const Step &step : steps)
	{
		step.change();
		scene.app.Step(60);
		EXPECT_NEAR(contentRect.anchoredPosition().y, step.y, 1e-3) << step.what;
	}
	// Flung: it glides, then rests within its bounds.
	scroll.velocity = {0, 300};
	scene.app.Step(2);
	EXPECT_GT(contentRect.anchoredPosition().y, 0);
	scene.app.Step(240);
	EXPECT_EQ(scroll.velocity, Vector2());
	EXPECT_GE(contentRect.anchoredPosition().y, 0);
	EXPECT_LE(contentRect.anchoredPosition().y, 400);
}

// The position is worked out from both rectangles and both world matrices; each change below
// comes after the position was asked, so an answer kept too long would show.
TEST(UIControls, ScrollRectPositionFollowsEveryChangeOfItsViewAndContent)
{
	UITestScene scene;
	// The view is no parent of the content, so each can move alone.
	GameObject &window = scene.Panel("window", {0, 0}, {200, 200});
	GameObject &other = scene.Panel("other window", {0, 0}, {200, 100});
	GameObject &holder = scene.Panel("holder", {0, 0}, {0, 0}, nullptr, false);
	GameObject &content = scene.Panel("content", {0, -400}, {200, 600}, &holder);
	GameObject &spare = scene.Panel("spare", {0, -200}, {200, 600});
	auto rectOf = [](GameObject &object) -> RectTransform & { return dynamic_cast<RectTransform &>(object.GetTransform()); };
	ScrollRect &scroll = scene.root->AddComponent<ScrollRect>([&](ScrollRect &s) {
		s.viewport = Ref<RectTransform>(rectOf(window));
		s.content = Ref<RectTransform>(rectOf(content));
		s.horizontal = false;
		s.movementType = MovementType::Unrestricted;
		s.inertia = false;
	});
	scene.app.Step();
	struct Step
	{
		const char *what;
		std::function<void()> change;
		float vertical; // (view bottom - content bottom) / (content height - view height)
	};
	const Step steps[] = {
		{"at first", [] {}, 400.0f / 400.0f},
		{"the content grows", [&] { rectOf(content).SetSizeDelta({200, 800}); }, 400.0f / 600.0f},
		{"the content moves", [&] { rectOf(content).SetAnchoredPosition({0, -300}); }, 300.0f / 600.0f},
		{"its parent moves", [&] { holder.GetTransform().Translate({0, -100, 0}); }, 400.0f / 600.0f},
		{"its parent scales", [&] { holder.GetTransform().SetLocalScale({1, 0.5f, 1}); }, 250.0f / 200.0f},
		{"the view moves", [&] { rectOf(window).SetAnchoredPosition({0, 100}); }, 350.0f / 200.0f},
		{"the view shrinks", [&] { rectOf(window).SetSizeDelta({200, 100}); }, 350.0f / 300.0f},
		{"another view", [&] { scroll.viewport = Ref<RectTransform>(rectOf(other)); }, 250.0f / 300.0f},
		{"another content", [&] { scroll.content = Ref<RectTransform>(rectOf(spare)); }, 200.0f / 500.0f},
		// Its local values stay, now under the moved window.
		{"the content is re-parented", [&] { spare.GetTransform().SetParent(&window.GetTransform(), false); }, 640.0f / 500.0f},
	};
	for (const Step &step : steps)
	{
		step.change();
		// Asked twice: once fresh, once from what the first answer kept.
		const float first = scroll.verticalNormalizedPosition();
		EXPECT_NEAR(first, step.vertical, 1e-4) << step.what;
		EXPECT_EQ(scroll.verticalNormalizedPosition(), first) << step.what;
	}
}
