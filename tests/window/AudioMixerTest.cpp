/*
 * Exercises the mixer by pulling blocks of samples from it directly and measuring them, so the
 * tests advance playback by frame counts and not by waiting. Each test builds its own mixer,
 * starts sine tones as voices and judges the output by ToneLevel for one frequency or Level for
 * overall loudness. Voice state is then read back through the id that Play returned.
 */
#include "engine/sdl/AudioMixer.h"

#include "AudioTestSounds.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::AudioMixer;
using Engine::SoundData;
using Rivo::Testing::Level;
using Rivo::Testing::ToneLevel;

namespace {

constexpr int RATE = 44100;

// Builds an interleaved stereo sine with the same value in both channels, so averaging them later
// keeps the amplitude unchanged.
std::shared_ptr<const SoundData> Tone(float frequency, float seconds, float amplitude = 0.5f)
{
	auto sound = std::make_shared<SoundData>();
	const int frames = static_cast<int>(seconds * RATE);
	for (int i = 0; i < frames; ++i)
	{
		const auto value = static_cast<std::int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * frequency * i / RATE)));
		sound->samples.push_back(value);
		sound->samples.push_back(value);
	}
	return sound;
}

// Pulls one block of interleaved stereo, two values per frame. Commit precedes each block here, so
// tests should go through this helper.
std::vector<std::int16_t> Mix(AudioMixer &mixer, int frames)
{
	std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
	mixer.Commit();
	mixer.Mix(out.data(), frames);
	return out;
}

} // namespace

TEST(AudioMixer, PlaysAtItsGainAndEndsUnlessLooping)
{
	AudioMixer mixer(RATE);
	AudioMixer::Start once, looped;
	once.gain = 0.5f;
	looped.loop = true;
	const std::uint32_t a = mixer.Play(Tone(440, 0.1f), once);
	const std::uint32_t b = mixer.Play(Tone(880, 0.1f), looped);
	EXPECT_TRUE(mixer.IsPlaying(a)) << "playing from the call, before any block";
	// This block is 2205 frames, half of the 0.1 s tones, so both are still sounding. The first
	// shows 0.5 amplitude times 0.5 gain, which is 0.25.
	const std::vector<std::int16_t> first = Mix(mixer, RATE / 20);
	EXPECT_NEAR(ToneLevel(first, 440, RATE), 0.25f, 0.03f);
	EXPECT_NEAR(ToneLevel(first, 880, RATE), 0.5f, 0.05f);
	// Another 4410 frames bring the total to 6615, past the 4410 frames of either tone, so only
	// the looped one may remain.
	Mix(mixer, RATE / 10);
	EXPECT_FALSE(mixer.IsPlaying(a));
	EXPECT_TRUE(mixer.IsPlaying(b));
	EXPECT_NEAR(ToneLevel(Mix(mixer, RATE / 20), 880, RATE), 0.5f, 0.05f) << "the loop goes round";
}

TEST(AudioMixer, RateChangesPitchAndLength)
{
	AudioMixer mixer(RATE);
	AudioMixer::Start start;
	start.rate = 2.0f;
	const std::uint32_t voice = mixer.Play(Tone(300, 0.2f), start);
	const std::vector<std::int16_t> block = Mix(mixer, RATE / 20);
	EXPECT_GT(ToneLevel(block, 600, RATE), 0.4f);
	EXPECT_LT(ToneLevel(block, 300, RATE), 0.05f);
	// With the first block this makes 4510 frames, just beyond the 4410 that 8820 source frames
	// last at double rate.
	Mix(mixer, RATE / 20 + 100);
	EXPECT_FALSE(mixer.IsPlaying(voice)) << "0.2 s at double speed lasts 0.1 s";
}

