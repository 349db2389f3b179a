#include "engine/Log.h"

#include <cstdio>

namespace Engine {

namespace {

struct LogState
{
	std::recursive_mutex mutex;
	std::vector<std::pair<int, Debug::Sink>> sinks;
	int nextId = 1;
	bool echo = true;
	LogLevel consoleLevel = LogLevel::Info;
};

LogState &State()
{
	static LogState state;
	return state;
}

const char *Prefix(LogLevel level)
{
	switch (level)
	{
	case LogLevel::Warning:
		return "[warning] ";
	case LogLevel::Error:
		return "[error] ";
	default:
		return "";
	}
}

} // namespace

void Debug::Log(std::string_view message)
{
	Write(LogLevel::Info, message);
}

void Debug::LogWarning(std::string_view message)
{
	Write(LogLevel::Warning, message);
}

void Debug::LogError(std::string_view message)
{
	Write(LogLevel::Error, message);
}

void Debug::Write(LogLevel level, std::string_view message)
{
	LogState &state = State();
	std::lock_guard lock(state.mutex);
	if (state.echo && level >= state.consoleLevel)
		std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
	if (state.sinks.empty())
		return;
	const LogEntry entry{level, std::string(message)};
	// Copy: a sink may add or remove sinks.
	const auto sinks = state.sinks;
	for (const auto &[id, sink] : sinks)
		sink(entry);
}

bool Debug::Heard(LogLevel level)
{
	LogState &state = State();
	std::lock_guard lock(state.mutex);
	return (state.echo && level >= state.consoleLevel) || !state.sinks.empty();
}

int Debug::AddSink(Sink sink)
{
	LogState &state = State();
	std::lock_guard lock(state.mutex);
	const int id = state.nextId++;
	state.sinks.emplace_back(id, std::move(sink));
	return id;
}

void Debug::RemoveSink(int id)
{
	LogState &state = State();
	std::lock_guard lock(state.mutex);
	std::erase_if(state.sinks, [id](const auto &entry) { return entry.first == id; });
}

void Debug::SetEchoToStderr(bool echo)
{
	LogState &state = State();
	std::lock_guard lock(state.mutex);
	state.echo = echo;
}

bool Debug::EchoToStderr()
{
	LogState &state = State();
	std::lock_guard lock(state.mutex);
	return state.echo;
}

void Debug::SetConsoleLevel(LogLevel level)
{
	LogState &state = State();
	std::lock_guard lock(state.mutex);
	state.consoleLevel = level;
}

LogLevel Debug::ConsoleLevel()
{
	LogState &state = State();
	std::lock_guard lock(state.mutex);
	return state.consoleLevel;
}

std::string Debug::Format(const LogEntry &entry)
{
	return Prefix(entry.level) + entry.message;
}

LogCapture::LogCapture(bool quiet, bool keep)
{
	if (quiet)
	{
		restoreEcho = true;
		previousEcho = Debug::EchoToStderr();
		Debug::SetEchoToStderr(false);
	}
	if (!keep)
		return;
	sinkId = Debug::AddSink([this](const LogEntry &entry) {
		std::lock_guard lock(mutex);
		entries.push_back(entry);
	});
}

LogCapture::~LogCapture()
{
	if (sinkId != 0)
		Debug::RemoveSink(sinkId);
	if (restoreEcho)
		Debug::SetEchoToStderr(previousEcho);
}

std::vector<LogEntry> LogCapture::Entries() const
{
	std::lock_guard lock(mutex);
	return entries;
}

std::size_t LogCapture::Count(LogLevel level) const
{
	std::lock_guard lock(mutex);
	std::size_t count = 0;
	for (const LogEntry &entry : entries)
		count += entry.level == level;
	return count;
}

std::size_t LogCapture::CountContaining(std::string_view text) const
{
	std::lock_guard lock(mutex);
	std::size_t count = 0;
	for (const LogEntry &entry : entries)
		count += entry.message.find(text) != std::string::npos;
	return count;
}

bool LogCapture::Contains(std::string_view text) const
{
	return CountContaining(text) > 0;
}

void LogCapture::Clear()
{
	std::lock_guard lock(mutex);
	entries.clear();
}

} // namespace Engine
