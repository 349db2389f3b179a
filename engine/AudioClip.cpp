#include "engine/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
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

std::vector<unsigned char> ReadAt(std::ifstream &in, std::uint64_t at, std::size_t count)
{
	std::vector<unsigned char> data(count);
	in.clear();
	in.seekg(static_cast<std::streamoff>(at));
	in.read(reinterpret_cast<char *>(data.data()), static_cast<std::streamsize>(count));
	data.resize(in ? count : static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
	return data;
}

// RIFF/WAVE: the data chunk's size over the format's byte rate, read chunk header by chunk header.
double WavLength(std::ifstream &in, std::uint64_t fileSize)
{
	const std::vector<unsigned char> head = ReadAt(in, 0, 12);
	if (head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "WAVE", 4) != 0)
		return -1;
	std::uint32_t byteRate = 0;
	for (std::uint64_t at = 12; at + 8 <= fileSize;)
	{
		const std::vector<unsigned char> chunk = ReadAt(in, at, 8 + 12);
		if (chunk.size() < 8)
			return -1;
		const std::uint32_t size = Little(&chunk[4], 4);
		if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && chunk.size() >= 8 + 12 && at + 8 + 12 <= fileSize)
			byteRate = Little(&chunk[8 + 8], 4);
		else if (std::memcmp(chunk.data(), "data", 4) == 0)
			return byteRate > 0 ? static_cast<double>(size) / byteRate : -1;
		at += 8 + static_cast<std::uint64_t>(size) + (size & 1);
	}
	return -1;
}

// Ogg Vorbis: the last page's granule position (samples) over the identification header's rate.
// The header sits in the first page and a page is at most 64 KiB, so only both ends are read.
double OggLength(std::ifstream &in, std::uint64_t fileSize)
{
	if (fileSize < 64)
		return -1;
	const std::vector<unsigned char> head = ReadAt(in, 0, static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, 512 + 16)));
	if (head.size() < 64 || std::memcmp(head.data(), "OggS", 4) != 0)
		return -1;
	const unsigned char *vorbis = nullptr;
	for (std::size_t i = 0; i + 16 < head.size() && i < 512; ++i)
		if (head[i] == 1 && std::memcmp(&head[i + 1], "vorbis", 6) == 0)
		{
			vorbis = &head[i];
			break;
		}
	if (!vorbis)
		return -1;
	const std::uint32_t rate = Little(vorbis + 12, 4);
	const std::uint64_t tailStart = fileSize > 65536 + 14 ? fileSize - 65536 - 14 : 0;
	const std::vector<unsigned char> tail = ReadAt(in, tailStart, static_cast<std::size_t>(fileSize - tailStart));
	if (tail.size() < 14)
		return -1;
	// Backwards to the last page; the file's first page (at 0) holds no length.
	for (std::size_t at = tail.size() - 14 + 1; at-- > 0;)
		if ((tailStart > 0 || at > 0) && std::memcmp(&tail[at], "OggS", 4) == 0)
		{
			std::uint64_t granule = 0;
			for (int i = 7; i >= 0; --i)
				granule = (granule << 8) | tail[at + 6 + i];
			return rate > 0 ? static_cast<double>(granule) / rate : -1;
		}
	return -1;
}

// MPEG audio: the first frame's bit rate over the rest of the file (exact for constant bit rates).
double Mp3Length(std::ifstream &in, std::uint64_t fileSize)
{
	std::uint64_t at = 0;
	const std::vector<unsigned char> tag = ReadAt(in, 0, 10);
	if (tag.size() == 10 && std::memcmp(tag.data(), "ID3", 3) == 0)
		at = 10 + ((tag[6] & 0x7F) << 21 | (tag[7] & 0x7F) << 14 | (tag[8] & 0x7F) << 7 | (tag[9] & 0x7F));
	static const int BITRATES[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
	constexpr std::size_t BLOCK = 64 * 1024;
	while (at + 4 <= fileSize)
	{
		const std::vector<unsigned char> data = ReadAt(in, at, static_cast<std::size_t>(std::min<std::uint64_t>(BLOCK, fileSize - at)));
		if (data.size() < 4)
			return -1;
		for (std::size_t i = 0; i + 4 <= data.size(); ++i)
			if (data[i] == 0xFF && (data[i + 1] & 0xE6) == 0xE2)
			{
				// MPEG-1 Layer III; other layers and versions count as unreadable.
				const int kbps = BITRATES[data[i + 2] >> 4];
				if (kbps == 0 || (data[i + 1] & 0x18) != 0x18)
					return -1;
				return static_cast<double>(fileSize - (at + i)) * 8.0 / (kbps * 1000.0);
			}
		at += data.size() - 3;
	}
	return -1;
}

} // namespace

double AudioClip::ReadLength(const std::filesystem::path &file)
{
	// Only the headers (and an Ogg file's last page) are read, never the whole sound.
	std::error_code error;
	const std::uint64_t size = std::filesystem::file_size(file, error);
	std::ifstream in(file, std::ios::binary);
	if (error || !in)
		return -1;
	const std::string extension = file.extension().string();
	if (extension == ".wav")
		return WavLength(in, size);
	if (extension == ".ogg")
		return OggLength(in, size);
	if (extension == ".mp3")
		return Mp3Length(in, size);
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
