/*
 * Checks 2D shape queries, anchored rectangle placement, screen scaling and group layout against
 * small inputs whose answers can be worked out by hand. The tests share no state: they build
 * shapes or settings locally, call the engine and compare the result, mostly within a small
 * tolerance. Arrange calls deliver rectangles through a vector that is reused between calls, so an
 * expectation refers to the latest call before it. Axis 0 is horizontal and axis 1 vertical, and y
 * grows upwards, so rows that start at the top have falling y values.
 */
#include "engine/LayoutSolver.h"
#include "engine/RectLayout.h"
#include "engine/Shape2D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

// Compares per component, so a failure shows which axis is off. The reported line is the one in
// here, not the caller's, which is why table-driven callers need a trace naming the case.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f)
{
	EXPECT_NEAR(actual.x, expected.x, tolerance);
	EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void ExpectRect(const Rect &actual, const Rect &expected)
{
	EXPECT_NEAR(actual.x, expected.x, 1e-4f);
	EXPECT_NEAR(actual.y, expected.y, 1e-4f);
	EXPECT_NEAR(actual.width, expected.width, 1e-4f);
	EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

} // namespace

TEST(Shape2D, RotatedBoxIsHitInsideAndMissedBeyondItsCorners)
{
	// A card 2 wide and 3 tall, turned 45 degrees about (10, 0).
	const Shape2D card = Shape2D::Box(Affine2D::TRS({10, 0}, 45, {1, 1}), {2, 3});
	EXPECT_TRUE(card.Contains({10, 0}));
	// The unrotated corner region (1, 1.5) is now outside; along the rotated long axis it is inside.
	EXPECT_FALSE(card.Contains({10.95f, 1.45f}));
	// The box and Vector2::Rotate must turn the same way for this to hold. Half the height is 1.5,
	// so 1.45 along the turned axis is inside and 1.55 is outside.
	const Vector2 up = Vector2::Rotate({0, 1}, 45);
	EXPECT_TRUE(card.Contains(Vector2(10, 0) + up * 1.45f));
	EXPECT_FALSE(card.Contains(Vector2(10, 0) + up * 1.55f));
	// Just inside and just outside a corner.
	const Vector2 corner = Vector2(10, 0) + Vector2::Rotate({1, 1.5f}, 45);
	const Vector2 inward = (Vector2(10, 0) - corner).Normalized();
	EXPECT_TRUE(card.Contains(corner + inward * 0.02f));
	EXPECT_FALSE(card.Contains(corner - inward * 0.02f));
	// From 3 units out along the diagonal, both local coordinates exceed the half sizes (1, 1.5),
	// so the nearest point is the corner itself and not a point on an edge.
	ExpectNear(card.ClosestPoint(corner - inward * 3.0f), corner);
}

TEST(Shape2D, BoxUnderScaledRotatedParentIsAParallelogram)
{
	// A unit box turned 90 degrees under a parent scaled (2, 1): the stretch applies in the
	// parent's axes, so the box's local y (now along x) is the one that doubles.
	const Affine2D parent = Affine2D::TRS({0, 0}, 0, {2, 1});
	const Affine2D child = Affine2D::TRS({1, 0}, 90, {1, 1});
	// The child transform applies first: its centre goes to (1, 0), then the parent's stretch
	// moves it to (2, 0) and doubles the x extent, giving x from 1 to 3. Multiplying in the other
	// order would give a box 1 wide and 2 tall.
	const Shape2D box = Shape2D::Box(parent * child, {1, 1});
	const Rect bounds = box.Bounds();
	ExpectRect(bounds, Rect(1, -0.5f, 2, 1));
	EXPECT_TRUE(box.Contains({2.9f, 0.4f}));
	EXPECT_FALSE(box.Contains({3.1f, 0}));
	// Squashed flat: nothing is inside.
	EXPECT_FALSE(Shape2D::Box(Affine2D::TRS({0, 0}, 0, {0, 1}), {1, 1}).Contains({0, 0}));
}

TEST(Shape2D, RaycastsAgainstBoxesAndCircles)
{
	// Spans x from 4 to 6 and y from -1 to 1, so a ray from the origin along x enters at distance
	// 4.
	const Shape2D box = Shape2D::Box(Affine2D::TRS({5, 0}, 0, {1, 1}), {2, 2});
	const auto hit = box.Raycast({0, 0}, {1, 0}, 100);
	// A miss gives an empty result, so the assertion has to end the test before the result is
	// dereferenced.
	ASSERT_TRUE(hit);
	EXPECT_FLOAT_EQ(hit->distance, 4);
	ExpectNear(hit->point, {4, 0});
	// The misses have different causes: the length limit ends before the face at 4, the ray points
	// away, and the ray runs parallel above the top edge at y = 1.
	EXPECT_FALSE(box.Raycast({0, 0}, {1, 0}, 3.9f));
	EXPECT_FALSE(box.Raycast({0, 0}, {-1, 0}, 100));
	EXPECT_FALSE(box.Raycast({0, 2}, {1, 0}, 100));
	// From inside: distance 0 at the origin.
	const auto inside = box.Raycast({5.5f, 0.5f}, {0, 1}, 10);
	ASSERT_TRUE(inside);
	EXPECT_EQ(inside->distance, 0);
	ExpectNear(inside->point, {5.5f, 0.5f});

	// A rotated box: the ray along x meets the diamond's left corner.
	const Shape2D diamond = Shape2D::Box(Affine2D::TRS({5, 0}, 45, {1, 1}), {2, 2});
	const auto corner = diamond.Raycast({0, 0}, {1, 0}, 100);
	ASSERT_TRUE(corner);
	// Half the diagonal of a 2 by 2 square is the square root of 2, which puts the left corner at
	// about 3.586.
	EXPECT_NEAR(corner->distance, 5 - std::sqrt(2.0f), 1e-4f);

	const Shape2D circle = Shape2D::Circle({0, 10}, 2);
	const auto round = circle.Raycast({0, 0}, {0, 1}, 100);
	ASSERT_TRUE(round);
	EXPECT_FLOAT_EQ(round->distance, 8);
	EXPECT_FALSE(circle.Raycast({0, 0}, {0, -1}, 100));
	EXPECT_FALSE(circle.Raycast({3, 0}, {0, 1}, 100));
	// The centres are 3 apart and the first radius is 2, so a radius of 1 would just touch; the
	// two values sit on either side of that.
	EXPECT_TRUE(circle.OverlapsCircle({0, 13}, 1.01f));
	EXPECT_FALSE(circle.OverlapsCircle({0, 13}, 0.99f));
	// The box ends at x = 6, leaving a gap of 0.5 to the circle's centre.
	EXPECT_TRUE(box.OverlapsCircle({6.5f, 0}, 0.6f));
	EXPECT_FALSE(box.OverlapsCircle({6.5f, 0}, 0.4f));
	ExpectNear(circle.ClosestPoint({0, 0}), {0, 8});
}

TEST(RectLayout, AnchorsPivotAndSizeDelta)
{
	// Parent 800x600 with its pivot in the middle.
	const Rect parent(-400, -300, 800, 600);
	// The first five vectors are inputs. The position is where the pivot lands in the parent's
	// space, while the rectangle is measured from that pivot.
	struct Case
	{
		const char *name;
		Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
		Vector2 position;
		Rect rect;
	};
	// In the bottom bar the anchors span the full 800 width and no height, so the size is 800 + 0
	// by 0 + 80. The pivot starts at the bottom centre (0, -300) and moves up 10 to (0, -290).
	const Case cases[] = {
		{"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {10, 20}, {-50, -25, 100, 50}},
		{"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {-395, 295}, {0, -50, 100, 50}},
		{"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {0, 0}, {-390, -280, 780, 560}},
		{"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {0, -290}, {-400, 0, 800, 80}},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		const RectPlacement placed = RectLayout::Place(parent, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
		ExpectNear(placed.localPosition, c.position);
		ExpectRect(placed.rect, c.rect);
		// The inverse functions must recover the inputs from the placed result. For the stretched
		// case the size delta is 780 - 800 = -20 across and 560 - 600 = -40 down.
		ExpectNear(RectLayout::AnchoredPositionFor(parent, c.anchorMin, c.anchorMax, c.pivot, placed.localPosition), c.anchored);
		ExpectNear(RectLayout::SizeDeltaFor(parent, c.anchorMin, c.anchorMax, placed.rect.Size()), c.sizeDelta);
	}
}

TEST(RectLayout, ReferenceResolutionScaling)
{
	const Vector2 reference(1920, 1080);
	// Both ratios are 0.5 here, so the match weight has no influence.
	EXPECT_FLOAT_EQ(RectLayout::ScaleFactor({960, 540}, reference, ScreenMatchMode::MatchWidthOrHeight, 0.5f), 0.5f);
	// A wider screen: matching width gives 1, height 0.5; half-way is their geometric mean.
	EXPECT_FLOAT_EQ(RectLayout::ScaleFactor({1920, 540}, reference, ScreenMatchMode::MatchWidthOrHeight, 0), 1);
	EXPECT_FLOAT_EQ(RectLayout::ScaleFactor({1920, 540}, reference, ScreenMatchMode::MatchWidthOrHeight, 1), 0.5f);
	// The geometric mean is about 0.707; a plain average would give 0.75.
	EXPECT_NEAR(RectLayout::ScaleFactor({1920, 540}, reference, ScreenMatchMode::MatchWidthOrHeight, 0.5f), std::sqrt(0.5f), 1e-6);
	// Expand takes the smaller of the two ratios and Shrink the larger, whereas a match weight of
	// 0 would select the width.
	EXPECT_FLOAT_EQ(RectLayout::ScaleFactor({1920, 540}, reference, ScreenMatchMode::Expand, 0), 0.5f);
	EXPECT_FLOAT_EQ(RectLayout::ScaleFactor({1920, 540}, reference, ScreenMatchMode::Shrink, 0), 1);
	// An empty screen yields a factor of 1 instead of 0.
	EXPECT_FLOAT_EQ(RectLayout::ScaleFactor({0, 0}, reference, ScreenMatchMode::Shrink, 0), 1);
}

TEST(LayoutSolver, VerticalGroupSizesAndArrangesChildren)
{
	LinearLayoutSettings settings;
	settings.vertical = true;
	settings.padding = {10, 10, 5, 5};
	settings.spacing = 4;
	settings.controlSize[0] = settings.controlSize[1] = true;
	settings.forceExpand[0] = true;
	settings.forceExpand[1] = false;
	// An item lists its horizontal sizes first and then its vertical ones, each as minimum,
	// preferred and flexible.
	const std::vector<LayoutItem> items = {
		{{{0, 50, 0}, {10, 20, 0}}},
		{{{0, 80, 0}, {10, 30, 0}}},
	};
	const LayoutSizes height = LayoutSolver::LinearGroupSizes(items, settings, 1);
	EXPECT_FLOAT_EQ(height.min, 5 + 10 + 4 + 10 + 5);
	EXPECT_FLOAT_EQ(height.preferred, 5 + 20 + 4 + 30 + 5);
	// Across the stacking direction the widest child counts, not the sum: 80 plus 10 of padding on
	// either side.
	const LayoutSizes width = LayoutSolver::LinearGroupSizes(items, settings, 0);
	EXPECT_FLOAT_EQ(width.preferred, 100);

	// A group 200 wide and 100 tall, its rectangle from (0, 0): children stack from the top,
	// stretched across.
	std::vector<Rect> out;
	LayoutSolver::LinearArrange(items, settings, Rect(0, 0, 200, 100), out);
	ASSERT_EQ(out.size(), 2u);
	// The first child's top is at 100 - 5 = 95, so it starts at 75; the second starts at 75 - 4 -
	// 30 = 41. Height is not force-expanded, so the spare 36 stays empty at the bottom.
	ExpectRect(out[0], Rect(10, 75, 180, 20));
	ExpectRect(out[1], Rect(10, 41, 180, 30));

	// Too little room: sizes fall between min and preferred.
	LayoutSolver::LinearArrange(items, settings, Rect(0, 0, 200, 44), out);
	// After 10 of padding and 4 of spacing, 30 remains for children that need at least 20 and
	// prefer 50.
	EXPECT_NEAR(out[0].height + out[1].height, 30, 1e-4f);

	// Not controlling size: children keep theirs and gather by the alignment.
	settings.controlSize[0] = settings.controlSize[1] = false;
	settings.childAlignment = TextAnchor::MiddleCenter;
	LayoutSolver::LinearArrange(items, settings, Rect(0, 0, 200, 100), out);
	// The stack is 20 + 4 + 30 = 54 tall inside 90, so half of the spare 36 plus the padding of 5
	// puts its top 23 down. Across, (180 - 50) / 2 + 10 = 75.
	ExpectRect(out[0], Rect(75, 100 - 23 - 20, 50, 20));
}

TEST(LayoutSolver, HorizontalFlexibleAndReverse)
{
	LinearLayoutSettings settings;
	settings.controlSize[0] = settings.controlSize[1] = true;
	settings.forceExpand[0] = settings.forceExpand[1] = false;
	settings.spacing = 10;
	settings.reverse = true;
	const std::vector<LayoutItem> items = {
		{{{0, 40, 1}, {0, 10, 0}}},
		{{{0, 40, 3}, {0, 10, 0}}},
	};
	std::vector<Rect> out;
	// 130 wide: 40 surplus shared 1:3.
	LayoutSolver::LinearArrange(items, settings, Rect(0, 0, 130, 10), out);
	// Results keep the item order even when the visual order is reversed. Of 130, 10 is spacing
	// and 80 preferred width, so the surplus adds 10 to the first item and 30 to the second, which
	// now sits leftmost.
	ExpectRect(out[1], Rect(0, 0, 70, 10));
	ExpectRect(out[0], Rect(80, 0, 50, 10));
}

TEST(LayoutSolver, GridFillsRowsFromTheChosenCorner)
{
	GridLayoutSettings grid;
	grid.cellSize = {10, 10};
	grid.spacing = {2, 2};
	grid.constraint = GridConstraint::FixedColumnCount;
	grid.constraintCount = 3;
	std::vector<Rect> out;
	LayoutSolver::GridArrange(5, grid, Rect(0, 0, 100, 100), out);
	ASSERT_EQ(out.size(), 5u);
	ExpectRect(out[0], Rect(0, 90, 10, 10));
	ExpectRect(out[2], Rect(24, 90, 10, 10));
	// The fourth cell wraps to the second row, one cell and one gap lower: 90 - 12 = 78.
	ExpectRect(out[3], Rect(0, 78, 10, 10));
	// Five cells in three columns need two rows: 2 * 10 + 2 = 22 high and 3 * 10 + 2 * 2 = 34
	// wide.
	EXPECT_FLOAT_EQ(LayoutSolver::GridGroupSizes(5, grid, 1, 100).preferred, 22);
	EXPECT_FLOAT_EQ(LayoutSolver::GridGroupSizes(5, grid, 0, 100).preferred, 34);

	grid.startCorner = GridCorner::LowerRight;
	LayoutSolver::GridArrange(5, grid, Rect(0, 0, 100, 100), out);
	// The 34 by 22 block stays at the top left of the area; the start corner changes only the
	// filling order within it.
	ExpectRect(out[0], Rect(24, 78, 10, 10));

	// Flexible: as many columns as fit the width.
	GridLayoutSettings flexible;
	flexible.cellSize = {30, 10};
	LayoutSolver::GridArrange(4, flexible, Rect(0, 0, 70, 100), out);
	// Two columns of 30 fit into 70, so the third cell opens the second row.
	ExpectRect(out[2], Rect(0, 80, 30, 10));
	EXPECT_FLOAT_EQ(LayoutSolver::GridGroupSizes(4, flexible, 1, 70).preferred, 20);
}
