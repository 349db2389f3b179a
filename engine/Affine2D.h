#pragma once

#include "engine/Matrix4x4.h"
#include "engine/Vector2.h"

#include <optional>

namespace Engine {

// An affine map of the plane: p' = L·p + t with L = [a c; b d]. A transform chain of positions,
// z rotations and scales composes into one, so shapes under rotated, scaled parents stay exact
// (a box under a non-uniform scale and a rotation becomes a parallelogram).
struct Affine2D
{
	float a = 1.0f, b = 0.0f; // image of the x axis
	float c = 0.0f, d = 1.0f; // image of the y axis
	float tx = 0.0f, ty = 0.0f;

	// Scale, then rotate counter-clockwise by degrees, then move.
	static Affine2D TRS(Vector2 position, float degrees, Vector2 scale);
	// The part of a 3D transform that maps the xy plane onto itself (a transform's world matrix).
	static Affine2D FromMatrix(const Matrix4x4 &m) { return {m.m[0][0], m.m[1][0], m.m[0][1], m.m[1][1], m.m[0][3], m.m[1][3]}; }

	Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
	// The linear part only, for directions.
	Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
	float Determinant() const { return a * d - b * c; }
	// Empty when the map squashes the plane to a line or a point.
	std::optional<Affine2D> Inverse() const;

	// this ∘ inner: apply inner first.
	Affine2D operator*(const Affine2D &inner) const;
	bool operator==(const Affine2D &) const = default;
};

inline Affine2D Affine2D::TRS(Vector2 position, float degrees, Vector2 scale)
{
	const Vector2 xAxis = Vector2::Rotate({scale.x, 0.0f}, degrees);
	const Vector2 yAxis = Vector2::Rotate({0.0f, scale.y}, degrees);
	return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, position.x, position.y};
}

inline std::optional<Affine2D> Affine2D::Inverse() const
{
	const float det = Determinant();
	if (det == 0.0f || !(det == det))
		return std::nullopt;
	const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
	return Affine2D{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

inline Affine2D Affine2D::operator*(const Affine2D &m) const
{
	return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d, a * m.tx + c * m.ty + tx,
		b * m.tx + d * m.ty + ty};
}

} // namespace Engine
