#pragma once

#include "engine/Rect.h"

#include <vector>

namespace Engine {

// How much room a layout item asks for along one axis.
struct LayoutSizes
{
	float min = 0.0f;
	float preferred = 0.0f;
	float flexible = 0.0f; // share of the surplus; 0 takes none
};

// One child of a layout group: its sizes along x (0) and y (1). For an axis whose size the group
// does not control, pass the child's current size as min and preferred.
struct LayoutItem
{
	LayoutSizes axis[2];
};

struct LayoutPadding
{
	float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
	float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
};

// Where children gather in a group's free space.
enum class TextAnchor
{
	UpperLeft,
	UpperCenter,
	UpperRight,
	MiddleLeft,
	MiddleCenter,
	MiddleRight,
	LowerLeft,
	LowerCenter,
	LowerRight,
};

struct LinearLayoutSettings
{
	bool vertical = false;
	LayoutPadding padding;
	float spacing = 0.0f;
	TextAnchor childAlignment = TextAnchor::UpperLeft;
	bool controlSize[2] = {false, false};
	bool forceExpand[2] = {true, true};
	bool reverse = false;
};

enum class GridCorner
{
	UpperLeft,
	UpperRight,
	LowerLeft,
	LowerRight,
};

enum class GridConstraint
{
	Flexible,
	FixedColumnCount,
	FixedRowCount,
};

struct GridLayoutSettings
{
	LayoutPadding padding;
	Vector2 cellSize{100.0f, 100.0f};
	Vector2 spacing;
	GridCorner startCorner = GridCorner::UpperLeft;
	bool startVertical = false; // fill columns first instead of rows
	TextAnchor childAlignment = TextAnchor::UpperLeft;
	GridConstraint constraint = GridConstraint::Flexible;
	int constraintCount = 2;
};

// The arithmetic of vertical, horizontal and grid layout groups: the group's own sizes (for
// content sizing and for a parent group) and the rectangle of each child. Rectangles are in the
// group rectangle's space (y up), one per item in item order.
class LayoutSolver
{
public:
	static LayoutSizes LinearGroupSizes(const std::vector<LayoutItem> &items, const LinearLayoutSettings &settings, int axis);
	static void LinearArrange(const std::vector<LayoutItem> &items, const LinearLayoutSettings &settings,
		const Rect &group, std::vector<Rect> &out);

	// The width sizes need no width; the height sizes depend on the width the group has.
	static LayoutSizes GridGroupSizes(int count, const GridLayoutSettings &settings, int axis, float groupWidth);
	// Every cell has the grid's cell size.
	static void GridArrange(int count, const GridLayoutSettings &settings, const Rect &group, std::vector<Rect> &out);

	// The fraction (0, 0.5 or 1) of free space placed before the children along an axis; for
	// y it counts from the top.
	static float AlignmentOnAxis(TextAnchor anchor, int axis);
};

} // namespace Engine
