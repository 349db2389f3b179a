#pragma once

#include <algorithm>
#include <cmath>

namespace Engine {

// Scalar helpers shared by tweens, curves, animation and game presentation code. Angles are in
// degrees.
class Mathf
{
public:
	static constexpr float PI = 3.14159265358979323846f;
	static constexpr float DEG_TO_RAD = PI / 180.0f;
	static constexpr float RAD_TO_DEG = 180.0f / PI;

	static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
	static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
	static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
	// Where v lies between a and b, as a fraction clamped to 0..1 (0 when a equals b).
	static constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
	// v wrapped into [0, length).
	static float Repeat(float v, float length) { return std::clamp(v - std::floor(v / length) * length, 0.0f, length); }
	// v bouncing between 0 and length.
	static float PingPong(float v, float length)
	{
		v = Repeat(v, length * 2.0f);
		return length - std::fabs(v - length);
	}
	// The signed shortest turn from a to b, in (-180, 180].
	static float DeltaAngle(float a, float b)
	{
		float delta = Repeat(b - a, 360.0f);
		if (delta > 180.0f)
			delta -= 360.0f;
		return delta;
	}
	// Interpolates angles the short way round.
	static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
	static float MoveTowards(float current, float target, float maxDelta)
	{
		if (std::fabs(target - current) <= maxDelta)
			return target;
		return current + (target > current ? maxDelta : -maxDelta);
	}
	static constexpr float SmoothStep(float from, float to, float t)
	{
		t = Clamp01(t);
		t = -2.0f * t * t * t + 3.0f * t * t;
		return to * t + from * (1.0f - t);
	}
	static bool Approximately(float a, float b)
	{
		return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
	}

	// Two-dimensional Perlin noise in 0..1, smooth in x and y, with a fixed permutation so the
	// same point gives the same value everywhere. Whole-number points give 0.5.
	static float PerlinNoise(float x, float y);
};

} // namespace Engine
