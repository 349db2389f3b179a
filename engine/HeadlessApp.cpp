#include "engine/HeadlessApp.h"

#include "engine/Application.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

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

std::filesystem::path MakeTemporaryFolder()
{
	std::string pattern = (TemporaryRoot() / "rivo-app-XXXXXX").string();
	if (!mkdtemp(pattern.data()))
		throw std::runtime_error("cannot create a temporary data folder");
	return pattern;
}
} // namespace

HeadlessApp::HeadlessApp() : HeadlessApp(Options()) {}

HeadlessApp::HeadlessApp(const Options &options)
{
	if (World::Current())
		throw std::logic_error("a HeadlessApp needs to be the only world");
	capture = std::make_unique<LogCapture>(options.quietLog);
	dataFolder = options.dataFolder;
	if (dataFolder.empty())
	{
		dataFolder = MakeTemporaryFolder();
		ownsDataFolder = true;
	}
	else
		std::filesystem::create_directories(dataFolder);
	Application::SetPersistentDataPath(dataFolder);
	PlayerPrefs::Reload();
	Localization::Reset();
	Random::InitState(options.randomSeed);
	world = std::make_unique<World>(options.framesPerSecond);
	backend.Attach(*world);
}

HeadlessApp::~HeadlessApp()
{
	backend.Detach(*world);
	world.reset();
	Localization::Reset();
	Application::SetPersistentDataPath({});
	PlayerPrefs::Reload();
	if (ownsDataFolder)
	{
		std::error_code ignored;
		std::filesystem::remove_all(dataFolder, ignored);
	}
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
