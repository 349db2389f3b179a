#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

// Float helpers shared by the math types, tweens, curves and presentation code. Plain functions
// of float, so results match on every build. Angles are in degrees.
namespace Mathf {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG_TO_RAD = PI / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / PI;
constexpr float EPSILON = 1e-5f;

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// Whether two floats are equal up to a relative tolerance (and 1e-6 near zero).
inline bool Approximately(float a, float b)
{
	return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Degrees in (-180, 180] from a to b along the shorter way.
inline float DeltaAngle(float a, float b)
{
	float d = std::fmod(b - a, 360.0f);
	if (d > 180.0f)
		d -= 360.0f;
	else if (d <= -180.0f)
		d += 360.0f;
	return d;
}
// Interpolates angles the short way round.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length)
{
	t = Repeat(t, length * 2.0f);
	return length - std::fabs(t - length);
}
inline float SmoothStep(float from, float to, float t)
{
	t = Clamp01(t);
	t = -2.0f * t * t * t + 3.0f * t * t;
	return to * t + from * (1.0f - t);
}
// std::llround, the same for every double, without the library call below 2^52 (every tween
// length and wait in microseconds): there truncation is exact and so is what it leaves.
inline std::int64_t RoundToInt64(double value)
{
	if (!(std::fabs(value) < 0x1p52))
		return std::llround(value);
	auto whole = static_cast<std::int64_t>(value);
	const double rest = value - static_cast<double>(whole);
	if (rest >= 0.5)
		++whole;
	else if (rest <= -0.5)
		--whole;
	return whole;
}
inline float MoveTowards(float current, float target, float maxDelta)
{
	if (std::fabs(target - current) <= maxDelta)
		return target;
	return current + (target > current ? maxDelta : -maxDelta);
}

// Two-dimensional Perlin noise in 0..1, smooth in x and y, with a fixed permutation so the same
// point gives the same value everywhere. Whole-number points give 0.5.
float PerlinNoise(float x, float y);

} // namespace Mathf

} // namespace Engine
