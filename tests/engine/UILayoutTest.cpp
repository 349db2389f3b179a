#include "UITestScene.h"

#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/Text.h"
#include "engine/UILayout.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using EngineTest::UITestScene;

namespace {

RectTransform &RectOf(GameObject &object)
{
	return dynamic_cast<RectTransform &>(object.GetTransform());
}

void ExpectRect(const Rect &actual, const Rect &expected)
{
	EXPECT_NEAR(actual.x, expected.x, 1e-3f);
	EXPECT_NEAR(actual.y, expected.y, 1e-3f);
	EXPECT_NEAR(actual.width, expected.width, 1e-3f);
	EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

} // namespace

TEST(UILayout, OverlayCanvasScalesToTheScreenAndWorldPositionsArePixels)
{
	UITestScene scene;
	// A half-size screen: the 1920 x 1080 reference scales by 0.5.
	Screen::SetResolution(960, 540, false);
	GameObject &corner = scene.Panel("corner", {0, 0}, {100, 100});
	RectOf(corner).Set({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100});
	scene.app.Step();
	EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 0.5f);
	ExpectRect(RectOf(*scene.root).rect(), Rect(-960, -540, 1920, 1080));
	// The corner panel's pivot sits 10 canvas units (5 pixels) in from the screen's top-right.
	const Vector3 world = corner.GetTransform().Position();
	EXPECT_NEAR(world.x, 955, 1e-3f);
	EXPECT_NEAR(world.y, 535, 1e-3f);
	ExpectRect(RectOf(corner).WorldRect(), Rect(905, 485, 50, 50));
}

// The scale is kept between frames; each input changed after it was asked must show at once,
// and in the canvas's fit at the next layout phase, whether or not the scale was asked first.
TEST(UILayout, CanvasScaleFollowsEachOfItsInputs)
{
	for (const bool askedFirst : {true, false})
	{
	UITestScene scene;
	Canvas &canvas = *scene.canvas;
	struct Case
	{
		const char *what;
		std::function<void()> change;
		float scale;
	};
	const Case cases[] = {
		{"the reference screen", [] {}, 1.0f},
		{"a smaller screen", [] { Screen::SetResolution(960, 540, false); }, 0.5f},
		// 960 / 1920 by width, 540 / 540 by height: 0.5 and 1 blended on logarithms.
		{"another reference", [&] { canvas.referenceResolution = {1920, 540}; }, 0.70710677f},
		{"matching the width", [&] { canvas.matchWidthOrHeight = 0.0f; }, 0.5f},
		{"expanding", [&] { canvas.screenMatchMode = ScreenMatchMode::Expand; }, 0.5f},
		{"shrinking", [&] { canvas.screenMatchMode = ScreenMatchMode::Shrink; }, 1.0f},
		{"a wider screen", [] { Screen::SetResolution(3840, 540, false); }, 2.0f},
		{"a constant size", [&] { canvas.scaleMode = CanvasScaleMode::ConstantPixelSize; canvas.scaleFactor = 3.0f; }, 3.0f},
		{"scaled again", [&] { canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize; }, 2.0f},
	};
	for (const Case &c : cases)
	{
		c.change();
		if (askedFirst)
		{
			EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale) << c.what;
		}
		scene.app.Step();
		EXPECT_FLOAT_EQ(scene.root->GetTransform().LocalScale().x, c.scale) << c.what << (askedFirst ? "" : ", not asked first");
	}
	}
}

TEST(UILayout, ChildrenFollowTheirParentsRectangleInTheLayoutPhase)
{
	UITestScene scene;
	GameObject &panel = scene.Panel("panel", {100, 100}, {400, 200});
	GameObject &bar = scene.Panel("bar", {0, 0}, {0, 0}, &panel);
	RectOf(bar).Stretch(10, 10, 10, 150); // along the panel's bottom, 40 tall
	scene.app.Step();
	ExpectRect(RectOf(bar).WorldRect(), Rect(110, 110, 380, 40));
	RectOf(panel).SetSizeDelta({600, 200});
	// The rectangle is right at once; the world position follows in the layout phase.
	EXPECT_FLOAT_EQ(RectOf(bar).rect().width, 580);
	scene.app.Step();
	ExpectRect(RectOf(bar).WorldRect(), Rect(110, 110, 580, 40));
	// Moving the transform directly keeps the anchors and works out the anchored position.
	bar.GetTransform().SetPosition({400, 300, 0});
	scene.app.Step();
	EXPECT_NEAR(bar.GetTransform().Position().x, 400, 1e-3f);
	// Its pivot (bottom-left) is 300 right and 200 up from the panel's bottom-left anchor.
	EXPECT_EQ(RectOf(bar).anchoredPosition(), Vector2(300, 200));
	EXPECT_FLOAT_EQ(RectOf(bar).rect().width, 580);
	EXPECT_FALSE(scene.canvas->LayoutDirty());
}

