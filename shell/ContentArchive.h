#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Rivo::ContentArchive
{

// The content service's settings as the downloader holds them.
struct Settings
{
	std::string azureFunctionUrl; // "https://host/api/downloadfolder/{containerName}/{folderName}"
	std::string containerName = "vrl-bundles-container";
	std::string folderName = "live";
	std::string functionKey;
};

// The request address: the template with its placeholders and the key percent-encoded (a "+" in
// the key arrives as "+"). Nothing when a setting is missing or could lead elsewhere: an address
// that is not https, a folder name that is empty, holds a separator or "..", or names the content
// folder itself ("Audio", "Audio.old" in any case).
std::optional<std::string> RequestAddress(const Settings &settings);
// The address with the key's value left out, for the log.
std::string WithoutKey(const std::string &address);
std::string PercentEncoded(const std::string &text);

// Where an archive entry goes, relative to the extraction folder, once the archive's top folder
// is cut from its name; nothing for an entry that is skipped (a folder entry, nothing left after
// the cut, an absolute or drive name, a backslash, a NUL, or a "." or ".." part). reason says why.
std::optional<std::filesystem::path> Destination(const std::string &fullName, std::string *reason = nullptr);

// The extracted folder becomes the content folder: "Audio" → "Audio.old", the folder → "Audio",
// then "Audio.old" is deleted (unless the caller deletes it itself, a slice a frame). False with
// the reason when a step fails; the old content then stays (or is put back).
bool Install(const std::filesystem::path &dataFolder, const std::string &folderName, std::string &error,
	bool deleteOld = true);
// After an install stopped between its renames: "Audio.old" without "Audio" moves back; an
// "Audio.old" beside a whole "Audio" is deleted. True when something was mended.
bool RecoverInterruptedInstall(const std::filesystem::path &dataFolder);

inline constexpr const char *CONTENT_FOLDER = "Audio";
inline constexpr const char *OLD_CONTENT_FOLDER = "Audio.old";

} // namespace Rivo::ContentArchive
