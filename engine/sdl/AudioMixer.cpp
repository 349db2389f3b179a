/*
 * Mixes voices into 16-bit stereo, one block at a time. Calls on the main thread only append to a
 * private queue; Commit moves that queue under the lock, and Mix swaps it out and applies it
 * before rendering. Voices are added into float buffers per bus, each bus is filtered and scaled
 * into the mix, and the mix is clipped to 16 bits. Mix then writes positions and endings back to
 * the status map, which the main thread's queries read under the same lock.
 */
#include "engine/sdl/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Every gain change takes at least this long, so a cut never clicks.
constexpr int MIN_RAMP_MS = 5;

} // namespace

AudioMixer::AudioMixer(int sampleRate) : sampleRate(sampleRate) {}

std::uint32_t AudioMixer::Play(std::shared_ptr<const SoundData> sound, const Start &start)
{
	Command command;
	command.kind = Command::Kind::Play;
	command.voice = ++lastVoice;
	// The counter wraps to 0 after the highest id, and 0 means no voice to callers, so it is
	// skipped.
	if (command.voice == 0)
		command.voice = ++lastVoice;
	command.sound = std::move(sound);
	command.start = start;
	pending.push_back(std::move(command));
	// Counted as playing from now, not from when the audio thread first sees it.
	std::lock_guard<std::mutex> guard(lock);
	status[lastVoice] = {start.offsetSeconds};
	return lastVoice;
}

void AudioMixer::SetGain(std::uint32_t voice, float gain, int fadeMs)
{
	Command command;
	command.kind = Command::Kind::Gain;
	command.voice = voice;
	command.value = gain;
	command.fadeMs = fadeMs;
	pending.push_back(command);
}

void AudioMixer::Stop(std::uint32_t voice, int fadeMs)
{
	Command command;
	command.kind = Command::Kind::Stop;
	command.voice = voice;
	command.fadeMs = fadeMs;
	pending.push_back(command);
}

void AudioMixer::Pause(std::uint32_t voice, int fadeMs)
{
	Command command;
	command.kind = Command::Kind::Pause;
	command.voice = voice;
	command.fadeMs = fadeMs;
	pending.push_back(command);
}

void AudioMixer::Resume(std::uint32_t voice, int fadeMs)
{
	Command command;
	command.kind = Command::Kind::Resume;
	command.voice = voice;
	command.fadeMs = fadeMs;
	pending.push_back(command);
}

void AudioMixer::SetBus(int bus, float gain, float cutoffHz)
{
	Command command;
	command.kind = Command::Kind::Bus;
	command.bus = bus;
	command.value = gain;
	command.cutoff = cutoffHz;
	pending.push_back(command);
}

void AudioMixer::SetSuspended(bool value)
{
	Command command;
	command.kind = Command::Kind::Suspend;
	command.value = value ? 1.0f : 0.0f;
	pending.push_back(command);
}

void AudioMixer::Commit()
{
	if (pending.empty())
		return;
	std::lock_guard<std::mutex> guard(lock);
	// Appended, not swapped, because an earlier batch may still be waiting for Mix; the order of
	// commands holds across several commits.
	handed.insert(handed.end(), std::make_move_iterator(pending.begin()), std::make_move_iterator(pending.end()));
	pending.clear();
}

bool AudioMixer::IsPlaying(std::uint32_t voice) const
{
	std::lock_guard<std::mutex> guard(lock);
	return status.count(voice) > 0;
}

double AudioMixer::Position(std::uint32_t voice) const
{
	std::lock_guard<std::mutex> guard(lock);
	const auto found = status.find(voice);
	return found == status.end() ? 0.0 : found->second.seconds;
}

std::size_t AudioMixer::VoiceCount() const
{
	std::lock_guard<std::mutex> guard(lock);
	return status.size();
}

// Adds default buses up to the index asked for; a negative index becomes bus 0. Growing can move
// the buses, so a reference from here must not be kept across another call.
AudioMixer::Bus &AudioMixer::BusAt(int index)
{
	if (index < 0)
		index = 0;
	if (static_cast<std::size_t>(index) >= buses.size())
		buses.resize(static_cast<std::size_t>(index) + 1);
	return buses[static_cast<std::size_t>(index)];
}

void AudioMixer::SetFilter(Bus &bus, float cutoff)
{
	cutoff = std::clamp(cutoff, 20.0f, NO_FILTER_HZ);
	if (cutoff == bus.cutoff)
		return;
	// While the filter is off, Mix does not update its history. Old samples from its last use
	// would be heard as a click, so turning it on starts from silence.
	if (bus.cutoff >= NO_FILTER_HZ)
		for (int c = 0; c < 2; ++c)
			bus.x1[c] = bus.x2[c] = bus.y1[c] = bus.y2[c] = 0.0f;
	bus.cutoff = cutoff;
	if (cutoff >= NO_FILTER_HZ)
		return;
	// A second-order Butterworth low-pass (the audio cookbook's form).
	const double w0 = 2.0 * M_PI * cutoff / sampleRate;
	// This is sin(w0) / 2Q with Q = sqrt(0.5), about 0.707, which gives the Butterworth response.
	const double alpha = std::sin(w0) / (2.0 * std::sqrt(0.5));
	const double cosw = std::cos(w0);
	// Dividing the coefficients by a0 here saves a division per sample in Mix. Steady input passes
	// at gain 1: the b terms sum to 2(1 - cosw) / a0, and so does 1 + a1 + a2.
	const double a0 = 1.0 + alpha;
	bus.b0 = static_cast<float>((1.0 - cosw) / 2.0 / a0);
	bus.b1 = static_cast<float>((1.0 - cosw) / a0);
	bus.b2 = bus.b0;
	bus.a1 = static_cast<float>(-2.0 * cosw / a0);
	bus.a2 = static_cast<float>((1.0 - alpha) / a0);
}