TEST(UILayout, VerticalGroupWithContentFitterAndTexts)
{
	UITestScene scene;
	GameObject &list = scene.Panel("list", {0, 0}, {300, 0}, nullptr, false);
	RectOf(list).Set({0, 1}, {0, 1}, {0, 1}, {50, -50}, {300, 0});
	list.AddComponent<VerticalLayoutGroup>([](VerticalLayoutGroup &g) {
		g.padding = {10, 10, 10, 10};
		g.spacing = 5;
		g.childControlWidth = g.childControlHeight = true;
		g.childForceExpandHeight = false;
	});
	list.AddComponent<ContentSizeFitter>([](ContentSizeFitter &f) { f.verticalFit = FitMode::PreferredSize; });
	// Three lines: a text that wraps at the group's width, a fixed row, a text on one line.
	GameObject &longText = scene.Panel("long", {0, 0}, {0, 0}, &list, false);
	longText.AddComponent<Text>([](Text &t) {
		t.settings.fontSize = 20; // 10 per character, 24 per line
		t.SetText("one two three four five six seven eight");
	});
	GameObject &row = scene.Panel("row", {0, 0}, {0, 0}, &list);
	row.AddComponent<LayoutElement>([](LayoutElement &e) { e.preferredHeight = 30; });
	GameObject &shortText = scene.Panel("short", {0, 0}, {0, 0}, &list, false);
	shortText.AddComponent<Text>([](Text &t) {
		t.settings.fontSize = 20;
		t.SetText("end");
	});
	scene.app.Step();
	// 280 wide inside the padding: 28 characters a line, so the long text takes two lines.
	EXPECT_FLOAT_EQ(RectOf(longText).rect().width, 280);
	EXPECT_FLOAT_EQ(RectOf(longText).rect().height, 48);
	EXPECT_EQ(longText.GetComponent<Text>()->Layout().lineCount, 2);
	EXPECT_FLOAT_EQ(RectOf(row).rect().height, 30);
	// The list grows to fit: padding, 48 + 5 + 30 + 5 + 24, padding.
	EXPECT_FLOAT_EQ(RectOf(list).rect().height, 10 + 48 + 5 + 30 + 5 + 24 + 10);
	// Its top stays 50 below the canvas's top; children stack from it.
	ExpectRect(RectOf(longText).WorldRect(), Rect(60, 1080 - 50 - 10 - 48, 280, 48));
	ExpectRect(RectOf(shortText).WorldRect(), Rect(60, 1080 - 50 - 10 - 48 - 5 - 30 - 5 - 24, 280, 24));

	// Hiding a child re-lays the group out in the next layout phase.
	row.SetActive(false);
	scene.app.Step();
	EXPECT_FLOAT_EQ(RectOf(list).rect().height, 10 + 48 + 5 + 24 + 10);
	// A text change resizes at once with ForceRebuild.
	shortText.GetComponent<Text>()->SetText("end\nof\nlist");
	UILayout::ForceRebuild(RectOf(list));
	EXPECT_FLOAT_EQ(RectOf(list).rect().height, 10 + 48 + 5 + 72 + 10);
	EXPECT_EQ(shortText.GetComponent<Text>()->PlainText(), "end\nof\nlist");
}

