#pragma once

#include <cmath>

namespace Engine {

// A point or direction in the plane: world units for sprites and colliders, pixels on a
// screen-overlay canvas and for the pointer.
struct Vector2
{
	float x = 0.0f;
	float y = 0.0f;

	constexpr Vector2() = default;
	constexpr Vector2(float x, float y) : x(x), y(y) {}

	float Length() const { return std::sqrt(x * x + y * y); }
	constexpr float SqrLength() const { return x * x + y * y; }
	// The unit vector in the same direction, or zero for a (near) zero vector.
	Vector2 Normalized() const;

	static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
	// The z of the 3D cross product: positive when b turns counter-clockwise from a.
	static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
	static float Distance(Vector2 a, Vector2 b) { return (b - a).Length(); }
	// Unclamped: t outside 0..1 extrapolates.
	static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
	// Counter-clockwise by the angle in degrees.
	static Vector2 Rotate(Vector2 v, float degrees);
	static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

	constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
	constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
	constexpr Vector2 operator-() const { return {-x, -y}; }
	constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
	constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
	constexpr Vector2 &operator+=(Vector2 o)
	{
		x += o.x;
		y += o.y;
		return *this;
	}
	constexpr Vector2 &operator-=(Vector2 o)
	{
		x -= o.x;
		y -= o.y;
		return *this;
	}
	constexpr Vector2 &operator*=(float s)
	{
		x *= s;
		y *= s;
		return *this;
	}
	constexpr bool operator==(const Vector2 &) const = default;
};

constexpr Vector2 operator*(float s, Vector2 v)
{
	return {v.x * s, v.y * s};
}

inline Vector2 Vector2::Normalized() const
{
	const float length = Length();
	if (length < 1e-12f)
		return {};
	return {x / length, y / length};
}

inline Vector2 Vector2::Rotate(Vector2 v, float degrees)
{
	const double radians = degrees * 3.14159265358979323846 / 180.0;
	const float c = static_cast<float>(std::cos(radians));
	const float s = static_cast<float>(std::sin(radians));
	return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace Engine
