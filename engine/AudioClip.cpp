#include "engine/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace Engine {

namespace {

std::uint32_t Little(const unsigned char *p, int bytes)
{
	std::uint32_t value = 0;
	for (int i = bytes - 1; i >= 0; --i)
		value = (value << 8) | p[i];
	return value;
}

// RIFF/WAVE: the data chunk's size over the format's byte rate.
double WavLength(const std::vector<unsigned char> &data)
{
	if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0)
		return -1;
	std::uint32_t byteRate = 0;
	for (std::size_t at = 12; at + 8 <= data.size();)
	{
		const std::uint32_t size = Little(&data[at + 4], 4);
		if (std::memcmp(&data[at], "fmt ", 4) == 0 && at + 8 + 12 <= data.size())
			byteRate = Little(&data[at + 8 + 8], 4);
		else if (std::memcmp(&data[at], "data", 4) == 0)
			return byteRate > 0 ? static_cast<double>(size) / byteRate : -1;
		at += 8 + size + (size & 1);
	}
	return -1;
}

// Ogg Vorbis: the last page's granule position (samples) over the identification header's rate.
double OggLength(const std::vector<unsigned char> &data)
{
	if (data.size() < 64 || std::memcmp(data.data(), "OggS", 4) != 0)
		return -1;
	const unsigned char *vorbis = nullptr;
	for (std::size_t i = 0; i + 16 < data.size() && i < 512; ++i)
		if (data[i] == 1 && std::memcmp(&data[i + 1], "vorbis", 6) == 0)
		{
			vorbis = &data[i];
			break;
		}
	if (!vorbis)
		return -1;
	const std::uint32_t rate = Little(vorbis + 12, 4);
	for (std::size_t at = data.size() - 14; at > 0; --at)
		if (std::memcmp(&data[at], "OggS", 4) == 0)
		{
			std::uint64_t granule = 0;
			for (int i = 7; i >= 0; --i)
				granule = (granule << 8) | data[at + 6 + i];
			return rate > 0 ? static_cast<double>(granule) / rate : -1;
		}
	return -1;
}

// MPEG audio: the first frame's bit rate over the rest of the file (exact for constant bit rates).
double Mp3Length(const std::vector<unsigned char> &data)
{
	std::size_t at = 0;
	if (data.size() > 10 && std::memcmp(data.data(), "ID3", 3) == 0)
		at = 10 + ((data[6] & 0x7F) << 21 | (data[7] & 0x7F) << 14 | (data[8] & 0x7F) << 7 | (data[9] & 0x7F));
	static const int BITRATES[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
	for (; at + 4 <= data.size(); ++at)
		if (data[at] == 0xFF && (data[at + 1] & 0xE6) == 0xE2)
		{
			// MPEG-1 Layer III; other layers and versions count as unreadable.
			const int kbps = BITRATES[data[at + 2] >> 4];
			if (kbps == 0 || (data[at + 1] & 0x18) != 0x18)
				return -1;
			return static_cast<double>(data.size() - at) * 8.0 / (kbps * 1000.0);
		}
	return -1;
}

} // namespace

double AudioClip::ReadLength(const std::filesystem::path &file)
{
	std::ifstream in(file, std::ios::binary);
	if (!in)
		return -1;
	const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	const std::string extension = file.extension().string();
	if (extension == ".wav")
		return WavLength(data);
	if (extension == ".ogg")
		return OggLength(data);
	if (extension == ".mp3")
		return Mp3Length(data);
	return -1;
}

std::unique_ptr<Asset> AudioClip::LoadSound(const std::filesystem::path &file, AssetReport &report)
{
	const double seconds = ReadLength(file);
	if (seconds < 0)
	{
		report.Bad("", "not a readable WAV, Ogg Vorbis or MP3 file");
		return nullptr;
	}
	auto clip = std::make_unique<AudioClip>();
	clip->length = static_cast<float>(seconds);
	return clip;
}

} // namespace Engine
