/*
 * Stands in for a sound engine by logging requests and tracking which event instances would be
 * playing. Each request except RenderFrame goes through Record, which appends a Call that the
 * caller then completes with its fade, value or result. Post adds to the playing list, Stop and
 * RemoveEmitter take from it, and Pause and Resume only flip a flag. Lines and CallsOf read the
 * log without changing it.
 */
#include "engine/RecordingAudioEngine.h"

#include <algorithm>
#include <charconv>

namespace Engine {

namespace {

std::string NumberText(float value)
{
	// to_chars ignores the locale and writes the shortest text that reads back as the same float,
	// so 0.5 gives "0.5" and 1.0 gives "1".
	char buffer[32];
	const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
	return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

} // namespace

RecordingAudioEngine::Call &RecordingAudioEngine::Record(std::string op, std::string_view name, AudioEmitterId emitter)
{
	Call call;
	call.op = std::move(op);
	call.name = std::string(name);
	call.emitter = emitter.id;
	call.emitterName = std::string(emitter.name);
	calls.push_back(std::move(call));
	// The reference points into the calls vector, so it holds only until the next Record or
	// ClearCalls.
	return calls.back();
}

std::uint32_t RecordingAudioEngine::Post(std::string_view event, AudioEmitterId emitter)
{
	Call &call = Record("Post", event, emitter);
	// A refused post stays in the log with result 0 but starts no instance and uses up no playing
	// id.
	if (event.empty() || emitter.id == 0 || failingEvents.count(event))
		return 0;
	// Ids start at 1, which leaves 0 to mean failure; clearing the log does not restart them.
	call.result = ++lastPlayingId;
	playing.push_back({call.result, std::string(event), emitter.id, false});
	return call.result;
}

void RecordingAudioEngine::Stop(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve curve)
{
	Call &call = Record("Stop", event, emitter);
	call.fadeMs = fadeMs;
	call.curve = curve;
	// Every instance of the event on this emitter goes at once; the fade is logged, not simulated.
	// The same event on another emitter plays on.
	std::erase_if(playing, [&](const Instance &i) { return i.event == event && i.emitter == emitter.id; });
}

void RecordingAudioEngine::Pause(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve curve)
{
	Call &call = Record("Pause", event, emitter);
	call.fadeMs = fadeMs;
	call.curve = curve;
	// Paused instances stay in the playing list, so a later Stop still removes them. With no
	// match, only the log changes.
	for (Instance &instance : playing)
		if (instance.event == event && instance.emitter == emitter.id)
			instance.paused = true;
}

void RecordingAudioEngine::Resume(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve curve)
{
	Call &call = Record("Resume", event, emitter);
	call.fadeMs = fadeMs;
	call.curve = curve;
	for (Instance &instance : playing)
		if (instance.event == event && instance.emitter == emitter.id)
			instance.paused = false;
}

int RecordingAudioEngine::LoadBank(std::string_view name)
{
	Call &call = Record("LoadBank", name);
	// Loading a bank that is already loaded succeeds again, but the set holds it once, so a single
	// unload removes it.
	call.result = !name.empty() && !failingBanks.count(name) ? 1 : 0;
	if (call.result)
		loadedBanks.insert(std::string(name));
	return static_cast<int>(call.result);
}

int RecordingAudioEngine::UnloadBank(std::string_view name)
{
	Call &call = Record("UnloadBank", name);
	const auto found = loadedBanks.find(name);
	// Unloading a bank that is not loaded is logged with result 0.
	call.result = found != loadedBanks.end() ? 1 : 0;
	if (found != loadedBanks.end())
		loadedBanks.erase(found);
	return static_cast<int>(call.result);
}

void RecordingAudioEngine::SetState(std::string_view group, std::string_view value)
{
	Record("SetState", group).value = std::string(value);
}

void RecordingAudioEngine::SetRTPC(std::string_view name, float value)
{
	Record("SetRTPC", name).value = NumberText(value);
}

void RecordingAudioEngine::SetSwitch(std::string_view group, std::string_view value, AudioEmitterId emitter)
{
	Record("SetSwitch", group, emitter).value = std::string(value);
}

void RecordingAudioEngine::PostTrigger(std::string_view name, AudioEmitterId emitter)
{
	Record("PostTrigger", name, emitter);
}

void RecordingAudioEngine::RemoveEmitter(AudioEmitterId emitter)
{
	Record("RemoveEmitter", {}, emitter);
	// Removes the emitter's instances whatever their event, paused ones included.
	std::erase_if(playing, [&](const Instance &i) { return i.emitter == emitter.id; });
}

// Not recorded as a call: the game renders every frame.
void RecordingAudioEngine::RenderFrame()
{
	// Rendering is what ends a suspension; there is no separate call for it.
	suspended = false;
	++renderedFrames;
}

void RecordingAudioEngine::Suspend()
{
	Record("Suspend", {});
	suspended = true;
}

std::vector<std::string> RecordingAudioEngine::Lines() const
{
	std::vector<std::string> out;
	for (const Call &call : calls)
	{
		// Parts are added only where they apply: a Stop of Theme on Card over 200 ms reads "Stop
		// Theme on Card fade 200 ms", and a zero fade is left out. The fade curve never appears,
		// so a test of it must read the Call itself.
		std::string line = call.op;
		if (!call.name.empty())
			line += " " + call.name;
		if (call.op == "SetState" || call.op == "SetRTPC" || call.op == "SetSwitch")
			line += " = " + call.value;
		if (call.emitter != 0)
			line += " on " + call.emitterName;
		if (call.fadeMs != 0)
			line += " fade " + std::to_string(call.fadeMs) + " ms";
		if (call.op == "Post" || call.op == "LoadBank" || call.op == "UnloadBank")
			line += " -> " + std::to_string(call.result);
		out.push_back(std::move(line));
	}
	return out;
}

std::vector<RecordingAudioEngine::Call> RecordingAudioEngine::CallsOf(std::string_view op) const
{
	std::vector<Call> out;
	for (const Call &call : calls)
		if (call.op == op)
			out.push_back(call);
	return out;
}

} // namespace Engine
