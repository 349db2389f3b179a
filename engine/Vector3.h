/*
 * Float arithmetic on three components, done by value: the operators and helpers return new
 * results, and only the compound assignments, built on the plain operators, change their left
 * operand.
 */
#pragma once

#include "engine/Vector2.h"

#include <cmath>

namespace Engine {

// A 3D point, direction or scale. The game is 2D; z orders nothing but is kept for transforms.
struct Vector3
{
	float x = 0.0f;
	float y = 0.0f;
	float z = 0.0f;

	constexpr Vector3() = default;
	constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
	// Not explicit, so a Vector2 converts by itself wherever a Vector3 is expected, with z at 0;
	// the way back is XY(), which drops z.
	constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

	static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
	static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
	static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
	static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
	static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }

	constexpr Vector2 XY() const { return {x, y}; }
	float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
	constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
	// A length of 1e-5 or less gives zero instead of a division by almost nothing, so the result
	// is not always of unit length. (0, 3, 4) has length 5 and gives (0, 0.6, 0.8).
	Vector3 Normalized() const
	{
		const float m = Magnitude();
		return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
	}
	static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
	// The order matters: Right with Up gives Forward (0, 0, 1), and swapping them gives (0, 0,
	// -1).
	static constexpr Vector3 Cross(Vector3 a, Vector3 b)
	{
		return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
	}
	static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude(); }
	static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t)
	{
		return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
	}
	// Holds t to 0..1 first: from x 0 to x 10 with t 1.5 this stops at 10, where LerpUnclamped
	// goes on to 15.
	static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t)
	{
		return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
	}
	static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

	constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
	constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
	constexpr Vector3 operator-() const { return {-x, -y, -z}; }
	constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
	constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
	constexpr Vector3 &operator+=(Vector3 o) { return *this = *this + o; }
	constexpr Vector3 &operator-=(Vector3 o) { return *this = *this - o; }
	constexpr Vector3 &operator*=(float s) { return *this = *this * s; }
	// Compares each component exactly, with no tolerance, so results of rounded arithmetic may
	// differ where they look equal.
	constexpr bool operator==(const Vector3 &) const = default;
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

} // namespace Engine
