/*
 * Builds small UI trees in a headless scene and checks which elements a cast at a screen point
 * finds, and which events touches and the selection raise. Cast tests call EventSystem::RaycastUI
 * directly and compare names in order, often with no frame run after a change. Event tests queue
 * touches or set the selection first, then run frames with scene.app.Step, and finally read a log
 * or counter that EventTrigger callbacks filled. Tests driven by a table run their rows in order
 * on one scene, so in most of them a row's expected result includes the effect of the rows before
 * it.
 */
#include "UITestScene.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/EventTrigger.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Mask.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using EngineTest::UITestScene;

namespace {

using Strings = std::vector<std::string>;

// Keeps the order of the hits, so comparing the names also checks what lies in front of what.
Strings Names(const std::vector<RaycastResult> &hits)
{
	Strings out;
	for (const RaycastResult &hit : hits)
		out.push_back(hit.gameObject->name);
	return out;
}

// Logs every pointer event an object gets.
void Watch(GameObject &object, Strings &log)
{
	// The callbacks hold the log and the object by reference, so both must outlive every event the
	// trigger hears.
	EventTrigger &trigger = object.AddComponent<EventTrigger>();
	const std::pair<EventTriggerType, const char *> kinds[] = {{EventTriggerType::PointerEnter, "enter"},
		{EventTriggerType::PointerExit, "exit"}, {EventTriggerType::PointerDown, "down"},
		{EventTriggerType::PointerUp, "up"}, {EventTriggerType::PointerClick, "click"},
		{EventTriggerType::BeginDrag, "begin drag"}, {EventTriggerType::Drag, "drag"},
		{EventTriggerType::EndDrag, "end drag"}, {EventTriggerType::Drop, "drop"}};
	// Each callback stores its own string copy of the name through an init-capture, because a
	// structured binding cannot be captured by name before C++20.
	for (const auto &[type, name] : kinds)
		trigger.Add(type, [&log, &object, label = std::string(name)](PointerEventData &) {
			// The object's name is read when the event arrives, not when the entry is added.
			log.push_back(object.name + " " + label);
		});
}

} // namespace

TEST(UIRaycast, ListsElementsFrontToBackAndSkipsNonTargets)
{
	UITestScene scene;
	// Positions count from the parent's bottom-left corner: "child" at 10 inside "middle" at 50
	// covers 60 to 160 on the screen, so (120, 120) is inside it.
	GameObject &back = scene.Panel("back", {0, 0}, {400, 400});
	scene.Panel("middle", {50, 50}, {300, 300});
	scene.Panel("child", {10, 10}, {100, 100}, GameObject::Find("middle"));
	scene.Panel("front", {100, 100}, {100, 100});
	// The last argument leaves the panel without an image, so the text added next is its one
	// graphic and decides alone whether it can be hit.
	GameObject &label = scene.Panel("label", {100, 100}, {200, 200}, nullptr, false);
	label.AddComponent<Text>([](Text &t) { t.raycastTarget = false; });
	EXPECT_EQ(Names(EventSystem::RaycastUI({120, 120})), (Strings{"front", "child", "middle", "back"}));
	// 390 is past the right edge of "middle" (350) and of the label (300) but still inside "back"
	// (400).
	EXPECT_EQ(Names(EventSystem::RaycastUI({390, 390})), Strings{"back"});
	EXPECT_TRUE(EventSystem::RaycastUI({500, 500}).empty());

	// A canvas group letting casts through, a hidden object, a disabled image.
	GameObject::Find("middle")->AddComponent<CanvasGroup>([](CanvasGroup &g) { g.blocksRaycasts = false; });
	GameObject::Find("front")->SetActive(false);
	back.GetComponent<Image>()->SetEnabled(false);
	// The three changes remove all four earlier hits: the group on "middle" covers "child" too.
	EXPECT_TRUE(EventSystem::RaycastUI({120, 120}).empty());

	// A later sibling is in front; a mask cuts its children to its rectangle.
	GameObject &masked = scene.Panel("masked", {0, 0}, {50, 50});
	masked.AddComponent<Mask>();
	scene.Panel("spill", {0, 0}, {200, 200}, &masked);
	EXPECT_EQ(Names(EventSystem::RaycastUI({40, 40})), (Strings{"spill", "masked"}));
	// (100, 100) lies inside the 200 wide "spill" but outside the 50 wide mask above it, so the
	// mask alone causes the miss.
	EXPECT_TRUE(EventSystem::RaycastUI({100, 100}).empty());

	// A canvas sorted higher is in front of an earlier one.
	GameObject &top = GameObject::Create("Top Canvas");
	top.AddComponent<RectTransform>();
	top.AddComponent<Canvas>([](Canvas &c) { c.sortingOrder = 5; });
	// The frame runs the layout phase, which fits the new canvas to the screen before a panel is
	// placed in it.
	scene.app.Step();
	scene.Panel("on top", {0, 0}, {50, 50}, &top);
	EXPECT_EQ(Names(EventSystem::RaycastUI({40, 40})), (Strings{"on top", "spill", "masked"}));
}

