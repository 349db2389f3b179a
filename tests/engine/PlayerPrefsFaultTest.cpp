// The settings store under the faults a player's machine can throw at it: a file it may not read,
// a folder in its place, a damaged file, a full disk, a second instance writing at the same time,
// and a crash that leaves a temporary file behind.
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/HeadlessApp.h"
#include "engine/Json.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
using Rivo::Testing::ChildChecks;
using Rivo::Testing::ChildProcess;

namespace
{

const char *const STORED = "{\"ints\":{\"level\":3},\"floats\":{},\"strings\":{\"lang\":\"ja\"}}\n";

std::string ReadFile(const std::filesystem::path &path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path &path, const std::string &text)
{
	std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> Names(const std::filesystem::path &folder)
{
	std::set<std::string> names;
	for (const auto &entry : std::filesystem::directory_iterator(folder))
		names.insert(entry.path().filename().string());
	return names;
}

// The only error line of the log, or a note that there was not exactly one.
std::string OnlyError(LogCapture &log)
{
	std::string found;
	int count = 0;
	for (const LogEntry &entry : log.Entries())
		if (entry.level == LogLevel::Error)
		{
			found = entry.message;
			++count;
		}
	return count == 1 ? found : std::to_string(count) + " errors";
}

// The folder is the child's to change as the unprivileged user.
void OpenToEveryone(const std::filesystem::path &folder)
{
	std::filesystem::permissions(folder, std::filesystem::perms::all);
}

pid_t DeadProcessId()
{
	const pid_t pid = ::fork();
	if (pid == 0)
		::_exit(0);
	::waitpid(pid, nullptr, 0);
	return pid;
}

TEST(PlayerPrefsFaults, AFileThatCannotBeReadIsLeftAsItIsAndReportedOnce)
{
	struct Case
	{
		const char *name;
		void (*makeUnreadable)(const std::filesystem::path &file);
		const char *reason;
	};
	const Case cases[] = {
	    {"no permission to read it",
	     [](const std::filesystem::path &file)
	     {
		     WriteFile(file, STORED);
		     std::filesystem::permissions(file, std::filesystem::perms::none);
	     },
	     "Permission denied"},
	    {"a folder in its place",
	     [](const std::filesystem::path &file)
	     {
		     std::filesystem::create_directory(file);
		     WriteFile(file / "inside.txt", STORED);
	     },
	     "Is a directory"},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		HeadlessApp app;
		const std::filesystem::path file = app.DataFolder() / PlayerPrefs::FILE_NAME;
		c.makeUnreadable(file);
		OpenToEveryone(app.DataFolder());
		const std::set<std::string> before = Names(app.DataFolder());

		const std::string failures = ChildProcess::Run(
		    [&]
		    {
			    ChildChecks check;
			    PlayerPrefs::Reload();
			    check.Expect(PlayerPrefs::GetInt("level", -1) == -1, "nothing was read");
			    const std::string error = OnlyError(app.Log());
			    check.Expect(error.find("cannot be read") != std::string::npos, "says it cannot read: " + error);
			    check.Expect(error.find(c.reason) != std::string::npos, "gives the reason: " + error);
			    // The game goes on with what it holds in memory, and says nothing more.
			    PlayerPrefs::SetInt("level", 5);
			    PlayerPrefs::SetString("lang", "es");
			    check.Expect(PlayerPrefs::GetInt("level") == 5, "keeps a new value in memory");
			    check.Expect(!PlayerPrefs::Save(), "Save says the settings are not saved");
			    check.Expect(app.Log().Count(LogLevel::Error) == 1, "reports once");
			    return check.Failures();
		    },
		    true);
		EXPECT_EQ(failures, "");
		// Nothing moved, nothing reset, nothing left beside it.
		EXPECT_EQ(Names(app.DataFolder()), before);
		if (std::filesystem::is_directory(file))
			EXPECT_EQ(ReadFile(file / "inside.txt"), STORED);
		else
		{
			EXPECT_EQ(ReadFile(file), STORED);
			EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::none);
		}
	}
}

TEST(PlayerPrefsFaults, ADamagedFileIsKeptAsideWhereTheLogSays)
{
	{
		SCOPED_TRACE("the first name is taken by an older copy");
		HeadlessApp app;
		const std::filesystem::path file = app.DataFolder() / PlayerPrefs::FILE_NAME;
		WriteFile(file, "{\"ints\":{\"level\":");
		WriteFile(file.string() + ".unreadable-1", "older copy");
		PlayerPrefs::Reload();
		EXPECT_FALSE(PlayerPrefs::HasKey("level"));
		const std::string error = OnlyError(app.Log());
		EXPECT_NE(error.find(file.string() + ".unreadable-2"), std::string::npos) << error;
		EXPECT_EQ(ReadFile(file.string() + ".unreadable-1"), "older copy");
		EXPECT_EQ(ReadFile(file.string() + ".unreadable-2"), "{\"ints\":{\"level\":");
		// Replaced by the next write.
		PlayerPrefs::SetInt("level", 1);
		PlayerPrefs::Reload();
		EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
	}
	{
		SCOPED_TRACE("it cannot be moved: the folder is read-only");
		HeadlessApp app;
		const std::filesystem::path file = app.DataFolder() / PlayerPrefs::FILE_NAME;
		WriteFile(file, "[1, 2");
		std::filesystem::permissions(app.DataFolder(), std::filesystem::perms::owner_all |
		                                                   std::filesystem::perms::group_read |
		                                                   std::filesystem::perms::group_exec |
		                                                   std::filesystem::perms::others_read |
		                                                   std::filesystem::perms::others_exec);
		const std::string failures = ChildProcess::Run(
		    [&]
		    {
			    ChildChecks check;
			    PlayerPrefs::Reload();
			    check.Expect(!PlayerPrefs::HasKey("level"), "the settings start empty");
			    const std::string error = OnlyError(app.Log());
			    check.Expect(error.find("could not be kept aside") != std::string::npos &&
			                     error.find("Permission denied") != std::string::npos,
			                 "says truly that keeping it failed: " + error);
			    check.Expect(error.find(".unreadable-") == std::string::npos, "names no copy: " + error);
			    PlayerPrefs::SetInt("level", 2);
			    check.Expect(app.Log().Count(LogLevel::Error) == 1, "reports once");
			    return check.Failures();
		    },
		    true);
		EXPECT_EQ(failures, "");
		EXPECT_EQ(ReadFile(file), "[1, 2");
		EXPECT_EQ(Names(app.DataFolder()), std::set<std::string>{PlayerPrefs::FILE_NAME});
	}
}

// Values that never change leave the file alone: the profile is set after every battle, and each
// write costs a flush to disk.
TEST(PlayerPrefsFaults, TheFileIsWrittenOnlyWhenAValueChanges)
{
	HeadlessApp app;
	const std::filesystem::path file = app.DataFolder() / PlayerPrefs::FILE_NAME;
	// Every write makes a new file and renames it over the old one: a new inode.
	const auto inode = [&]() -> ino_t
	{
		struct stat info = {};
		return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
	};
	PlayerPrefs::SetInt("a", 1);
	PlayerPrefs::SetFloat("nan", std::nanf(""));
	PlayerPrefs::SetString("gameData", "{}");
	const auto written = inode();
	ASSERT_NE(written, 0u);
	PlayerPrefs::SetInt("a", 1);
	PlayerPrefs::SetFloat("nan", std::nanf(""));
	PlayerPrefs::SetString("gameData", "{}");
	PlayerPrefs::DeleteKey("missing");
	EXPECT_TRUE(PlayerPrefs::Save());
	EXPECT_EQ(inode(), written);

	PlayerPrefs::SetInt("a", 2);
	EXPECT_NE(inode(), written);
	PlayerPrefs::DeleteAll();
	const auto emptied = inode();
	PlayerPrefs::DeleteAll();
	EXPECT_EQ(inode(), emptied);
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 0u);
}

