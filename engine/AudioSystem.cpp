/*
 * Gives each world a recording engine until SetEngine replaces it, and suspends the current engine
 * when the world pauses.
 */
#include "engine/AudioSystem.h"

#include "engine/RecordingAudioEngine.h"
#include "engine/World.h"

namespace Engine {

AudioSystem::AudioSystem(World &world) : world(world), engine(std::make_unique<RecordingAudioEngine>())
{
	// The callback looks up engine when called, so a replacement is suspended too; it holds this,
	// hence the destructor's Unsubscribe.
	pauseSubscription = world.pauseChanged.Subscribe([this](bool paused) {
		if (paused)
			engine->Suspend();
	});
}

AudioSystem::~AudioSystem()
{
	world.pauseChanged.Unsubscribe(pauseSubscription);
}

AudioSystem &AudioSystem::Of(World &world)
{
	return world.Service<AudioSystem>();
}

void AudioSystem::SetEngine(std::unique_ptr<AudioEngine> replacement)
{
	engine = replacement ? std::move(replacement) : std::make_unique<RecordingAudioEngine>();
}

} // namespace Engine