// Nested groups: a group that lets casts through frees its whole subtree, unless a group below
// ignores its parents; a disabled group counts for nothing; groups above the canvas count too.
TEST(UIRaycast, CanvasGroupsCombineDownTheTree)
{
	struct Case
	{
		// A failing row prints these five values as digits in this order: 01111 is the row where
		// the inner group ignores its parents and is enabled.
		bool outerBlocks, outerEnabled, innerBlocks, innerIgnores, innerEnabled;
		Strings hits;
	};
	// In the fifth row the inner group lets casts through, taking "inner" and "leaf" out, while
	// "outer" above it stays. In the last row the inner group is disabled, so its ignoring of
	// parents does not count and the outer group frees all three.
	const Case cases[] = {
		{true, true, true, false, true, {"leaf", "inner", "outer"}},
		{false, true, true, false, true, {}},
		{false, true, true, true, true, {"leaf", "inner"}},
		{false, false, true, false, true, {"leaf", "inner", "outer"}},
		{true, true, false, true, true, {"outer"}},
		{false, true, true, true, false, {}},
	};
	UITestScene scene;
	GameObject &outer = scene.Panel("outer", {0, 0}, {300, 300});
	GameObject &inner = scene.Panel("inner", {0, 0}, {200, 200}, &outer);
	scene.Panel("leaf", {0, 0}, {100, 100}, &inner);
	CanvasGroup &outerGroup = outer.AddComponent<CanvasGroup>();
	CanvasGroup &innerGroup = inner.AddComponent<CanvasGroup>();
	// The same two groups serve every row, so each row sets all five values and depends on no row
	// before it.
	for (const Case &c : cases)
	{
		outerGroup.blocksRaycasts = c.outerBlocks;
		outerGroup.SetEnabled(c.outerEnabled);
		innerGroup.blocksRaycasts = c.innerBlocks;
		innerGroup.ignoreParentGroups = c.innerIgnores;
		innerGroup.SetEnabled(c.innerEnabled);
		// The point is inside all three nested panels, so only the groups can change the result.
		EXPECT_EQ(Names(EventSystem::RaycastUI({50, 50})), c.hits)
			<< c.outerBlocks << c.outerEnabled << c.innerBlocks << c.innerIgnores << c.innerEnabled;
	}

	// A canvas under an object whose group lets casts through.
	outer.SetActive(false);
	// With "outer" hidden, the panel on the held canvas is the one element left that a cast could
	// hit.
	GameObject &holder = GameObject::Create("holder");
	CanvasGroup &holderGroup = holder.AddComponent<CanvasGroup>([](CanvasGroup &g) { g.blocksRaycasts = false; });
	GameObject &held = GameObject::Create("Held Canvas", holder);
	held.AddComponent<RectTransform>();
	held.AddComponent<Canvas>();
	scene.app.Step();
	scene.Panel("held panel", {0, 0}, {100, 100}, &held);
	EXPECT_TRUE(EventSystem::RaycastUI({50, 50}).empty());
	// Blocking again proves that the empty result came from the group and not from a misplaced
	// panel.
	holderGroup.blocksRaycasts = true;
	EXPECT_EQ(Names(EventSystem::RaycastUI({50, 50})), Strings{"held panel"});
}

