#pragma once

#include <cstdint>
#include <string_view>

namespace Rivo::Tools {

// The generators' own random numbers (SplitMix64): the same seed gives the same sequence on every
// build and library, which the standard distributions do not promise.
class Rng
{
public:
	explicit Rng(std::uint64_t seed) : state(seed) {}
	// A seed derived from a name (FNV-1a), so each sound has its own fixed sequence.
	static std::uint64_t SeedFor(std::string_view name);

	std::uint64_t Next();
	float Uniform();                 // [0, 1)
	float Signed();                  // [-1, 1)
	float Range(float low, float high);
	int Below(int count);            // [0, count), 0 when count <= 0
	bool Chance(float probability);

private:
	std::uint64_t state;
};

} // namespace Rivo::Tools
