#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"

#include <cstdint>

namespace Engine {

// Plays one clip on its object. Headless it plays silently for the clip's length (forever when
// looping); the window's engine plays what enabled sources say. Hiding or disabling it stops it.
class AudioSource : public Component
{
public:
	void Play();
	void Stop();
	void Pause();
	void UnPause();
	bool isPlaying() const;
	// Playing but held by Pause.
	bool isPaused() const { return playing && paused; }
	// Seconds into the clip.
	float time() const;
	// The volume heard: 0 when muted, else volume times the listener's volume.
	float EffectiveVolume() const;
	// Bumped by Play and Stop, so a back end can tell a restart from a long play.
	std::uint32_t Version() const { return version; }

	// Authored.
	const AudioClip *clip = nullptr;
	bool loop = false;
	float volume = 1.0f;
	bool mute = false;
	bool playOnAwake = false;

protected:
	void OnEnable() override;
	void OnDisable() override;

private:
	double Elapsed() const;

	bool playing = false;
	bool paused = false;
	std::int64_t startUs = 0;
	std::int64_t pausedAtUs = 0;
	std::uint32_t version = 0;
};

} // namespace Engine
