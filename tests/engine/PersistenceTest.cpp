/*
 * Checks what outlives a single frame or world: the PlayerPrefs store, files under the data
 * folder, that folder's location and lifetime, and the replaceable sources of time. A HeadlessApp
 * supplies the data folder while it lives, so tests of the store and of Files create one first,
 * and the paths they give to Files are relative to that folder. Tests that change environment
 * variables or a time source put them back before they end. One test gathers its results in a
 * child process and hands them back as text.
 */
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace Engine;

namespace {

// Reads the raw bytes. A file that cannot be opened gives an empty string, so a missing file and
// an empty one look alike to the caller.
std::string ReadFile(const std::filesystem::path &path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PlayerPrefs, ValuesPersistAcrossReloadsWithTheirTypes)
{
	HeadlessApp app;
	PlayerPrefs::SetInt("lang", 1);
	PlayerPrefs::SetFloat("volume", 0.3f);
	PlayerPrefs::SetString("gameData", "{\"a\":1}");
	// The values have to survive a reload although no explicit save was called.
	PlayerPrefs::Reload();
	EXPECT_EQ(PlayerPrefs::GetInt("lang"), 1);
	EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.3f);
	EXPECT_EQ(PlayerPrefs::GetString("gameData"), "{\"a\":1}");
	EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1); // another type reads as the default
	EXPECT_EQ(PlayerPrefs::GetString("missing", "fallback"), "fallback");
	EXPECT_TRUE(PlayerPrefs::HasKey("lang"));
	PlayerPrefs::DeleteKey("lang");
	PlayerPrefs::Reload();
	EXPECT_FALSE(PlayerPrefs::HasKey("lang"));
	// The file holds one section per type, which is why the float "volume" is not found by GetInt.
	// Deleting the last int leaves an empty section, and the JSON inside gameData is stored as an
	// escaped string.
	EXPECT_EQ(ReadFile(app.DataFolder() / PlayerPrefs::FILE_NAME),
		"{\"ints\":{},\"floats\":{\"volume\":0.3},\"strings\":{\"gameData\":\"{\\\"a\\\":1}\"}}\n");
}

TEST(PlayerPrefs, UnreadableFileIsKeptAsideReportedAndTheStoreStartsEmpty)
{
	HeadlessApp app;
	const std::filesystem::path file = app.DataFolder() / PlayerPrefs::FILE_NAME;
	std::ofstream(file) << "{ this is not json";
	PlayerPrefs::Reload();
	EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 1u);
	// The damaged text is kept byte for byte under a numbered name, so the store written next does
	// not destroy it.
	EXPECT_EQ(ReadFile(file.string() + ".unreadable-1"), "{ this is not json");
	PlayerPrefs::SetInt("fresh", 1);
	PlayerPrefs::Reload();
	EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
	// Still one error: the second reload finds the newly written file in order.
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 1u);
}

TEST(Files, WorkUnderTheDataFolderAndRefuseEscapingPaths)
{
	HeadlessApp app;
	EXPECT_TRUE(Files::WriteAllText("Data/saveData.json", "{}"));
	EXPECT_TRUE(Files::Exists("Data/saveData.json"));
	EXPECT_EQ(Files::ReadAllText("Data/saveData.json"), "{}");
	EXPECT_TRUE(std::filesystem::exists(app.DataFolder() / "Data" / "saveData.json"));
	EXPECT_TRUE(Files::Move("Data/saveData.json", "Data/old.json"));
	EXPECT_FALSE(Files::Exists("Data/saveData.json"));
	EXPECT_TRUE(Files::CreateFolder("Cache/Deep"));
	EXPECT_TRUE(Files::WriteAllText("Cache/Deep/x.txt", "x"));
	EXPECT_TRUE(Files::DeleteFolder("Cache"));
	EXPECT_FALSE(Files::Exists("Cache/Deep/x.txt"));
	EXPECT_TRUE(Files::Delete("Data/old.json"));
	EXPECT_FALSE(Files::ReadAllText("Data/old.json"));
	// This includes the read of a deleted file just above: a missing file gives no value but is
	// not logged as an error.
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 0u);

	// A parent step, an absolute path, a backslash, a parent step behind a folder name, an empty
	// path and a leading "./" are refused for reading as well as for writing.
	const char *refused[] = {"../outside.txt", "/etc/passwd", "Data\\x.json", "Data/../../x", "", "./x"};
	for (const char *path : refused)
	{
		SCOPED_TRACE(path);
		EXPECT_FALSE(Files::WriteAllText(path, "x"));
		EXPECT_FALSE(Files::ReadAllText(path));
	}
	// An empty path would name the data folder itself, so it must not be taken as a folder to
	// delete.
	EXPECT_FALSE(Files::DeleteFolder(""));
	EXPECT_TRUE(std::filesystem::exists(app.DataFolder()));
	EXPECT_FALSE(std::filesystem::exists(app.DataFolder().parent_path() / "outside.txt"));
}

