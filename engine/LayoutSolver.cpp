/*
 * Works out layout in two steps: children's sizes are summed or maximised into group sizes, then
 * the group's actual rectangle is shared out among the children. Linear layouts treat the two axes
 * separately, one along the row or column and one across it, and arranging along it reuses the
 * group totals. Grids first settle how many columns and rows are used, then place equal cells.
 * Offsets are computed from the left and top edges and turned into y-up rectangles last. No state
 * is kept between calls.
 */
#include "engine/LayoutSolver.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {

namespace {

// Children's own offsets are measured from the group's left edge (x) and top edge (y).
float StartOffset(const LayoutPadding &padding, TextAnchor alignment, int axis, float available, float required)
{
	// With 200 available, padding 10 and 10 and 100 required, the surplus is 80, so centring
	// starts at 10 + 40 = 50. A negative surplus is split the same way: requiring 240 leaves -60
	// and starts at -20, overflowing both ends.
	const float surplus = available - (required + padding.Along(axis));
	return (axis == 0 ? padding.left : padding.top) + surplus * LayoutSolver::AlignmentOnAxis(alignment, axis);
}

// Offsets from the left and top edges into a rectangle in the group's space.
Rect FromInsets(const Rect &group, float x, float width, float y, float height)
{
	return Rect(group.xMin() + x, group.yMax() - y - height, width, height);
}

LayoutSizes ChildSizes(const LayoutItem &item, const LinearLayoutSettings &settings, int axis)
{
	LayoutSizes sizes = item.axis[axis];
	// A size the group does not control can't shrink or grow, so min equals preferred. Force
	// expand may still give it a share below, which widens its slot and not the child itself.
	if (!settings.controlSize[axis])
		sizes = {sizes.preferred, sizes.preferred, 0.0f};
	if (settings.forceExpand[axis])
		sizes.flexible = std::max(sizes.flexible, 1.0f);
	return sizes;
}

bool AlongOtherAxis(const LinearLayoutSettings &settings, int axis)
{
	// True for x in a column and for y in a row.
	return settings.vertical != (axis == 1);
}

} // namespace

float LayoutSolver::AlignmentOnAxis(TextAnchor anchor, int axis)
{
	const int index = static_cast<int>(anchor);
	// Relies on the enum running row by row in threes: MiddleRight is 5, so x gives 5 % 3 = 2, or
	// 1.0, and y gives 5 / 3 = 1, or 0.5.
	return (axis == 0 ? index % 3 : index / 3) * 0.5f;
}

LayoutSizes LayoutSolver::LinearGroupSizes(const std::vector<LayoutItem> &items, const LinearLayoutSettings &settings, int axis)
{
	const float padding = settings.padding.Along(axis);
	LayoutSizes total{padding, padding, 0.0f};
	const bool across = AlongOtherAxis(settings, axis);
	for (const LayoutItem &item : items)
	{
		const LayoutSizes child = ChildSizes(item, settings, axis);
		if (across)
		{
			total.min = std::max(total.min, child.min + padding);
			total.preferred = std::max(total.preferred, child.preferred + padding);
			total.flexible = std::max(total.flexible, child.flexible);
		}
		else
		{
			total.min += child.min + settings.spacing;
			total.preferred += child.preferred + settings.spacing;
			total.flexible += child.flexible;
		}
	}
	// The loop added a gap after each child, but only the gaps between them count. Three children
	// of 20 with spacing 5 and total padding 20 come to 20 + 75 - 5 = 90.
	if (!across && !items.empty())
	{
		total.min -= settings.spacing;
		total.preferred -= settings.spacing;
	}
	total.preferred = std::max(total.preferred, total.min);
	return total;
}