void AudioMixer::Ramp(Voice &voice, float target, int fadeMs)
{
	// At a rate of 22050 a fade of 0 ms becomes 5 ms, or 110 frames. The step starts from the
	// present gain, so a new ramp can take over from an unfinished one without a jump.
	const int frames = std::max(1, std::max(fadeMs, MIN_RAMP_MS) * sampleRate / 1000);
	voice.target = target;
	voice.step = (target - voice.gain) / static_cast<float>(frames);
}

void AudioMixer::Apply(const Command &command)
{
	if (command.kind == Command::Kind::Play)
	{
		Voice voice;
		voice.id = command.voice;
		voice.sound = command.sound;
		voice.rate = command.start.rate > 0.0f ? command.start.rate : 1.0f;
		voice.loop = command.start.loop;
		voice.bus = command.start.bus;
		voice.delayFrames = std::max(0, command.start.delayMs) * sampleRate / 1000;
		const int frames = voice.sound ? voice.sound->Frames() : 0;
		voice.position = command.start.offsetSeconds * sampleRate;
		// A start past the end wraps for a loop: frame 250 of a 100-frame sound becomes 50.
		// Without a loop it is set to the end, and Render ends the voice once its delay is over.
		if (frames > 0 && voice.position >= frames)
			voice.position = voice.loop ? std::fmod(voice.position, static_cast<double>(frames)) : frames;
		// Starts from silence even with no fade-in, so a sound entered part-way does not click.
		// Render moves the gain only after the delay, so the fade-in is heard whole.
		voice.gain = 0.0f;
		Ramp(voice, command.start.gain, command.start.fadeInMs);
		voices.push_back(std::move(voice));
		return;
	}
	if (command.kind == Command::Kind::Bus)
	{
		Bus &bus = BusAt(command.bus);
		bus.target = command.value;
		SetFilter(bus, command.cutoff);
		return;
	}
	if (command.kind == Command::Kind::Suspend)
	{
		suspended = command.value != 0.0f;
		return;
	}
	for (Voice &voice : voices)
	{
		if (voice.id != command.voice)
			continue;
		switch (command.kind)
		{
		case Command::Kind::Gain:
			// A new gain would replace the ramp to zero and bring the stopping voice back.
			if (voice.stopping)
				break;
			// Kept for Resume; a ramp now would make a paused voice audible or undo the fade-out.
			if (voice.paused || voice.pausing)
				voice.resumeGain = command.value;
			else
				Ramp(voice, command.value, command.fadeMs);
			break;
		case Command::Kind::Stop:
			voice.stopping = true;
			voice.pausing = false;
			// A paused or waiting voice is silent, so there is nothing to fade. With gain and
			// target at zero, the next Render ends it.
			if (voice.paused || voice.delayFrames > 0)
			{
				voice.gain = 0.0f;
				voice.target = 0.0f;
			}
			Ramp(voice, 0.0f, command.fadeMs);
			break;
		case Command::Kind::Pause:
			if (voice.stopping || voice.paused || voice.pausing)
				break;
			voice.pausing = true;
			// Keeps the target, not the present gain, so a voice paused halfway through its
			// fade-in comes back at full level. A second Pause is ignored above, since it would
			// store the zero target.
			voice.resumeGain = voice.target;
			Ramp(voice, 0.0f, command.fadeMs);
			break;
		case Command::Kind::Resume:
			if (voice.stopping || (!voice.paused && !voice.pausing))
				break;
			voice.paused = voice.pausing = false;
			Ramp(voice, voice.resumeGain, command.fadeMs);
			break;
		default:
			break;
		}
	}
}

