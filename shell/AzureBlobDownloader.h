#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "shell/ContentArchive.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
class HttpGet;
class Text;
} // namespace Engine

namespace Rivo
{

// Fetches one folder of extra content from the content service as a zip archive and unpacks it
// into "Audio" under the data folder, replacing what it held. It starts when its object starts.
// The archive streams to "<folder>.zip.part" (renamed when whole); the unpack runs a slice of at
// most sliceMs a frame, keeps every entry inside the extraction folder, and the new folder takes
// the place of the old one only when all of it is in place, so a broken download or archive leaves
// the old content as it was.
class AzureBlobDownloader : public Engine::Component
{
public:
	// Settings: the address and key come from the environment (RIVO_CONTENT_URL, RIVO_CONTENT_KEY),
	// never from the repository.
	std::string azureFunctionUrl;
	std::string containerName = "vrl-bundles-container";
	std::string folderName = "live";
	Engine::Ref<Engine::Text> progressText;
	std::string functionKey;
	Engine::Event<> onTaskComplete;
	Engine::Event<> onTaskFailed;
	int retries = 0;

	// Limits (settings): past them the download or the unpack fails.
	std::uint64_t maxDownloadBytes = std::uint64_t(256) << 20;
	std::size_t maxEntries = 10000;
	std::uint64_t maxUnpackedBytes = std::uint64_t(1) << 30;
	double timeoutSeconds = 300;
	float sliceMs = 8;
	std::string caFile; // an authority to trust besides the system's (tests)

	static constexpr const char *URL_VARIABLE = "RIVO_CONTENT_URL";
	static constexpr const char *KEY_VARIABLE = "RIVO_CONTENT_KEY";
	// Both settings are in the environment.
	static bool Configured();

	void StartDownload();
	void UpdateProgress(const std::string &message);
	bool IsRunning() const { return running; }

	AzureBlobDownloader();
	~AzureBlobDownloader() override;

protected:
	void Awake() override;
	void Start() override;

private:
	Engine::Routine DownloadAndExtractZip(std::string url);
	void Fail(const std::string &logLine, const std::string &shown);

	bool running = false;
	std::unique_ptr<Engine::HttpGet> request;
};

} // namespace Rivo
