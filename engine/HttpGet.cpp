/*
 * Runs one download on a worker thread that the constructor starts and the destructor joins. The
 * worker hands libcurl two callbacks: one writes the body and counts its bytes, the other reports
 * cancellation. When the transfer ends, the worker picks one failure text, stores it with the
 * status under the lock, and sets done last. Callers should read the outcome only after done; the
 * byte count is atomic and can be read at any time.
 */
#include "engine/HttpGet.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

namespace Engine {

namespace {

// What Run shares with the callbacks. The two flags tell apart refusals that libcurl reports as
// the same write error.
struct Transfer
{
	std::FILE *file = nullptr;
	std::uint64_t cap = 0;
	std::atomic<std::uint64_t> *received = nullptr;
	const std::atomic<bool> *cancelled = nullptr;
	bool overCap = false;
	bool writeFailed = false;
};

std::size_t WriteBody(char *data, std::size_t size, std::size_t count, void *user)
{
	Transfer &transfer = *static_cast<Transfer *>(user);
	const std::size_t bytes = size * count;
	const std::uint64_t total = transfer.received->load() + bytes;
	// Tested before writing, so a chunk that would pass the cap is dropped whole: with a cap of
	// 100 and 90 received, 10 more bytes fit and 11 end the transfer.
	if (transfer.cap > 0 && total > transfer.cap)
	{
		transfer.overCap = true;
		// Returning fewer bytes than were offered makes libcurl stop with an error.
		return 0;
	}
	if (std::fwrite(data, 1, bytes, transfer.file) != bytes)
	{
		transfer.writeFailed = true;
		return 0;
	}
	transfer.received->store(total);
	return bytes;
}

int Progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
	// A nonzero result aborts the transfer; this is how the destructor's flag reaches the worker.
	return static_cast<Transfer *>(user)->cancelled->load() ? 1 : 0;
}

// libcurl's own texts may name the address, its host or its query (which may hold a key).
std::string Scrubbed(std::string text, const std::string &url)
{
	const std::size_t query = url.find('?');
	const std::size_t hostStart = url.find("://") == std::string::npos ? 0 : url.find("://") + 3;
	const std::size_t hostEnd = url.find_first_of(":/?", hostStart);
	// Longest first: replacing the host before the whole address would break up the address, and
	// its path and query would no longer match.
	const std::string parts[] = {url, url.substr(0, query), query == std::string::npos ? std::string() : url.substr(query),
		url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart)};
	for (const std::string &part : parts)
		for (std::size_t at; !part.empty() && (at = text.find(part)) != std::string::npos;)
			text.replace(at, part.size(), "(address)");
	return text;
}

} // namespace

HttpGet::HttpGet(Options chosen) : options(std::move(chosen))
{
	static std::once_flag once;
	std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
	// Started last, once libcurl is set up and the members that Run uses exist.
	worker = std::thread([this] { Run(); });
}

HttpGet::~HttpGet()
{
	// Must come before the join, which would otherwise wait for the transfer to end by itself.
	cancelled = true;
	if (worker.joinable())
		worker.join();
}

bool HttpGet::IsDone() const
{
	return done;
}

std::uint64_t HttpGet::BytesReceived() const
{
	return received;
}

bool HttpGet::Succeeded() const
{
	std::lock_guard held(lock);
	return done && error.empty();
}

long HttpGet::Status() const
{
	std::lock_guard held(lock);
	return status;
}

std::string HttpGet::Error() const
{
	std::lock_guard held(lock);
	return error;
}

void HttpGet::Run()
{
	std::string failure;
	long answered = 0;
	Transfer transfer;
	transfer.cap = options.maxBodyBytes;
	transfer.received = &received;
	transfer.cancelled = &cancelled;
	transfer.file = std::fopen(options.bodyFile.c_str(), "wb");
	if (!transfer.file)
		failure = "Cannot write the download to " + options.bodyFile.filename().string();
	else if (CURL *curl = curl_easy_init())
	{
		char buffer[CURL_ERROR_SIZE] = {};
		curl_easy_setopt(curl, CURLOPT_URL, options.url.c_str());
		curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
		curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
		// A redirect therefore ends with its 3xx status and fails the 200 to 299 test below.
		curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
		curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
		curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
		if (!options.caFile.empty())
			curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
		if (options.timeoutSeconds > 0)
			curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * 1000));
		// Keeps libcurl from using signals for timeouts, which do not mix with threads.
		curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
		curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, buffer);
		curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
		curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
		// The progress callback is called only with this off.
		curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
		curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
		curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
		const CURLcode result = curl_easy_perform(curl);
		curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answered);
		// Our own flags come first, as libcurl's result would only say that a write failed. The
		// status is judged last, once the body has arrived.
		if (transfer.overCap)
			failure = "The answer is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
		else if (transfer.writeFailed)
			failure = "Cannot write the download to " + options.bodyFile.filename().string();
		else if (result == CURLE_ABORTED_BY_CALLBACK)
			failure = "Request aborted";
		else if (result != CURLE_OK)
			failure = Scrubbed(buffer[0] ? std::string(buffer) : std::string(curl_easy_strerror(result)), options.url);
		else if (answered < 200 || answered > 299)
			failure = "HTTP/1.1 " + std::to_string(answered);
		curl_easy_cleanup(curl);
	}
	else
		failure = "Cannot start a request";
	// Closing flushes buffered bytes, so a full disk may show only here. An earlier failure keeps
	// its text.
	if (transfer.file && std::fclose(transfer.file) != 0 && failure.empty())
		failure = "Cannot write the download to " + options.bodyFile.filename().string();
	{
		std::lock_guard held(lock);
		status = answered;
		error = failure;
	}
	// Set after the outcome is stored, so whoever sees done finds the final status and error.
	done = true;
}

} // namespace Engine
