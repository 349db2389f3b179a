#pragma once

#include "engine/AudioEngine.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Engine {

// The headless audio engine: every call is recorded with its arguments, in order, so tests can
// read what the game asked for. Posting works unless the event is empty or marked to fail;
// banks load unless marked to fail. It keeps the instances playing on each emitter, so a stop,
// a removed emitter or a pause shows.
class RecordingAudioEngine : public AudioEngine
{
public:
	struct Call
	{
		std::string op;        // "Post", "Stop", "Pause", "Resume", "LoadBank", ...
		std::string name;      // event, bank, state group, parameter, switch group or trigger
		std::string value;     // state or switch value; a parameter's value as text
		std::uint64_t emitter = 0;
		std::string emitterName;
		int fadeMs = 0;
		FadeCurve curve = FadeCurve::Linear;
		std::uint32_t result = 0; // playing id of a post; 1 or 0 for banks
	};
	struct Instance
	{
		std::uint32_t playingId;
		std::string event;
		std::uint64_t emitter;
		bool paused;
	};

	std::uint32_t Post(std::string_view event, AudioEmitterId emitter) override;
	void Stop(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve curve) override;
	void Pause(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve curve) override;
	void Resume(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve curve) override;
	int LoadBank(std::string_view name) override;
	int UnloadBank(std::string_view name) override;
	void SetState(std::string_view group, std::string_view value) override;
	void SetRTPC(std::string_view name, float value) override;
	void SetSwitch(std::string_view group, std::string_view value, AudioEmitterId emitter) override;
	void PostTrigger(std::string_view name, AudioEmitterId emitter) override;
	void RemoveEmitter(AudioEmitterId emitter) override;
	void RenderFrame() override;
	void Suspend() override;

	const std::vector<Call> &Calls() const { return calls; }
	// One line per call, such as "Post Card_Hover_Play on Card -> 3" or "SetState Map = Shop".
	std::vector<std::string> Lines() const;
	// Only the calls of one kind.
	std::vector<Call> CallsOf(std::string_view op) const;
	void ClearCalls() { calls.clear(); }

	void FailEvent(std::string name) { failingEvents.insert(std::move(name)); }
	void FailBank(std::string name) { failingBanks.insert(std::move(name)); }
	const std::vector<Instance> &Playing() const { return playing; }
	bool IsLoaded(std::string_view bank) const { return loadedBanks.count(std::string(bank)) > 0; }
	int RenderedFrames() const { return renderedFrames; }
	bool IsSuspended() const { return suspended; }

private:
	Call &Record(std::string op, std::string_view name, AudioEmitterId emitter = {});

	std::vector<Call> calls;
	std::vector<Instance> playing;
	std::set<std::string, std::less<>> failingEvents, failingBanks, loadedBanks;
	std::uint32_t lastPlayingId = 0;
	int renderedFrames = 0;
	bool suspended = false;
};

} // namespace Engine
