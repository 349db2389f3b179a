/*
 * Checks the generated sounds in three steps: the WAV encoder on a tiny hand-made clip, then the
 * files on disk against a fresh render of each catalog recipe, then the loudness, length and
 * endings of those files. The recipes in SoundCatalog::All drive both catalog tests, and a
 * design's name doubles as its path below the sound folder. The second test also walks the folder
 * the other way, so a file without a recipe fails too.
 */
#include "tools/assets/Signal.h"
#include "tools/assets/SoundCatalog.h"
#include "tools/assets/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace Rivo::Tools;

namespace {

const std::filesystem::path SOUND_DIR = "resources/Sounds";

std::string ReadFile(const std::filesystem::path &file)
{
	std::ifstream in(file, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

// Decodes the 16-bit samples that follow a 44-byte header, so 54 bytes give 5 samples. The
// subtraction is unsigned and would wrap on shorter input, which is why the caller runs
// Wav::Inspect first.
std::vector<float> Samples(const std::string &wav)
{
	std::vector<float> out((wav.size() - 44) / 2);
	for (std::size_t i = 0; i < out.size(); ++i)
	{
		// The bytes go through unsigned char because a negative char would sign-extend and spoil
		// the high byte. Bytes 00 80 join to 0x8000, which the int16 cast turns into -32768.
		const auto lo = static_cast<unsigned char>(wav[44 + 2 * i]);
		const auto hi = static_cast<unsigned char>(wav[45 + 2 * i]);
		out[i] = static_cast<float>(static_cast<std::int16_t>(lo | (hi << 8))) / 32767.0f;
	}
	return out;
}

bool IsLoop(const std::string &name)
{
	// rfind with position 0 can match only at the start, so this is a prefix test.
	return name.rfind("Music/", 0) == 0 || name.rfind("Ambience/", 0) == 0;
}

} // namespace

TEST(Wav, EncodesCanonicalMonoPcm)
{
	const std::string bytes = Wav::Encode({0, 1, -1, 32767, -32768}, 22050);
	Wav::Info info;
	ASSERT_TRUE(Wav::Inspect(bytes, info));
	EXPECT_EQ(info.channels, 1);
	EXPECT_EQ(info.sampleRate, 22050);
	EXPECT_EQ(info.bitsPerSample, 16);
	EXPECT_EQ(info.frames, 5u);
	EXPECT_EQ(bytes.size(), 54u);
	// The last sample, -32768, is stored low byte first. The explicit length 2 is needed because
	// the literal begins with a zero byte.
	EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\x00\x80", 2));
	// Cut to 50 bytes, the clip has only 6 of the 10 data bytes its header announces.
	EXPECT_FALSE(Wav::Inspect(bytes.substr(0, 50), info));
}

// The file on disk was made by the generator in its own process; rendering the recipe again here
// must give the same bytes, or the sounds would change from one build to the next.
TEST(GeneratedSounds, EveryRecipeIsOnDiskAndRendersTheSameBytesAgain)
{
	ASSERT_TRUE(std::filesystem::exists(SOUND_DIR / "README.md")) << "sounds were not generated (build target rivo_assets)";
	std::set<std::string> names;
	for (const SoundDesign &design : SoundCatalog::All())
	{
		SCOPED_TRACE(design.name);
		EXPECT_TRUE(names.insert(design.name).second) << "two recipes share a name";
		const std::string onDisk = ReadFile(SOUND_DIR / (design.name + ".wav"));
		ASSERT_FALSE(onDisk.empty());
		EXPECT_TRUE(onDisk == SoundCatalog::RenderWav(design)) << "rendering is not deterministic";
	}
	std::size_t bytes = 0;
	for (const auto &file : std::filesystem::recursive_directory_iterator(SOUND_DIR))
		if (file.path().extension() == ".wav")
		{
			bytes += file.file_size();
			// Turns a path such as Music/x.wav below the folder into "Music/x", the form in which
			// recipes are named.
			const std::string name = std::filesystem::relative(file.path(), SOUND_DIR).replace_extension().generic_string();
			EXPECT_TRUE(names.count(name)) << "stale sound " << file.path();
		}
	EXPECT_LT(bytes, 16u * 1000 * 1000) << "keep the generated sounds small";
}

TEST(GeneratedSounds, AreAudibleUnclippedAndLoopsJoinWithoutAClick)
{
	for (const SoundDesign &design : SoundCatalog::All())
	{
		SCOPED_TRACE(design.name);
		const std::string wav = ReadFile(SOUND_DIR / (design.name + ".wav"));
		Wav::Info info;
		ASSERT_TRUE(Wav::Inspect(wav, info));
		EXPECT_EQ(info.channels, 1);
		EXPECT_EQ(info.sampleRate, Signal::SAMPLE_RATE);
		const std::vector<float> samples = Samples(wav);
		const double seconds = static_cast<double>(samples.size()) / Signal::SAMPLE_RATE;
		if (IsLoop(design.name))
			EXPECT_TRUE(seconds >= 5.0 && seconds <= 30.0) << seconds << " s";
		else
			EXPECT_TRUE(seconds >= 0.05 && seconds <= 5.0) << seconds << " s";

		float peak = 0.0f;
		double energy = 0.0, mean = 0.0;
		for (float s : samples)
		{
			peak = std::max(peak, std::fabs(s));
			energy += static_cast<double>(s) * s;
			mean += s;
		}
		const double rms = std::sqrt(energy / samples.size());
		EXPECT_GT(peak, 0.5f);
		EXPECT_LT(peak, 0.95f) << "leave headroom for the mix";
		EXPECT_GT(rms, 0.01) << "nearly silent";
		EXPECT_LT(std::fabs(mean / samples.size()), 0.02) << "DC offset";

		if (!IsLoop(design.name))
		{
			EXPECT_LT(std::fabs(samples.back()), 0.01f) << "a one-shot must end in silence";
			continue;
		}
		// Across the loop point the wave moves no more than it does almost everywhere inside, or than
		// in the first few milliseconds (a loop may start on a beat).
		std::vector<float> steps(samples.size() - 1);
		float opening = 0.0f;
		for (std::size_t i = 0; i + 1 < samples.size(); ++i)
		{
			steps[i] = std::fabs(samples[i + 1] - samples[i]);
			if (i < Signal::FramesFor(0.005))
				opening = std::max(opening, steps[i]);
		}
		// Only the 99th percentile is needed, so a partial sort is enough: with 1000 steps, index
		// 990 holds the value that at most 9 others exceed.
		std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
		EXPECT_LE(std::fabs(samples.front() - samples.back()), std::max(opening, steps[steps.size() * 99 / 100]));
	}
}
