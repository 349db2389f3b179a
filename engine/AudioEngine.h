#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The shape of a fade in or out.
enum class FadeCurve
{
	Linear,
	Sine,
	Log,
	Exp,
	SCurve,
	InvSCurve,
};

// An object that plays sounds, as the audio engine knows it: a number, and a name for logs.
struct AudioEmitterId
{
	std::uint64_t id = 0;
	std::string_view name;
};

// An event-based interactive audio engine: named events posted on emitters, sound banks, and the
// game syncs (states and real-time parameters, which are global; switches and triggers, which act
// on an emitter). Implementations: RecordingAudioEngine (headless: records every call) and the
// window's SDL_mixer engine. Main thread only.
class AudioEngine
{
public:
	virtual ~AudioEngine() = default;

	// Starts the event on the emitter; returns the playing id, 0 when it cannot play.
	virtual std::uint32_t Post(std::string_view event, AudioEmitterId emitter) = 0;
	// Act on every instance of the event on that emitter.
	virtual void Stop(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve curve) = 0;
	virtual void Pause(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve curve) = 0;
	virtual void Resume(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve curve) = 0;
	// 1 on success.
	virtual int LoadBank(std::string_view name) = 0;
	virtual int UnloadBank(std::string_view name) = 0;
	virtual void SetState(std::string_view group, std::string_view value) = 0;
	virtual void SetRTPC(std::string_view name, float value) = 0;
	virtual void SetSwitch(std::string_view group, std::string_view value, AudioEmitterId emitter) = 0;
	virtual void PostTrigger(std::string_view name, AudioEmitterId emitter) = 0;
	// The emitter is gone: its events stop.
	virtual void RemoveEmitter(AudioEmitterId emitter) = 0;
	// Wakes a suspended engine, then renders this frame's audio.
	virtual void RenderFrame() = 0;
	// Stops rendering until the next RenderFrame (the application was paused).
	virtual void Suspend() = 0;
};

} // namespace Engine