void LayoutSolver::LinearArrange(const std::vector<LayoutItem> &items, const LinearLayoutSettings &settings,
	const Rect &group, std::vector<Rect> &out)
{
	out.assign(items.size(), Rect());
	// Offset from the group's left or top edge and size of child i along an axis.
	auto place = [&](int axis, std::size_t i, float offset, float size) {
		if (axis == 0)
		{
			out[i].x = group.xMin() + offset;
			out[i].width = size;
		}
		else
		{
			out[i].y = group.yMax() - offset - size;
			out[i].height = size;
		}
	};
	for (int axis = 0; axis < 2; ++axis)
	{
		const float size = axis == 0 ? group.width : group.height;
		const float alignment = AlignmentOnAxis(settings.childAlignment, axis);
		if (AlongOtherAxis(settings, axis))
		{
			const float inner = size - settings.padding.Along(axis);
			for (std::size_t i = 0; i < items.size(); ++i)
			{
				const LayoutSizes child = ChildSizes(items[i], settings, axis);
				// Across the line each child is sized alone. With 100 inside, min 20 and preferred
				// 60, it gets 60, or all 100 if flexible; with 10 inside it keeps 20 and
				// overflows. The inner max keeps the upper bound from falling below the lower one,
				// which std::clamp requires.
				const float required = std::clamp(inner, child.min, std::max(child.min, child.flexible > 0.0f ? inner : child.preferred));
				const float start = StartOffset(settings.padding, settings.childAlignment, axis, size, required);
				if (settings.controlSize[axis])
					place(axis, i, start, required);
				else
				{
					// The child keeps its size and is aligned within its slot: 40 centred in a
					// slot of 100 moves in by 30.
					const float own = items[i].axis[axis].preferred;
					place(axis, i, start + (required - own) * alignment, own);
				}
			}
			continue;
		}

		const LayoutSizes total = LinearGroupSizes(items, settings, axis);
		float pos = axis == 0 ? settings.padding.left : settings.padding.top;
		float flexibleMultiplier = 0.0f;
		const float surplus = size - total.preferred;
		if (surplus > 0.0f)
		{
			// Surplus either shifts the whole line or is shared out by flexible weight, not both.
			// The total already holds the padding and StartOffset adds it again, so it is taken
			// off here.
			if (total.flexible == 0.0f)
				pos = StartOffset(settings.padding, settings.childAlignment, axis, size,
					total.preferred - settings.padding.Along(axis));
			else
				flexibleMultiplier = surplus / total.flexible;
		}
		float minToPreferred = 0.0f;
		// Too little room puts every child the same fraction of the way from min to preferred:
		// size 150 between totals of 100 and 200 gives 0.5. Equal totals are left out to avoid
		// dividing by zero.
		if (total.min != total.preferred)
			minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
		for (std::size_t k = 0; k < items.size(); ++k)
		{
			// Reversing changes only the order in which slots are handed out; results stay at
			// their item's index.
			const std::size_t i = settings.reverse ? items.size() - 1 - k : k;
			const LayoutSizes child = ChildSizes(items[i], settings, axis);
			const float childSize = child.min + (child.preferred - child.min) * minToPreferred + child.flexible * flexibleMultiplier;
			if (settings.controlSize[axis])
				place(axis, i, pos, childSize);
			else
			{
				const float own = items[i].axis[axis].preferred;
				place(axis, i, pos + (childSize - own) * alignment, own);
			}
			// Advances by the slot, not the child's own size, so children that keep their size
			// don't shift later slots.
			pos += childSize + settings.spacing;
		}
	}
}

