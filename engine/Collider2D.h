#pragma once

#include "engine/Component.h"
#include "engine/Shape2D.h"

#include <cstdint>
#include <optional>

namespace Engine {

// Base of the 2D colliders that point queries test. The shape follows the transform as it is at
// the moment of the query (rotation and scale of every ancestor included). A collider takes part
// while enabled on an active object.
class Collider2D : public Component
{
public:
	// The collider in world space now.
	virtual Shape2D WorldShape() const = 0;

	bool OverlapPoint(Vector2 point) const { return WorldShape().Contains(point); }
	// The nearest point of the collider (the point itself when inside).
	Vector2 ClosestPoint(Vector2 point) const { return WorldShape().ClosestPoint(point); }
	Rect bounds() const { return WorldShape().Bounds(); }
	// Creation order among colliders: a newer collider is on top of an older one drawn alike.
	std::uint64_t Stamp() const { return stamp; }

	// Authored.
	Vector2 offset;
	bool isTrigger = false;

protected:
	Collider2D();
	void OnEnable() override;
	void OnDisable() override;

	// The shape from the last WorldShape, while the transform and the values it came from stay the
	// same: point queries test every collider on every pointer frame.
	struct ShapeCache
	{
		const Transform *transform = nullptr;
		std::uint32_t worldVersion = 0;
		Vector2 offset;
		Vector2 extent; // the box's size, or the circle's radius in x
		Shape2D shape;
	};
	const Shape2D *CachedShape(Vector2 extent) const;
	const Shape2D &KeepShape(Vector2 extent, Shape2D shape) const;

private:
	std::uint64_t stamp = 0;
	mutable std::optional<ShapeCache> shapeCache;
};

// A rectangle of size centred at offset in the object's local space.
class BoxCollider2D : public Collider2D
{
public:
	Shape2D WorldShape() const override;

	Vector2 size{1.0f, 1.0f};
};

// A circle centred at offset; the radius grows with the larger of the x and y scales.
class CircleCollider2D : public Collider2D
{
public:
	Shape2D WorldShape() const override;

	float radius = 0.5f;
};

} // namespace Engine