// The data folder is made for the first write; one removed while the game runs (a cleaner, the
// player) is made again by the next write, which then goes through with nothing to report.
TEST(PlayerPrefsFaults, AFolderRemovedBetweenWritesIsMadeAgain)
{
	HeadlessApp app;
	const std::filesystem::path folder = app.DataFolder() / "profile";
	Application::SetPersistentDataPath(folder);
	PlayerPrefs::SetInt("level", 1);
	ASSERT_TRUE(std::filesystem::exists(folder / PlayerPrefs::FILE_NAME));
	std::filesystem::remove_all(folder);
	PlayerPrefs::SetInt("level", 2);
	PlayerPrefs::SetString("lang", "ja");
	PlayerPrefs::Reload();
	EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
	EXPECT_EQ(PlayerPrefs::GetString("lang"), "ja");
	EXPECT_EQ(Names(folder), std::set<std::string>{PlayerPrefs::FILE_NAME});
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 0u);
}

// A write that stops half-way (here the disk fills up) leaves the previous file whole and readable;
// the game says so once and keeps the settings in memory, and writes them when it can again.
TEST(PlayerPrefsFaults, AWriteCutShortLeavesThePreviousFileAndTheSettingsInMemory)
{
	HeadlessApp app;
	PlayerPrefs::SetInt("level", 3);
	const std::filesystem::path file = app.DataFolder() / PlayerPrefs::FILE_NAME;
	const std::string before = ReadFile(file);

	const std::string failures = ChildProcess::Run(
	    [&]
	    {
		    ChildChecks check;
		    // Files may not grow past a few bytes: every write fails part-way, as on a full disk.
		    std::signal(SIGXFSZ, SIG_IGN);
		    rlimit limit = {};
		    ::getrlimit(RLIMIT_FSIZE, &limit);
		    const rlimit full = {16, limit.rlim_max};
		    ::setrlimit(RLIMIT_FSIZE, &full);
		    PlayerPrefs::SetInt("level", 4);
		    PlayerPrefs::SetString("gameData", std::string(200, 'x'));
		    check.Expect(ReadFile(file) == before, "the previous file is whole");
		    check.Expect(Names(app.DataFolder()) == std::set<std::string>{PlayerPrefs::FILE_NAME},
		                 "no temporary file is left");
		    const std::string error = OnlyError(app.Log());
		    check.Expect(error.find("cannot be written") != std::string::npos &&
		                     error.find("File too large") != std::string::npos,
		                 "says once why: " + error);
		    check.Expect(PlayerPrefs::GetInt("level") == 4, "the new value is kept in memory");

		    // Room again: the changes held in memory reach the file.
		    ::setrlimit(RLIMIT_FSIZE, &limit);
		    check.Expect(PlayerPrefs::Save(), "Save writes what was held back");
		    PlayerPrefs::Reload();
		    check.Expect(PlayerPrefs::GetInt("level") == 4 &&
		                     PlayerPrefs::GetString("gameData") == std::string(200, 'x'),
		                 "both changes are on disk");
		    check.Expect(app.Log().Count(LogLevel::Error) == 1, "nothing more to report");
		    return check.Failures();
	    });
	EXPECT_EQ(failures, "");

	// A crash may also leave a torn temporary file beside the real one; it is never read.
	WriteFile(file.string() + ".tmp-1-0", "{\"ints\":{\"lev");
	PlayerPrefs::Reload();
	EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
}