bool AudioMixer::Render(Voice &voice, int frames)
{
	if (!voice.sound || voice.sound->Frames() == 0)
		return false;
	// Tested before the paused case; otherwise a voice stopped while paused would stay in the
	// list.
	if (voice.stopping && voice.gain <= 0.0f && voice.target <= 0.0f)
		return false;
	if (voice.paused)
		return true;
	Bus &bus = BusAt(voice.bus);
	// The first voice on a bus in this block clears the buffer, and later ones add to it.
	if (!bus.used)
	{
		bus.buffer.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
		bus.used = true;
	}
	float *out = bus.buffer.data();
	int i = 0;
	if (voice.delayFrames > 0)
	{
		// A delay can end inside a block: with 300 frames to wait and blocks of 256, the voice
		// starts at frame 44 of the second block.
		i = std::min(voice.delayFrames, frames);
		voice.delayFrames -= i;
	}
	const std::int16_t *samples = voice.sound->samples.data();
	const int length = voice.sound->Frames();
	constexpr float SCALE = 1.0f / 32768.0f;
	for (; i < frames; ++i)
	{
		if (voice.gain != voice.target)
		{
			voice.gain += voice.step;
			// Repeated float steps seldom land exactly on the target, so passing it counts as
			// arrival and the gain is set to the exact value.
			if ((voice.step >= 0.0f && voice.gain >= voice.target) || (voice.step < 0.0f && voice.gain <= voice.target))
			{
				voice.gain = voice.target;
				if (voice.target <= 0.0f && voice.stopping)
					return false;
				if (voice.target <= 0.0f && voice.pausing)
				{
					voice.pausing = false;
					voice.paused = true;
					return true;
				}
			}
		}
		if (voice.position >= length)
		{
			if (!voice.loop)
				return false;
			// A fast voice can pass the end by more than one length, so the remainder is taken; it
			// also keeps the fraction.
			voice.position = std::fmod(voice.position, static_cast<double>(length));
		}
		const int at = static_cast<int>(voice.position);
		const float fraction = static_cast<float>(voice.position - at);
		// The last frame blends with the first in a loop, which hides the seam, and with itself
		// otherwise. Position 10.25 takes three quarters of frame 10 and one quarter of frame 11.
		const int next = at + 1 < length ? at + 1 : (voice.loop ? 0 : at);
		const float left = samples[2 * at] + (samples[2 * next] - samples[2 * at]) * fraction;
		const float right = samples[2 * at + 1] + (samples[2 * next + 1] - samples[2 * at + 1]) * fraction;
		out[2 * i] += left * SCALE * voice.gain;
		out[2 * i + 1] += right * SCALE * voice.gain;
		voice.position += voice.rate;
	}
	return true;
}

void AudioMixer::Mix(std::int16_t *out, int frames)
{
	{
		std::lock_guard<std::mutex> guard(lock);
		// The lock is held only for the swap, so the main thread never waits for mixing. The list
		// swapped in is empty, having been cleared by the last block.
		applying.swap(handed);
	}
	for (const Command &command : applying)
		Apply(command);
	applying.clear();
	// Tested after the commands are applied, so a command that ends the suspension is heard in
	// this same block.
	if (suspended || frames <= 0)
	{
		std::fill(out, out + static_cast<std::ptrdiff_t>(std::max(frames, 0)) * 2, std::int16_t(0));
		return;
	}

	for (Bus &bus : buses)
		bus.used = false;
	std::vector<std::uint32_t> ended;
	for (Voice &voice : voices)
		if (!Render(voice, frames))
			ended.push_back(voice.id);
	std::erase_if(voices, [&](const Voice &voice) { return std::find(ended.begin(), ended.end(), voice.id) != ended.end(); });

	mix.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
	for (Bus &bus : buses)
	{
		const float from = bus.gain, to = bus.target;
		// Set before the test for use, so a bus with no voices takes its new gain at once and does
		// not ramp when it is next heard.
		bus.gain = to;
		if (!bus.used)
			continue;
		float *samples = bus.buffer.data();
		if (bus.cutoff < NO_FILTER_HZ)
			for (int i = 0; i < frames; ++i)
				for (int c = 0; c < 2; ++c)
				{
					const float x = samples[2 * i + c];
					const float y = bus.b0 * x + bus.b1 * bus.x1[c] + bus.b2 * bus.x2[c] - bus.a1 * bus.y1[c] - bus.a2 * bus.y2[c];
					bus.x2[c] = bus.x1[c];
					bus.x1[c] = x;
					bus.y2[c] = bus.y1[c];
					bus.y1[c] = y;
					samples[2 * i + c] = y;
				}
		// The bus gain moves across the block, never in one jump.
		for (int i = 0; i < frames; ++i)
		{
			// Counting from i + 1 makes the last frame reach the new gain exactly: over 4 frames
			// from 0 to 1 the gains are 0.25, 0.5, 0.75 and 1.
			const float gain = from + (to - from) * (static_cast<float>(i + 1) / frames);
			mix[2 * i] += samples[2 * i] * gain;
			mix[2 * i + 1] += samples[2 * i + 1] * gain;
		}
	}
	for (int i = 0; i < frames * 2; ++i)
		out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[static_cast<std::size_t>(i)], -1.0f, 1.0f) * 32767.0f));

	std::lock_guard<std::mutex> guard(lock);
	for (std::uint32_t id : ended)
		status.erase(id);
	// This is the place in the sound, not time elapsed: at rate 2 it moves two seconds for each
	// second heard.
	for (const Voice &voice : voices)
		if (auto found = status.find(voice.id); found != status.end())
			found->second.seconds = voice.position / sampleRate;
}

} // namespace Engine