TEST(UILayout, HorizontalAndGridGroups)
{
	UITestScene scene;
	GameObject &row = scene.Panel("row", {0, 0}, {500, 100}, nullptr, false);
	row.AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup &g) {
		g.spacing = 10;
		g.childAlignment = TextAnchor::MiddleCenter;
		g.childForceExpandWidth = g.childForceExpandHeight = false;
	});
	GameObject &a = scene.Panel("a", {0, 0}, {100, 50}, &row);
	GameObject &b = scene.Panel("b", {0, 0}, {100, 80}, &row);
	scene.app.Step();
	// Not sized by the group: they keep their sizes, centred as a pair (210 wide in 500).
	ExpectRect(RectOf(a).WorldRect(), Rect(145, 25, 100, 50));
	ExpectRect(RectOf(b).WorldRect(), Rect(255, 10, 100, 80));

	GameObject &grid = scene.Panel("grid", {0, 200}, {340, 300}, nullptr, false);
	grid.AddComponent<GridLayoutGroup>([](GridLayoutGroup &g) {
		g.cellSize = {100, 100};
		g.cellSpacing = {20, 20};
	});
	for (int i = 0; i < 4; ++i)
		scene.Panel("cell " + std::to_string(i), {0, 0}, {1, 1}, &grid);
	scene.app.Step();
	ExpectRect(RectOf(*GameObject::Find("cell 3")).WorldRect(), Rect(0, 500 - 100 - 20 - 100, 100, 100));
	ExpectRect(RectOf(*GameObject::Find("cell 2")).WorldRect(), Rect(240, 400, 100, 100));
}

// A move, turn or scale of an element changes no rectangle, so it rebuilds nothing; a move the
// element's layout group overrules, and a new parent, still do.
TEST(UILayout, OnlyChangesThatCanMoveOtherElementsMarkTheLayout)
{
	UITestScene scene;
	GameObject &panel = scene.Panel("panel", {100, 100}, {400, 200});
	GameObject &bar = scene.Panel("bar", {0, 0}, {0, 0}, &panel);
	RectOf(bar).Stretch(10, 10, 10, 150);
	GameObject &row = scene.Panel("row", {0, 400}, {500, 100}, nullptr, false);
	row.AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup &g) { g.childForceExpandWidth = false; });
	GameObject &cell = scene.Panel("cell", {0, 0}, {100, 50}, &row);
	scene.app.Step();
	const Vector3 cellPlace = cell.GetTransform().Position();
	ASSERT_FALSE(scene.canvas->LayoutDirty());

	panel.GetTransform().SetPosition({300, 200, 0});
	panel.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
	panel.GetTransform().SetLocalScale({2, 2, 1});
	RectOf(panel).SetAnchoredPosition({150, 120});
	EXPECT_FALSE(scene.canvas->LayoutDirty());
	scene.app.Step();
	// The bar rides along in the panel's own space, stretched as before.
	EXPECT_EQ(RectOf(panel).anchoredPosition(), Vector2(150, 120));
	ExpectRect(RectOf(bar).rect(), Rect(0, 0, 380, 40));
	EXPECT_EQ(bar.GetTransform().LocalPosition(), Vector3(10, 10, 0));

	cell.GetTransform().SetPosition({700, 700, 0});
	EXPECT_TRUE(scene.canvas->LayoutDirty());
	scene.app.Step();
	EXPECT_NEAR(cell.GetTransform().Position().x, cellPlace.x, 1e-3f);
	EXPECT_NEAR(cell.GetTransform().Position().y, cellPlace.y, 1e-3f);

	// A text's new size matters only to a group over it or a fitter on it.
	GameObject &free = scene.Panel("free", {0, 0}, {100, 20}, &panel, false);
	free.AddComponent<Text>().SetText("one");
	GameObject &fitted = scene.Panel("fitted", {0, 0}, {0, 20}, &panel, false);
	fitted.AddComponent<Text>([](Text &t) { t.settings.fontSize = 20; });
	fitted.AddComponent<ContentSizeFitter>([](ContentSizeFitter &f) { f.horizontalFit = FitMode::PreferredSize; });
	GameObject &grouped = scene.Panel("grouped", {0, 0}, {0, 50}, &row, false);
	grouped.AddComponent<Text>();
	scene.app.Step();
	free.GetComponent<Text>()->SetText("one two three");
	EXPECT_FALSE(scene.canvas->LayoutDirty());
	fitted.GetComponent<Text>()->SetText("four");
	EXPECT_TRUE(scene.canvas->LayoutDirty());
	scene.app.Step();
	EXPECT_FLOAT_EQ(RectOf(fitted).rect().width, 40); // 10 per character at size 20
	grouped.GetComponent<Text>()->SetText("five");
	EXPECT_TRUE(scene.canvas->LayoutDirty());
	scene.app.Step();

	bar.GetTransform().SetParent(&row.GetTransform(), false);
	EXPECT_TRUE(scene.canvas->LayoutDirty());
	scene.app.Step();
	// Now a cell of the row: placed right of the other two.
	EXPECT_NEAR(bar.GetTransform().Position().x, cellPlace.x + 100, 1e-3f);
}

