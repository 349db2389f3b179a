/*
 * Works out an effect's state on demand from the world clock's start and stop times, with no
 * per-frame update. Play restarts the timeline and sets the stop time to -1, meaning not stopped.
 * The queries compare elapsed time with the current settings.
 */
#include "engine/ParticleSystem.h"

#include "engine/Transform.h"
#include "engine/World.h"

#include <algorithm>

namespace Engine {

namespace {

std::int64_t Now()
{
	return World::Require().Clock().timeUs;
}

} // namespace

void ParticleSystem::OnEnable()
{
	Renderer::OnEnable();
	if (playOnAwake)
		Play();
}

void ParticleSystem::OnDisable()
{
	Renderer::OnDisable();
	Stop();
	Clear();
}

void ParticleSystem::Play()
{
	playing = true;
	cleared = false;
	startUs = Now();
	stopUs = -1;
	++version;
}

void ParticleSystem::Stop()
{
	// A repeated Stop keeps the first stop time, so the tail isn't prolonged.
	if (!playing || stopUs >= 0)
		return;
	stopUs = Now();
	++version;
}

void ParticleSystem::Clear()
{
	cleared = true;
	++version;
}

double ParticleSystem::Elapsed() const
{
	return (Now() - startUs) / 1e6;
}

bool ParticleSystem::isEmitting() const
{
	if (!playing || stopUs >= 0)
		return false;
	return loop || Elapsed() < duration;
}

bool ParticleSystem::isPlaying() const
{
	if (!playing)
		return false;
	if (isEmitting())
		return true;
	if (cleared)
		return false;
	// Emission is over: the effect lasts until its last particles die.
	double emissionEnd = stopUs >= 0 ? (stopUs - startUs) / 1e6 : static_cast<double>(duration);
	// Stop may come after emission ran out: with duration 1, lifetime 1 and Stop at 3 s, playing
	// still ends at 2 s.
	if (!loop)
		emissionEnd = std::min(emissionEnd, static_cast<double>(duration));
	return Elapsed() < emissionEnd + startLifetime;
}

float ParticleSystem::time() const
{
	return playing ? static_cast<float>(Elapsed()) : 0.0f;
}

Rect ParticleSystem::Bounds() const
{
	const Vector3 p = GetTransform().Position();
	const float life = startLifetime;
	const float size = startSize * std::max(1.0f, endSize);
	// Defaults give 1 + 0.2 = 1.2, a square 2.4 wide.
	const float reach = shapeRadius + startSpeed * life + 0.5f * gravity.Magnitude() * life * life + size +
		startSpeed * stretch;
	return {p.x - reach, p.y - reach, reach * 2.0f, reach * 2.0f};
}

} // namespace Engine
