#pragma once

#include "engine/Component.h"
#include "engine/Shape2D.h"

#include <cstdint>
#include <optional>

namespace Engine {

// A value a collider's shape is made from (size, offset, radius). Assigning a different value
// moves Collider2D::ShapesVersion(), so kept point-query answers are dropped.
template <class T>
class ShapeValue
{
public:
	ShapeValue(T value) : value(value) {}
	ShapeValue(const ShapeValue &) = default;
	ShapeValue &operator=(const ShapeValue &other) { return *this = other.value; }
	ShapeValue &operator=(T next);
	operator T() const { return value; }
	const T &Get() const { return value; }

private:
	T value;
};

// Base of the 2D colliders that point queries test. The shape follows the transform as it is at
// the moment of the query (rotation and scale of every ancestor included). A collider takes part
// while enabled on an active object.
class Collider2D : public Component
{
public:
	// The collider in world space now.
	Shape2D WorldShape() const { return Shape(); }
	// The same, valid until the next call on this collider.
	const Shape2D &Shape() const;

	bool OverlapPoint(Vector2 point) const { return Shape().Contains(point); }
	// True only where OverlapPoint is sure to be false, judged from the transform's local values
	// and its parent's world matrix without the transform's own: a moving card's matrix is read
	// by nothing but point queries, and most of them are asked far from it. False when unsure
	// (a turn out of the plane, a box too thin to judge this way).
	bool SurelyMisses(Vector2 point) const;
	// The nearest point of the collider (the point itself when inside).
	Vector2 ClosestPoint(Vector2 point) const { return Shape().ClosestPoint(point); }
	Rect bounds() const { return Shape().Bounds(); }
	// Creation order among colliders: a newer collider is on top of an older one drawn alike.
	std::uint64_t Stamp() const { return stamp; }
	// Moves whenever the set of enabled colliders changes or a shape value is assigned. With
	// Transform::WatchedWorldVersion() (a collider's transform moved after its shape was worked
	// out) standing still too, every enabled collider's world shape is what it was.
	static std::uint64_t ShapeValuesVersion() { return shapeValuesVersion; }
	static void ShapeValuesChanged() { ++shapeValuesVersion; }

	// Authored.
	ShapeValue<Vector2> offset{Vector2()};
	bool isTrigger = false;

protected:
	Collider2D();
	void OnEnable() override;
	void OnDisable() override;

	// The box's size, or the circle's radius in x: with the offset and the transform's world
	// matrix, all the shape is made from.
	virtual Vector2 Extent() const = 0;
	virtual Shape2D MakeShape(const Affine2D &toWorld) const = 0;
	// The square of how far from the offset the shape reaches in its local space (the box's half
	// diagonal, the circle's radius); negative when SurelyMisses must leave the answer to the
	// shape under a world matrix with toWorld's linear part.
	virtual float SquaredAround(const Affine2D &toWorld) const = 0;

	// The shape from the last call, while the transform and the values it came from stay the
	// same: point queries test every collider on every pointer frame.
	struct ShapeCache
	{
		const Transform *transform = nullptr;
		std::uint32_t worldVersion = 0;
		Vector2 offset;
		Vector2 extent;
		Shape2D shape;
	};

private:
	std::uint64_t stamp = 0;
	mutable std::optional<ShapeCache> shapeCache;
	static inline std::uint64_t shapeValuesVersion = 0;
};

template <class T>
ShapeValue<T> &ShapeValue<T>::operator=(T next)
{
	if (!(value == next))
	{
		value = next;
		Collider2D::ShapeValuesChanged();
	}
	return *this;
}

// A rectangle of size centred at offset in the object's local space.
class BoxCollider2D : public Collider2D
{
public:

	ShapeValue<Vector2> size{Vector2(1.0f, 1.0f)};

protected:
	Vector2 Extent() const override { return size; }
	Shape2D MakeShape(const Affine2D &toWorld) const override;
	float SquaredAround(const Affine2D &toWorld) const override;
};

// A circle centred at offset; the radius grows with the larger of the x and y scales.
class CircleCollider2D : public Collider2D
{
public:

	ShapeValue<float> radius{0.5f};

protected:
	Vector2 Extent() const override { return {radius, 0}; }
	Shape2D MakeShape(const Affine2D &toWorld) const override;
	float SquaredAround(const Affine2D &toWorld) const override;
};

} // namespace Engine
