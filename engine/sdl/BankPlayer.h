#pragma once

#include "engine/AudioBank.h"
#include "engine/sdl/AudioMixer.h"
#include "engine/sdl/SoundCache.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioSource;

// What the loaded sound banks make of the game's audio calls (resources/Audio/README.md has the
// format): events that stop, set states, restart layers and play one of their clips with a drawn
// volume and pitch on a bus; states that pick each layer's looping clip and post state events;
// parameters that set bus gains and low-pass cutoffs; and the world's audio sources. It drives an
// AudioMixer from the main thread. Variations are drawn from its own generator, never the game's.
class BankPlayer
{
public:
	// Loads a sound by resource path; null when it cannot.
	using SoundLoader = std::function<std::shared_ptr<const SoundData>(const std::string &path)>;
	// Game time in microseconds, for the minimum intervals of events.
	using Clock = std::function<std::int64_t()>;

	// With asynchronous decoding, sounds are decoded on a worker (see SoundCache) and a layer's
	// clip starts once it is ready; without, every sound is decoded when first needed.
	BankPlayer(AudioMixer &mixer, SoundLoader loader, Clock clock, std::uint64_t seed, bool asynchronous = false);
	~BankPlayer();

	std::uint32_t Post(std::string_view event, std::uint64_t emitter);
	void Stop(std::string_view event, std::uint64_t emitter, int fadeMs);
	void Pause(std::string_view event, std::uint64_t emitter, int fadeMs);
	void Resume(std::string_view event, std::uint64_t emitter, int fadeMs);
	// Banks are resources "Audio/Banks/<name>"; 1 on success (also for a bank already loaded).
	int LoadBank(std::string_view name);
	int UnloadBank(std::string_view name);
	void SetState(std::string_view group, std::string_view value);
	void SetRTPC(std::string_view name, float value);
	void RemoveEmitter(std::uint64_t emitter);
	// Once per frame: forgets ended sounds, picks each layer's clip, follows the audio sources,
	// sets the buses, and hands it all to the mixer.
	void Update();
	// Silent: nothing is decoded and nothing plays (no sound device); the rest works the same.
	void SetSilent(bool value) { silent = value; }
	SoundCache &Sounds() { return cache; }

	// For tests and diagnostics.
	const AudioBank::States &States() const { return states; }
	float Parameter(std::string_view name) const;
	// The clip a layer plays now ("" for silence).
	std::string LayerClip(std::string_view layer) const;
	// Instances of an event still sounding (or waiting to).
	int Playing(std::string_view event) const;
	// A bus's gain with its parents' and the parameters' folded in.
	float BusGain(std::string_view bus) const;
	float BusCutoff(std::string_view bus) const;

private:
	struct Instance
	{
		std::uint32_t id = 0;
		std::string event;
		std::uint64_t emitter = 0;
		std::uint32_t voice = 0; // 0: nothing to hear
		std::string group;
		std::string bus;
		std::uint64_t order = 0;
	};
	struct LayerState
	{
		std::string clip;
		float volume = 1.0f;
		std::uint32_t voice = 0;
		bool restart = false;
		std::map<std::string, double> positions; // where each clip was left, with keepPosition
	};
	struct SourceVoice
	{
		std::uint32_t voice = 0;
		std::uint32_t version = 0;
		float gain = -1.0f;
		bool paused = false;
		bool seen = false;
	};

	const AudioBank::Event *FindEvent(std::string_view name) const;
	const AudioBank::Parameter *FindParameter(std::string_view name) const;
	const AudioBank::Bus *FindBus(std::string_view name) const;
	std::vector<const AudioBank *> Banks() const;
	int BusIndex(const std::string &bus);
	void StopInstance(Instance &instance, int fadeMs);
	bool BusIsUnder(const std::string &bus, const std::string &ancestor) const;
	void UpdateLayers();
	void UpdateSources();
	void UpdateBuses();
	std::shared_ptr<const SoundData> Sound(const std::string &path);
	double Random01();

	AudioMixer &mixer;
	Clock clock;
	std::uint64_t randomState;
	std::vector<std::pair<std::string, const AudioBank *>> banks; // load order
	AudioBank::States states;
	std::map<std::string, float> parameters;
	std::vector<Instance> instances;
	std::map<std::string, std::int64_t> lastStart;  // event -> time of its last start (us)
	std::map<std::string, int> lastClip;            // event -> index of its last clip
	std::map<std::string, LayerState> layers;
	std::map<const AudioSource *, SourceVoice> sources;
	std::map<std::string, int> busIndices;
	std::map<int, std::pair<float, float>> sentBuses; // gain and cutoff last given to the mixer
	SoundCache cache;
	bool silent = false;
	int updates = 0;
	std::uint32_t lastId = 0;
	std::uint64_t lastOrder = 0;
	int stateEventDepth = 0;
};

} // namespace Engine
