#pragma once

#include "engine/AudioEngine.h"
#include "engine/WorldService.h"

#include <cstdint>
#include <memory>

namespace Engine {

class World;

// The audio of one world: the engine (a recording one until a back end sets its own, so the
// engine is ready before any scene is built), emitter numbers, and the listener's volume. When the
// application pauses the engine is suspended; the game's next RenderFrame wakes it.
class AudioSystem : public WorldService
{
public:
	explicit AudioSystem(World &world);
	~AudioSystem() override;

	static AudioSystem &Of(World &world);

	AudioEngine &Engine() { return *engine; }
	// Null restores a fresh recording engine.
	void SetEngine(std::unique_ptr<AudioEngine> replacement);
	std::uint64_t NextEmitterId() { return ++lastEmitterId; }

	float listenerVolume = 1.0f; // 0..1, scales every audio source
	bool listenerPaused = false;

private:
	World &world;
	std::unique_ptr<AudioEngine> engine;
	std::uint64_t lastEmitterId = 0;
	int pauseSubscription = 0;
};

} // namespace Engine