// The throwaway data folder goes with its app, whatever a test left in it: nested folders, a pipe,
// a tree deeper than the quick removal walks; a link in it goes, never what it points to.
TEST(HeadlessApp, RemovesItsDataFolderWithEverythingInItButNotWhatLinksPointTo)
{
	// The process id keeps runs that go on side by side from sharing this folder.
	const std::filesystem::path outside = std::filesystem::temp_directory_path() / ("rivo-kept-" + std::to_string(::getpid()));
	std::filesystem::create_directories(outside);
	std::ofstream(outside / "kept.txt") << "kept";
	std::filesystem::path folder;
	{
		HeadlessApp app;
		folder = app.DataFolder();
		PlayerPrefs::SetInt("level", 1);
		ASSERT_TRUE(Files::WriteAllText("Data/saveData.json", "{}"));
		std::filesystem::path deep = folder / "Deep";
		for (int level = 0; level < 12; ++level)
		{
			// The path grows by one folder per turn and ends at Deep/d0/.../d11, with a file on
			// each level so that none of them is empty.
			deep /= "d" + std::to_string(level);
			std::filesystem::create_directories(deep);
			std::ofstream(deep / "x.txt") << level;
		}
		::mkfifo((folder / "Data" / "pipe").c_str(), 0666);
		std::filesystem::create_directory_symlink(outside, folder / "Data" / "link");
		std::filesystem::create_directory(folder / "Empty");
	}
	// Checked after the scope above has closed, because the app's destructor does the removal.
	EXPECT_FALSE(std::filesystem::exists(folder));
	EXPECT_EQ(ReadFile(outside / "kept.txt"), "kept");
	std::filesystem::remove_all(outside);
}

// Starting an app over gives what a new app with that seed gives: the world's last hooks run at
// once, then a fresh world at frame 0 and time 0, no object left, the own folder emptied (the same
// folder), the profile read again, the log emptied and the random state seeded anew.
TEST(HeadlessApp, StartingOverGivesWhatANewAppGives)
{
	class Marker : public Component
	{
	public:
		// Points at a counter outside the component, which is gone by the time the count is read.
		// OnDestroy follows it without a check, so it must be set while the component is being
		// added.
		int *destroyed = nullptr;

	protected:
		void OnDestroy() override { ++*destroyed; }
	};
	// The draws of a new app seeded with 7, the yardstick for the restarted one. The scope ends
	// that app before the next is built.
	std::vector<int> fresh;
	{
		HeadlessApp app(HeadlessApp::Options{.dataFolder = {}, .randomSeed = 7});
		for (int i = 0; i < 4; ++i)
			fresh.push_back(Random::Range(0, 1000000));
	}
	// No seed is given here; it is Restart(7) that has to bring the random state to the same
	// start.
	auto app = std::make_unique<HeadlessApp>(HeadlessApp::Options{.dataFolder = {}, .quietLog = true});
	const std::filesystem::path folder = app->DataFolder();
	int destroyed = 0;
	GameObject::Create("Marker").AddComponent<Marker>([&](Marker &m) { m.destroyed = &destroyed; });
	PlayerPrefs::SetInt("level", 3);
	ASSERT_TRUE(Files::WriteAllText("Data/saveData.json", "{}"));
	Debug::Log("from the first world");
	app->Step(30);
	// Runs the hooks with no further Step. Restart then finds nothing left to destroy, so the
	// count stays at 1 and does not reach 2.
	app->EndWorld();
	EXPECT_EQ(destroyed, 1);
	app->Restart(7);
	EXPECT_EQ(destroyed, 1);
	EXPECT_EQ(app->DataFolder(), folder);
	EXPECT_TRUE(std::filesystem::is_directory(folder));
	EXPECT_TRUE(std::filesystem::is_empty(folder));
	EXPECT_FALSE(PlayerPrefs::HasKey("level"));
	EXPECT_EQ(app->Log().Entries().size(), 0u);
	EXPECT_EQ(app->GetWorld().Clock().frameCount, 0u);
	EXPECT_EQ(app->GetWorld().Clock().timeUs, 0);
	EXPECT_EQ(app->GetWorld().ObjectCount(), 0u);
	std::vector<int> restarted;
	for (int i = 0; i < 4; ++i)
		restarted.push_back(Random::Range(0, 1000000));
	EXPECT_EQ(restarted, fresh);
	app->Step();
	// The 30 steps of the first world no longer count.
	EXPECT_EQ(Time::frameCount(), 1);
	app.reset();
	EXPECT_FALSE(std::filesystem::exists(folder));

	// A folder the app was given is the caller's: kept as it is, as a new app would keep it.
	const std::filesystem::path given = folder.parent_path() / (folder.filename().string() + "-given");
	{
		HeadlessApp owner(HeadlessApp::Options{.dataFolder = given});
		PlayerPrefs::SetInt("kept", 1);
		owner.Restart(1);
		EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
	}
	// Still there after both the restart and the destructor, so the test has to remove it itself.
	EXPECT_TRUE(std::filesystem::exists(given / PlayerPrefs::FILE_NAME));
	std::filesystem::remove_all(given);
}

