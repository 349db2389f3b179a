/*
 * Checks the path of downloaded content from settings to installed files. The first tests call the
 * archive rules directly: where an entry may land, which settings form an address, and how the new
 * folder takes the place of the old one. The later ones run a downloader in a headless app against
 * a TLS loopback server, stepping frames until it stops, then look at the files, the log, the
 * request count and the two notification counters. A run that fails must leave the old Audio
 * folder readable.
 */
#include "shell/AzureBlobDownloader.h"
#include "shell/ContentArchive.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Log.h"

#include "LoopbackServer.h"
#include "support/TestZip.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

using namespace Rivo;
namespace fs = std::filesystem;

namespace
{

// ---- Rules -------------------------------------------------------------------------------------

struct DestinationCase
{
	const char *name;
	std::string entry;
	const char *expected; // nullptr: skipped
};

class ContentArchiveDestination : public testing::TestWithParam<DestinationCase>
{
};

// The first folder of an entry's name is cut and the rest becomes a relative path, so "live/sub/b"
// gives "sub/b", while a name without a folder stays whole. The refusals are checked after the cut
// as well: "live//etc/x" would otherwise turn into the absolute "/etc/x".
TEST_P(ContentArchiveDestination, CutsTheTopFolderAndStaysInside)
{
	const DestinationCase &c = GetParam();
	const std::optional<fs::path> destination = ContentArchive::Destination(c.entry);
	if (!c.expected)
		EXPECT_FALSE(destination) << destination->string();
	else
	{
		ASSERT_TRUE(destination);
		EXPECT_EQ(destination->generic_string(), c.expected);
	}
}

// The Nul row gives its length, 8, because a plain literal would end at the zero byte and leave
// "live/a", a name that is accepted.
INSTANTIATE_TEST_SUITE_P(Entries, ContentArchiveDestination,
	testing::Values(DestinationCase{"UnderTheTopFolder", "live/a", "a"}, DestinationCase{"Nested", "live/sub/b", "sub/b"},
		DestinationCase{"TheFolderEntry", "live/", nullptr}, DestinationCase{"AtTheRoot", "a", "a"},
		DestinationCase{"ClimbingOut", "live/../a", nullptr}, DestinationCase{"IntoASibling", "live/../live2/x", nullptr},
		DestinationCase{"ADotPart", "live/./x", nullptr}, DestinationCase{"Absolute", "/x", nullptr},
		DestinationCase{"AbsoluteAfterTheCut", "live//etc/x", nullptr}, DestinationCase{"Drive", "C:/x", nullptr},
		DestinationCase{"DriveAfterTheCut", "live/C:/x", nullptr}, DestinationCase{"Backslash", "live\\..\\x", nullptr},
		DestinationCase{"UncPath", "\\\\host\\share\\x", nullptr},
		DestinationCase{"Nul", std::string("live/a\0b", 8), nullptr}, DestinationCase{"NothingAfterTheCut", "live/sub/", nullptr}),
	[](const testing::TestParamInfo<DestinationCase> &info) { return std::string(info.param.name); });

TEST(ContentArchive, TheAddressIsFormedOnlyFromSafeSettings)
{
	ContentArchive::Settings settings;
	settings.azureFunctionUrl = "https://content.example/api/downloadfolder/{containerName}/{folderName}";
	settings.functionKey = "ab+cd/ef==";
	// The container and folder names come from the defaults of Settings. In the key, plus, slash
	// and equals become %2B, %2F and %3D, since a bare plus in a query is often read as a space.
	EXPECT_EQ(ContentArchive::RequestAddress(settings),
		"https://content.example/api/downloadfolder/vrl-bundles-container/live?code=ab%2Bcd%2Fef%3D%3D");
	EXPECT_EQ(ContentArchive::WithoutKey(*ContentArchive::RequestAddress(settings)),
		"https://content.example/api/downloadfolder/vrl-bundles-container/live?code=(hidden)");

	// Each row spoils one setting of a good set, so a refusal can only come from that change. The
	// content folder's names are refused in other letter cases too: "audio" and "AUDIO.old" both
	// count as taken.
	const std::vector<std::pair<const char *, std::function<void(ContentArchive::Settings &)>>> refused = {
		{"no key", [](auto &s) { s.functionKey.clear(); }},
		{"no address", [](auto &s) { s.azureFunctionUrl.clear(); }},
		{"plain http", [](auto &s) { s.azureFunctionUrl = "http://content.example/{folderName}"; }},
		{"no folder", [](auto &s) { s.folderName.clear(); }},
		{"a separator", [](auto &s) { s.folderName = "a/b"; }},
		{"a backslash", [](auto &s) { s.folderName = "a\\b"; }},
		{"climbing", [](auto &s) { s.folderName = ".."; }},
		{"the content folder", [](auto &s) { s.folderName = "audio"; }},
		{"the old content folder", [](auto &s) { s.folderName = "AUDIO.old"; }},
	};
	for (const auto &[why, change] : refused)
	{
		// A fresh copy for each row keeps one row's change out of the next.
		ContentArchive::Settings bad = settings;
		change(bad);
		EXPECT_FALSE(ContentArchive::RequestAddress(bad)) << why;
	}
	settings.folderName = "a b";
	EXPECT_NE(ContentArchive::RequestAddress(settings)->find("/a%20b?code="), std::string::npos);
}

void WriteFile(const fs::path &file, const std::string &text)
{
	fs::create_directories(file.parent_path());
	std::ofstream(file, std::ios::binary) << text;
}

// A file that can't be opened reads as empty text, so comparing with a non-empty text also proves
// that the file is there.
std::string ReadFile(const fs::path &file)
{
	std::ifstream in(file, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

TEST(ContentArchive, InstallReplacesTheContentWholeAndAnInterruptedOneIsPutRight)
{
	// The process id keeps test runs at the same time out of each other's folder.
	const fs::path data = fs::temp_directory_path() / ("rivo-install-" + std::to_string(::getpid()));
	fs::remove_all(data);
	WriteFile(data / "Audio" / "stale", "old");
	WriteFile(data / "live" / "a", "new");
	std::string error;
	ASSERT_TRUE(ContentArchive::Install(data, "live", error)) << error;
	EXPECT_EQ(ReadFile(data / "Audio" / "a"), "new");
	EXPECT_FALSE(fs::exists(data / "Audio" / "stale")) << "files the new archive lacks go too";
	EXPECT_FALSE(fs::exists(data / "Audio.old"));
	EXPECT_FALSE(fs::exists(data / "live"));

	// Stopped between the renames: the old content is aside and nothing stands in its place.
	fs::rename(data / "Audio", data / "Audio.old");
	// The return value tells whether there was anything to put right. Here Audio.old is moved
	// back; in the next call it is deleted because Audio stands; the last call finds nothing aside
	// and returns false.
	EXPECT_TRUE(ContentArchive::RecoverInterruptedInstall(data));
	EXPECT_EQ(ReadFile(data / "Audio" / "a"), "new");
	EXPECT_FALSE(fs::exists(data / "Audio.old"));
	// Stopped after the second rename: the new content stands, the old one is cleared away.
	WriteFile(data / "Audio.old" / "x", "older");
	EXPECT_TRUE(ContentArchive::RecoverInterruptedInstall(data));
	EXPECT_TRUE(fs::exists(data / "Audio" / "a"));
	EXPECT_FALSE(fs::exists(data / "Audio.old"));
	EXPECT_FALSE(ContentArchive::RecoverInterruptedInstall(data));

	// A missing extracted folder fails and leaves the content as it was.
	EXPECT_FALSE(ContentArchive::Install(data, "missing", error));
	EXPECT_TRUE(fs::exists(data / "Audio" / "a"));
	fs::remove_all(data);
}

// ---- The downloader against a loopback content service -----------------------------------------

using Testing::Zip;

class ContentDownload : public testing::Test
{
protected:
	// The server signs its own certificate, so the certificate is written out as a PEM file and
	// handed to the downloader as its caFile. Without it the connection is refused, which one row
	// of the broken downloads relies on.
	ContentDownload() : server(LoopbackServer::Tls::selfSigned)
	{
		caFile = data() / "loopback.pem";
		WriteFile(caFile, server.CertificatePem());
	}

	fs::path data() const { return Engine::Application::persistentDataPath(); }

	// A downloader on a new object; its download starts with the object, as in a scene.
	AzureBlobDownloader &Start(const std::string &key = "k3y+secret/==")
	{
		Engine::GameObject &object = Engine::GameObject::Create("Content Download");
		// The listeners count into the fixture, so downloaders made in one test share the counters
		// and looping tests set them back to zero. The download itself waits for the first Step,
		// which lets a test still change settings on the returned object.
		AzureBlobDownloader &downloader = object.AddComponent<AzureBlobDownloader>([&](AzureBlobDownloader &d) {
			d.azureFunctionUrl = server.Url() + "/api/downloadfolder/{containerName}/{folderName}";
			d.functionKey = key;
			d.caFile = caFile.string();
			d.timeoutSeconds = 5;
			d.onTaskComplete.Subscribe([this] { ++completed; });
			d.onTaskFailed.Subscribe([this] { ++failed; });
		});
		return downloader;
	}
	// The request runs on real time: frames are stepped with a short sleep between them.
	bool RunToTheEnd(const AzureBlobDownloader &downloader)
	{
		const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
		// Steps at least once before asking, because the download hasn't begun until the first
		// frame and IsRunning would end the loop at once. False means the 20 seconds ran out.
		do
		{
			app.Step();
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		} while (downloader.IsRunning() && std::chrono::steady_clock::now() < limit);
		return !downloader.IsRunning();
	}

	Engine::HeadlessApp app;
	LoopbackServer server;
	fs::path caFile;
	int completed = 0;
	int failed = 0;
};

TEST_F(ContentDownload, UnpacksTheArchiveIntoTheContentFolderSkippingWhatWouldLeaveIt)
{
	WriteFile(data() / "Audio" / "stale.wav", "old");
	// Of the seven entries, "live/" is just the folder, three are files to unpack, and three must
	// be skipped with a warning: the climbing path, the symbolic link and the pipe. "c" has no top
	// folder and lands directly in Audio.
	server.AnswerAll({200, Zip({{"live/", ""}, {"live/a", "alpha"}, {"live/sub/b", "beta"}, {"c", "gamma"},
							   {"live/../x", "out"}, {"live/link", "/etc/passwd", S_IFLNK | 0777},
							   {"live/pipe", "", S_IFIFO | 0644}})});
	AzureBlobDownloader &downloader = Start();
	ASSERT_TRUE(RunToTheEnd(downloader));
	EXPECT_EQ(completed, 1);
	EXPECT_EQ(failed, 0);
	EXPECT_EQ(ReadFile(data() / "Audio" / "a"), "alpha");
	EXPECT_EQ(ReadFile(data() / "Audio" / "sub" / "b"), "beta");
	EXPECT_EQ(ReadFile(data() / "Audio" / "c"), "gamma");
	EXPECT_FALSE(fs::exists(data() / "Audio" / "stale.wav"));
	// symlink_status looks at the link itself; a plain exists would follow it and answer for its
	// target.
	EXPECT_FALSE(fs::exists(fs::symlink_status(data() / "Audio" / "link")));
	EXPECT_FALSE(fs::exists(data() / "Audio" / "pipe"));
	EXPECT_FALSE(fs::exists(data() / "x"));
	EXPECT_FALSE(fs::exists(data() / "live.zip")) << "the archive goes after a whole unpack";
	EXPECT_FALSE(fs::exists(data() / "live.zip.part"));
	EXPECT_EQ(app.Log().CountContaining("skipped"), 3u) << "one warning for each skipped entry";

	ASSERT_EQ(server.RequestCount(), 1u);
	const LoopbackServer::Request request = server.Requests()[0];
	EXPECT_EQ(request.target, "/api/downloadfolder/vrl-bundles-container/live?code=k3y%2Bsecret%2F%3D%3D");
	// The key may not reach the log in either form. Its two halves are searched for apart, since
	// the encoded "k3y%2Bsecret" would slip past a search for the whole key.
	for (const Engine::LogEntry &line : app.Log().Entries())
	{
		EXPECT_EQ(line.message.find("k3y"), std::string::npos) << line.message;
		EXPECT_EQ(line.message.find("secret"), std::string::npos) << line.message;
	}
}

TEST_F(ContentDownload, FailuresRetryOnceThenFailOncePerObject)
{
	struct Case
	{
		const char *name;
		std::vector<int> statuses;
		std::size_t requests;
		int completed, failed;
	};
	const std::string archive = Zip({{"live/a", "alpha"}});
	for (const Case &c : {Case{"two failures", {500, 500}, 2, 0, 1}, Case{"a failure then success", {500, 200}, 2, 1, 0},
			 Case{"not found", {404, 404}, 2, 0, 1}, Case{"a redirect is not followed", {302, 302}, 2, 0, 1}})
	{
		SCOPED_TRACE(c.name);
		completed = failed = 0;
		// The server keeps the script beyond this pass of the loop, so the script shares ownership
		// of the counter.
		auto answered = std::make_shared<std::atomic<std::size_t>>(0);
		server.SetScript([&, answered](const LoopbackServer::Request &) {
			// Requests past the end repeat the last status. With {500, 500} the third request,
			// made by the extra start below, takes index min(2, 1) = 1 and gets 500 again.
			const int status = c.statuses[std::min(answered->fetch_add(1), c.statuses.size() - 1)];
			LoopbackServer::Answer answer{status, status == 200 ? archive : "no"};
			// The target is on this same server, so following the redirect would show up as more
			// than the two expected requests.
			if (status == 302)
				answer.headers.emplace("Location", server.Url() + "/elsewhere");
			return answer;
		});
		// The server's count runs on through the cases, so each case measures its own difference.
		const std::size_t before = server.RequestCount();
		AzureBlobDownloader &downloader = Start();
		ASSERT_TRUE(RunToTheEnd(downloader));
		EXPECT_EQ(server.RequestCount() - before, c.requests);
		EXPECT_EQ(completed, c.completed);
		EXPECT_EQ(failed, c.failed);
		if (c.failed)
		{
			EXPECT_TRUE(app.Log().Contains("Error downloading folder: "));
			// The retry is used: the next failure on the same object fails at once.
			downloader.StartDownload();
			ASSERT_TRUE(RunToTheEnd(downloader));
			EXPECT_EQ(server.RequestCount() - before, c.requests + 1);
			EXPECT_EQ(failed, 2);
		}
		Engine::Destroy(downloader.GetGameObject());
		app.Step();
	}
}

TEST_F(ContentDownload, MissingSettingsRequestNothing)
{
	for (const char *folder : {"live", "Audio"})
	{
		// The first pass has an empty key, the second a good key but the content folder's own name
		// as its folder. Both are turned down with the same message.
		AzureBlobDownloader &downloader = Start(std::string(folder) == "live" ? "" : "key");
		downloader.folderName = folder;
		app.Step(3);
		EXPECT_FALSE(downloader.IsRunning());
	}
	EXPECT_EQ(server.RequestCount(), 0u);
	EXPECT_EQ(app.Log().CountContaining("Azure Function URL or key is not set."), 2u);
	EXPECT_EQ(completed + failed, 0) << "no notification";
}

TEST_F(ContentDownload, BrokenDownloadsAndArchivesLeaveTheOldContent)
{
	struct Case
	{
		const char *name;
		LoopbackServer::Answer answer;
		std::function<void(AzureBlobDownloader &)> set;
		const char *logged;
	};
	// Three entries stand against a limit of two, and 5000 unpacked bytes against 1000. For the
	// download cap of 100 bytes, the ZIP records around the single entry are enough: 30 + 6, 46 +
	// 6 and 22 make 110 before any content.
	const std::string three = Zip({{"live/a", "1"}, {"live/b", "2"}, {"live/c", "3"}});
	const std::string big = Zip({{"live/a", std::string(5000, 'x')}});
	const Case cases[] = {
		{"corrupt archive", {200, "PK\x03\x04 not really a zip"}, nullptr, "Error during extraction: "},
		{"too many entries", {200, three}, [](auto &d) { d.maxEntries = 2; }, "Error during extraction: "},
		{"unpacks too large", {200, big}, [](auto &d) { d.maxUnpackedBytes = 1000; }, "Error during extraction: "},
		{"body over the cap", {200, big}, [](auto &d) { d.maxDownloadBytes = 100; }, "Error downloading folder: "},
		{"too slow", {200, three, std::chrono::milliseconds(1500)}, [](auto &d) { d.timeoutSeconds = 0.3; },
			"Error downloading folder: "},
		{"a certificate nobody vouches for", {200, three}, [](auto &d) { d.caFile.clear(); }, "Error downloading folder: "},
	};
	// None of the archives holds this file, so an install that went through would remove it.
	WriteFile(data() / "Audio" / "kept", "old");
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		completed = failed = 0;
		// Without this, a message from an earlier case could satisfy the log check below.
		app.Log().Clear();
		server.AnswerAll(c.answer);
		AzureBlobDownloader &downloader = Start();
		// Set after Start but before the first Step, so the changed limits are in place when the
		// download begins.
		if (c.set)
			c.set(downloader);
		ASSERT_TRUE(RunToTheEnd(downloader));
		EXPECT_EQ(failed, 1);
		EXPECT_EQ(completed, 0);
		EXPECT_TRUE(app.Log().Contains(c.logged));
		EXPECT_EQ(ReadFile(data() / "Audio" / "kept"), "old");
		EXPECT_FALSE(fs::exists(data() / "live.zip.part"));
		Engine::Destroy(downloader.GetGameObject());
		app.Step();
	}
}

TEST_F(ContentDownload, AStartWhileRunningIsIgnoredAndAThrowingListenerLeavesTheContent)
{
	// The 200 ms delay holds the request open, so the second start below meets a running download.
	server.AnswerAll({200, Zip({{"live/a", "alpha"}}), std::chrono::milliseconds(200)});
	AzureBlobDownloader &downloader = Start();
	// Subscribed after the counting listener, so the completion is counted before this one throws.
	// The exception must not turn the finished install into a failure or a retry: failed stays 0
	// and the server sees one request.
	downloader.onTaskComplete.Subscribe([] { throw std::runtime_error("listener broke"); });
	app.Step();
	ASSERT_TRUE(downloader.IsRunning());
	downloader.StartDownload();
	EXPECT_TRUE(app.Log().Contains("already running"));
	ASSERT_TRUE(RunToTheEnd(downloader));
	EXPECT_EQ(server.RequestCount(), 1u);
	EXPECT_EQ(completed, 1);
	EXPECT_EQ(failed, 0);
	EXPECT_EQ(ReadFile(data() / "Audio" / "a"), "alpha");
}

TEST_F(ContentDownload, ALeftoverOfAnEarlierObjectIsCleanedAtTheNextStart)
{
	WriteFile(data() / "Audio.old" / "kept", "old");
	WriteFile(data() / "live.zip.part", "half");
	// The download has to fail here, so the content found afterwards can only come from the
	// recovery at the start and not from a new archive.
	server.AnswerAll({500, "down"});
	AzureBlobDownloader &downloader = Start();
	ASSERT_TRUE(RunToTheEnd(downloader));
	EXPECT_EQ(ReadFile(data() / "Audio" / "kept"), "old") << "the content aside is put back";
	EXPECT_FALSE(fs::exists(data() / "live.zip.part"));
}

} // namespace
