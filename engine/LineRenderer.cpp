/*
 * Stores the points of a line and derives its bounds from their world positions. Indexed access is
 * range-checked: writes outside the range are dropped and reads give a default point.
 */
#include "engine/LineRenderer.h"

#include "engine/Transform.h"

#include <algorithm>

namespace Engine {

void LineRenderer::SetPositionCount(int count)
{
	// A negative count empties the line; resizing keeps the points that still fit.
	positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 position)
{
	if (index >= 0 && index < positionCount())
		positions[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const
{
	return index >= 0 && index < positionCount() ? positions[index] : Vector3();
}

Vector3 LineRenderer::WorldPosition(int index) const
{
	const Vector3 point = GetPosition(index);
	return useWorldSpace ? point : GetTransform().TransformPoint(point);
}

Rect LineRenderer::Bounds() const
{
	if (positions.empty())
		return {};
	Vector2 min = WorldPosition(0).XY(), max = min;
	for (int i = 1; i < positionCount(); ++i)
	{
		const Vector2 p = WorldPosition(i).XY();
		min = {std::min(min.x, p.x), std::min(min.y, p.y)};
		max = {std::max(max.x, p.x), std::max(max.y, p.y)};
	}
	// The wider end pads every side: widths 0.1 and 0.4 add 0.2.
	const float half = std::max(startWidth, endWidth) * 0.5f;
	return Rect::MinMax(min - Vector2(half, half), max + Vector2(half, half));
}

} // namespace Engine
