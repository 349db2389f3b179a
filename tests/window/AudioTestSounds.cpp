/*
 * Makes sine WAV files byte by byte and measures mixed samples, either as a whole or at one
 * frequency. Both measurements return 0 for empty input instead of dividing by zero.
 */
#include "AudioTestSounds.h"

#include <cmath>

namespace Rivo::Testing {

namespace {

// Appends the lowest bytes of value, least significant first, as WAV fields require.
void Put(std::string &out, std::uint32_t value, int bytes)
{
	for (int i = 0; i < bytes; ++i)
		out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

std::string SineWav(float frequency, float seconds, float amplitude, int sampleRate)
{
	const int frames = static_cast<int>(seconds * sampleRate);
	std::string out = "RIFF";
	// The RIFF size excludes its first 8 bytes: 36 remaining header bytes plus 2 per mono frame.
	Put(out, 36 + frames * 2, 4);
	out += "WAVEfmt ";
	Put(out, 16, 4);
	Put(out, 1, 2); // PCM
	Put(out, 1, 2); // mono
	Put(out, static_cast<std::uint32_t>(sampleRate), 4);
	Put(out, static_cast<std::uint32_t>(sampleRate * 2), 4);
	Put(out, 2, 2);
	Put(out, 16, 2);
	out += "data";
	Put(out, static_cast<std::uint32_t>(frames * 2), 4);
	for (int i = 0; i < frames; ++i)
	{
		const double value = amplitude * std::sin(2.0 * M_PI * frequency * i / sampleRate);
		Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767.0))), 2);
	}
	return out;
}

float Level(const std::vector<std::int16_t> &samples)
{
	if (samples.empty())
		return 0.0f;
	double sum = 0.0;
	for (std::int16_t s : samples)
		sum += (s / 32768.0) * (s / 32768.0);
	return static_cast<float>(std::sqrt(sum / samples.size()));
}

float ToneLevel(const std::vector<std::int16_t> &samples, float frequency, int sampleRate)
{
	const std::size_t frames = samples.size() / 2;
	if (frames == 0)
		return 0.0f;
	const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / sampleRate);
	double s1 = 0.0, s2 = 0.0;
	for (std::size_t i = 0; i < frames; ++i)
	{
		// Averages left and right and scales to -1..1 in one division.
		const double x = (samples[2 * i] + samples[2 * i + 1]) / 65536.0;
		const double s0 = x + coefficient * s1 - s2;
		s2 = s1;
		s1 = s0;
	}
	const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
	// Rounding can push the power slightly below zero, hence the clamp. A sine of amplitude 0.5
	// over 2205 frames gives a root near 551, and doubling it and dividing by the frames returns
	// 0.5.
	return static_cast<float>(2.0 * std::sqrt(std::max(power, 0.0)) / frames);
}

} // namespace Rivo::Testing
