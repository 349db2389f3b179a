#pragma once

#include "engine/Resources.h"

#include <filesystem>
#include <memory>

namespace Engine {

// A sound file (.wav, .ogg, .mp3) as an asset: its resource path and its length, read from the
// file's header so that headless playback ends when the sound would.
class AudioClip : public Asset
{
public:
	// The file loader for sound files; a file whose length cannot be read is reported and left out.
	static std::unique_ptr<Asset> LoadSound(const std::filesystem::path &file, AssetReport &report);
	// Seconds, or a negative number when the file is not one this can read.
	static double ReadLength(const std::filesystem::path &file);

	float length = 0.0f; // seconds
};

} // namespace Engine
