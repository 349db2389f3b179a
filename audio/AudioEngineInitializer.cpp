/*
 * Walks the bank assets of one folder and asks the audio engine to load, by name, those flagged
 * for start-up; LoadBank answers 1 for success.
 */
#include "audio/AudioEngineInitializer.h"

#include "engine/Audio.h"
#include "engine/AudioBank.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Rivo
{

int AudioEngineInitializer::LoadStartUpBanks()
{
	int loaded = 0;
	for (const Engine::AudioBank *bank : Engine::Resources::LoadAll<Engine::AudioBank>(BANK_FOLDER))
	{
		if (!bank->loadAtStart)
			continue;
		if (Engine::Audio::LoadBank(bank->name) == 1)
			++loaded;
		else
			Engine::Debug::LogError("Loading soundbank: " + bank->name + " failed!");
	}
	return loaded;
}

void AudioEngineInitializer::Awake()
{
	// The count is dropped here, as failures have already been logged.
	LoadStartUpBanks();
}

} // namespace Rivo
