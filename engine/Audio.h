#pragma once

#include "engine/AudioEngine.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {

class GameObject;
class RecordingAudioEngine;

// The current world's audio engine, with game objects as emitters: any object may post, and its
// first post registers it; its destruction stops its events. A post on a destroyed object plays
// nothing and returns 0.
class Audio
{
public:
	static AudioEngine &Engine();
	// Replaces the engine (the window's); null restores a recording one.
	static void SetEngine(std::unique_ptr<AudioEngine> engine);
	// The engine when it is the recording one (headless), else null.
	static RecordingAudioEngine *Recording();

	static std::uint32_t Post(std::string_view event, GameObject &emitter);
	static void Stop(std::string_view event, GameObject &emitter, int fadeMs = 0, FadeCurve curve = FadeCurve::Linear);
	static void Pause(std::string_view event, GameObject &emitter, int fadeMs = 0, FadeCurve curve = FadeCurve::Linear);
	static void Resume(std::string_view event, GameObject &emitter, int fadeMs = 0, FadeCurve curve = FadeCurve::Linear);
	static int LoadBank(std::string_view name);
	static int UnloadBank(std::string_view name);
	static void SetState(std::string_view group, std::string_view value);
	static void SetRTPC(std::string_view name, float value);
	static void SetSwitch(std::string_view group, std::string_view value, GameObject &emitter);
	static void PostTrigger(std::string_view name, GameObject &emitter);
	static void RenderFrame();
};

} // namespace Engine