// Casts keep what they learnt of the tree's shape between calls: every change made after an
// earlier cast at the same point must show in the next one.
TEST(UIRaycast, CastsFollowChangesMadeAfterAnEarlierCast)
{
	// The panels share the bottom-left corner, so the cast at (20, 20) falls inside sizes of 40
	// and up and outside the sizes 5 and 10 that some steps set.
	UITestScene scene;
	GameObject &a = scene.Panel("a", {0, 0}, {300, 300});
	GameObject &b = scene.Panel("b", {0, 0}, {200, 200}, &a, false);
	GameObject &c = scene.Panel("c", {0, 0}, {100, 100}, &b);
	GameObject &d = scene.Panel("d", {0, 0}, {100, 100});
	GameObject &hidden = scene.Panel("hidden", {0, 0}, {100, 100}, nullptr, false);
	hidden.SetActive(false);
	// Has no image, so it does not show up as a hit itself; it serves as the parent that later
	// carries "e" and a mask.
	GameObject &nested = scene.Panel("nested", {0, 0}, {50, 50}, &a, false);
	// Null until the step that creates it; the steps capture the pointer by reference, so later
	// ones see the object made.
	GameObject *e = nullptr;
	GameObject &holder = GameObject::Create("holder");
	GameObject *front = nullptr;
	struct Step
	{
		const char *change;
		std::function<void()> apply;
		Strings hits;
	};
	// Each list assumes all earlier changes, so the order of the steps matters. For example, "c"
	// vanishes when moved under the hidden panel, and comes back in front of "b", "a" and "d" once
	// that panel is shown, since the panel is the last sibling.
	const Step steps[] = {
		{"start", [] {}, {"d", "c", "a"}},
		{"image on an object without one", [&] { b.AddComponent<Image>(); }, {"d", "c", "b", "a"}},
		{"moved behind", [&] { d.GetTransform().SetAsFirstSibling(); }, {"c", "b", "a", "d"}},
		{"under a hidden object", [&] { c.GetTransform().SetParent(&hidden.GetTransform()); }, {"b", "a", "d"}},
		{"shown", [&] { hidden.SetActive(true); }, {"c", "b", "a", "d"}},
		{"hidden itself", [&] { b.SetActive(false); }, {"c", "a", "d"}},
		{"not a target", [&] { c.GetComponent<Image>()->raycastTarget = false; }, {"a", "d"}},
		{"a target again, then disabled", [&] {
			 // Made a target again first, so that the disabled image alone explains why "c" is
			 // still missing.
			 c.GetComponent<Image>()->raycastTarget = true;
			 c.GetComponent<Image>()->SetEnabled(false);
		 }, {"a", "d"}},
		{"new child", [&] { e = &scene.Panel("e", {0, 0}, {40, 40}, &nested); }, {"e", "a", "d"}},
		{"moved away", [&] { e->GetComponent<RectTransform>()->SetAnchoredPosition({100, 100}); }, {"a", "d"}},
		{"moved back", [&] { e->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0}); }, {"e", "a", "d"}},
		{"a mask smaller than it", [&] {
			 // "e" stays 40 wide and still contains the point; it is lost because the mask above
			 // it is now only 5 wide.
			 nested.GetComponent<RectTransform>()->SetSizeDelta({5, 5});
			 nested.AddComponent<Mask>();
		 }, {"a", "d"}},
		{"the mask disabled", [&] { nested.GetComponent<Mask>()->SetEnabled(false); }, {"e", "a", "d"}},
		{"the mask back to its size, a smaller one above it", [&] {
			 // The lower mask now lets the point through, so the upper one must be what cuts "e".
			 // "a" itself is missed because it is only 10 wide.
			 nested.GetComponent<RectTransform>()->SetSizeDelta({50, 50});
			 nested.GetComponent<Mask>()->SetEnabled(true);
			 a.GetComponent<RectTransform>()->SetSizeDelta({10, 10});
			 a.AddComponent<Mask>();
		 }, {"d"}},
		{"the one above disabled", [&] {
			 a.GetComponent<Mask>()->SetEnabled(false);
			 a.GetComponent<RectTransform>()->SetSizeDelta({300, 300});
		 }, {"e", "a", "d"}},
		{"the lower mask shrunk again, then destroyed alone", [&] {
			 nested.GetComponent<RectTransform>()->SetSizeDelta({5, 5});
			 // This cast shows the shrunken mask cutting "e" before that mask is destroyed.
			 EXPECT_EQ(Names(EventSystem::RaycastUI({20, 20})), (Strings{"a", "d"}));
			 Destroy(*nested.GetComponent<Mask>());
			 nested.GetComponent<RectTransform>()->SetSizeDelta({50, 50});
		 }, {"e", "a", "d"}},
		{"a nested canvas, sorted with the root", [&] {
			 // The order of -1 changes nothing while the canvas sorts with the root; once the next
			 // step sets overrideSorting, "e" drops behind "a" and "d".
			 e->AddComponent<Canvas>([](Canvas &canvas) { canvas.sortingOrder = -1; });
		 }, {"e", "a", "d"}},
		{"sorted on its own, behind", [&] { e->GetComponent<Canvas>()->overrideSorting = true; }, {"a", "d", "e"}},
		{"sorted in front", [&] { e->GetComponent<Canvas>()->sortingOrder = 1; }, {"e", "a", "d"}},
		{"destroyed", [&] { Destroy(d); }, {"e", "a"}},
		{"freed at the frame's end", [&] { scene.app.Step(); }, {"e", "a"}},
		{"a group letting casts through", [&] { a.AddComponent<CanvasGroup>().blocksRaycasts = false; }, {}},
		{"a group below ignoring it", [&] { e->AddComponent<CanvasGroup>().ignoreParentGroups = true; }, {"e"}},
		{"a canvas in front, under an object without one", [&] {
			 front = &GameObject::Create("Front Canvas", holder);
			 front->AddComponent<RectTransform>();
			 // 2 puts this canvas ahead of the one on "e", which sorts at 1.
			 front->AddComponent<Canvas>([](Canvas &canvas) { canvas.sortingOrder = 2; });
			 scene.app.Step();
			 scene.Panel("f", {0, 0}, {100, 100}, front);
		 }, {"f", "e"}},
		{"that object hidden", [&] { holder.SetActive(false); }, {"e"}},
		{"changed while hidden, shown again", [&] {
			 // Added after "f" under the same canvas, so it must come out in front of "f" once the
			 // holder is shown.
			 scene.Panel("g", {0, 0}, {100, 100}, front);
			 holder.SetActive(true);
		 }, {"g", "f", "e"}},
		{"the group letting casts through destroyed alone", [&] { Destroy(*a.GetComponent<CanvasGroup>()); },
			{"g", "f", "e", "a"}},
		{"the object above the front canvas destroyed, freed", [&] {
			 Destroy(holder);
			 // Destroying the holder takes the canvas and both its panels out of casts at once;
			 // the second check, after the frame, covers the time when they are freed.
			 EXPECT_EQ(Names(EventSystem::RaycastUI({20, 20})), (Strings{"e", "a"}));
			 scene.app.Step();
		 }, {"e", "a"}},
	};
	for (const Step &step : steps)
	{
		// Unless a step runs a frame itself, the cast follows in the same frame as the change, so
		// a destroyed element must be gone from the hits before it is freed.
		step.apply();
		EXPECT_EQ(Names(EventSystem::RaycastUI({20, 20})), step.hits) << step.change;
	}
}

