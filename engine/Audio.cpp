/*
 * Forwards sound requests to the engine held by the current world's AudioSystem. The engine is
 * looked up on each call, so a replacement takes effect from the next one. Requests about a game
 * object first pass through EmitterOf, which turns the object into an emitter id; an id of 0 means
 * no emitter, and the request is dropped before it reaches the engine.
 */
#include "engine/Audio.h"

#include "engine/AudioEmitter.h"
#include "engine/AudioSystem.h"
#include "engine/GameObject.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/World.h"

namespace Engine {

namespace {

// The emitter of a live object, registered by its first use; empty for a dead one.
AudioEmitterId EmitterOf(GameObject &object)
{
	// Checked before the component lookup, so a dead object is never given a new AudioEmitter.
	if (!object.IsAlive())
		return {};
	AudioEmitter *emitter = object.GetComponent<AudioEmitter>();
	if (!emitter)
		emitter = &object.AddComponent<AudioEmitter>();
	return emitter->Id();
}

} // namespace

AudioEngine &Audio::Engine()
{
	return AudioSystem::Of(World::Require()).Engine();
}

void Audio::SetEngine(std::unique_ptr<AudioEngine> engine)
{
	AudioSystem::Of(World::Require()).SetEngine(std::move(engine));
}

RecordingAudioEngine *Audio::Recording()
{
	return dynamic_cast<RecordingAudioEngine *>(&Engine());
}

std::uint32_t Audio::Post(std::string_view event, GameObject &emitter)
{
	const AudioEmitterId id = EmitterOf(emitter);
	if (id.id == 0)
		return 0;
	return Engine().Post(event, id);
}

// Uses EmitterOf just as Post does, so stopping an event on a live object that never posted also
// adds its emitter component. Pause, Resume, SetSwitch and PostTrigger share this.
void Audio::Stop(std::string_view event, GameObject &emitter, int fadeMs, FadeCurve curve)
{
	if (const AudioEmitterId id = EmitterOf(emitter); id.id != 0)
		Engine().Stop(event, id, fadeMs, curve);
}

void Audio::Pause(std::string_view event, GameObject &emitter, int fadeMs, FadeCurve curve)
{
	if (const AudioEmitterId id = EmitterOf(emitter); id.id != 0)
		Engine().Pause(event, id, fadeMs, curve);
}

void Audio::Resume(std::string_view event, GameObject &emitter, int fadeMs, FadeCurve curve)
{
	if (const AudioEmitterId id = EmitterOf(emitter); id.id != 0)
		Engine().Resume(event, id, fadeMs, curve);
}

int Audio::LoadBank(std::string_view name)
{
	return Engine().LoadBank(name);
}

int Audio::UnloadBank(std::string_view name)
{
	return Engine().UnloadBank(name);
}

void Audio::SetState(std::string_view group, std::string_view value)
{
	Engine().SetState(group, value);
}

void Audio::SetRTPC(std::string_view name, float value)
{
	Engine().SetRTPC(name, value);
}

void Audio::SetSwitch(std::string_view group, std::string_view value, GameObject &emitter)
{
	if (const AudioEmitterId id = EmitterOf(emitter); id.id != 0)
		Engine().SetSwitch(group, value, id);
}

void Audio::PostTrigger(std::string_view name, GameObject &emitter)
{
	if (const AudioEmitterId id = EmitterOf(emitter); id.id != 0)
		Engine().PostTrigger(name, id);
}

void Audio::RenderFrame()
{
	Engine().RenderFrame();
}

} // namespace Engine
