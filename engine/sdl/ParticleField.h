#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

class Material;
class ParticleSystem;
class Sprite;

// The picture an effect's particles are drawn with: the sprite named by its material's "_MainTex",
// or null (soft dots).
const Sprite *ParticlePicture(const Material *material);

// The particles of the effects, which the engine keeps only as settings and a clock: each
// particle is a pure function of its effect's seed, its number and the time (the burst leaves at
// once, the others at emission time i / rate; each from a point of the emission disc, in a
// direction of the emission arc and at a speed drawn from a hash of the seed and i, slowed by drag,
// pulled by gravity, its size going from the start size to the end share and its colour towards
// the end colour, fading in and out over its life), so nothing is simulated frame by frame and the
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
		float angle = 0.0f;  // degrees the picture is turned (the direction of motion when stretched)
		float length = 0.0f; // drawn length along angle (the size, or more when stretched)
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

	// Particle id of an effect, of the given age, when it is alive.
	static void Add(const ParticleSystem &system, std::uint64_t seed, std::uint64_t id, float age, float life,
		std::vector<Particle> &out);

	std::unordered_map<const ParticleSystem *, Track> tracks;
};

} // namespace Engine
