/*
 * Playback is bookkeeping on the world's clock: Play stores a start time, and position and end are
 * worked out from it when asked, so a clip runs out without any callback.
 */
#include "engine/AudioSource.h"

#include "engine/AudioListener.h"
#include "engine/ComponentList.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

std::int64_t Now()
{
	return World::Require().Clock().timeUs;
}

} // namespace

void AudioSource::OnEnable()
{
	ComponentList<AudioSource>::Of(World::Require()).Add(this);
	if (playOnAwake)
		Play();
}

void AudioSource::OnDisable()
{
	Stop();
	ComponentList<AudioSource>::Of(World::Require()).Remove(this);
}

void AudioSource::Play()
{
	if (!isActiveAndEnabled() || !clip)
		return;
	playing = true;
	paused = false;
	startUs = Now();
	// Also moves when Play restarts a source that is already playing.
	++version;
}

void AudioSource::Stop()
{
	if (!playing)
		return;
	playing = false;
	paused = false;
	++version;
}

void AudioSource::Pause()
{
	if (isPlaying() && !paused)
	{
		paused = true;
		pausedAtUs = Now();
	}
}

void AudioSource::UnPause()
{
	if (playing && paused)
	{
		paused = false;
		// Moves the start by the time held: started at 2 s, paused at 3 s and resumed at 10 s, it
		// becomes 9 s, so Elapsed goes on from 1 s.
		startUs += Now() - pausedAtUs;
	}
}

double AudioSource::Elapsed() const
{
	return ((paused ? pausedAtUs : Now()) - startUs) / 1e6;
}

bool AudioSource::isPlaying() const
{
	if (!playing || !clip)
		return false;
	// The playing flag stays set after a clip runs out; only this comparison ends it.
	return loop || Elapsed() < clip->length;
}

float AudioSource::time() const
{
	if (!isPlaying() || clip->length <= 0.0f)
		return 0.0f;
	return static_cast<float>(std::fmod(Elapsed(), static_cast<double>(clip->length)));
}

float AudioSource::EffectiveVolume() const
{
	return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * AudioListener::volume();
}

} // namespace Engine
