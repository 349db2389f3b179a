#pragma once

#include "engine/Vector2.h"

#include <algorithm>

namespace Engine {

// An axis-aligned rectangle from its minimum corner (y up) and its size. Used for UI rectangles,
// sprite rectangles in pixels and camera viewports in fractions of the screen.
struct Rect
{
	float x = 0.0f;
	float y = 0.0f;
	float width = 0.0f;
	float height = 0.0f;

	constexpr Rect() = default;
	constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
	static constexpr Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

	constexpr float xMin() const { return x; }
	constexpr float yMin() const { return y; }
	constexpr float xMax() const { return x + width; }
	constexpr float yMax() const { return y + height; }
	constexpr Vector2 Min() const { return {x, y}; }
	constexpr Vector2 Max() const { return {x + width, y + height}; }
	constexpr Vector2 Size() const { return {width, height}; }
	constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
	// The point at fractions (0..1 on each axis) of the rectangle.
	constexpr Vector2 PointAt(Vector2 fraction) const { return {x + width * fraction.x, y + height * fraction.y}; }

	// Edges included, so neighbouring rectangles both claim a shared edge.
	constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
	constexpr bool Overlaps(const Rect &o) const
	{
		return o.x < x + width && o.x + o.width > x && o.y < y + height && o.y + o.height > y;
	}
	// The common part; empty (zero size) when they do not overlap.
	static constexpr Rect Intersection(const Rect &a, const Rect &b)
	{
		const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
		const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
		if (x1 <= x0 || y1 <= y0)
			return {x0, y0, 0.0f, 0.0f};
		return {x0, y0, x1 - x0, y1 - y0};
	}

	constexpr bool operator==(const Rect &) const = default;
};

} // namespace Engine
