/*
 * Downloads a URL to a file on a worker thread. Start hands Workers a job that creates a uniquely
 * named partial file, lets Fetch fill it through libcurl, and then renames it over the target or
 * removes it. Fetch's callbacks enforce the size cap and watch the shared stopping flag, which
 * ends transfers when the process ends. The limits are process-wide, kept behind a lock and copied
 * into each job when it starts.
 */
#include "services/QebFileDownload.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <list>
#include <memory>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>

namespace QEB {

namespace {

struct Job
{
	// Set by the worker as its last step, so Add can tell which threads it may join without
	// waiting for a transfer.
	std::atomic<bool> finished{false};
	std::thread thread;
};

// Owns the worker threads: finished ones are joined when the next download starts, running ones are
// stopped and joined when the process ends.
class Workers
{
public:
	~Workers()
	{
		// Set before the joins: running transfers see it in StopWhenEnding and abort, where the
		// joins would otherwise wait for them to finish or hit a limit.
		stopping = true;
		std::lock_guard guard(lock);
		for (auto &job : jobs)
			if (job->thread.joinable())
				job->thread.join();
	}

	void Add(std::function<void()> work)
	{
		std::lock_guard guard(lock);
		jobs.remove_if([](const std::unique_ptr<Job> &job) {
			// A job whose callback is still running is not finished yet, so a callback that starts
			// another download does not join its own thread.
			if (!job->finished)
				return false;
			// A std::thread must be joined before it is destroyed, or the process terminates.
			job->thread.join();
			return true;
		});
		auto job = std::make_unique<Job>();
		Job *raw = job.get();
		job->thread = std::thread([raw, work = std::move(work)] {
			work();
			raw->finished = true;
		});
		jobs.push_back(std::move(job));
	}

	std::atomic<bool> stopping{false};

private:
	std::mutex lock;
	std::list<std::unique_ptr<Job>> jobs;
};

Workers &TheWorkers()
{
	static Workers workers;
	return workers;
}

constexpr const char *PARTIAL_SUFFIX = ".part";
constexpr std::size_t UNIQUE_DIGITS = 16;

std::string PartialPrefix(const std::filesystem::path &targetFile)
{
	return "." + targetFile.filename().string() + ".";
}

struct LimitSetting
{
	std::mutex lock;
	QebFileDownload::Limits limits;
};

LimitSetting &TheLimits()
{
	static LimitSetting setting;
	return setting;
}

// A temporary file of its own beside the target, created empty and exclusively; null when none
// can be made.
std::FILE *CreatePartial(const std::filesystem::path &targetFile, std::filesystem::path &partial)
{
	static std::atomic<uint64_t> counter{0};
	static const uint64_t seed = std::random_device{}() ^ (static_cast<uint64_t>(std::random_device{}()) << 32);
	for (int attempt = 0; attempt < 8; ++attempt)
	{
		// A counter mixed with a per-process seed: unique in this process, unlikely to meet another's.
		uint64_t unique = seed ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
		std::string digits(UNIQUE_DIGITS, '0');
		for (std::size_t i = 0; i < UNIQUE_DIGITS; ++i, unique >>= 4)
			digits[UNIQUE_DIGITS - 1 - i] = "0123456789abcdef"[unique & 0xF];
		partial = targetFile.parent_path() / (PartialPrefix(targetFile) + digits + PARTIAL_SUFFIX);
		// The "x" mode makes fopen fail when the file exists, so two downloads never share a
		// partial file.
		if (std::FILE *file = std::fopen(partial.c_str(), "wbx"))
			return file;
		// Only a name collision is worth another try; a missing directory, for example, would fail
		// the same way under any name.
		if (errno != EEXIST)
			return nullptr;
	}
	return nullptr;
}

struct Sink
{
	std::FILE *file;
	uint64_t written = 0;
	uint64_t maxBytes;
};

// Returning less than given aborts the transfer: a body past the size cap, or a full disk.
std::size_t WriteToFile(char *data, std::size_t size, std::size_t count, void *sink)
{
	auto *to = static_cast<Sink *>(sink);
	const std::size_t bytes = size * count;
	// With a cap of 100 bytes and 90 written, a block of 20 is refused whole. This count also
	// covers bodies whose size the server did not announce.
	if (to->written + bytes > to->maxBytes)
		return 0;
	to->written += bytes;
	return std::fwrite(data, 1, bytes, to->file);
}

// Non-zero aborts the transfer.
int StopWhenEnding(void *, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
	return TheWorkers().stopping ? 1 : 0;
}

bool Fetch(const std::string &url, std::FILE *file, const QebFileDownload::Limits &limits)
{
	static std::once_flag once;
	std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
	CURL *handle = curl_easy_init();
	CURLcode code = CURLE_FAILED_INIT;
	long status = 0;
	Sink sink{file, 0, limits.maxBytes};
	if (handle)
	{
		// libcurl takes whole seconds here and 0 would switch the stall check off, so 1500 ms
		// becomes 1 and 400 ms is raised to 1.
		const long stallSeconds =
			static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, limits.stall.count() / 1000));
		curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
		curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
		curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
		curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
		curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
		curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.stall.count()));
		curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.deadline.count()));
		curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
		curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, stallSeconds);
		curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
		curl_easy_setopt(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
		curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
		curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
		curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteToFile);
		curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
		// libcurl calls the progress function only while NOPROGRESS is 0; without this line
		// StopWhenEnding would not run.
		curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
		curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &StopWhenEnding);
		code = curl_easy_perform(handle);
		curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
		curl_easy_cleanup(handle);
	}
	// Closing flushes buffered bytes, so a full disk may show only here. It also happens when no
	// curl handle was made: Fetch always closes the file it is given.
	const bool closed = std::fclose(file) == 0;
	// Redirects are not followed, so a 3xx answer carries no file.
	return code == CURLE_OK && status >= 200 && status <= 299 && closed;
}

} // namespace

