/*
 * Writes and checks WAV files with one fixed 44-byte header followed by the samples. Encode builds
 * the bytes in file order through the Put helpers, low byte first, and Inspect reads the same
 * offsets back through the Get helpers. The two must agree on the layout, so a change to one needs
 * the other.
 */
#include "tools/assets/Wav.h"

namespace Rivo::Tools {

namespace {

void PutU32(std::string &out, std::uint32_t value)
{
	for (int i = 0; i < 4; ++i)
		out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void PutU16(std::string &out, std::uint16_t value)
{
	out.push_back(static_cast<char>(value & 0xff));
	out.push_back(static_cast<char>((value >> 8) & 0xff));
}

std::uint32_t GetU32(std::string_view in, std::size_t at)
{
	std::uint32_t value = 0;
	// Starts at the highest byte. The unsigned char cast stops bytes of 0x80 and above from being
	// sign-extended into the upper bits.
	for (int i = 3; i >= 0; --i)
		value = (value << 8) | static_cast<unsigned char>(in[at + i]);
	return value;
}

std::uint16_t GetU16(std::string_view in, std::size_t at)
{
	return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
									  (static_cast<unsigned char>(in[at + 1]) << 8));
}

} // namespace

std::string Wav::Encode(const std::vector<std::int16_t> &samples, int sampleRate)
{
	const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
	std::string out;
	out.reserve(44 + dataBytes);
	out += "RIFF";
	// This size leaves out the first 8 bytes of the file, hence 44 - 8 = 36 plus the samples.
	PutU32(out, 36 + dataBytes);
	out += "WAVEfmt ";
	PutU32(out, 16);
	PutU16(out, 1); // PCM
	PutU16(out, 1); // mono
	PutU32(out, static_cast<std::uint32_t>(sampleRate));
	// Bytes per second, at 2 bytes a frame: 22050 Hz gives 44100.
	PutU32(out, static_cast<std::uint32_t>(sampleRate) * 2);
	PutU16(out, 2);
	PutU16(out, 16);
	out += "data";
	PutU32(out, dataBytes);
	for (std::int16_t s : samples)
		PutU16(out, static_cast<std::uint16_t>(s));
	return out;
}

bool Wav::Inspect(std::string_view bytes, Info &info)
{
	// The size test must come first: the Get helpers do no bounds checks of their own.
	if (bytes.size() < 44 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 8) != "WAVEfmt " ||
		GetU32(bytes, 16) != 16 || GetU16(bytes, 20) != 1 || bytes.substr(36, 4) != "data")
		return false;
	info.channels = GetU16(bytes, 22);
	info.sampleRate = static_cast<int>(GetU32(bytes, 24));
	info.bitsPerSample = GetU16(bytes, 34);
	const std::uint32_t dataBytes = GetU32(bytes, 40);
	const std::size_t frameBytes = static_cast<std::size_t>(info.channels) * (info.bitsPerSample / 8);
	// A zero frame size would divide by zero below. Bytes after the data are accepted, and on
	// failure here info is already partly filled.
	if (frameBytes == 0 || dataBytes > bytes.size() - 44 || GetU32(bytes, 4) != 36 + dataBytes)
		return false;
	info.frames = dataBytes / frameBytes;
	return true;
}

} // namespace Rivo::Tools