// An element keeps the inverse of its world matrix between casts: a move of it or of anything
// above it (position, scale, rotation, a new parent) after an earlier cast must show in the next.
TEST(UIRaycast, HitsFollowMovesOfTheElementAndItsParentsAfterAnEarlierCast)
{
	UITestScene scene;
	// Only "leaf" has an image, so the result is either "leaf" or nothing.
	GameObject &grand = scene.Panel("grand", {0, 0}, {300, 300}, nullptr, false);
	GameObject &parent = scene.Panel("parent", {0, 0}, {200, 200}, &grand, false);
	GameObject &leaf = scene.Panel("leaf", {0, 0}, {40, 40}, &parent);
	GameObject &other = scene.Panel("other", {0, 0}, {300, 300}, nullptr, false);
	RectTransform &leafRect = *leaf.GetComponent<RectTransform>();
	struct Step
	{
		const char *change;
		std::function<void()> apply;
		Strings hits;
		Vector2 local; // the cast point in the leaf's own space
	};
	// Steps build on each other. When the grandparent is scaled it sits at -10 and the parent at
	// 10 inside it, so the leaf's corner is at -10 + 10 * 0.25 = -7.5 and the point is (20 + 7.5)
	// / 0.25 = 110 in the leaf's space.
	const Step steps[] = {
		{"start", [] {}, {"leaf"}, {20, 20}},
		{"moved itself", [&] { leafRect.SetAnchoredPosition({100, 100}); }, {}, {-80, -80}},
		{"moved back", [&] { leafRect.SetAnchoredPosition({0, 0}); }, {"leaf"}, {20, 20}},
		{"parent moved", [&] { parent.GetComponent<RectTransform>()->SetAnchoredPosition({10, 10}); }, {"leaf"}, {10, 10}},
		{"grandparent moved", [&] { grand.GetComponent<RectTransform>()->SetAnchoredPosition({-10, -10}); }, {"leaf"},
			{20, 20}},
		{"grandparent scaled", [&] { grand.GetTransform().SetLocalScale({0.25f, 0.25f, 1}); }, {}, {110, 110}},
		{"scaled back, rotated", [&] {
			 // Scale returns to 1 so the turn is measured alone: the point is 30 from the
			 // grandparent's corner, -30 after the half turn, and -40 from the parent's offset of
			 // 10.
			 grand.GetTransform().SetLocalScale({1, 1, 1});
			 grand.GetTransform().SetLocalEulerAngles({0, 0, 180});
		 }, {}, {-40, -40}},
		{"rotated back", [&] { grand.GetTransform().SetLocalEulerAngles({0, 0, 0}); }, {"leaf"}, {20, 20}},
		{"parent under another", [&] { parent.GetTransform().SetParent(&other.GetTransform(), false); }, {"leaf"},
			{10, 10}},
		{"parent moved there", [&] { parent.GetComponent<RectTransform>()->SetAnchoredPosition({30, 30}); }, {}, {-10, -10}},
	};
	for (const Step &step : steps)
	{
		step.apply();
		EXPECT_EQ(Names(EventSystem::RaycastUI({20, 20})), step.hits) << step.change;
		// Checked on misses too, where an empty list would not tell how far off the point fell.
		const Vector2 local = leafRect.ScreenToLocal({20, 20});
		EXPECT_NEAR(local.x, step.local.x, 1e-3f) << step.change;
		EXPECT_NEAR(local.y, step.local.y, 1e-3f) << step.change;
	}
}

