/*
 * Plays one looping clip at a time through an AudioSource and keeps a single controller across
 * scenes. Awake has to come before the other operations, which dereference the source it finds or
 * adds.
 */
#include "audio/SoundController.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SceneManager.h"
#include "run/SessionManager.h"

namespace Rivo
{

void SoundController::PlaySound(const Engine::AudioClip *clip)
{
	audioSource->clip = clip;
	audioSource->Play();
}

void SoundController::StopSound()
{
	audioSource->Stop();
}

void SoundController::ChangeVolume(float value)
{
	audioSource->volume = value;
}

void SoundController::ToggleMute()
{
	Engine::AudioSource &source = *audioSource;
	source.mute = !source.mute;
	// The icon is optional and shows only while the sound is on.
	if (Engine::Image *icon = sound.Get())
		icon->SetEnabled(!source.mute);
	SessionManager::singleton().SetMute(source.mute);
}

void SoundController::Awake()
{
	// A later scene's copy removes itself; the first keeps its clip and mute.
	if (SoundController *first = instance.Get(); first && first != this)
	{
		Engine::Destroy(GetGameObject());
		return;
	}
	instance = this;
	Engine::DontDestroyOnLoad(GetGameObject());
	// A source assigned beforehand wins, then one already on the object; only without either is a
	// new one added.
	if (!audioSource)
		audioSource = GetGameObject().GetComponent<Engine::AudioSource>();
	if (!audioSource)
		audioSource = GetGameObject().AddComponent<Engine::AudioSource>();
	audioSource->loop = true;
	SessionManager::singleton().soundController = this;
}

} // namespace Rivo
