#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The settings store: strings, ints and floats by key, kept in one JSON file in the persistent
// data folder. Every Set writes through atomically, so an interrupted write leaves the previous
// file readable. A file that cannot be read is kept aside under a new name, reported once, and the
// store starts empty. Reading a key as another type than it was set with gives the default.
// Main thread only.
class PlayerPrefs
{
public:
	static constexpr const char *FILE_NAME = "playerprefs.json";

	static void SetString(std::string_view key, std::string_view value);
	static void SetInt(std::string_view key, int value);
	static void SetFloat(std::string_view key, float value);
	static std::string GetString(std::string_view key, std::string_view fallback = {});
	// Whether a text is stored under key and it is value (no copy of a long text to compare).
	static bool StringIs(std::string_view key, std::string_view value);
	static int GetInt(std::string_view key, int fallback = 0);
	static float GetFloat(std::string_view key, float fallback = 0.0f);
	static bool HasKey(std::string_view key);
	static void DeleteKey(std::string_view key);
	static void DeleteAll();
	// Writes the file now (every Set already does; kept for callers that say so).
	static bool Save();
	// Forgets what is in memory; the next access reads the file of the current data folder.
	static void Reload();
};

} // namespace Engine
