#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo::Tools {

// RIFF WAVE files of 16-bit PCM, the format SDL_mixer plays without any codec.
class Wav
{
public:
	struct Info
	{
		int channels = 0;
		int sampleRate = 0;
		int bitsPerSample = 0;
		std::size_t frames = 0;
	};

	static std::string Encode(const std::vector<std::int16_t> &samples, int sampleRate);
	// Reads the header of a canonical PCM file; false when the bytes are not one.
	static bool Inspect(std::string_view bytes, Info &info);
};

} // namespace Rivo::Tools
