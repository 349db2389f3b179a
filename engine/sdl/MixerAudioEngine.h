#pragma once

#include "engine/AudioEngine.h"
#include "engine/sdl/SoundCache.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class BankPlayer;

// The window's audio engine: SDL_mixer opens the sound device and decodes the clips (WAV, OGG,
// MP3) into its format, and the engine's own mixer plays them through SDL_mixer's music hook,
// with pitch, fades, bus gains and low-pass filters (see BankPlayer for what the banks mean).
// With no sound device it runs on SDL's silent "dummy" driver and says so once, so the game
// behaves the same. Audio sources of the current world play on the "sfx" bus.
class MixerAudioEngine : public AudioEngine
{
public:
	struct Options
	{
		int sampleRate = 44100;
		// Nothing pulls blocks from the device: Render does (tests render offline).
		bool offline = false;
		// An SDL audio driver to use ("dummy" in tests); empty for the system's choice.
		std::string driver;
		std::uint64_t seed = 0x5EEDull;
		// "soundBudgetBytes": decoded sounds kept at most; the least recently played go first.
		std::size_t soundBudgetBytes = SoundCache::DEFAULT_BUDGET_BYTES;
	};

	MixerAudioEngine();
	explicit MixerAudioEngine(const Options &options);
	~MixerAudioEngine() override;
	MixerAudioEngine(const MixerAudioEngine &) = delete;
	MixerAudioEngine &operator=(const MixerAudioEngine &) = delete;

	// Whether SDL_mixer opened a device (a real one or the silent driver).
	bool IsOpen() const;
	// Whether sound reaches a real device.
	bool IsAudible() const;

	std::uint32_t Post(std::string_view event, AudioEmitterId emitter) override;
	void Stop(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve curve) override;
	void Pause(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve curve) override;
	void Resume(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve curve) override;
	int LoadBank(std::string_view name) override;
	int UnloadBank(std::string_view name) override;
	void SetState(std::string_view group, std::string_view value) override;
	void SetRTPC(std::string_view name, float value) override;
	// Switches and triggers: no bank uses them, so they change nothing.
	void SetSwitch(std::string_view group, std::string_view value, AudioEmitterId emitter) override;
	void PostTrigger(std::string_view name, AudioEmitterId emitter) override;
	void RemoveEmitter(AudioEmitterId emitter) override;
	void RenderFrame() override;
	void Suspend() override;

	// The frame's work without waking a suspended engine (the window calls it every frame, so
	// layers and sources follow the game even when it never calls RenderFrame).
	void Pump();
	// Offline: mixes frames of 16-bit stereo.
	void Render(std::int16_t *out, int frames);
	BankPlayer &Player();
	int SampleRate() const;

private:
	struct Impl;
	std::unique_ptr<Impl> impl;
};

} // namespace Engine
