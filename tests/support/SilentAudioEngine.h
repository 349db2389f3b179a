#pragma once

#include "engine/AudioEngine.h"

namespace Rivo::Testing
{

// An audio engine that keeps nothing, for benchmarks: the headless back end's own engine records
// every call, which would weigh in over long runs.
class SilentAudioEngine : public Engine::AudioEngine
{
public:
	std::uint32_t Post(std::string_view event, Engine::AudioEmitterId emitter) override;
	void Stop(std::string_view, Engine::AudioEmitterId, int, Engine::FadeCurve) override {}
	void Pause(std::string_view, Engine::AudioEmitterId, int, Engine::FadeCurve) override {}
	void Resume(std::string_view, Engine::AudioEmitterId, int, Engine::FadeCurve) override {}
	int LoadBank(std::string_view bank) override;
	int UnloadBank(std::string_view bank) override;
	void SetState(std::string_view, std::string_view) override {}
	void SetRTPC(std::string_view, float) override {}
	void SetSwitch(std::string_view, std::string_view, Engine::AudioEmitterId) override {}
	void PostTrigger(std::string_view, Engine::AudioEmitterId) override {}
	void RemoveEmitter(Engine::AudioEmitterId) override {}
	void RenderFrame() override {}
	void Suspend() override {}
};

} // namespace Rivo::Testing
