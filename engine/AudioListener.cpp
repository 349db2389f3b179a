/*
 * Reads and writes the volume and pause flag held by the current world's AudioSystem, so each
 * world keeps its own.
 */
#include "engine/AudioListener.h"

#include "engine/AudioSystem.h"
#include "engine/World.h"

#include <algorithm>

namespace Engine {

float AudioListener::volume()
{
	return AudioSystem::Of(World::Require()).listenerVolume;
}

void AudioListener::SetVolume(float value)
{
	// Kept within 0..1: 1.5 is stored as 1.
	AudioSystem::Of(World::Require()).listenerVolume = std::clamp(value, 0.0f, 1.0f);
}

bool AudioListener::pause()
{
	return AudioSystem::Of(World::Require()).listenerPaused;
}

void AudioListener::SetPause(bool value)
{
	AudioSystem::Of(World::Require()).listenerPaused = value;
}

} // namespace Engine
