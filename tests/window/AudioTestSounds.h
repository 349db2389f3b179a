#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Rivo::Testing {

// A mono 16-bit WAV file of a sine tone, as text bytes for TempResourceRoot::Write.
std::string SineWav(float frequency, float seconds, float amplitude = 0.5f, int sampleRate = 22050);

// Root-mean-square level of 16-bit stereo samples, 0..1.
float Level(const std::vector<std::int16_t> &samples);

// The level of one frequency in a mono mix of the samples (a Goertzel filter), 0..1.
float ToneLevel(const std::vector<std::int16_t> &samples, float frequency, int sampleRate);

} // namespace Rivo::Testing
