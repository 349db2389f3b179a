#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace QEB {

// Asynchronous downloads of a URL into a file, each on a worker thread. The file appears only
// complete: the body goes to a partial file beside it, renamed over the target once every byte has
// arrived. HTTPS is verified as the transport does; redirects are not followed; an error status is a
// failure. A download gives up when it cannot connect, or receives nothing, for `stall`.
class QebFileDownload
{
public:
	using Done = std::function<void(bool succeeded)>;
	static constexpr std::chrono::milliseconds DEFAULT_STALL{30000};

	// `done` runs on the worker thread. Downloads still running when the process ends are abandoned
	// without calling it.
	static void Start(std::string url, std::filesystem::path targetFile, Done done,
					  std::chrono::milliseconds stall = DEFAULT_STALL);
	// The file the body is written to until it is complete.
	static std::filesystem::path PartialFile(const std::filesystem::path &targetFile);
};

} // namespace QEB
