#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/HeadlessApp.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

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
	EXPECT_EQ(ReadFile(app.DataFolder() / PlayerPrefs::FILE_NAME),
		"{\"ints\":{},\"floats\":{\"volume\":0.3},\"strings\":{\"gameData\":\"{\\\"a\\\":1}\"}}\n");
}

TEST(PlayerPrefs, InterruptedWriteLeavesThePreviousFileReadable)
{
	HeadlessApp app;
	PlayerPrefs::SetInt("level", 3);
	const std::filesystem::path file = app.DataFolder() / PlayerPrefs::FILE_NAME;
	const std::string before = ReadFile(file);
	// The temporary file cannot be made (a folder sits in its place): the write stops half-way.
	std::filesystem::create_directory(file.string() + ".tmp");
	PlayerPrefs::SetInt("level", 4);
	EXPECT_EQ(ReadFile(file), before);
	EXPECT_GE(app.Log().Count(LogLevel::Error), 1u);
	std::filesystem::remove(file.string() + ".tmp");

	// A crash may also leave a torn temporary file beside the real one; it is never read.
	std::ofstream(file.string() + ".tmp") << "{\"ints\":{\"lev";
	PlayerPrefs::Reload();
	EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}

TEST(PlayerPrefs, UnreadableFileIsKeptAsideReportedAndTheStoreStartsEmpty)
{
	HeadlessApp app;
	const std::filesystem::path file = app.DataFolder() / PlayerPrefs::FILE_NAME;
	std::ofstream(file) << "{ this is not json";
	PlayerPrefs::Reload();
	EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 1u);
	EXPECT_EQ(ReadFile(file.string() + ".unreadable-1"), "{ this is not json");
	PlayerPrefs::SetInt("fresh", 1);
	PlayerPrefs::Reload();
	EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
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
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 0u);

	const char *refused[] = {"../outside.txt", "/etc/passwd", "Data\\x.json", "Data/../../x", "", "./x"};
	for (const char *path : refused)
	{
		SCOPED_TRACE(path);
		EXPECT_FALSE(Files::WriteAllText(path, "x"));
		EXPECT_FALSE(Files::ReadAllText(path));
	}
	EXPECT_FALSE(Files::DeleteFolder(""));
	EXPECT_TRUE(std::filesystem::exists(app.DataFolder()));
	EXPECT_FALSE(std::filesystem::exists(app.DataFolder().parent_path() / "outside.txt"));
}

TEST(Application, DataFolderComesFromTheEnvironmentOverrideOrXdg)
{
	const char *savedDir = std::getenv(Application::DATA_DIR_VARIABLE);
	const std::string keepDir = savedDir ? savedDir : "";
	const char *savedXdg = std::getenv("XDG_DATA_HOME");
	const std::string keepXdg = savedXdg ? savedXdg : "";

	unsetenv(Application::DATA_DIR_VARIABLE);
	setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
	EXPECT_EQ(Application::persistentDataPath(), std::filesystem::path("/tmp/xdg-test") / Application::productName());
	setenv(Application::DATA_DIR_VARIABLE, "/tmp/override-test", 1);
	EXPECT_EQ(Application::persistentDataPath(), std::filesystem::path("/tmp/override-test"));
	{
		HeadlessApp app; // the harness's own folder wins while it lives
		EXPECT_EQ(Application::persistentDataPath(), app.DataFolder());
	}
	EXPECT_EQ(Application::persistentDataPath(), std::filesystem::path("/tmp/override-test"));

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
	Clock::SetLocalNowSource(nullptr);
	EXPECT_EQ(now.ToString(), "2024-02-29 23:59:58");
	EXPECT_EQ(DateTime::Parse("2024-02-29 23:59:58"), now);
	EXPECT_EQ(now.AddSeconds(3).ToString(), "2024-03-01 00:00:01");
	EXPECT_EQ(DateTime::Parse("2024-03-01 00:05:00")->ToSeconds() - now.ToSeconds(), 302);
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
	Time::SetTickCountSource(nullptr);
	const std::int32_t a = Time::tickCountMs();
	const std::int32_t b = Time::tickCountMs();
	EXPECT_GE(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a), 0u);
	EXPECT_LT(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a), 1000u);
}

} // namespace