// A cast keeps each canvas's tree between casts: once an element in it is freed, the blocks it
// held go first to what is made next, here an image outside every canvas.
TEST(UIRaycast, AFreedElementsPlaceTakenOutsideEveryCanvasIsNoTarget)
{
	UITestScene scene;
	// Made before "gone" is freed, so that it cannot take the freed memory meant for the stray
	// image.
	GameObject &outside = GameObject::Create("outside");
	GameObject &gone = scene.Panel("gone", {0, 0}, {100, 100});
	// This cast makes the canvas's tree known while "gone" is in it; without that hit the rest
	// would prove nothing, hence the assert.
	ASSERT_EQ(Names(EventSystem::RaycastUI({20, 20})), Strings{"gone"});
	Destroy(gone);
	scene.app.Step();
	RectTransform &stray = GameObject::CreateRect("stray", outside);
	// Gives the stray the same 100 x 100 square at the corner, so the cast point lies inside it
	// and only its place outside every canvas keeps it from being hit.
	stray.Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
	stray.GetGameObject().AddComponent<Image>();
	EXPECT_EQ(Names(EventSystem::RaycastUI({20, 20})), Strings{});
}

TEST(UIEvents, TapOnAButtonClicksOnceWithEnterDownUpExit)
{
	UITestScene scene;
	GameObject &panel = scene.Panel("panel", {0, 0}, {500, 500});
	GameObject &button = scene.Panel("button", {100, 100}, {200, 80}, &panel);
	int clicks = 0;
	button.AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });
	Strings log;
	Watch(panel, log);
	Input::Headless().Tap({150, 130});
	// Enough frames for the whole tap, including the exit after the lift.
	scene.app.Step(3);
	EXPECT_EQ(clicks, 1);
	// The panel hears enter and exit (it is an ancestor); down, up and click go to the button.
	EXPECT_EQ(log, (Strings{"panel enter", "panel exit"}));

	// A touch that starts on the button and ends off it does not click.
	Input::Headless().Drag({150, 130}, {600, 600}, 5);
	// The press, five moves and the lift take seven frames, with one to spare. The end point is
	// outside the panel as well as the button.
	scene.app.Step(8);
	EXPECT_EQ(clicks, 1);
	// A disabled button does not click.
	button.GetComponent<Button>()->SetInteractable(false);
	Input::Headless().Tap({150, 130});
	scene.app.Step(3);
	EXPECT_EQ(clicks, 1);
}

