#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

namespace Engine {

namespace {

struct SinkEntry
{
	int id;
	Debug::Sink sink;
	bool removed = false;
};

struct LogState
{
	std::recursive_mutex mutex;
	// Each sink in its own block, so a sink that adds one while it runs is not moved; a sink
	// removed while lines are being handed out is only marked, and dropped once the outermost
	// line is done (a sink may remove itself).
	std::vector<std::unique_ptr<SinkEntry>> sinks;
	int writing = 0;
	bool removedWhileWriting = false;
	int nextId = 1;
	bool echo = true;
	LogLevel consoleLevel = LogLevel::Info;
	// The lowest level anyone takes (the console or a sink), kept by every change of those, so a
	// line nobody takes is dropped without the lock (a benchmark keeps no log).
	std::atomic<int> heardFrom = static_cast<int>(LogLevel::Info);

	void Refresh()
	{
		constexpr int NOBODY = static_cast<int>(LogLevel::Error) + 1;
		int from = echo ? static_cast<int>(consoleLevel) : NOBODY;
		if (std::any_of(sinks.begin(), sinks.end(), [](const auto &sink) { return !sink->removed; }))
			from = static_cast<int>(LogLevel::Info);
		heardFrom.store(from, std::memory_order_relaxed);
	}
	bool Takes(LogLevel level) const
	{
		return static_cast<int>(level) >= heardFrom.load(std::memory_order_relaxed);
	}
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
	if (!state.Takes(level))
		return;
	std::lock_guard lock(state.mutex);
	if (state.echo && level >= state.consoleLevel)
		std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
	if (state.sinks.empty())
		return;
	const LogEntry entry{level, std::string(message)};
	// The sinks there when the line came: one added by a sink hears the next line; one removed
	// by a sink hears no more.
	struct Writing
	{
		LogState &state;
		explicit Writing(LogState &s) : state(s) { ++state.writing; }
		~Writing()
		{
			if (--state.writing == 0 && state.removedWhileWriting)
			{
				state.removedWhileWriting = false;
				std::erase_if(state.sinks, [](const auto &sink) { return sink->removed; });
			}
		}
	} writing(state);
	const std::size_t count = state.sinks.size();
	for (std::size_t i = 0; i < count; ++i)
		if (SinkEntry &sink = *state.sinks[i]; !sink.removed)
			sink.sink(entry);
}

bool Debug::Heard(LogLevel level)
{
	return State().Takes(level);
}

int Debug::AddSink(Sink sink)
{
	LogState &state = State();
	std::lock_guard lock(state.mutex);
	const int id = state.nextId++;
	state.sinks.push_back(std::make_unique<SinkEntry>(SinkEntry{id, std::move(sink)}));
	state.Refresh();
	return id;
}

void Debug::RemoveSink(int id)
{
	LogState &state = State();
	std::lock_guard lock(state.mutex);
	if (state.writing == 0)
		std::erase_if(state.sinks, [id](const auto &sink) { return sink->id == id; });
	else
		for (const auto &sink : state.sinks)
			if (sink->id == id)
			{
				sink->removed = true;
				state.removedWhileWriting = true;
			}
	state.Refresh();
}

void Debug::SetEchoToStderr(bool echo)
{
	LogState &state = State();
	std::lock_guard lock(state.mutex);
	state.echo = echo;
	state.Refresh();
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
	state.Refresh();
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
