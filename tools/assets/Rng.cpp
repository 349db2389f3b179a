/*
 * Turns one 64-bit state into random numbers. Next adds a fixed step to the state and returns a
 * scrambled copy. The float, integer and chance draws go through it, so an added or dropped draw
 * changes what later ones return.
 */
#include "tools/assets/Rng.h"

namespace Rivo::Tools {

std::uint64_t Rng::SeedFor(std::string_view name)
{
	std::uint64_t hash = 1469598103934665603ull;
	for (unsigned char c : name)
	{
		hash ^= c;
		hash *= 1099511628211ull;
	}
	return hash;
}

std::uint64_t Rng::Next()
{
	std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
	z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
	z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
	return z ^ (z >> 31);
}

float Rng::Uniform()
{
	// 24 random bits: exactly representable, so the value never rounds up to 1.
	return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

float Rng::Signed()
{
	return Uniform() * 2.0f - 1.0f;
}

float Rng::Range(float low, float high)
{
	return low + (high - low) * Uniform();
}

int Rng::Below(int count)
{
	// Returns before drawing, so a count of 0 or less leaves the sequence where it was.
	if (count <= 0)
		return 0;
	return static_cast<int>(Next() % static_cast<std::uint64_t>(count));
}

bool Rng::Chance(float probability)
{
	return Uniform() < probability;
}

} // namespace Rivo::Tools
