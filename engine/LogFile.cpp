/*
 * Copies log lines to a file through a sink registered with Debug. Open closes any earlier stream,
 * moves older files up one age, then opens the new one and adds the sink. Close removes the sink
 * before closing the stream it writes to.
 */
#include "engine/LogFile.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Engine {

LogFile::~LogFile()
{
	Close();
}

bool LogFile::Open(const std::filesystem::path &file, int keep)
{
	Close();
	path = file;
	error.clear();
	std::error_code ignored;
	if (file.has_parent_path())
		std::filesystem::create_directories(file.parent_path(), ignored);
	// Oldest first, so each rename lands on a name already moved on.
	for (int age = keep - 1; age >= 1; --age)
	{
		// With keep 5 the moves are .3 to .4, .2 to .3, .1 to .2, then the bare name to .1. With
		// keep 1 nothing moves and the open below empties the existing file.
		const std::filesystem::path from = Earlier(file, age - 1);
		if (std::filesystem::exists(from, ignored))
			std::filesystem::rename(from, Earlier(file, age), ignored);
	}
	stream = std::fopen(file.c_str(), "w");
	if (!stream)
	{
		error = std::strerror(errno);
		return false;
	}
	std::FILE *out = stream;
	sinkId = Debug::AddSink([out](const LogEntry &entry) {
		const std::string line = Debug::Format(entry);
		std::fwrite(line.data(), 1, line.size(), out);
		std::fputc('\n', out);
		std::fflush(out);
	});
	return true;
}

void LogFile::Close()
{
	if (!stream)
		return;
	// Once the sink is gone no thread is writing (sinks run under the log's lock).
	Debug::RemoveSink(sinkId);
	std::fclose(stream);
	stream = nullptr;
	sinkId = 0;
}

bool LogFile::IsOpen() const
{
	return stream != nullptr;
}

const std::filesystem::path &LogFile::Path() const
{
	return path;
}

const std::string &LogFile::Error() const
{
	return error;
}

std::filesystem::path LogFile::Earlier(const std::filesystem::path &file, int age)
{
	if (age <= 0)
		return file;
	std::filesystem::path earlier = file;
	earlier += "." + std::to_string(age);
	return earlier;
}

} // namespace Engine