// A caller may only treat a text as damaged when it was read: the other outcomes say nothing of
// the contents, so each is told apart, with the reason for the diagnostic.
TEST(Files, ReadTellsWhatStoodInTheWay)
{
	using Status = Files::ReadResult::Status;
	HeadlessApp app;
	const std::filesystem::path folder = app.DataFolder();
	std::ofstream(folder / "ok.json") << "{}";
	std::filesystem::create_directory(folder / "folder.json");
	::mkfifo((folder / "pipe.json").c_str(), 0666);
	std::ofstream(folder / "secret.json") << "{}";
	std::filesystem::permissions(folder / "secret.json", std::filesystem::perms::none);
	// Nine bytes against the limit of eight used below, one past what is allowed.
	std::ofstream(folder / "big.json") << std::string(9, ' ');
	// The child runs as another user and must be able to enter the folder; otherwise the files in
	// it would be out of its reach and not just secret.json.
	std::filesystem::permissions(folder, std::filesystem::perms::all);
	struct Case
	{
		const char *file;
		std::uintmax_t maxBytes;
		Status status;
		const char *reason;
	};
	// The pipe has no writer, so a plain blocking open would wait on it; Read has to tell its kind
	// and return.
	const Case cases[] = {
	    {"ok.json", Files::MAX_READ_BYTES, Status::ok, ""},
	    {"missing.json", Files::MAX_READ_BYTES, Status::missing, ""},
	    {"folder.json", Files::MAX_READ_BYTES, Status::notAFile, "Is a directory"},
	    {"pipe.json", Files::MAX_READ_BYTES, Status::notAFile, "not a regular file"},
	    {"secret.json", Files::MAX_READ_BYTES, Status::unreadable, "Permission denied"},
	    {"big.json", 8, Status::tooLarge, "larger than 8 bytes"},
	};
	// As another user than root, so that the permission holds.
	const std::string failures = Rivo::Testing::ChildProcess::Run(
	    [&]
	    {
		    // Failures are collected as text and returned, because an EXPECT failing in a child
		    // process would not count in this one.
		    Rivo::Testing::ChildChecks check;
		    for (const Case &c : cases)
		    {
			    const Files::ReadResult read = Files::Read(c.file, c.maxBytes);
			    check.Expect(read.status == c.status, std::string(c.file) + ": status " +
			                                              std::to_string(static_cast<int>(read.status)));
			    check.Expect(read.reason == c.reason, std::string(c.file) + ": reason \"" + read.reason + "\"");
			    // Works both ways: ok.json must deliver its text, and secret.json, which holds the
			    // same text, must not.
			    check.Expect(read.Ok() == (read.text == "{}"), std::string(c.file) + ": text only when read");
		    }
		    return check.Failures();
	    },
	    true);
	EXPECT_EQ(failures, "");
}