LayoutSizes LayoutSolver::GridGroupSizes(int count, const GridLayoutSettings &settings, int axis, float groupWidth)
{
	const float padding = settings.padding.Along(axis);
	const float cell = axis == 0 ? settings.cellSize.x : settings.cellSize.y;
	const float spacing = axis == 0 ? settings.spacing.x : settings.spacing.y;
	// An unconstrained grid can narrow to one column but prefers a roughly square shape: 10 items
	// ask for 4 columns.
	int minCount = 1, preferredCount = 1;
	if (axis == 0)
	{
		if (settings.constraint == GridConstraint::FixedColumnCount)
			minCount = preferredCount = settings.constraintCount;
		else if (settings.constraint == GridConstraint::FixedRowCount)
			minCount = preferredCount = static_cast<int>(std::ceil(count / static_cast<float>(settings.constraintCount) - 0.001f));
		else
			preferredCount = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
	}
	else
	{
		if (settings.constraint == GridConstraint::FixedColumnCount)
			minCount = static_cast<int>(std::ceil(count / static_cast<float>(settings.constraintCount) - 0.001f));
		else if (settings.constraint == GridConstraint::FixedRowCount)
			minCount = settings.constraintCount;
		else
		{
			const float width = groupWidth;
			// A row of n cells has n - 1 gaps, so one gap is added before dividing: width 320,
			// cells of 100 and gaps of 10 give 330 / 110 = 3 columns. The small addition keeps
			// rounding from losing a column that fits exactly.
			const int columns = std::max(1, static_cast<int>(std::floor((width - settings.padding.Along(0) + settings.spacing.x + 0.001f) /
				(settings.cellSize.x + settings.spacing.x))));
			minCount = static_cast<int>(std::ceil(count / static_cast<float>(columns)));
		}
		preferredCount = minCount;
	}
	minCount = std::max(minCount, 0);
	preferredCount = std::max(preferredCount, 0);
	auto span = [&](int n) { return n <= 0 ? padding : padding + (cell + spacing) * n - spacing; };
	return {span(minCount), span(std::max(preferredCount, minCount)), 0.0f};
}

void LayoutSolver::GridArrange(int count, const GridLayoutSettings &settings, const Rect &group, std::vector<Rect> &out)
{
	out.assign(std::max(count, 0), Rect());
	if (count <= 0)
		return;
	const Vector2 cell = settings.cellSize, spacing = settings.spacing;
	int columns = 1, rows = 1;
	auto fit = [](float size, float padding, float cellSize, float gap) {
		// Cells that take up no room would divide by zero or less; the count is cut back to the
		// items or lines in use below.
		if (cellSize + gap <= 0.0f)
			return INT_MAX;
		return std::max(1, static_cast<int>(std::floor((size - padding + gap + 0.001f) / (cellSize + gap))));
	};
	if (settings.constraint == GridConstraint::FixedColumnCount)
	{
		columns = std::max(1, settings.constraintCount);
		// Integer division rounded up: 7 items in 3 columns need 3 rows.
		rows = (count + columns - 1) / columns;
	}
	else if (settings.constraint == GridConstraint::FixedRowCount)
	{
		rows = std::max(1, settings.constraintCount);
		columns = (count + rows - 1) / rows;
	}
	else
	{
		columns = fit(group.width, settings.padding.Along(0), cell.x, spacing.x);
		rows = fit(group.height, settings.padding.Along(1), cell.y, spacing.y);
	}
	const int perMainAxis = settings.startVertical ? rows : columns;
	const int lines = static_cast<int>(std::ceil(count / static_cast<float>(perMainAxis)));
	// Only cells in use count towards the block being aligned: 3 items where 5 columns fit are
	// centred as 3 columns.
	const int actualColumns = settings.startVertical ? std::clamp(columns, 1, lines) : std::clamp(columns, 1, count);
	const int actualRows = settings.startVertical ? std::clamp(rows, 1, count) : std::clamp(rows, 1, lines);
	const float requiredX = actualColumns * cell.x + (actualColumns - 1) * spacing.x;
	const float requiredY = actualRows * cell.y + (actualRows - 1) * spacing.y;
	const float startX = StartOffset(settings.padding, settings.childAlignment, 0, group.width, requiredX);
	const float startY = StartOffset(settings.padding, settings.childAlignment, 1, group.height, requiredY);
	const int corner = static_cast<int>(settings.startCorner);
	for (int i = 0; i < count; ++i)
	{
		int x = settings.startVertical ? i / perMainAxis : i % perMainAxis;
		int y = settings.startVertical ? i % perMainAxis : i / perMainAxis;
		// Odd corners are on the right and the last two at the bottom. Mirroring within the used
		// cells makes column 0 of 3 become column 2, so a part-filled row starts from the right.
		if (corner % 2 == 1)
			x = actualColumns - 1 - x;
		if (corner / 2 == 1)
			y = actualRows - 1 - y;
		out[i] = FromInsets(group, startX + (cell.x + spacing.x) * x, cell.x, startY + (cell.y + spacing.y) * y, cell.y);
	}
}

} // namespace Engine
