#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel
{
	Info,
	Warning,
	Error,
};

struct LogEntry
{
	LogLevel level = LogLevel::Info;
	std::string message;
};

// The debug log: plain text lines for developers, never shown to the player. Safe to call from
// any thread (the services client logs from its workers); sinks are called under the log's lock.
class Debug
{
public:
	static void Log(std::string_view message);
	static void LogWarning(std::string_view message);
	static void LogError(std::string_view message);
	static void Write(LogLevel level, std::string_view message);
	// Whether a line of the level reaches anyone (the console or a sink): a caller whose line
	// costs more to build than to drop asks first.
	static bool Heard(LogLevel level);

	using Sink = std::function<void(const LogEntry &)>;
	// Returns an id for RemoveSink. Sinks run in the order they were added.
	static int AddSink(Sink sink);
	static void RemoveSink(int id);
	// Whether lines also go to stderr (on by default; tests that expect errors may silence it).
	static void SetEchoToStderr(bool echo);
	static bool EchoToStderr();
	// The lowest level echoed to stderr (Info: every line, the default). Sinks see every line
	// whatever the level, so a quiet console loses nothing a log file or a test captures.
	static void SetConsoleLevel(LogLevel level);
	static LogLevel ConsoleLevel();
	// The line as the console and a log file show it: the level's prefix, then the message.
	static std::string Format(const LogEntry &entry);
};

// Collects every log line written while it lives, for tests that assert on diagnostics.
class LogCapture
{
public:
	// quiet: also stop echoing to stderr until this capture ends. keep false: only that; no line is
	// kept (a benchmark that reads no diagnostics pays nothing per line).
	explicit LogCapture(bool quiet = false, bool keep = true);
	~LogCapture();
	LogCapture(const LogCapture &) = delete;
	LogCapture &operator=(const LogCapture &) = delete;

	std::vector<LogEntry> Entries() const;
	std::size_t Count(LogLevel level) const;
	// Number of lines that contain the text.
	std::size_t CountContaining(std::string_view text) const;
	bool Contains(std::string_view text) const;
	void Clear();

private:
	mutable std::mutex mutex;
	std::vector<LogEntry> entries;
	int sinkId = 0;
	bool restoreEcho = false;
	bool previousEcho = true;
};

} // namespace Engine
