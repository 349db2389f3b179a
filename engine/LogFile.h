#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace Engine {

// Every log line of this run, written to a file as the console would show it (level prefix, then
// the message exactly as logged, markup included), so a quiet console still leaves the whole story
// behind. Opening keeps the earlier runs' files as "<name>.1" (the last run) up to "<name>.<keep-1>"
// and drops older ones. Each line is flushed as it is written, so a crash loses nothing logged.
class LogFile
{
public:
	LogFile() = default;
	~LogFile();
	LogFile(const LogFile &) = delete;
	LogFile &operator=(const LogFile &) = delete;

	// Creates the folder when needed. False, with Error() set, when the file cannot be written; the
	// log then goes on without it.
	bool Open(const std::filesystem::path &file, int keep = 5);
	void Close();
	bool IsOpen() const;
	const std::filesystem::path &Path() const;
	const std::string &Error() const;

	// The file a run `age` runs back wrote (0: this one).
	static std::filesystem::path Earlier(const std::filesystem::path &file, int age);

private:
	std::FILE *stream = nullptr;
	int sinkId = 0;
	std::filesystem::path path;
	std::string error;
};

} // namespace Engine
