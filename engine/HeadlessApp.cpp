#include "engine/HeadlessApp.h"

#include "engine/Application.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

namespace {
// The folder is thrown away afterwards, so it lives in memory where the system offers that: the
// profile's durable writes (fsync of file and folder) then cost no disk wait in tests and
// benchmarks. An explicit TMPDIR still wins.
std::filesystem::path TemporaryRoot()
{
	std::error_code error;
	if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK | X_OK) == 0)
		return "/dev/shm";
	return std::filesystem::temp_directory_path();
}

// Empties the folder open as fd, a few levels deep; false when something stays. Entries are read
// into a buffer on the stack: the library's directory walk allocates a large buffer per folder,
// and this runs right after the world's teardown has filled the allocator's free lists.
bool EmptyFolder(int fd, int depth)
{
	alignas(8) char buffer[4096];
	bool emptied = true;
	for (;;)
	{
		const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
		if (n <= 0)
			return n == 0 && emptied;
		for (ssize_t at = 0; at < n;)
		{
			const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
			at += entry->d_reclen;
			const std::string_view name = entry->d_name;
			if (name == "." || name == "..")
				continue;
			if (entry->d_type != DT_DIR)
			{
				if (::unlinkat(fd, entry->d_name, 0) == 0)
					continue;
				if (errno != EISDIR) // a file system that does not give the entry's kind
				{
					emptied = false;
					continue;
				}
			}
			const int child = depth > 0 ? ::openat(fd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
			if (child < 0)
			{
				emptied = false;
				continue;
			}
			const bool childEmptied = EmptyFolder(child, depth - 1);
			::close(child);
			if (!childEmptied || ::unlinkat(fd, entry->d_name, AT_REMOVEDIR) != 0)
				emptied = false;
		}
	}
}

// The data folder is a few levels deep at most; anything deeper or in the way is left to the
// library's removal.
constexpr int FOLDER_DEPTH = 6;

void RemoveFolder(const std::filesystem::path &folder)
{
	bool removed = false;
	if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); fd >= 0)
	{
		removed = EmptyFolder(fd, FOLDER_DEPTH);
		::close(fd);
		removed = removed && ::rmdir(folder.c_str()) == 0;
	}
	if (!removed)
	{
		std::error_code ignored;
		std::filesystem::remove_all(folder, ignored);
	}
}

std::filesystem::path MakeTemporaryFolder()
{
	std::string pattern = (TemporaryRoot() / "rivo-app-XXXXXX").string();
	if (!mkdtemp(pattern.data()))
		throw std::runtime_error("cannot create a temporary data folder");
	return pattern;
}
} // namespace

HeadlessApp::HeadlessApp() : HeadlessApp(Options()) {}

HeadlessApp::HeadlessApp(const Options &options) : framesPerSecond(options.framesPerSecond)
{
	if (World::Current())
		throw std::logic_error("a HeadlessApp needs to be the only world");
	capture = std::make_unique<LogCapture>(options.quietLog, options.keepLog);
	dataFolder = options.dataFolder;
	if (dataFolder.empty())
	{
		dataFolder = MakeTemporaryFolder();
		ownsDataFolder = true;
	}
	else
		std::filesystem::create_directories(dataFolder);
	StartWorld(options.randomSeed);
}

HeadlessApp::~HeadlessApp()
{
	EndWorld();
	Application::SetPersistentDataPath({});
	PlayerPrefs::Reload();
	if (ownsDataFolder)
		RemoveFolder(dataFolder);
}

void HeadlessApp::StartWorld(int randomSeed)
{
	Application::SetPersistentDataPath(dataFolder);
	PlayerPrefs::Reload();
	Localization::Reset();
	Random::InitState(randomSeed);
	world = std::make_unique<World>(framesPerSecond);
	backend.Attach(*world);
}

void HeadlessApp::EndWorld()
{
	if (!world)
		return;
	backend.Detach(*world);
	world.reset();
	Localization::Reset();
}

void HeadlessApp::Restart(int randomSeed)
{
	EndWorld();
	if (World::Current())
		throw std::logic_error("a HeadlessApp needs to be the only world");
	if (ownsDataFolder)
	{
		// Emptied in place; what will not go takes the folder with it, and a new one is made.
		bool emptied = false;
		if (const int fd = ::open(dataFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); fd >= 0)
		{
			emptied = EmptyFolder(fd, FOLDER_DEPTH);
			::close(fd);
		}
		if (!emptied)
		{
			RemoveFolder(dataFolder);
			dataFolder = MakeTemporaryFolder();
		}
	}
	else
		std::filesystem::create_directories(dataFolder);
	capture->Clear();
	StartWorld(randomSeed);
}

void HeadlessApp::Boot(std::string_view bootScene)
{
	Application::Boot(bootScene);
}

void HeadlessApp::Step(int frames)
{
	for (int i = 0; i < frames; ++i)
		world->Step();
}

void HeadlessApp::RunFor(float seconds)
{
	const std::int64_t end = world->Clock().timeUs + std::llround(static_cast<double>(seconds) * 1e6);
	while (world->Clock().timeUs < end)
		world->Step();
}

bool HeadlessApp::RunUntil(const std::function<bool()> &predicate, float timeoutSeconds)
{
	const std::int64_t end = world->Clock().timeUs + std::llround(static_cast<double>(timeoutSeconds) * 1e6);
	while (!predicate())
	{
		if (world->Clock().timeUs >= end)
			return false;
		world->Step();
	}
	return true;
}

} // namespace Engine