// A hidden element is left out of the layout passes; shown again, it and what lies under it are
// laid out again without the rest of the canvas.
TEST(UILayout, ShownElementsCatchUpWithChangesMadeWhileHidden)
{
	UITestScene scene;
	GameObject &panel = scene.Panel("panel", {100, 100}, {400, 200});
	GameObject &box = scene.Panel("box", {0, 0}, {0, 0}, &panel, false); // no graphic of its own
	RectOf(box).Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}); // in the panel's top-right corner
	GameObject &inner = scene.Panel("inner", {0, 0}, {0, 0}, &box);
	RectOf(inner).Stretch(10, 10, 10, 10);
	scene.app.Step();
	ExpectRect(RectOf(inner).WorldRect(), Rect(410, 210, 80, 80));

	box.SetActive(false);
	RectOf(panel).SetSizeDelta({600, 300});
	scene.app.Step();
	box.SetActive(true);
	EXPECT_FALSE(scene.canvas->LayoutDirty());
	scene.app.Step();
	ExpectRect(RectOf(box).WorldRect(), Rect(600, 300, 100, 100));
	ExpectRect(RectOf(inner).WorldRect(), Rect(610, 310, 80, 80));

	// Shown and destroyed in the same frame: nothing is left to lay out.
	box.SetActive(false);
	scene.app.Step();
	box.SetActive(true);
	Destroy(&box);
	scene.app.Step();
	EXPECT_EQ(GameObject::Find("inner"), nullptr);
}

// Rectangles are kept between changes: every change above an element shows in its rectangle at
// once, before any layout phase.
TEST(UILayout, RectanglesFollowEveryChangeAboveThemAtOnce)
{
	UITestScene scene;
	GameObject &panel = scene.Panel("panel", {0, 0}, {400, 200});
	GameObject &middle = scene.Panel("middle", {0, 0}, {0, 0}, &panel);
	RectOf(middle).Stretch(10, 10, 10, 10);
	GameObject &inner = scene.Panel("inner", {0, 0}, {0, 0}, &middle);
	RectOf(inner).Stretch(10, 10, 10, 10);
	GameObject &other = scene.Panel("other", {0, 0}, {100, 100});
	ExpectRect(RectOf(inner).rect(), Rect(0, 0, 360, 160));

	RectOf(panel).SetSizeDelta({600, 300});
	ExpectRect(RectOf(inner).rect(), Rect(0, 0, 560, 260));
	RectOf(middle).SetAnchors({0, 0}, {0.5f, 1});
	ExpectRect(RectOf(inner).rect(), Rect(0, 0, 260, 260));
	RectOf(inner).SetPivot({0.5f, 0.5f});
	ExpectRect(RectOf(inner).rect(), Rect(-130, -130, 260, 260));
	RectOf(panel).Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
	ExpectRect(RectOf(inner).rect(), Rect(-30, -80, 60, 160));
	inner.GetTransform().SetParent(&other.GetTransform(), false);
	ExpectRect(RectOf(inner).rect(), Rect(-40, -40, 80, 80));
	// A plain transform in between cuts the chain: its children lie in an empty rectangle.
	GameObject &plain = GameObject::Create("plain", &other.GetTransform());
	inner.GetTransform().SetParent(&plain.GetTransform(), false);
	ExpectRect(RectOf(inner).rect(), Rect(10, 10, -20, -20));
	plain.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50});
	ExpectRect(RectOf(inner).rect(), Rect(-15, -15, 30, 30));

	// An element without children changes its own rectangle alone; once it has a child, its
	// changes reach the child's.
	GameObject &leaf = scene.Panel("leaf", {0, 0}, {40, 40}, &other);
	GameObject &sibling = scene.Panel("sibling", {0, 0}, {20, 20}, &other);
	ExpectRect(RectOf(leaf).rect(), Rect(0, 0, 40, 40));
	ExpectRect(RectOf(sibling).rect(), Rect(0, 0, 20, 20));
	RectOf(leaf).SetSizeDelta({60, 40});
	ExpectRect(RectOf(leaf).rect(), Rect(0, 0, 60, 40));
	ExpectRect(RectOf(sibling).rect(), Rect(0, 0, 20, 20));
	RectTransform &made = GameObject::CreateRect("made", leaf);
	EXPECT_EQ(made.GetGameObject().GetComponent<RectTransform>(), &made);
	made.Stretch(5, 5, 5, 5);
	ExpectRect(made.rect(), Rect(-25, -15, 50, 30));
	RectOf(leaf).SetSizeDelta({80, 40});
	ExpectRect(made.rect(), Rect(-35, -15, 70, 30));
	RectOf(made.GetGameObject()).SetPivot({0, 0});
	ExpectRect(made.rect(), Rect(0, 0, 70, 30));
	ExpectRect(RectOf(leaf).rect(), Rect(0, 0, 80, 40));
}