TEST(AudioMixer, StopFadesOutWithoutAJump)
{
	AudioMixer mixer(RATE);
	AudioMixer::Start start;
	start.loop = true;
	const std::uint32_t voice = mixer.Play(Tone(100, 1.0f, 0.8f), start);
	Mix(mixer, 4410);
	mixer.Stop(voice, 50);
	const std::vector<std::int16_t> fading = Mix(mixer, RATE / 10);
	// The biggest step between neighbouring samples stays that of the tone itself.
	int biggest = 0;
	// Samples are interleaved, so neighbours in the left channel lie two apart.
	for (std::size_t i = 2; i < fading.size(); i += 2)
		biggest = std::max(biggest, std::abs(fading[i] - fading[i - 2]));
	// A 100 Hz tone at 0.8 moves at most about 373 per sample (0.8 * 32767 * 2 pi * 100 / 44100),
	// so 600 leaves some room.
	EXPECT_LT(biggest, 600);
	EXPECT_FALSE(mixer.IsPlaying(voice));
	EXPECT_EQ(Level(Mix(mixer, 1000)), 0.0f);
}

TEST(AudioMixer, PauseHoldsThePlaceAndResumeGoesOn)
{
	AudioMixer mixer(RATE);
	const std::uint32_t voice = mixer.Play(Tone(440, 1.0f), {});
	Mix(mixer, RATE / 10);
	mixer.Pause(voice, 0);
	// One block passes after the pause before the position is noted; from then on it must not
	// move.
	Mix(mixer, RATE / 10);
	const double held = mixer.Position(voice);
	EXPECT_EQ(Level(Mix(mixer, RATE / 10)), 0.0f);
	EXPECT_DOUBLE_EQ(mixer.Position(voice), held);
	EXPECT_TRUE(mixer.IsPlaying(voice));
	mixer.Resume(voice, 0);
	EXPECT_GT(Level(Mix(mixer, RATE / 10)), 0.2f);
	EXPECT_GT(mixer.Position(voice), held);
}

TEST(AudioMixer, DelayAndOffset)
{
	AudioMixer mixer(RATE);
	AudioMixer::Start start;
	start.delayMs = 100;
	start.offsetSeconds = 0.5;
	const std::uint32_t voice = mixer.Play(Tone(440, 1.0f), start);
	EXPECT_EQ(Level(Mix(mixer, RATE / 20)), 0.0f) << "still waiting";
	// Two blocks of 2205 frames use up the 100 ms delay, so the next 4410 frames are the first 0.1
	// s heard.
	Mix(mixer, RATE / 20);
	Mix(mixer, RATE / 10);
	EXPECT_NEAR(mixer.Position(voice), 0.6, 0.01) << "started at 0.5 s, played 0.1 s";
}

TEST(AudioMixer, BusGainAndLowPass)
{
	AudioMixer mixer(RATE);
	AudioMixer::Start low, high;
	low.loop = high.loop = true;
	high.bus = 1;
	low.bus = 1;
	mixer.Play(Tone(200, 0.5f, 0.3f), low);
	mixer.Play(Tone(6000, 0.5f, 0.3f), high);
	mixer.SetBus(1, 0.5f, 800.0f);
	Mix(mixer, RATE / 10); // the gain ramp and the filter settle
	const std::vector<std::int16_t> filtered = Mix(mixer, RATE / 10);
	// The 200 Hz tone lies well below the 800 Hz cutoff and is only halved by the bus gain, from
	// 0.3 to 0.15.
	EXPECT_NEAR(ToneLevel(filtered, 200, RATE), 0.15f, 0.02f);
	EXPECT_LT(ToneLevel(filtered, 6000, RATE), 0.01f);
	mixer.SetBus(1, 1.0f, AudioMixer::NO_FILTER_HZ);
	Mix(mixer, RATE / 10);
	EXPECT_NEAR(ToneLevel(Mix(mixer, RATE / 10), 6000, RATE), 0.3f, 0.03f);
}

TEST(AudioMixer, SuspendedGivesSilenceAndHoldsVoices)
{
	AudioMixer mixer(RATE);
	const std::uint32_t voice = mixer.Play(Tone(440, 0.2f), {});
	mixer.SetSuspended(true);
	// A full second is five times the tone's length, so a voice that still advanced while
	// suspended would have ended.
	EXPECT_EQ(Level(Mix(mixer, RATE)), 0.0f);
	EXPECT_TRUE(mixer.IsPlaying(voice));
	mixer.SetSuspended(false);
	EXPECT_GT(Level(Mix(mixer, RATE / 20)), 0.2f);
}
