#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace QEB {

// Asynchronous downloads of a URL into a file, each on a worker thread. The file appears only
// complete: each download writes a temporary file of its own beside the target (a unique name) and
// renames it over the target once every byte has arrived, so of several downloads into one target
// the last to complete wins whole; a failed one removes only its own temporary file and leaves the
// target as it was. HTTPS is verified as the transport does; redirects are not followed; any status
// outside 200 to 299 is a failure.
class QebFileDownload
{
public:
	using Done = std::function<void(bool succeeded)>;

	// Process-wide settings. A download gives up when it cannot connect, or receives nothing, for
	// `stall`; when it has not finished within `deadline`; or when its body grows past `maxBytes`.
	struct Limits
	{
		std::chrono::milliseconds stall{30000};
		std::chrono::milliseconds deadline{10 * 60 * 1000};
		std::uint64_t maxBytes = 256ull * 1024 * 1024;
	};
	// A value of 0 or less keeps that limit's default.
	static void SetLimits(const Limits &limits);
	static Limits GetLimits();

	// `done` runs on the worker thread. Downloads still running when the process ends are abandoned
	// without calling it. The limits are those set when the download starts.
	static void Start(std::string url, std::filesystem::path targetFile, Done done);
	// Whether the file is a temporary file of a download into the target.
	static bool IsPartialFile(const std::filesystem::path &file, const std::filesystem::path &targetFile);
};

} // namespace QEB
