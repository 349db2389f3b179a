#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

class ParticleSystem;

// The particles of the effects, which the engine keeps only as settings and a clock: each
// particle is a pure function of its effect's seed, its number and the time (it leaves at
// emission time i / rate in a direction drawn from a hash of the seed and i, slows nothing, shrinks
// to half and fades in and out over its life), so nothing is simulated frame by frame and the
// game's random generator is never touched. What it remembers per effect is only when emission
// began after a clear and when it stopped.
class ParticleField
{
public:
	struct Particle
	{
		Vector2 position; // from the effect's origin, in its own units
		float size = 0.0f;
		Color color;
	};

	// The particles alive now (reuses out's storage).
	void Live(const ParticleSystem &system, std::vector<Particle> &out);
	// Forgets effects not seen since the last call (once per frame).
	void EndFrame();

private:
	struct Track
	{
		std::uint32_t version = 0;
		std::uint64_t seed = 0;
		float emitFrom = 0.0f;
		float emitTo = 0.0f;
		float lastTime = 0.0f;
		bool seen = false;
	};

	std::unordered_map<const ParticleSystem *, Track> tracks;
};

} // namespace Engine
