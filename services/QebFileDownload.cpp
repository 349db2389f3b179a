#include "services/QebFileDownload.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <list>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace QEB {

namespace {

struct Job
{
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
			if (!job->finished)
				return false;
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

std::size_t WriteToFile(char *data, std::size_t size, std::size_t count, void *file)
{
	return std::fwrite(data, size, count, static_cast<std::FILE *>(file)) * size;
}

// Non-zero aborts the transfer.
int StopWhenEnding(void *, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
	return TheWorkers().stopping ? 1 : 0;
}

bool Fetch(const std::string &url, const std::filesystem::path &partial, std::chrono::milliseconds stall)
{
	static std::once_flag once;
	std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
	std::FILE *file = std::fopen(partial.c_str(), "wb");
	if (!file)
		return false;
	CURL *handle = curl_easy_init();
	CURLcode code = CURLE_FAILED_INIT;
	if (handle)
	{
		const long seconds = static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, stall.count() / 1000));
		curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
		curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
		curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
		curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
		curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
		curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(stall.count()));
		curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
		curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, seconds);
		curl_easy_setopt(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
		curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
		curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
		curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteToFile);
		curl_easy_setopt(handle, CURLOPT_WRITEDATA, file);
		curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
		curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &StopWhenEnding);
		code = curl_easy_perform(handle);
		curl_easy_cleanup(handle);
	}
	const bool closed = std::fclose(file) == 0;
	return code == CURLE_OK && closed;
}

} // namespace

void QebFileDownload::Start(std::string url, std::filesystem::path targetFile, Done done,
							std::chrono::milliseconds stall)
{
	TheWorkers().Add([url = std::move(url), target = std::move(targetFile), done = std::move(done), stall] {
		const std::filesystem::path partial = PartialFile(target);
		bool succeeded = Fetch(url, partial, stall);
		std::error_code error;
		if (succeeded)
		{
			std::filesystem::rename(partial, target, error);
			succeeded = !error;
		}
		if (!succeeded)
			std::filesystem::remove(partial, error);
		if (done && !TheWorkers().stopping)
			done(succeeded);
	});
}

std::filesystem::path QebFileDownload::PartialFile(const std::filesystem::path &targetFile)
{
	std::filesystem::path partial = targetFile;
	partial += ".part";
	return partial;
}

} // namespace QEB
