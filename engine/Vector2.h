#pragma once

#include <cmath>

namespace Engine {

// A 2D point or direction (world units, or pixels on a screen-overlay canvas and for the pointer).
struct Vector2
{
	float x = 0.0f;
	float y = 0.0f;

	constexpr Vector2() = default;
	constexpr Vector2(float x, float y) : x(x), y(y) {}

	static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
	static constexpr Vector2 One() { return {1.0f, 1.0f}; }

	float Magnitude() const { return std::sqrt(x * x + y * y); }
	constexpr float SqrMagnitude() const { return x * x + y * y; }
	// The unit vector in the same direction, or zero for a (near) zero vector.
	Vector2 Normalized() const
	{
		const float m = Magnitude();
		return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
	}
	static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
	// The z of the 3D cross product: positive when b turns counter-clockwise from a.
	static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
	static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }
	static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t)
	{
		return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
	}
	static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t)
	{
		return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
	}
	static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
	// Counter-clockwise by the angle in degrees.
	static Vector2 Rotate(Vector2 v, float degrees)
	{
		const double radians = degrees * 3.14159265358979323846 / 180.0;
		const float c = static_cast<float>(std::cos(radians));
		const float s = static_cast<float>(std::sin(radians));
		return {v.x * c - v.y * s, v.x * s + v.y * c};
	}

	constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
	constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
	constexpr Vector2 operator-() const { return {-x, -y}; }
	constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
	constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
	constexpr Vector2 &operator+=(Vector2 o) { return *this = *this + o; }
	constexpr Vector2 &operator-=(Vector2 o) { return *this = *this - o; }
	constexpr Vector2 &operator*=(float s) { return *this = *this * s; }
	constexpr bool operator==(const Vector2 &) const = default;
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

} // namespace Engine
