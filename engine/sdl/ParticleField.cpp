#include "engine/sdl/ParticleField.h"

#include "engine/ParticleSystem.h"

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

float Unit(std::uint64_t value)
{
	return static_cast<float>(value >> 40) / static_cast<float>(1ull << 24);
}

} // namespace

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
	if (!system.isPlaying() || system.emissionRate <= 0.0f)
		return;

	const float rate = system.emissionRate;
	const float life = std::max(system.startLifetime, 1e-3f);
	long first = static_cast<long>(std::ceil(std::max(track.emitFrom, now - life) * rate));
	const long last = static_cast<long>(std::floor(std::min(track.emitTo, now) * rate));
	first = std::max(first, last - std::max(system.maxParticles, 0) + 1);
	for (long i = std::max(first, 0L); i <= last; ++i)
	{
		const float age = now - static_cast<float>(i) / rate;
		if (age < 0.0f || age >= life)
			continue;
		const std::uint64_t hash = Mix(track.seed ^ (static_cast<std::uint64_t>(i) * 0xD1B54A32D192ED03ull));
		const float angle = Unit(hash) * 6.2831853f;
		const float speed = system.startSpeed * (0.6f + 0.4f * Unit(Mix(hash)));
		const float f = age / life;
		const float fade = f < 0.1f ? f / 0.1f : (f > 0.6f ? (1.0f - f) / 0.4f : 1.0f);
		Particle particle;
		particle.position = Vector2(std::cos(angle), std::sin(angle)) * (speed * age);
		particle.size = system.startSize * (1.0f - 0.5f * f);
		particle.color = system.startColor.WithAlpha(system.startColor.a * fade);
		out.push_back(particle);
	}
}

void ParticleField::EndFrame()
{
	for (auto it = tracks.begin(); it != tracks.end();)
	{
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