void QebFileDownload::SetLimits(const Limits &limits)
{
	// A fresh Limits carries the default values, so a bad value resets that one limit rather than
	// keeping the previous setting.
	const Limits defaults;
	LimitSetting &setting = TheLimits();
	std::lock_guard guard(setting.lock);
	setting.limits.stall = limits.stall.count() > 0 ? limits.stall : defaults.stall;
	setting.limits.deadline = limits.deadline.count() > 0 ? limits.deadline : defaults.deadline;
	setting.limits.maxBytes = limits.maxBytes > 0 ? limits.maxBytes : defaults.maxBytes;
}

QebFileDownload::Limits QebFileDownload::GetLimits()
{
	LimitSetting &setting = TheLimits();
	std::lock_guard guard(setting.lock);
	return setting.limits;
}

void QebFileDownload::Start(std::string url, std::filesystem::path targetFile, Done done)
{
	// Everything is captured by value, the limits on the caller's thread, so a later SetLimits
	// does not touch this download.
	TheWorkers().Add([url = std::move(url), target = std::move(targetFile), done = std::move(done),
					  limits = GetLimits()] {
		std::filesystem::path partial;
		bool succeeded = false;
		if (std::FILE *file = CreatePartial(target, partial))
		{
			succeeded = Fetch(url, file, limits);
			std::error_code error;
			if (succeeded)
			{
				// The partial file lies in the target's own directory, so the rename need not
				// cross file systems. Fetch has already closed it.
				std::filesystem::rename(partial, target, error);
				succeeded = !error;
			}
			// Reached after a failed transfer and after a failed rename alike. When no partial
			// file could be created, this is skipped and the callback still gets false.
			if (!succeeded)
				std::filesystem::remove(partial, error);
		}
		if (done && !TheWorkers().stopping)
			done(succeeded);
	});
}

bool QebFileDownload::IsPartialFile(const std::filesystem::path &file, const std::filesystem::path &targetFile)
{
	const std::string prefix = PartialPrefix(targetFile);
	const std::string name = file.filename().string();
	const std::string suffix = PARTIAL_SUFFIX;
	// For the target "map.bin" a match has 9 + 16 + 5 = 30 characters: ".map.bin.", the digits and
	// ".part". Directories are compared as written, so both paths must spell theirs the same way.
	return file.parent_path() == targetFile.parent_path() && name.size() == prefix.size() + UNIQUE_DIGITS + suffix.size() &&
		   name.rfind(prefix, 0) == 0 && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace QEB
