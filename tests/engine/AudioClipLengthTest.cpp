/*
 * Builds small WAV, Ogg and MP3 files byte by byte and checks the length in seconds that AudioClip
 * reads from them. The builders run when the suite is registered and store their bytes in a
 * LengthCase. The test body then writes those bytes to a temporary file with the case's extension
 * and reads it back. Sample data is filler, so a right answer has to come from header fields and
 * sizes.
 */
#include "engine/AudioClip.h"

#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Engine::AudioClip;

namespace {

using Bytes = std::vector<unsigned char>;

// Lowest byte first, as these formats store numbers: 16000 (0x3E80) becomes 80 3E 00 00.
void Put32(Bytes &out, std::uint32_t v)
{
	for (int i = 0; i < 4; ++i)
		out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put(Bytes &out, const std::string &text)
{
	out.insert(out.end(), text.begin(), text.end());
}

// 16-bit mono at 8 kHz, with an optional chunk between the format and the data.
Bytes Wav(double seconds, std::uint32_t extraChunk, bool truncated)
{
	const std::uint32_t byteRate = 16000;
	const auto dataSize = static_cast<std::uint32_t>(seconds * byteRate);
	Bytes out;
	Put(out, "RIFF");
	Put32(out, 36 + dataSize);
	Put(out, "WAVEfmt ");
	Put32(out, 16);
	// Format 1 is plain PCM, followed by one channel, each as a 16-bit number.
	for (unsigned char b : {1, 0, 1, 0})
		out.push_back(b);
	Put32(out, 8000);
	Put32(out, byteRate);
	for (unsigned char b : {2, 0, 16, 0})
		out.push_back(b);
	if (extraChunk)
	{
		Put(out, "LIST");
		Put32(out, extraChunk);
		// RIFF pads chunks to an even size without counting the pad byte: a chunk of 33 takes 34
		// bytes, and a reader that skips only 33 misses the data chunk.
		out.resize(out.size() + extraChunk + (extraChunk & 1));
	}
	if (truncated)
		return out;
	Put(out, "data");
	Put32(out, dataSize);
	out.resize(out.size() + dataSize);
	return out;
}

Bytes OggPage(std::uint64_t granule, const Bytes &body)
{
	Bytes out;
	Put(out, "OggS");
	out.push_back(0);
	out.push_back(0);
	for (int i = 0; i < 8; ++i)
		out.push_back(static_cast<unsigned char>(granule >> (8 * i)));
	// These bytes stay zero, so the valid cases also need a reader that accepts a zero checksum
	// and segment count.
	out.resize(out.size() + 13); // serial, sequence, checksum, segment count
	out.insert(out.end(), body.begin(), body.end());
	return out;
}

// A first page with the identification header, filler pages, and the last page's granule.
Bytes Ogg(std::uint32_t rate, std::uint64_t samples, std::size_t filler)
{
	Bytes id{1};
	Put(id, "vorbis");
	Put32(id, 0);
	id.push_back(2);
	// The rate lands at byte 12 of the header, after the type, "vorbis", the version and the
	// channel count.
	Put32(id, rate);
	id.resize(40);
	Bytes out = OggPage(0, id);
	// Carries half the samples, so a reader that stops at a middle page would report 3.5 seconds
	// for the 7 second case.
	const Bytes middle = OggPage(samples / 2, Bytes(1000, 0x55));
	// A filler of 0 adds no middle page; 300000 adds 293 pages of 1027 bytes.
	while (out.size() < filler)
		out.insert(out.end(), middle.begin(), middle.end());
	const Bytes last = OggPage(samples, Bytes(100, 0x33));
	out.insert(out.end(), last.begin(), last.end());
	return out;
}

// An ID3 tag, then MPEG-1 Layer III frames at 128 kbit/s.
Bytes Mp3(std::size_t tag, std::size_t audio)
{
	Bytes out;
	Put(out, "ID3");
	out.insert(out.end(), {4, 0, 0});
	// ID3 sizes use seven bits per byte: a tag of 2000 is written as 0, 0, 15, 80, since 15 * 128
	// + 80 = 2000.
	out.push_back(static_cast<unsigned char>((tag >> 21) & 0x7F));
	out.push_back(static_cast<unsigned char>((tag >> 14) & 0x7F));
	out.push_back(static_cast<unsigned char>((tag >> 7) & 0x7F));
	out.push_back(static_cast<unsigned char>(tag & 0x7F));
	out.resize(out.size() + tag);
	// Only the first frame header is filled in, so audio must be at least 3 bytes. The expected
	// length is the size over the bit rate: 160000 * 8 / 128000 = 10 seconds.
	Bytes frames(audio, 0);
	frames[0] = 0xFF;
	frames[1] = 0xFB;
	frames[2] = 0x90;
	out.insert(out.end(), frames.begin(), frames.end());
	return out;
}

struct LengthCase
{
	// Becomes part of the test's name, so it must be unique and hold only letters, digits and
	// underscores.
	const char *name;
	const char *extension;
	Bytes bytes;
	double seconds; // negative: unreadable
};

class AudioClipLength : public testing::TestWithParam<LengthCase>
{
};

TEST_P(AudioClipLength, ComesFromTheHeadersAlone)
{
	const LengthCase &c = GetParam();
	const std::filesystem::path file = Rivo::Testing::UniqueTempPath("rivo-clip-length").replace_extension(c.extension);
	{
		// The inner scope closes the stream, so all bytes are on disk before the length is read.
		std::ofstream out(file, std::ios::binary);
		out.write(reinterpret_cast<const char *>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
	}
	const double length = AudioClip::ReadLength(file);
	std::filesystem::remove(file);
	if (c.seconds < 0)
		EXPECT_LT(length, 0);
	else
		EXPECT_NEAR(length, c.seconds, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Files, AudioClipLength,
	testing::Values(LengthCase{"Wav", ".wav", Wav(0.5, 0, false), 0.5},
		LengthCase{"WavWithAChunkBeforeItsData", ".wav", Wav(1.25, 4097, false), 1.25},
		LengthCase{"WavWithAnOddChunk", ".wav", Wav(0.75, 33, false), 0.75},
		LengthCase{"WavWithoutData", ".wav", Wav(1, 10, true), -1},
		LengthCase{"NotAWav", ".wav", Bytes(100, 7), -1},
		LengthCase{"Empty", ".wav", Bytes(), -1},
		LengthCase{"ShortOgg", ".ogg", Ogg(44100, 44100 * 3, 0), 3.0},
		LengthCase{"OggLongerThanOnePage", ".ogg", Ogg(48000, 48000 * 7, 300000), 7.0},
		LengthCase{"OggWithoutItsHeader", ".ogg", Bytes(200, 0), -1},
		LengthCase{"Mp3BehindATag", ".mp3", Mp3(2000, 160000), 160000 * 8.0 / 128000},
		LengthCase{"Mp3FrameFarIn", ".mp3", Mp3(200000, 16000), 16000 * 8.0 / 128000},
		LengthCase{"Mp3WithoutFrames", ".mp3", Bytes(5000, 0), -1},
		LengthCase{"UnknownKind", ".flac", Wav(0.5, 0, false), -1}),
	[](const testing::TestParamInfo<LengthCase> &info) { return std::string(info.param.name); });

} // namespace