// Which canvas is a root and which children a group lays out are kept between changes of the
// tree: every change made after a quiet frame still shows. The children have no graphic, whose
// own notices would mark the layout anyway.
TEST(UILayout, RootsAndGroupChildrenFollowEveryChangeOfTheTree)
{
	UITestScene scene;
	GameObject &row = scene.Panel("row", {0, 0}, {500, 100}, nullptr, false);
	row.AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup &g) { g.childForceExpandWidth = false; });
	GameObject *a = &scene.Panel("a", {0, 0}, {100, 50}, &row, false);
	GameObject *b = &scene.Panel("b", {0, 0}, {100, 50}, &row, false);
	GameObject *c = &scene.Panel("c", {0, 0}, {100, 50}, &row, false);
	auto x = [](GameObject *object) { return object->GetTransform().Position().x; };
	struct Step
	{
		const char *change;
		std::function<void()> make;
		std::function<void()> check;
	};
	GameObject *d = nullptr;
	const Step steps[] = {
		{"hide", [&] { b->SetActive(false); }, [&] { EXPECT_FLOAT_EQ(x(c), 100); }},
		{"show", [&] { b->SetActive(true); }, [&] { EXPECT_FLOAT_EQ(x(c), 200); }},
		{"reorder", [&] { c->GetTransform().SetSiblingIndex(0); }, [&] { EXPECT_FLOAT_EQ(x(a), 100); }},
		{"destroy", [&] { Destroy(a); }, [&] { EXPECT_FLOAT_EQ(x(b), 100); }},
		{"add", [&] { d = &scene.Panel("d", {0, 0}, {100, 50}, &row, false); }, [&] { EXPECT_FLOAT_EQ(x(d), 200); }},
		{"leave", [&] { c->GetTransform().SetParent(&scene.root->GetTransform()); }, [&] { EXPECT_FLOAT_EQ(x(b), 0); }},
	};
	for (const Step &step : steps)
	{
		SCOPED_TRACE(step.change);
		scene.app.Step();
		scene.app.Step();
		step.make();
		scene.app.Step();
		step.check();
	}

	// A canvas on a panel is nested until the canvas above goes, and again when put under one.
	GameObject &inner = scene.Panel("inner", {0, 0}, {10, 10}, &row, false);
	Canvas &nested = inner.AddComponent<Canvas>();
	EXPECT_FALSE(nested.isRootCanvas());
	GameObject &holder = GameObject::Create("holder");
	holder.AddComponent<RectTransform>();
	inner.GetTransform().SetParent(&holder.GetTransform());
	EXPECT_TRUE(nested.isRootCanvas());
	Canvas &above = holder.AddComponent<Canvas>();
	EXPECT_FALSE(nested.isRootCanvas());
	Destroy(&above);
	EXPECT_TRUE(nested.isRootCanvas());
	scene.app.Step();
	inner.GetTransform().SetParent(&row.GetTransform());
	EXPECT_FALSE(nested.isRootCanvas());
	GameObject &top = GameObject::Create("top");
	top.AddComponent<RectTransform>();
	holder.GetTransform().SetParent(&top.GetTransform());
	inner.GetTransform().SetParent(&holder.GetTransform());
	EXPECT_TRUE(nested.isRootCanvas());
	top.AddComponent<Canvas>();
	EXPECT_FALSE(nested.isRootCanvas());
}
