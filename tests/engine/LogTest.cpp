#include "engine/Log.h"
#include "engine/LogFile.h"

#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

using namespace Engine;

TEST(Log, CaptureSeesLinesFromEveryThreadWithTheirLevel)
{
	LogCapture log(true);
	Debug::Log("info line");
	Debug::LogWarning("warning line");
	std::thread worker([] {
		for (int i = 0; i < 100; ++i)
			Debug::LogError("worker error");
	});
	worker.join();
	EXPECT_EQ(log.Count(LogLevel::Info), 1u);
	EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
	EXPECT_EQ(log.CountContaining("worker error"), 100u);
	EXPECT_TRUE(log.Contains("info"));
	log.Clear();
	EXPECT_TRUE(log.Entries().empty());
}

// Quiet (with or without keeping lines) until the capture ends; one that keeps nothing leaves the
// other sinks their lines.
TEST(Log, QuietCaptureRestoresEcho)
{
	ASSERT_TRUE(Debug::EchoToStderr());
	for (const bool keep : {true, false})
	{
		{
			LogCapture seen;
			LogCapture log(true, keep);
			EXPECT_FALSE(Debug::EchoToStderr());
			Debug::Log("a line");
			EXPECT_EQ(log.Count(LogLevel::Info), keep ? 1u : 0u);
			EXPECT_EQ(seen.Count(LogLevel::Info), 1u);
		}
		EXPECT_TRUE(Debug::EchoToStderr());
	}
}

// The console shows the lines at or above its level; a capture (like a log file) sees them all.
TEST(Log, ConsoleLevelQuietsTheConsoleButNoSink)
{
	struct Case
	{
		LogLevel console;
		bool infoShown, warningShown, errorShown;
	};
	const Case cases[] = {
		{LogLevel::Info, true, true, true},
		{LogLevel::Warning, false, true, true},
		{LogLevel::Error, false, false, true},
	};
	ASSERT_EQ(Debug::ConsoleLevel(), LogLevel::Info);
	for (const Case &c : cases)
	{
		SCOPED_TRACE(static_cast<int>(c.console));
		LogCapture log;
		Debug::SetConsoleLevel(c.console);
		testing::internal::CaptureStderr();
		Debug::Log("plain <color=red>line</color>");
		Debug::LogWarning("odd line");
		Debug::LogError("bad line");
		const std::string console = testing::internal::GetCapturedStderr();
		Debug::SetConsoleLevel(LogLevel::Info);
		EXPECT_EQ(console.find("plain <color=red>line</color>\n") != std::string::npos, c.infoShown);
		EXPECT_EQ(console.find("[warning] odd line\n") != std::string::npos, c.warningShown);
		EXPECT_EQ(console.find("[error] bad line\n") != std::string::npos, c.errorShown);
		EXPECT_EQ(log.Entries().size(), 3u);
	}
}

// A line is heard where the console shows its level or any sink takes it; nowhere else.
TEST(Log, HeardOnlyWhereTheConsoleOrASinkTakesTheLine)
{
	LogCapture quiet(true, false);
	EXPECT_FALSE(Debug::Heard(LogLevel::Info));
	EXPECT_FALSE(Debug::Heard(LogLevel::Error));
	{
		LogCapture kept(false, true);
		EXPECT_TRUE(Debug::Heard(LogLevel::Info));
	}
	EXPECT_FALSE(Debug::Heard(LogLevel::Info));
	Debug::SetEchoToStderr(true);
	Debug::SetConsoleLevel(LogLevel::Warning);
	EXPECT_FALSE(Debug::Heard(LogLevel::Info));
	EXPECT_TRUE(Debug::Heard(LogLevel::Warning));
	Debug::SetConsoleLevel(LogLevel::Info);
	EXPECT_TRUE(Debug::Heard(LogLevel::Info));
	Debug::SetEchoToStderr(false);
}

