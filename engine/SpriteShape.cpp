/*
 * Evaluates a spline through control points and estimates the world area its strip covers.
 * Segments are computed on demand from the authored points, with nothing cached.
 */
#include "engine/SpriteShape.h"

#include "engine/Transform.h"

#include <algorithm>

namespace Engine {

Vector3 SpriteShape::PointOnSegment(int index, float t) const
{
	const int count = static_cast<int>(points.size());
	if (count == 0)
		return {};
	// An index outside the list is clamped to the nearest end point.
	const ControlPoint &a = points[std::clamp(index, 0, count - 1)];
	// With 4 points, segment 3 of a closed shape leads back to point 0; on an open one it stays on
	// point 3.
	const int next = isOpenEnded ? std::min(index + 1, count - 1) : (index + 1) % count;
	const ControlPoint &b = points[std::clamp(next, 0, count - 1)];
	// A cubic Bézier from a to b through the tangents.
	const Vector3 p1 = a.position + a.rightTangent, p2 = b.position + b.leftTangent;
	// The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
	const float u = 1.0f - t;
	return a.position * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + b.position * (t * t * t);
}

Rect SpriteShape::Bounds() const
{
	if (points.empty())
		return {};
	const Transform &transform = GetTransform();
	Vector2 min = transform.TransformPoint(points[0].position).XY(), max = min;
	float widest = 0.0f;
	for (const ControlPoint &point : points)
	{
		const Vector2 p = transform.TransformPoint(point.position).XY();
		min = {std::min(min.x, p.x), std::min(min.y, p.y)};
		max = {std::max(max.x, p.x), std::max(max.y, p.y)};
		widest = std::max(widest, point.height * width);
	}
	// The strip is centred on the spline, so half of its widest part is added on each side.
	const Vector2 pad(widest * 0.5f, widest * 0.5f);
	return Rect::MinMax(min - pad, max + pad);
}

} // namespace Engine