// Two instances of the game on one data folder: each write replaces the file whole, so a reader
// never finds it empty or half-written, and neither writer fails.
TEST(PlayerPrefsFaults, TwoWritersAndAReaderNeverSeeAnEmptyOrTornFile)
{
	HeadlessApp app;
	PlayerPrefs::SetString("gameData", std::string(4000, 'p'));
	const std::filesystem::path file = app.DataFolder() / PlayerPrefs::FILE_NAME;
	constexpr int WRITES = 150;
	std::vector<pid_t> writers;
	for (int w = 0; w < 2; ++w)
	{
		const pid_t pid = ::fork();
		if (pid == 0)
		{
			for (int i = 1; i <= WRITES; ++i)
				PlayerPrefs::SetInt("writer" + std::to_string(w), i);
			::_exit(app.Log().Count(LogLevel::Error) == 0 ? 0 : 1);
		}
		writers.push_back(pid);
	}
	int reads = 0;
	int torn = 0;
	std::string example;
	int running = static_cast<int>(writers.size());
	std::vector<int> statuses(writers.size(), -1);
	while (running > 0)
	{
		const std::string text = ReadFile(file);
		const std::optional<nlohmann::json> json = Json::Parse(text);
		++reads;
		if (!json || !json->is_object() || !json->contains("strings"))
		{
			++torn;
			example = text.substr(0, 40);
		}
		for (std::size_t w = 0; w < writers.size(); ++w)
			if (statuses[w] < 0 && ::waitpid(writers[w], &statuses[w], WNOHANG) == writers[w])
				--running;
	}
	EXPECT_EQ(torn, 0) << "of " << reads << " reads, e.g. \"" << example << "\"";
	for (int status : statuses)
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
	EXPECT_EQ(Names(app.DataFolder()), std::set<std::string>{PlayerPrefs::FILE_NAME});
}

TEST(PlayerPrefsFaults, StaleTemporaryFilesAreRemovedAtStartUp)
{
	HeadlessApp app;
	const std::filesystem::path folder = app.DataFolder();
	std::filesystem::create_directories(folder / "Data");
	const std::string dead = std::to_string(DeadProcessId());
	const std::string own = std::to_string(::getpid());
	// Another instance, still running, may be between its write and its rename.
	const pid_t live = ::fork();
	if (live == 0)
	{
		::pause();
		::_exit(0);
	}
	const std::string stale[] = {
	    std::string(PlayerPrefs::FILE_NAME) + ".tmp-" + dead + "-0",
	    "Data/saveData.json.tmp-" + dead + "-3",
	    // This process is not writing while it starts: its own id is an earlier process's.
	    std::string(PlayerPrefs::FILE_NAME) + ".tmp-" + own + "-1",
	};
	const std::string kept[] = {
	    std::string(PlayerPrefs::FILE_NAME) + ".tmp-" + std::to_string(live) + "-0",
	    std::string(PlayerPrefs::FILE_NAME),
	    "notes.tmp",
	    "Data/x.tmp-old",
	};
	for (const std::string &name : stale)
		WriteFile(folder / name, "{");
	for (const std::string &name : kept)
		WriteFile(folder / name, "{}");

	SceneManager::RegisterScene("Empty", [] {});
	app.Boot("Empty");
	::kill(live, SIGKILL);
	::waitpid(live, nullptr, 0);
	for (const std::string &name : stale)
		EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
	for (const std::string &name : kept)
		EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
	EXPECT_TRUE(app.Log().Contains("Removed 3 temporary file(s)"));
}

} // namespace