TEST(Application, DataFolderComesFromTheEnvironmentOverrideOrXdg)
{
	const char *savedDir = std::getenv(Application::DATA_DIR_VARIABLE);
	// Copied at once, since changing the environment may invalidate what getenv returned. The
	// pointer serves later just to tell whether the variable was set.
	const std::string keepDir = savedDir ? savedDir : "";
	const char *savedXdg = std::getenv("XDG_DATA_HOME");
	const std::string keepXdg = savedXdg ? savedXdg : "";

	// Has to be out of the way first, because it takes precedence over XDG_DATA_HOME, as the step
	// after next shows.
	unsetenv(Application::DATA_DIR_VARIABLE);
	setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
	EXPECT_EQ(Application::persistentDataPath(), std::filesystem::path("/tmp/xdg-test") / Application::productName());
	setenv(Application::DATA_DIR_VARIABLE, "/tmp/override-test", 1);
	// The override is used as it stands, while the XDG folder gets the product name appended.
	EXPECT_EQ(Application::persistentDataPath(), std::filesystem::path("/tmp/override-test"));
	{
		HeadlessApp app; // the harness's own folder wins while it lives
		EXPECT_EQ(Application::persistentDataPath(), app.DataFolder());
	}
	EXPECT_EQ(Application::persistentDataPath(), std::filesystem::path("/tmp/override-test"));

	// An unset variable is removed again and not set to an empty string, which is a different
	// state.
	if (savedDir)
		setenv(Application::DATA_DIR_VARIABLE, keepDir.c_str(), 1);
	else
		unsetenv(Application::DATA_DIR_VARIABLE);
	if (savedXdg)
		setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
	else
		unsetenv("XDG_DATA_HOME");
}

TEST(Clock, LocalTimeIsInjectableWithOneTextForm)
{
	Clock::SetLocalNowSource([] { return DateTime{2024, 2, 29, 23, 59, 58}; });
	const DateTime now = Clock::localNow();
	// Null brings back the real clock, which the last check of this test relies on.
	Clock::SetLocalNowSource(nullptr);
	EXPECT_EQ(now.ToString(), "2024-02-29 23:59:58");
	EXPECT_EQ(DateTime::Parse("2024-02-29 23:59:58"), now);
	// 58 + 3 seconds carries through minute, hour, day and month; 2024 is a leap year, so the 29th
	// is the last day of February.
	EXPECT_EQ(now.AddSeconds(3).ToString(), "2024-03-01 00:00:01");
	// Two seconds to midnight plus five minutes: 2 + 300 = 302.
	EXPECT_EQ(DateTime::Parse("2024-03-01 00:05:00")->ToSeconds() - now.ToSeconds(), 302);
	// The form is strict: a day or month that does not exist, missing leading zeros, a short year,
	// a T as separator and empty text give no value.
	const char *bad[] = {"2023-02-29 10:00:00", "2024-13-01 00:00:00", "2024-1-01 00:00:00", "24-01-01 00:00:00",
		"2024-01-01T00:00:00", ""};
	for (const char *text : bad)
	{
		SCOPED_TRACE(text);
		EXPECT_FALSE(DateTime::Parse(text));
	}
	EXPECT_GE(Clock::localNow().year, 2020);
}

TEST(Time, TickCountWrapsAndIsInjectable)
{
	std::int32_t fake = INT32_MAX;
	Time::SetTickCountSource([&] { return fake; });
	EXPECT_EQ(Time::tickCountMs(), INT32_MAX);
	// The source refers to the local variable fake, so it has to be replaced before this function
	// returns.
	Time::SetTickCountSource(nullptr);
	const std::int32_t a = Time::tickCountMs();
	const std::int32_t b = Time::tickCountMs();
	EXPECT_GE(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a), 0u);
	// Subtracting as unsigned gives the elapsed time even if the counter wraps between the
	// readings: from INT32_MAX to INT32_MIN is 1.
	EXPECT_LT(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a), 1000u);
}

} // namespace
