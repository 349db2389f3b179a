#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Files under the persistent data folder (Application::persistentDataPath). Paths are relative
// and '/'-separated, with the resource path rules ("..", absolute paths and backslashes are
// refused, logged once per call); unlike resource paths they carry their extension.
//
// Writes are atomic and durable: a temporary file with a name of its own beside the target,
// written whole (interrupted calls retried), flushed to disk, renamed over the target, then the
// folder flushed, so a crash, a full disk or a second instance writing at the same time leaves
// either the old file or the new one, never an empty or torn one. Tool outputs (screenshots,
// generated assets) do not come through here and need not be atomic.
// Main thread only.
class Files
{
public:
	// The largest file the game reads whole. Its own files (settings with the profile, the save)
	// are kilobytes; anything this large is not one of them and is not read into memory.
	static constexpr std::uintmax_t MAX_READ_BYTES = 64u << 20;

	// What reading a whole file found. Only ok carries text; a caller may treat only a text that
	// does not parse as damaged: the other outcomes say nothing about the file's contents.
	struct ReadResult
	{
		enum class Status
		{
			ok,
			missing,
			notAFile,   // a folder or another kind of entry stands in its place
			unreadable, // no permission, or the read itself failed
			tooLarge,   // above the size limit
		};
		Status status = Status::missing;
		std::string text;
		std::string reason; // why it was not read, for a diagnostic (empty when ok or missing)

		bool Ok() const { return status == Status::ok; }
	};

	// The full path for a relative one, or empty when it is refused.
	static std::filesystem::path FullPath(std::string_view relative);

	static bool Exists(std::string_view relative);
	// Empty when missing or unreadable (a missing file is not logged: callers say what it means).
	static std::optional<std::string> ReadAllText(std::string_view relative);
	// The whole file with what stood in the way when it could not be read. Logs nothing beyond a
	// refused path.
	static ReadResult Read(std::string_view relative, std::uintmax_t maxBytes = MAX_READ_BYTES);
	static ReadResult ReadPath(const std::filesystem::path &path, std::uintmax_t maxBytes = MAX_READ_BYTES);
	// Atomic: the old file stays whole until the new one is complete. Makes missing parent folders.
	static bool WriteAllText(std::string_view relative, std::string_view text);
	static bool CreateFolder(std::string_view relative);
	static bool Delete(std::string_view relative);
	// With everything inside it.
	static bool DeleteFolder(std::string_view relative);
	// Replaces an existing destination file.
	static bool Move(std::string_view from, std::string_view to);

	// Writes a file by absolute path, atomically and durably (see above). On failure the target
	// is untouched, the temporary file removed, and the failure logged.
	static bool WriteAtomic(const std::filesystem::path &path, std::string_view text);
	// The same without logging: empty on success, else why the write failed.
	static std::string TryWriteAtomic(const std::filesystem::path &path, std::string_view text);

	// Moves a damaged file out of the way to "<file>.<tag>-N" with the first N not taken, never
	// replacing another file. The new path, or empty with the reason when it could not be moved.
	static std::filesystem::path KeepAside(const std::filesystem::path &file, std::string_view tag,
		std::string &reason);

	// Removes, in the folder and a few levels below it, the temporary files of atomic writes
	// whose writing process has ended (a crash or a kill between create and rename). Temporary
	// files of a process still running are left alone: it may be another instance mid-write.
	// Returns how many were removed.
	static int RemoveStaleTemporaries(const std::filesystem::path &folder);
};

} // namespace Engine
