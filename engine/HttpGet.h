#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {

// One HTTP GET on a thread of its own (libcurl), its body streamed into a file as it arrives. The
// caller polls IsDone once a frame, so the outcome is always taken in on the caller's thread.
// Certificates are always verified; redirects are not followed; only http and https are spoken.
// Error texts never hold the address (it may carry a key in its query).
class HttpGet
{
public:
	struct Options
	{
		std::string url;
		std::filesystem::path bodyFile; // created or emptied, then written as the body arrives
		double timeoutSeconds = 300.0;  // the whole exchange; 0 or less: none
		std::uint64_t maxBodyBytes = 0; // a longer body fails the request; 0: no cap
		std::string caFile;             // an authority to trust besides the system's ("" none)
	};

	explicit HttpGet(Options options);
	// Cancels a request still running and waits for its thread.
	~HttpGet();
	HttpGet(const HttpGet &) = delete;
	HttpGet &operator=(const HttpGet &) = delete;

	bool IsDone() const;
	std::uint64_t BytesReceived() const;
	// Once done: the body arrived whole with a status from 200 to 299.
	bool Succeeded() const;
	long Status() const;
	// Once done and failed: what went wrong, "" otherwise.
	std::string Error() const;

private:
	void Run();

	Options options;
	std::atomic<bool> done = false;
	std::atomic<bool> cancelled = false;
	std::atomic<std::uint64_t> received = 0;
	mutable std::mutex lock;
	long status = 0;
	std::string error;
	std::thread worker;
};

} // namespace Engine
