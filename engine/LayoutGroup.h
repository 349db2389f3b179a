#pragma once

#include "engine/Component.h"
#include "engine/LayoutSolver.h"

#include <cstdint>
#include <vector>

namespace Engine {

class RectTransform;

// Base of the components that place their children: the children's rectangles follow the
// group's rectangle, padding and alignment whenever the layout is rebuilt (in the layout phase
// after a change, or at UILayout::ForceRebuild). Children that are hidden or ignore layout are
// left alone. The three kinds share this class and differ only in how they arrange:
// HorizontalLayoutGroup and VerticalLayoutGroup put children in a row or a column (the linear
// settings), GridLayoutGroup in cells (the grid settings).
class LayoutGroup : public Component
{
public:
	static constexpr ComponentKind KIND = ComponentKind::LayoutGroup;
	enum class Kind
	{
		Horizontal,
		Vertical,
		Grid,
	};

	// The group's own sizes from its children's (width limits the grid's rows).
	LayoutSizes GroupSizes(const std::vector<LayoutItem> &items, int axis, float width) const;
	void Arrange(const std::vector<LayoutItem> &items, const Rect &rect, std::vector<Rect> &out) const;
	// Whether the group sets its children's size along the axis (else they keep theirs).
	bool ControlsSize(int axis) const;
	Kind GetKind() const { return kind; }

	// The children it lays out, in order.
	void Children(std::vector<RectTransform *> &out) const;
	// A cheap summary of which children are shown, to notice a child shown or hidden.
	std::uint32_t ChildSignature() const;
	std::uint32_t lastSignature = 0;
	// Moves whenever a group is enabled or disabled.
	static std::uint64_t ListVersion() { return listVersion; }

	// Authored, every kind.
	LayoutPadding padding;
	TextAnchor childAlignment = TextAnchor::UpperLeft;
	// Authored, rows and columns.
	float spacing = 0.0f;
	bool childControlWidth = false;
	bool childControlHeight = false;
	bool childForceExpandWidth = true;
	bool childForceExpandHeight = true;
	bool reverseArrangement = false;
	// Authored, grids.
	Vector2 cellSize{100.0f, 100.0f};
	Vector2 cellSpacing;
	GridCorner startCorner = GridCorner::UpperLeft;
	bool startVertical = false;
	GridConstraint constraint = GridConstraint::Flexible;
	int constraintCount = 2;

protected:
	explicit LayoutGroup(Kind kind) : kind(kind) { MarkKind(KIND); }
	void OnEnable() override;
	void OnDisable() override;

private:
	LinearLayoutSettings Linear() const;
	GridLayoutSettings Grid() const;
	void MarkDirty() const;

	Kind kind;
	inline static std::uint64_t listVersion = 0;
};

class HorizontalLayoutGroup : public LayoutGroup
{
public:
	HorizontalLayoutGroup() : LayoutGroup(Kind::Horizontal) {}
};

class VerticalLayoutGroup : public LayoutGroup
{
public:
	VerticalLayoutGroup() : LayoutGroup(Kind::Vertical) {}
};

class GridLayoutGroup : public LayoutGroup
{
public:
	GridLayoutGroup() : LayoutGroup(Kind::Grid) {}
};

} // namespace Engine
