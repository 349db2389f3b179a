/*
 * Answers point, ray, circle and bounds queries for a box or a circle in world space. A box is
 * held as an affine map from a unit square plus its inverse, so inside and ray tests run in the
 * square, while nearest points and bounds use the mapped corners. Raycast and ClosestPoint both
 * begin with Contains, and OverlapsCircle builds on ClosestPoint.
 */
#include "engine/Shape2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Slack for points on an edge after a round trip through the inverse map.
constexpr float EDGE_SLACK = 1e-5f;

Vector2 ClosestOnSegment(Vector2 a, Vector2 b, Vector2 p)
{
	const Vector2 ab = b - a;
	const float length = ab.SqrMagnitude();
	// Both ends coincide when a box side has collapsed; returning here avoids dividing by zero.
	if (length <= 0.0f)
		return a;
	const float t = std::clamp(Vector2::Dot(p - a, ab) / length, 0.0f, 1.0f);
	return a + ab * t;
}

} // namespace

Shape2D Shape2D::Box(const Affine2D &toWorld, Vector2 size, Vector2 offset)
{
	Shape2D shape;
	shape.box = true;
	// Size and offset apply before toWorld: with size (2, 4) and offset (1, 0), the square's
	// corner (0.5, 0.5) becomes (2, 2) in local space.
	shape.toWorld = toWorld * Affine2D{size.x, 0.0f, 0.0f, size.y, offset.x, offset.y};
	shape.toLocal = shape.toWorld.Inverse();
	return shape;
}

Shape2D Shape2D::Circle(Vector2 center, float radius)
{
	Shape2D shape;
	shape.center = center;
	shape.radius = std::fabs(radius);
	return shape;
}

bool Shape2D::Contains(Vector2 p) const
{
	if (!box)
		return (p - center).SqrMagnitude() <= radius * radius;
	// A box squashed flat has no inside.
	if (!toLocal)
		return false;
	const Vector2 local = toLocal->Apply(p);
	// The slack is in unit-square units, so in the world it grows with the box.
	return std::fabs(local.x) <= 0.5f + EDGE_SLACK && std::fabs(local.y) <= 0.5f + EDGE_SLACK;
}

Vector2 Shape2D::ClosestPoint(Vector2 p) const
{
	if (Contains(p))
		return p;
	if (!box)
		return center + (p - center).Normalized() * radius;
	// Distances are measured in the world because the map may stretch the axes unequally. A
	// flattened box also gets here and yields a point on its collapsed outline.
	const Vector2 corners[4] = {toWorld.Apply({-0.5f, -0.5f}), toWorld.Apply({0.5f, -0.5f}),
		toWorld.Apply({0.5f, 0.5f}), toWorld.Apply({-0.5f, 0.5f})};
	Vector2 best = corners[0];
	float bestDistance = std::numeric_limits<float>::infinity();
	for (int i = 0; i < 4; ++i)
	{
		const Vector2 q = ClosestOnSegment(corners[i], corners[(i + 1) % 4], p);
		const float distance = (q - p).SqrMagnitude();
		if (distance < bestDistance)
		{
			bestDistance = distance;
			best = q;
		}
	}
	return best;
}

std::optional<RayHit2D> Shape2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance) const
{
	// Tested first, so an origin inside hits at 0 even with a zero direction or a negative
	// maxDistance.
	if (Contains(origin))
		return RayHit2D{0.0f, origin};
	if (direction.SqrMagnitude() == 0.0f || maxDistance < 0.0f)
		return std::nullopt;
	float distance = 0.0f;
	if (!box)
	{
		// |o + t·d − c|² = r² with |d| = 1.
		const Vector2 m = origin - center;
		const float b = Vector2::Dot(m, direction);
		const float c = m.SqrMagnitude() - radius * radius;
		const float discriminant = b * b - c;
		// The origin is outside here, so b above 0 means the ray points away. With centre (5, 0),
		// radius 1 and a ray from (0, 0) along +x, b is -5, c is 24, the discriminant is 1 and the
		// distance is 4.
		if (b > 0.0f || discriminant < 0.0f)
			return std::nullopt;
		distance = -b - std::sqrt(discriminant);
	}
	else
	{
		if (!toLocal)
			return std::nullopt;
		// An affine map keeps the ray's parameter, so the slab test in the unit square gives world
		// distances directly.
		const Vector2 o = toLocal->Apply(origin);
		const Vector2 d = toLocal->ApplyVector(direction);
		// Starting enter at 0 rejects a box behind the origin. For a 2-wide box at the world
		// origin and a ray from (-3, 0) along +x, the local start is -1.5 and the step 0.5, so x
		// gives 2 to 4 and the hit is at distance 2.
		float enter = 0.0f, leave = std::numeric_limits<float>::infinity();
		const float start[2] = {o.x, o.y}, step[2] = {d.x, d.y};
		for (int axis = 0; axis < 2; ++axis)
		{
			// A ray parallel to this slab can't be divided by its step; it either misses or leaves
			// the interval unchanged.
			if (step[axis] == 0.0f)
			{
				if (std::fabs(start[axis]) > 0.5f)
					return std::nullopt;
				continue;
			}
			float t0 = (-0.5f - start[axis]) / step[axis];
			float t1 = (0.5f - start[axis]) / step[axis];
			if (t0 > t1)
				std::swap(t0, t1);
			enter = std::max(enter, t0);
			leave = std::min(leave, t1);
			if (enter > leave)
				return std::nullopt;
		}
		distance = enter;
	}
	if (distance > maxDistance)
		return std::nullopt;
	return RayHit2D{distance, origin + direction * distance};
}

bool Shape2D::OverlapsCircle(Vector2 circleCenter, float circleRadius) const
{
	return (ClosestPoint(circleCenter) - circleCenter).SqrMagnitude() <= circleRadius * circleRadius;
}

Rect Shape2D::Bounds() const
{
	if (!box)
		return {center.x - radius, center.y - radius, radius * 2.0f, radius * 2.0f};
	Vector2 min = toWorld.Apply({-0.5f, -0.5f}), max = min;
	for (Vector2 corner : {Vector2(0.5f, -0.5f), Vector2(0.5f, 0.5f), Vector2(-0.5f, 0.5f)})
	{
		const Vector2 p = toWorld.Apply(corner);
		min = {std::min(min.x, p.x), std::min(min.y, p.y)};
		max = {std::max(max.x, p.x), std::max(max.y, p.y)};
	}
	return Rect::MinMax(min, max);
}

Vector2 Shape2D::Center() const
{
	// The unit square is centred on zero, so the translation is the box's centre.
	return box ? Vector2(toWorld.tx, toWorld.ty) : center;
}

} // namespace Engine
