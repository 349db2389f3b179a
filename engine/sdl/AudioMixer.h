#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Engine {

// Decoded sound: 16-bit stereo frames at the mixer's rate.
struct SoundData
{
	std::vector<std::int16_t> samples; // left, right, left, right, ...
	int Frames() const { return static_cast<int>(samples.size() / 2); }
};

// The mixing core of the window's audio engine. The main thread starts, fades and stops voices
// and sets bus gains and low-pass cutoffs; the audio thread (or a test) calls Mix for each block.
// Commands are queued and take effect at the next block boundary; every gain change ramps over at
// least a few milliseconds so nothing clicks. Voices play at a rate (pitch), loop or end, wait
// out a delay, and can start part-way into their sound. Buses are flat here: the caller gives
// each bus its effective gain and cutoff (its parents' folded in).
class AudioMixer
{
public:
	struct Start
	{
		int bus = 0;
		float gain = 1.0f;      // linear
		float rate = 1.0f;      // playback speed (pitch)
		bool loop = false;
		int delayMs = 0;
		int fadeInMs = 0;
		double offsetSeconds = 0.0; // where in the sound to start
	};

	explicit AudioMixer(int sampleRate);

	int SampleRate() const { return sampleRate; }

	// Main thread. Voice ids are never 0.
	std::uint32_t Play(std::shared_ptr<const SoundData> sound, const Start &start);
	void SetGain(std::uint32_t voice, float gain, int fadeMs);
	// Fades out, then the voice ends.
	void Stop(std::uint32_t voice, int fadeMs);
	// Fades out and holds its place; resuming fades back in from there.
	void Pause(std::uint32_t voice, int fadeMs);
	void Resume(std::uint32_t voice, int fadeMs);
	void SetBus(int bus, float gain, float cutoffHz);
	// A suspended mixer gives silence and holds every voice where it is.
	void SetSuspended(bool value);
	// Hands the queued commands to the audio thread.
	void Commit();

	// What the last mixed block left: whether a voice still plays (or waits, or is paused), and
	// where it is in its sound, in seconds.
	bool IsPlaying(std::uint32_t voice) const;
	double Position(std::uint32_t voice) const;
	std::size_t VoiceCount() const;

	// Audio thread: fills frames of 16-bit stereo.
	void Mix(std::int16_t *out, int frames);

	// A low-pass at or above this cutoff is no filter (half the clips' sample rate).
	static constexpr float NO_FILTER_HZ = 11025.0f;

private:
	struct Command
	{
		enum class Kind
		{
			Play,
			Gain,
			Stop,
			Pause,
			Resume,
			Bus,
			Suspend,
		};
		Kind kind = Kind::Gain;
		std::uint32_t voice = 0;
		std::shared_ptr<const SoundData> sound;
		Start start;
		float value = 0.0f;
		float cutoff = 0.0f;
		int fadeMs = 0;
		int bus = 0;
	};
	struct Voice
	{
		std::uint32_t id = 0;
		std::shared_ptr<const SoundData> sound;
		double position = 0.0; // in frames of the sound
		float rate = 1.0f;
		bool loop = false;
		int bus = 0;
		int delayFrames = 0;
		float gain = 0.0f;   // now
		float target = 0.0f; // where the ramp goes
		float step = 0.0f;   // per frame
		float resumeGain = 0.0f;
		bool stopping = false;
		bool pausing = false;
		bool paused = false;
	};
	struct Bus
	{
		float gain = 1.0f, target = 1.0f;
		float cutoff = NO_FILTER_HZ;
		// Two-pole low-pass state and coefficients, per channel.
		float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
		float x1[2] = {0, 0}, x2[2] = {0, 0}, y1[2] = {0, 0}, y2[2] = {0, 0};
		std::vector<float> buffer;
		bool used = false;
	};
	struct Status
	{
		double seconds = 0.0;
	};

	void Apply(const Command &command);
	void Ramp(Voice &voice, float target, int fadeMs);
	Bus &BusAt(int index);
	void SetFilter(Bus &bus, float cutoff);
	// Adds one voice's block into its bus; false when it ended.
	bool Render(Voice &voice, int frames);

	const int sampleRate;
	std::uint32_t lastVoice = 0;
	std::vector<Command> pending;   // main thread
	mutable std::mutex lock;        // guards handed and status
	std::vector<Command> handed;
	std::unordered_map<std::uint32_t, Status> status;
	// Audio thread only.
	std::vector<Command> applying;
	std::vector<Voice> voices;
	std::vector<Bus> buses;
	std::vector<float> mix;
	bool suspended = false;
};

} // namespace Engine
