#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Files under the persistent data folder (Application::persistentDataPath). Paths are relative
// and '/'-separated, with the resource path rules ("..", absolute paths and backslashes are
// refused, logged once per call); unlike resource paths they carry their extension.
// Main thread only.
class Files
{
public:
	// The full path for a relative one, or empty when it is refused.
	static std::filesystem::path FullPath(std::string_view relative);

	static bool Exists(std::string_view relative);
	// Empty when missing or unreadable (a missing file is not logged: callers say what it means).
	static std::optional<std::string> ReadAllText(std::string_view relative);
	// Atomic: the old file stays whole until the new one is complete. Makes missing parent folders.
	static bool WriteAllText(std::string_view relative, std::string_view text);
	static bool CreateFolder(std::string_view relative);
	static bool Delete(std::string_view relative);
	// With everything inside it.
	static bool DeleteFolder(std::string_view relative);
	// Replaces an existing destination file.
	static bool Move(std::string_view from, std::string_view to);

	// Writes a file by absolute path: a temporary file beside it, flushed to disk, renamed over the
	// target. On failure the target is untouched and the temporary file removed.
	static bool WriteAtomic(const std::filesystem::path &path, std::string_view text);
};

} // namespace Engine
