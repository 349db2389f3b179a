#pragma once

#include "engine/Affine2D.h"
#include "engine/Rect.h"

#include <optional>

namespace Engine {

// Where a ray met a shape.
struct RayHit2D
{
	float distance = 0.0f; // along the ray, in world units; 0 when the origin is inside
	Vector2 point;
};

// The world-space form of a 2D collider at one moment: a box (any affine image of a rectangle,
// so rotation and scale of every ancestor are exact) or a circle. Edges count as inside.
class Shape2D
{
public:
	// A box of size centred at offset in the local space that toWorld maps to the world.
	static Shape2D Box(const Affine2D &toWorld, Vector2 size, Vector2 offset = {});
	static Shape2D Circle(Vector2 center, float radius);

	bool Contains(Vector2 p) const;
	// The nearest point of the shape (p itself when inside).
	Vector2 ClosestPoint(Vector2 p) const;
	// The first point at or after the origin along a unit direction, within maxDistance.
	std::optional<RayHit2D> Raycast(Vector2 origin, Vector2 direction, float maxDistance) const;
	bool OverlapsCircle(Vector2 center, float radius) const;
	// The axis-aligned bounds in the world.
	Rect Bounds() const;

	bool IsBox() const { return box; }
	Vector2 Center() const;

private:
	bool box = false;
	Affine2D toWorld;          // maps the unit square [-0.5, 0.5]² onto the box
	std::optional<Affine2D> toLocal;
	Vector2 center;            // circle
	float radius = 0.0f;
};

} // namespace Engine