TEST(UIEvents, DragsAndRemovableTriggerEntries)
{
	UITestScene scene;
	GameObject &source = scene.Panel("source", {0, 0}, {100, 100});
	GameObject &target = scene.Panel("target", {300, 0}, {100, 100});
	Strings log;
	Watch(source, log);
	Watch(target, log);
	// The touch goes through x = 50, 150, 250 and 350; the middle two fall in the gap between the
	// source's right edge at 100 and the target's left edge at 300.
	Input::Headless().Drag({50, 50}, {350, 50}, 3);
	// The source goes on hearing the drag while the pointer is over the target, and gets the up
	// but no click; the drop reaches the target before the source's drag ends.
	scene.app.Step(6);
	// Frame by frame: the press; 100 px on (off the source, past the threshold); 200 px; over the
	// target; the lift.
	EXPECT_EQ(log, (Strings{"source enter", "source down", "source exit", "source begin drag", "source drag",
					   "source drag", "target enter", "source drag", "source up", "target drop", "source end drag",
					   "target exit"}));

	// Removing the click entry stops the clicks; other entries go on.
	log.clear();
	EventTrigger *trigger = source.GetComponent<EventTrigger>();
	// Watch added one entry of each type, so the first removal succeeds and the second finds
	// nothing.
	ASSERT_TRUE(trigger->RemoveFirst(EventTriggerType::PointerClick));
	EXPECT_FALSE(trigger->RemoveFirst(EventTriggerType::PointerClick));
	Input::Headless().Tap({50, 50});
	scene.app.Step(3);
	EXPECT_EQ(log, (Strings{"source enter", "source down", "source up", "source exit"}));
	EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
}

TEST(UIEvents, PointerOverUIWhileTouching)
{
	UITestScene scene;
	scene.Panel("hud", {0, 0}, {100, 100});
	HeadlessInput &input = Input::Headless();
	input.TouchDown(1, {50, 50});
	scene.app.Step();
	EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());
	// The finger is still down but off the panel, so the answer must follow its position and not
	// merely the touch.
	input.TouchMove(1, {500, 500});
	scene.app.Step();
	EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
	// The lift gets a frame of its own, so the touch is over when the test ends.
	input.TouchUp(1);
	scene.app.Step();
}

// The selection hears UPDATE_SELECTED every frame from whichever of its components takes it now:
// each change below comes after frames in which the selection was already asked.
TEST(UIEvents, UpdateSelectedFollowsTheSelectionsComponentsFrameByFrame)
{
	UITestScene scene;
	GameObject &first = scene.Panel("first", {0, 0}, {100, 100});
	GameObject &second = scene.Panel("second", {200, 0}, {100, 100});
	int heard = 0;
	const auto listen = [&heard](EventTrigger &trigger) {
		trigger.Add(EventTriggerType::UpdateSelected, [&heard](PointerEventData &) { ++heard; });
	};
	EventSystem &events = EventSystem::current();
	events.SetSelectedGameObject(&first);
	scene.app.Step(2);
	// The selected object has no trigger yet, so nothing counts the event.
	EXPECT_EQ(heard, 0);

	struct Case
	{
		const char *change;
		std::function<void()> make;
		int perFrame;
	};
	// Set by the first case and used by the later ones, which therefore must run in order.
	EventTrigger *trigger = nullptr;
	// The first trigger is left without its entry before the second one is added, so one call a
	// frame is expected, not two. The second was added last, which is why back() finds it.
	const Case cases[] = {
		{"a trigger without the entry added", [&] { trigger = &first.AddComponent<EventTrigger>(); }, 0},
		{"the entry added to that trigger", [&] { listen(*trigger); }, 1},
		{"the trigger disabled", [&] { trigger->SetEnabled(false); }, 0},
		{"enabled again", [&] { trigger->SetEnabled(true); }, 1},
		{"the entry removed", [&] { trigger->RemoveFirst(EventTriggerType::UpdateSelected); }, 0},
		{"a second trigger with the entry", [&] { listen(first.AddComponent<EventTrigger>()); }, 1},
		{"the object hidden", [&] { first.SetActive(false); }, 0},
		{"shown again", [&] { first.SetActive(true); }, 1},
		{"the second trigger destroyed", [&] { Destroy(*first.GetComponents<EventTrigger>().back()); }, 0},
		{"the entry given back to the first", [&] { listen(*trigger); }, 1},
		{"the first destroyed at once", [&] { DestroyImmediate(*trigger); }, 0},
		{"another object selected", [&] { listen(second.AddComponent<EventTrigger>()); events.SetSelectedGameObject(&second); }, 1},
		{"nothing selected", [&] { events.SetSelectedGameObject(nullptr); }, 0},
	};
	for (const Case &c : cases)
	{
		c.make();
		// Cleared after the change, so that only the three frames that follow are counted.
		heard = 0;
		scene.app.Step(3);
		// The exact count means a change must take hold in the very next frame: a trigger that
		// still heard one frame after being disabled would give 1 instead of 0.
		EXPECT_EQ(heard, 3 * c.perFrame) << c.change;
	}
}
