/*
 * Downloads a zip archive, unpacks it into a folder of its own and swaps that folder in for the
 * installed content. Start clears leftovers and calls StartDownload, which checks the settings and
 * launches DownloadAndExtractZip; apart from one retry, that routine finishes in onTaskComplete
 * or, through Fail, in onTaskFailed. The running flag turns away a second start while the same
 * files are in use. The work shares the frame loop with the game, so its long steps hand the frame
 * back through NextFrame or FrameSlice.
 */
#include "shell/AzureBlobDownloader.h"

#include "engine/Application.h"
#include "engine/HttpGet.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/ZipReader.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace Rivo
{

namespace
{

namespace fs = std::filesystem;

// An unset variable reads as an empty string; getenv returns null for it, and a std::string must
// not be built from null.
std::string Environment(const char *name)
{
	const char *value = std::getenv(name);
	return value ? value : "";
}

std::string Progress(std::uint64_t bytes)
{
	char text[64];
	std::snprintf(text, sizeof text, "Downloaded: %.2f MB / 164.26MB", static_cast<float>(bytes) / 1048576.0f);
	return text;
}

// The unpack's share of a frame: `co_await slice.Yield()` goes straight on while the share lasts,
// and otherwise resumes next frame with a fresh share.
class FrameSlice
{
public:
	explicit FrameSlice(float ms) : budget(ms), start(Clock::now()) {}

	struct Awaiter
	{
		FrameSlice &slice;
		bool suspended = false;
		bool await_ready() const { return !slice.Over(); }
		void await_suspend(std::coroutine_handle<Engine::RoutinePromise> routine)
		{
			suspended = true;
			Engine::NextFrame().await_suspend(routine);
		}
		void await_resume()
		{
			// The clock restarts only after a real suspension; restarting it on each pass would
			// keep the share from ever running out.
			if (suspended)
				slice.start = Clock::now();
		}
	};
	Awaiter Yield() { return Awaiter{*this}; }

private:
	using Clock = std::chrono::steady_clock;
	bool Over() const { return std::chrono::duration<float, std::milli>(Clock::now() - start).count() >= budget; }

	float budget;
	Clock::time_point start;
};

} // namespace

// A variable that is set but empty counts as missing. The component's own fields are not looked at
// here.
bool AzureBlobDownloader::Configured()
{
	return !Environment(URL_VARIABLE).empty() && !Environment(KEY_VARIABLE).empty();
}

// Both are defined here because the header only declares HttpGet, and unique_ptr needs the
// complete type to destroy the request.
AzureBlobDownloader::AzureBlobDownloader() = default;
AzureBlobDownloader::~AzureBlobDownloader() = default;

// Values already in the fields win; the environment fills the empty ones.
void AzureBlobDownloader::Awake()
{
	if (azureFunctionUrl.empty())
		azureFunctionUrl = Environment(URL_VARIABLE);
	if (functionKey.empty())
		functionKey = Environment(KEY_VARIABLE);
}

void AzureBlobDownloader::Start()
{
	// What an earlier object left when its scene went mid-way: a partial body, a half-done install.
	const fs::path data = Engine::Application::persistentDataPath();
	std::error_code ignored;
	// The name becomes part of a path to delete, so an empty name or one with a separator is
	// passed over.
	if (!folderName.empty() && folderName.find_first_of("/\\") == std::string::npos)
		fs::remove(data / (folderName + ".zip.part"), ignored);
	if (ContentArchive::RecoverInterruptedInstall(data))
		Engine::Debug::LogWarning("Content: an install that stopped half-way was put right");
	StartDownload();
}

void AzureBlobDownloader::StartDownload()
{
	if (running)
	{
		Engine::Debug::LogWarning("Content: a download is already running; this start is ignored");
		return;
	}
	const std::optional<std::string> address =
		ContentArchive::RequestAddress({azureFunctionUrl, containerName, folderName, functionKey});
	if (!address)
	{
		// Missing settings end the start here: no routine runs, onTaskFailed is not raised, and a
		// later start can try again.
		UpdateProgress("Azure Function URL or key is missing!");
		Engine::Debug::LogError("Azure Function URL or key is not set.");
		return;
	}
	StartRoutine(DownloadAndExtractZip(*address));
}

void AzureBlobDownloader::UpdateProgress(const std::string &message)
{
	if (Engine::Text *label = progressText.Get())
		label->SetText(message);
}

void AzureBlobDownloader::Fail(const std::string &logLine, const std::string &shown)
{
	// The state is cleared before the event is raised, so a listener may call StartDownload at
	// once without being turned away.
	running = false;
	request.reset();
	Engine::Debug::LogError(logLine);
	UpdateProgress(shown);
	onTaskFailed.Invoke();
}

Engine::Routine AzureBlobDownloader::DownloadAndExtractZip(std::string url)
{
	running = true;
	const fs::path data = Engine::Application::persistentDataPath();
	const fs::path archive = data / (folderName + ".zip");
	const fs::path partial = data / (folderName + ".zip.part");
	const fs::path extraction = data / folderName;
	Engine::Debug::Log("Downloading folder from: " + ContentArchive::WithoutKey(url));

	Engine::HttpGet::Options options;
	options.url = url;
	options.bodyFile = partial;
	options.timeoutSeconds = timeoutSeconds;
	options.maxBodyBytes = maxDownloadBytes;
	options.caFile = caFile;
	request = std::make_unique<Engine::HttpGet>(options);
	while (!request->IsDone())
	{
		UpdateProgress(Progress(request->BytesReceived()));
		co_await Engine::NextFrame();
	}
	if (!request->Succeeded())
	{
		const std::string error = request->Error();
		request.reset();
		std::error_code ignored;
		fs::remove(partial, ignored);
		// The first failed download is tried once more, after its partial file is gone. The
		// running flag must drop first, or StartDownload would ignore the call; the new routine
		// takes over and this one ends. The counter is not set back here, so a later failure goes
		// straight to Fail.
		if (retries == 0)
		{
			retries = 1;
			running = false;
			StartDownload();
			co_return;
		}
		Fail("Error downloading folder: " + error, "Error: " + error);
		co_return;
	}
	request.reset();
	// From here the work runs in slices of the frame's budget.
	FrameSlice slice(sliceMs);
	UpdateProgress("Download completed successfully!");
	std::error_code failure;
	fs::rename(partial, archive, failure);
	if (failure)
	{
		Fail("Error downloading folder: cannot write the archive: " + failure.message(), "Error: cannot write the archive");
		co_return;
	}
	UpdateProgress("Extracting...");
	// The folder is filled afresh: nothing of an earlier attempt mixes in.
	fs::remove_all(extraction, failure);
	fs::create_directories(extraction, failure);
	if (failure)
	{
		Fail("Error during extraction: cannot create the folder " + folderName + ": " + failure.message(),
			"Error during extraction: cannot create the folder " + folderName);
		co_return;
	}

	const auto extractionFailed = [&](const std::string &message) {
		Fail("Error during extraction: " + message, "Error during extraction: " + message);
	};
	Engine::ZipReader zip;
	if (!zip.Open(archive))
	{
		extractionFailed(zip.Error());
		co_return;
	}
	if (zip.Count() > maxEntries)
	{
		extractionFailed("the archive holds " + std::to_string(zip.Count()) + " entries, more than " + std::to_string(maxEntries));
		co_return;
	}
	// The root is resolved once, so the comparisons below work on a path whose own links are
	// already followed.
	const fs::path root = fs::weakly_canonical(extraction);
	std::uint64_t unpacked = 0;
	std::vector<char> buffer(64 * 1024);
	for (std::size_t index = 0; index < zip.Count(); ++index)
	{
		Engine::ZipReader::Entry entry;
		if (!zip.At(index, entry))
		{
			extractionFailed("entry " + std::to_string(index) + " cannot be read");
			co_return;
		}
		// Folders are not made from their own entries but from the parent paths of the files, so
		// an empty folder in the archive is not created.
		if (entry.kind == Engine::ZipReader::Kind::folder)
			continue;
		std::string reason;
		std::optional<fs::path> relative = ContentArchive::Destination(entry.name, &reason);
		if (relative && entry.kind != Engine::ZipReader::Kind::file)
		{
			reason = entry.kind == Engine::ZipReader::Kind::link ? "a link" : "not a regular file";
			relative.reset();
		}
		if (!relative)
		{
			// A refused entry is skipped with a warning and the unpack goes on; plain folder
			// entries are skipped silently.
			if (reason != "a folder entry")
				Engine::Debug::LogWarning("Content: entry \"" + entry.name + "\" skipped: " + reason);
			continue;
		}
		// Inside the extraction folder, on a separator boundary, with no existing link followed.
		const fs::path destination = (root / *relative).lexically_normal();
		// With the root /d/live, /d/live/a/b gives "a/b" and passes, while /d/x gives "../x" and
		// is refused. A name that merely begins with two dots, such as "..a", passes.
		const std::string inside = destination.lexically_relative(root).string();
		bool escapes = inside.empty() || inside == ".." || inside.rfind("../", 0) == 0;
		// Walks from the file's parent up to the root, looking for a link at each level;
		// symlink_status reports the link itself instead of its target.
		for (fs::path at = destination.parent_path(); !escapes && at != root && at.has_relative_path(); at = at.parent_path())
			escapes = fs::is_symlink(fs::symlink_status(at, failure));
		if (!escapes && fs::is_symlink(fs::symlink_status(destination, failure)))
			escapes = true;
		if (escapes)
		{
			Engine::Debug::LogWarning("Content: entry \"" + entry.name + "\" skipped: it would land outside the folder");
			continue;
		}
		// Compares with the room left instead of adding, so a huge size cannot wrap around. With a
		// limit of 1000 and 900 unpacked, an entry of 101 fails; the min keeps the unsigned
		// subtraction from going below zero.
		if (entry.size > maxUnpackedBytes - std::min(unpacked, maxUnpackedBytes))
		{
			extractionFailed("the archive unpacks to more than " + std::to_string(maxUnpackedBytes) + " bytes");
			co_return;
		}
		fs::create_directories(destination.parent_path(), failure);
		std::unique_ptr<Engine::ZipReader::Stream> stream = zip.OpenEntry(index);
		std::ofstream out(destination, std::ios::binary | std::ios::trunc);
		if (failure || !stream || !out)
		{
			extractionFailed("cannot write \"" + entry.name + "\"" + (stream ? std::string() : ": " + zip.Error()));
			co_return;
		}
		std::uint64_t written = 0;
		for (;;)
		{
			const long long read = stream->Read(buffer.data(), buffer.size());
			if (read < 0)
			{
				extractionFailed("cannot read \"" + entry.name + "\": " + stream->Error());
				co_return;
			}
			if (read == 0)
				break;
			written += static_cast<std::uint64_t>(read);
			// Bytes beyond the announced size are not written; the size check after the loop then
			// fails the unpack. That check also makes the announced size a sound basis for the
			// limit above.
			if (written > entry.size)
				break;
			out.write(buffer.data(), read);
			if (!out)
			{
				extractionFailed("cannot write \"" + entry.name + "\"");
				co_return;
			}
			co_await slice.Yield();
		}
		if (written != entry.size)
		{
			extractionFailed("\"" + entry.name + "\" is not the size the archive gives it");
			co_return;
		}
		unpacked += written;
		co_await slice.Yield();
	}
	zip.Close();
	co_await slice.Yield();
	std::string error;
	if (!ContentArchive::Install(data, folderName, error, false))
	{
		extractionFailed(error);
		co_return;
	}
	// The old content goes a slice at a time too: thousands of files take longer than a frame.
	const fs::path old = data / ContentArchive::OLD_CONTENT_FOLDER;
	// The paths are collected before the first deletion, so the directory iterator does not walk a
	// tree that is changing under it.
	std::vector<fs::path> files;
	failure.clear();
	if (fs::exists(fs::symlink_status(old, failure)))
		for (fs::recursive_directory_iterator it(old, failure), end; !failure && it != end; it.increment(failure))
			if (!it->is_directory(failure))
				files.push_back(it->path());
	for (const fs::path &file : files)
	{
		// A file that cannot be removed ends this loop early; remove_all below tries again and its
		// result decides.
		fs::remove(file, failure);
		if (failure)
			break;
		co_await slice.Yield();
	}
	failure.clear();
	fs::remove_all(old, failure);
	if (failure)
	{
		extractionFailed("cannot delete the old content: " + failure.message());
		co_return;
	}
	// Freeing a large archive's blocks takes longer than a frame: it shrinks a piece a frame first.
	constexpr std::uintmax_t SHRINK_BYTES = std::uintmax_t(8) << 20;
	// An archive of 20 MiB shrinks to 12, then to 4, and is then removed. If the size cannot be
	// read, failure is set and the loop does not run.
	for (std::uintmax_t size = fs::file_size(archive, failure); !failure && size > SHRINK_BYTES;)
	{
		co_await Engine::NextFrame();
		size -= SHRINK_BYTES;
		fs::resize_file(archive, size, failure);
	}
	// The result is not checked: an archive left behind does not turn a finished install into a
	// failure.
	fs::remove(archive, failure);
	running = false;
	// A listener that throws is logged by the event; the content stays in place.
	onTaskComplete.Invoke();
}

} // namespace Rivo
