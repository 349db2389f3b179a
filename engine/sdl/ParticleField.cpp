/*
 * Works out an effect's living particles afresh from its settings, seed and clock. Live updates
 * the effect's Track, finds which particle numbers can still be alive and hands them to Add, which
 * derives everything about a particle from hashes of seed and number. EndFrame belongs after the
 * frame's Live calls, since it drops the tracks they did not mark.
 */
#include "engine/sdl/ParticleField.h"

#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

std::uint64_t Mix(std::uint64_t value)
{
	// splitmix64's finaliser.
	value += 0x9E3779B97F4A7C15ull;
	value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
	value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
	return value ^ (value >> 31);
}

constexpr float DEGREES = 3.14159265f / 180.0f;

// The top 24 bits as a fraction from 0 up to but not including 1; a float holds 24 bits exactly,
// so nothing rounds up to 1.
float Unit(std::uint64_t value)
{
	return static_cast<float>(value >> 40) / static_cast<float>(1ull << 24);
}

} // namespace

const Sprite *ParticlePicture(const Material *material)
{
	if (!material)
		return nullptr;
	const std::string &texture = material->GetTexture("_MainTex");
	return texture.empty() ? nullptr : Resources::Load<Sprite>(texture);
}

void ParticleField::Live(const ParticleSystem &system, std::vector<Particle> &out)
{
	out.clear();
	Track &track = tracks[&system];
	track.seen = true;
	const float now = system.time();
	if (track.version != system.Version())
	{
		// A new play starts the clock again; a clear mid-play drops what was out.
		const bool replayed = track.version == 0 || now < track.lastTime || now < 1e-4f;
		if (replayed)
		{
			// Without a seed of its own, an effect gets one from its address and version, so a new
			// version changes the pattern.
			track.seed = system.seed ? system.seed : Mix(reinterpret_cast<std::uintptr_t>(&system) ^ system.Version());
			track.emitFrom = 0.0f;
		}
		else if (system.isEmitting())
			track.emitFrom = now;
		track.version = system.Version();
		track.emitTo = now;
	}
	if (system.isEmitting())
		track.emitTo = system.loop ? now : std::min(now, system.duration);
	track.lastTime = now;
	if (!system.isPlaying())
		return;

	const float rate = system.emissionRate;
	// Kept above zero because Add divides by it.
	const float life = std::max(system.startLifetime, 1e-3f);
	// The burst leaves when emission began; its numbers sit far from the rate's.
	constexpr std::uint64_t BURST_IDS = 1ull << 40;
	if (system.burst > 0 && track.emitFrom <= 0.0f)
		for (int i = 0; i < std::min(system.burst, std::max(system.maxParticles, 0)); ++i)
			Add(system, track.seed, BURST_IDS + static_cast<std::uint64_t>(i), now, life, out);
	if (rate <= 0.0f)
		return;
	// At rate 10, life 1 and time 2.55, numbers 16 to 25 are alive. A maxParticles of 4 raises
	// first to 22, keeping the newest.
	long first = static_cast<long>(std::ceil(std::max(track.emitFrom, now - life) * rate));
	const long last = static_cast<long>(std::floor(std::min(track.emitTo, now) * rate));
	first = std::max(first, last - std::max(system.maxParticles, 0) + 1);
	for (long i = std::max(first, 0L); i <= last; ++i)
		Add(system, track.seed, static_cast<std::uint64_t>(i), now - static_cast<float>(i) / rate, life, out);
}

void ParticleField::Add(const ParticleSystem &system, std::uint64_t seed, std::uint64_t id, float age, float life,
	std::vector<Particle> &out)
{
	if (age < 0.0f || age >= life)
		return;
	const std::uint64_t hash = Mix(seed ^ (id * 0xD1B54A32D192ED03ull));
	const std::uint64_t hash2 = Mix(hash);
	const std::uint64_t hash3 = Mix(hash2);
	const float arc = std::clamp(system.shapeArc, 0.0f, 360.0f);
	// The arc is centred on the angle: 90 with an arc of 30 gives 75 to 105 degrees.
	const float heading = (system.shapeAngle + (Unit(hash) - 0.5f) * arc) * DEGREES;
	const Vector2 direction(std::cos(heading), std::sin(heading));
	const float speed =
		system.startSpeed * (1.0f - std::clamp(system.speedJitter, 0.0f, 1.0f) * Unit(hash2));
	// A point of the emission disc, even over its area.
	Vector2 from;
	if (system.shapeRadius > 0.0f)
	{
		const float around = Unit(hash3) * 6.2831853f;
		// The square root evens out the density: half the radius encloses a quarter of the area,
		// and a draw of 0.25 lands there.
		const float out = system.shapeRadius * std::sqrt(Unit(Mix(hash3)));
		from = Vector2(std::cos(around), std::sin(around)) * out;
	}
	// Drag slows the start speed exponentially; gravity pulls on without it.
	const float drag = std::max(system.drag, 0.0f);
	// The distance is the integral of the decaying speed; near zero drag the plain product avoids
	// dividing by zero.
	const float travelled = drag > 1e-4f ? speed * (1.0f - std::exp(-drag * age)) / drag : speed * age;
	const float speedNow = drag > 1e-4f ? speed * std::exp(-drag * age) : speed;
	const Vector2 velocity = direction * speedNow + system.gravity * age;
	const float f = age / life;
	// Fades in over the first tenth of life and out over the last 0.4: both f = 0.05 and f = 0.8
	// give half.
	const float fade = f < 0.1f ? f / 0.1f : (f > 0.6f ? (1.0f - f) / 0.4f : 1.0f);
	Particle particle;
	particle.position = from + direction * travelled + system.gravity * (0.5f * age * age);
	const float jitter = 1.0f - std::clamp(system.sizeJitter, 0.0f, 1.0f) * Unit(Mix(hash2 ^ 0x5bd1e995ull));
	// endSize is a share of the start size: 4 with endSize 0.5 is 3 at half life, before jitter.
	particle.size = system.startSize * jitter * (1.0f + (system.endSize - 1.0f) * f);
	if (particle.size <= 0.0f)
		return;
	Color color = system.colorOverLifetime ? Color::Lerp(system.startColor, system.endColor, f) : system.startColor;
	particle.color = color.WithAlpha(color.a * fade);
	if (system.stretch > 0.0f)
	{
		particle.angle = std::atan2(velocity.y, velocity.x) / DEGREES;
		particle.length = particle.size + velocity.Magnitude() * system.stretch;
	}
	else
	{
		// Each turns its own way from its own start angle.
		const float turn = (Unit(Mix(hash3 ^ 0x27d4eb2full)) * 2.0f - 1.0f) * system.spin;
		particle.angle = system.spin != 0.0f ? Unit(hash3) * 360.0f + turn * age : 0.0f;
		particle.length = particle.size;
	}
	out.push_back(particle);
}

void ParticleField::EndFrame()
{
	for (auto it = tracks.begin(); it != tracks.end();)
	{
		// The key is only an address and is not followed here, so the effect itself may already be
		// gone.
		if (!it->second.seen)
			it = tracks.erase(it);
		else
		{
			it->second.seen = false;
			++it;
		}
	}
}

} // namespace Engine