// Sinks may add and remove sinks (themselves among them) while a line is handed out: a sink
// added hears from the next line on, a removed one hears nothing more, even later in the same line.
TEST(Log, SinksChangedByASinkHearExactlyTheLinesAfterTheChange)
{
	LogCapture quiet(true, false);
	std::vector<std::string> heard;
	int added = 0;
	int later = 0;
	int self = 0;
	const int remover = Debug::AddSink([&](const LogEntry &entry) {
		heard.push_back("remover " + entry.message);
		if (entry.message == "one")
			added = Debug::AddSink([&](const LogEntry &line) { heard.push_back("added " + line.message); });
		if (entry.message == "two")
			Debug::RemoveSink(later);
	});
	later = Debug::AddSink([&](const LogEntry &entry) { heard.push_back("later " + entry.message); });
	self = Debug::AddSink([&](const LogEntry &entry) {
		heard.push_back("self " + entry.message);
		Debug::RemoveSink(self);
		Debug::Log("nested"); // a line from inside a sink reaches the sinks there at that moment
	});
	Debug::Log("one");
	Debug::Log("two");
	Debug::Log("three");
	EXPECT_EQ(heard, (std::vector<std::string>{"remover one", "later one", "self one", "remover nested",
	                                           "later nested", "added nested", "remover two", "added two",
	                                           "remover three", "added three"}));
	Debug::RemoveSink(remover);
	Debug::RemoveSink(added);
	EXPECT_FALSE(Debug::Heard(LogLevel::Info));
}

namespace {

std::string ReadText(const std::filesystem::path &file)
{
	std::ifstream in(file, std::ios::binary);
	return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(LogFile, HoldsEveryLineAsLoggedWhateverTheConsoleShows)
{
	const std::filesystem::path folder = Rivo::Testing::UniqueTempPath("logfile");
	const std::filesystem::path file = folder / "sub" / "game.log";
	{
		LogCapture quiet(true);
		Debug::SetConsoleLevel(LogLevel::Error);
		LogFile log;
		ASSERT_TRUE(log.Open(file)) << log.Error();
		Debug::Log("Player dealt <color=red>6</color> damage");
		Debug::LogWarning("Llegó a la posición final");
		std::thread worker([] { Debug::LogError("from a worker"); });
		worker.join();
		// Flushed line by line: readable while the game still runs.
		EXPECT_EQ(ReadText(file),
			"Player dealt <color=red>6</color> damage\n[warning] Llegó a la posición final\n[error] from a worker\n");
		log.Close();
		Debug::Log("after closing");
		Debug::SetConsoleLevel(LogLevel::Info);
	}
	EXPECT_EQ(ReadText(file).find("after closing"), std::string::npos);
	std::filesystem::remove_all(folder);
}

TEST(LogFile, KeepsTheLastRunsNewestFirst)
{
	const std::filesystem::path folder = Rivo::Testing::UniqueTempPath("logfile");
	const std::filesystem::path file = folder / "game.log";
	LogCapture quiet(true);
	for (int run = 1; run <= 6; ++run)
	{
		LogFile log;
		ASSERT_TRUE(log.Open(file, 3)) << log.Error();
		Debug::Log("run " + std::to_string(run));
	}
	EXPECT_EQ(ReadText(LogFile::Earlier(file, 0)), "run 6\n");
	EXPECT_EQ(ReadText(LogFile::Earlier(file, 1)), "run 5\n");
	EXPECT_EQ(ReadText(LogFile::Earlier(file, 2)), "run 4\n");
	EXPECT_FALSE(std::filesystem::exists(LogFile::Earlier(file, 3)));
	std::filesystem::remove_all(folder);
}

TEST(LogFile, AnUnwritablePlaceIsReportedAndTheLogGoesOn)
{
	const std::filesystem::path folder = Rivo::Testing::UniqueTempPath("logfile");
	std::filesystem::create_directories(folder);
	// A plain file where the folder should be.
	std::ofstream(folder / "taken") << "x";
	LogCapture log(true);
	LogFile file;
	EXPECT_FALSE(file.Open(folder / "taken" / "game.log"));
	EXPECT_FALSE(file.IsOpen());
	EXPECT_FALSE(file.Error().empty());
	Debug::Log("still logging");
	EXPECT_TRUE(log.Contains("still logging"));
	std::filesystem::remove_all(folder);
}
