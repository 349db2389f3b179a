#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine
{
class AudioClip;
class AudioSource;
class Image;
} // namespace Engine

namespace Rivo
{

// The application's player of one looping clip through an engine audio source (not the
// event-based audio engine). The first controller to start keeps its object for the life of the
// application and registers in the run state; a copy in a later scene removes itself. Its mute
// is stored in the profile record.
class SoundController : public Engine::Component
{
public:
	void PlaySound(const Engine::AudioClip *clip);
	void StopSound();
	void ChangeVolume(float value);
	// Flips the source's mute, shows the sound icon only while it plays, and stores the new mute
	// in the profile.
	void ToggleMute();

	// Authored, or the object's own (one is added when missing).
	Engine::Ref<Engine::AudioSource> audioSource;
	// The current HUD's sound-on icon, handed over by the battle scene.
	Engine::Ref<Engine::Image> sound;

	// The one controller; empty until the first starts.
	static inline Engine::Ref<SoundController> instance;

protected:
	void Awake() override;
};

} // namespace Rivo
