/*
 * All draws advance one shared state, so the results depend on the seed and on every earlier draw.
 * Floats, int ranges and points are all built on NextUInt, and saving and restoring the state
 * replays the same sequence.
 */
#include "engine/Random.h"

namespace Engine {

namespace {
constexpr std::uint32_t SEED_MULTIPLIER = 1812433253u;
constexpr std::uint32_t VALUE_MASK = 0x7FFFFFu;

RandomState MakeState(std::uint32_t seed)
{
	RandomState s;
	s.s0 = seed;
	// The added 1 keeps seed 0 from giving an all-zero state, from which every draw would be 0.
	s.s1 = s.s0 * SEED_MULTIPLIER + 1u;
	s.s2 = s.s1 * SEED_MULTIPLIER + 1u;
	s.s3 = s.s2 * SEED_MULTIPLIER + 1u;
	return s;
}

// Seeded so a program that never calls InitState still gets a fixed sequence.
RandomState generator = MakeState(0);
} // namespace

void Random::InitState(int seed)
{
	generator = MakeState(static_cast<std::uint32_t>(seed));
}

RandomState Random::state()
{
	return generator;
}

void Random::SetState(const RandomState &state)
{
	generator = state;
}

std::uint32_t Random::NextUInt()
{
	RandomState &s = generator;
	// Mixed from the oldest word before the shift below overwrites it.
	const std::uint32_t t = s.s0 ^ (s.s0 << 11);
	s.s0 = s.s1;
	s.s1 = s.s2;
	s.s2 = s.s3;
	s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
	return s.s3;
}

float Random::value()
{
	return static_cast<float>(NextUInt() & VALUE_MASK) / static_cast<float>(VALUE_MASK);
}

int Random::Range(int a, int b)
{
	if (a == b)
		return a;
	// Widened because b - a can overflow an int; the span itself always fits 32 bits.
	const std::int64_t wide_a = a;
	const std::int64_t wide_b = b;
	if (b > a)
	{
		const auto span = static_cast<std::uint32_t>(wide_b - wide_a);
		return static_cast<int>(wide_a + static_cast<std::int64_t>(NextUInt() % span));
	}
	const auto span = static_cast<std::uint32_t>(wide_a - wide_b);
	// Range(7, 3) with a draw of 10 has span 4 and gives 7 - 2 = 5.
	return static_cast<int>(wide_a - static_cast<std::int64_t>(NextUInt() % span));
}

float Random::Range(float a, float b)
{
	return a + (b - a) * value();
}

Vector3 Random::insideUnitSphere()
{
	// Rejected points use up draws too, so one call advances the generator by a varying multiple
	// of three.
	for (;;)
	{
		const float x = Range(-1.0f, 1.0f);
		const float y = Range(-1.0f, 1.0f);
		const float z = Range(-1.0f, 1.0f);
		if (x * x + y * y + z * z <= 1.0f)
			return {x, y, z};
	}
}

Vector2 Random::insideUnitCircle()
{
	for (;;)
	{
		const float x = Range(-1.0f, 1.0f);
		const float y = Range(-1.0f, 1.0f);
		if (x * x + y * y <= 1.0f)
			return {x, y};
	}
}

Vector3 Random::onUnitSphere()
{
	for (;;)
	{
		const Vector3 p = insideUnitSphere();
		// A point too close to the centre has no dependable direction to normalise.
		if (p.SqrMagnitude() > 1e-6f)
			return p.Normalized();
	}
}

} // namespace Engine
