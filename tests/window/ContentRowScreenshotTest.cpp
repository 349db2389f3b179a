/*
 * Runs the launched game against a local HTTPS server and checks the Content row through what the
 * player sees: button states, status text and installed files. The content settings go into the
 * environment before each launch and are removed when the test or loop pass ends. Steps are driven
 * by tapping labels, and waits step frames until a condition holds or time runs out. Objects are
 * declared so that the server, environment and folder outlive the launch that uses them.
 */
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/sdl/Screenshot.h"
#include "shell/AzureBlobDownloader.h"
#include "support/RunLaunch.h"
#include "support/TempPath.h"
#include "support/TestZip.h"

#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

using namespace Rivo;
using Rivo::Testing::RunLaunch;
namespace fs = std::filesystem;

namespace
{

// Holds the word that the first test searches for in the status text, to prove that an error does
// not show the key. The plus, slash and equals signs have meanings of their own in a URL.
constexpr const char *KEY = "k3y+secret/==";

// The content service's settings in the environment for the life of a test.
class ContentEnvironment
{
public:
	ContentEnvironment(const std::string &url, const std::string &key)
	{
		Set(AzureBlobDownloader::URL_VARIABLE, url);
		Set(AzureBlobDownloader::KEY_VARIABLE, key);
	}
	// Removes both variables without restoring earlier values, so the next test starts with
	// neither.
	~ContentEnvironment()
	{
		::unsetenv(AzureBlobDownloader::URL_VARIABLE);
		::unsetenv(AzureBlobDownloader::KEY_VARIABLE);
	}

private:
	static void Set(const char *name, const std::string &value)
	{
		// An empty value removes the variable, so the "setting missing" cases run with it unset
		// and not merely blank.
		if (value.empty())
			::unsetenv(name);
		else
			::setenv(name, value.c_str(), 1);
	}
};

// Gives an empty string when the object or its Text is missing, so a missing label reads the same
// as a blank one.
std::string Shown(const char *name)
{
	const Engine::GameObject *object = Engine::GameObject::Find(name);
	const Engine::Text *text = object ? object->GetComponent<Engine::Text>() : nullptr;
	return text ? text->text() : "";
}

// False for a missing object, a missing Button or one that cannot be pressed; a false result does
// not tell these apart.
bool Offered(const char *button)
{
	const Engine::GameObject *object = Engine::GameObject::Find(button);
	const Engine::Button *control = object ? object->GetComponent<Engine::Button>() : nullptr;
	return control && control->IsInteractable();
}

// Saves the world at two screen shapes, for example content-row-idle-16x9.png and
// content-row-idle-4x3.png. A failed shot is recorded but does not stop the test.
void ShootBoth(RunLaunch &launch, const std::string &stem)
{
	for (const auto &[width, height, tag] : {std::tuple{1920, 1080, "16x9"}, std::tuple{1600, 1200, "4x3"}})
	{
		const fs::path file = Engine::Screenshot::Folder() / (stem + "-" + tag + ".png");
		EXPECT_TRUE(Engine::Screenshot::Take(launch.App().GetWorld(), file, width, height)) << file;
	}
}

// The download runs on real time: frames are stepped with a short sleep between them.
bool RunUntilReal(RunLaunch &launch, const std::function<bool()> &done)
{
	const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	// The condition is tested before the time limit, so one that already holds costs no frame and
	// cannot time out.
	while (!done())
	{
		if (std::chrono::steady_clock::now() > limit)
			return false;
		launch.App().Step();
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	return true;
}

std::string ReadFile(const fs::path &file)
{
	std::ifstream in(file, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

} // namespace

// With the content service set up, the title's settings hold the Content row: Download starts the
// download, a failure after its retry offers Retry, and Retry brings the content in. The row is
// photographed idle, failed and in progress.
TEST(ContentRowScreenshot, DownloadFailsThenRetryInstallsTheContent)
{
	LoopbackServer server(LoopbackServer::Tls::selfSigned);
	// Every request gets a 500, so the automatic retry fails too and the row must reach its failed
	// state.
	server.AnswerAll({500, "busy"});
	const ContentEnvironment environment(server.Url() + "/api/downloadfolder/{containerName}/{folderName}", KEY);
	std::vector<std::string> scenes;
	std::unique_ptr<Engine::Screenshot> shot;
	const Testing::TempFolder folder("content-row");
	RunLaunch launch(folder.Path(), scenes, [&] { shot = std::make_unique<Engine::Screenshot>(); });
	const fs::path data = Engine::Application::persistentDataPath();
	const fs::path caFile = data / "loopback.pem";
	// The temporary stream closes at the end of this statement, so the certificate is complete on
	// disk before the downloader is given its path and before the first tap.
	std::ofstream(caFile) << server.CertificatePem();
	AzureBlobDownloader *downloader = Engine::GameObject::FindFirst<AzureBlobDownloader>();
	ASSERT_TRUE(downloader);
	downloader->caFile = caFile.string();

	launch.Tap("SETTINGS");
	ASSERT_TRUE(Offered("Content Download Button"));
	EXPECT_FALSE(Offered("Content Retry Button"));
	EXPECT_EQ(server.RequestCount(), 0u); // nothing is fetched before the player asks
	ShootBoth(launch, "content-row-idle");

	launch.Tap("DOWNLOAD");
	EXPECT_FALSE(Offered("Content Download Button"));
	ASSERT_TRUE(RunUntilReal(launch, [] { return Offered("Content Retry Button"); })) << Shown("Content Status");
	EXPECT_EQ(server.RequestCount(), 2u); // the download and its one retry
	// rfind from position 0 finds the text only at the very start, so this is a "starts with"
	// check.
	EXPECT_EQ(Shown("Content Status").rfind("Error: ", 0), 0u) << Shown("Content Status");
	EXPECT_EQ(Shown("Content Status").find("secret"), std::string::npos);
	ShootBoth(launch, "content-row-failed");

	// Bytes that do not compress, dripped out slowly enough to be seen arriving.
	std::string voice(40000, '\0');
	std::minstd_rand noise(7);
	for (char &byte : voice)
		byte = static_cast<char>(noise());
	LoopbackServer::Answer slow{200, Testing::Zip({{"live/", ""}, {"live/voice.wav", voice}})};
	// About 40000 bytes in pieces of 1024 make some 40 drips of 50 ms, roughly two seconds: long
	// enough to photograph, well inside the 20 second limit.
	slow.drip = std::chrono::milliseconds(50);
	slow.dripBytes = 1024;
	server.AnswerAll(slow);
	launch.Tap("RETRY");
	EXPECT_FALSE(Offered("Content Retry Button"));
	ASSERT_TRUE(RunUntilReal(launch, [] { return Shown("Content Status").rfind("Downloaded: 0.01", 0) == 0; }));
	ShootBoth(launch, "content-row-downloading");
	ASSERT_TRUE(RunUntilReal(launch, [&] { return !downloader->IsRunning(); }));
	EXPECT_EQ(Shown("Content Status"), "Content installed.");
	// The archive's live/voice.wav must arrive as Audio/voice.wav, byte for byte.
	EXPECT_EQ(ReadFile(data / "Audio" / "voice.wav"), voice);
	EXPECT_FALSE(Offered("Content Retry Button"));
	EXPECT_EQ(server.RequestCount(), 3u);
}

// Without both settings there is no row and no downloader.
TEST(ContentRowScreenshot, TheRowNeedsBothTheAddressAndTheKey)
{
	// Neither setting, the address alone, and the key alone.
	const std::pair<const char *, const char *> cases[] = {
	    {"", ""}, {"https://content.example/api/downloadfolder/{containerName}/{folderName}", ""}, {"", KEY}};
	for (const auto &[url, key] : cases)
	{
		SCOPED_TRACE(std::string(url) + " / " + key);
		const ContentEnvironment environment(url, key);
		std::vector<std::string> scenes;
		const Testing::TempFolder folder("content-row-off");
		RunLaunch launch(folder.Path(), scenes);
		// Settings are opened first, so the row is looked for on the screen where it would appear.
		launch.Tap("SETTINGS");
		EXPECT_EQ(Engine::GameObject::FindFirst<AzureBlobDownloader>(), nullptr);
		EXPECT_FALSE(Engine::GameObject::Find("Content Download Button"));
	}
}
