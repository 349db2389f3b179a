#pragma once

#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <cstdint>

namespace Engine {

// The generator's whole state, to save with a run and restore later.
struct RandomState
{
	std::uint32_t s0 = 0;
	std::uint32_t s1 = 0;
	std::uint32_t s2 = 0;
	std::uint32_t s3 = 0;

	bool operator==(const RandomState &) const = default;
};

// The one global pseudo-random generator of the game: Marsaglia's xorshift128, written out here
// so a seed gives the same numbers on every build (standard-library distributions differ between
// library versions). The engine itself never draws from it.
//
// InitState(seed): s0 = seed (as 32 bits), then s(i+1) = s(i) * 1812433253 + 1 for s1..s3.
// Each draw: t = s0 ^ (s0 << 11); s0, s1, s2 = s1, s2, s3; s3 = s3 ^ (s3 >> 19) ^ t ^ (t >> 8);
// the draw is the new s3.
// value: the low 23 bits of one draw divided by 2^23 - 1, so 0 and 1 are both possible.
// Range(int a, int b): one draw d; a + d % (b - a) when b > a, a - d % (a - b) when b < a, and a
// (without a draw) when they are equal. Range(float a, float b) = a + (b - a) * value.
// Main thread only.
class Random
{
public:
	static void InitState(int seed);
	static RandomState state();
	static void SetState(const RandomState &state);

	// One raw draw.
	static std::uint32_t NextUInt();
	static float value();
	// [a, b) when b > a, (b, a] when b < a, a when equal.
	static int Range(int a, int b);
	// Both ends included.
	static float Range(float a, float b);
	// A point inside or on the unit ball: three values in [-1, 1], drawn again until inside.
	static Vector3 insideUnitSphere();
	static Vector2 insideUnitCircle();
	// A point on the unit sphere (insideUnitSphere pushed out, redrawn near the centre).
	static Vector3 onUnitSphere();
};

} // namespace Engine
