#pragma once

#include "engine/sdl/AudioMixer.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {

// Decoded sounds by resource path, kept within a memory budget. Decoding a whole bank up front
// made start-up wait for every clip, so sounds are decoded when first asked for, and the clips a
// loaded bank names are decoded ahead on a worker thread once prefetching is allowed (after the
// first frame), so a first play rarely waits. Over the budget the least recently used sounds are
// dropped (a voice still playing one keeps its copy) and decoded again when asked for.
class SoundCache
{
public:
	// Decodes a sound by resource path; null when it cannot. Called on the worker thread too.
	using Decoder = std::function<std::shared_ptr<const SoundData>(const std::string &path)>;

	// The default budget for decoded sounds: the music beds and every effect of a battle fit.
	static constexpr std::size_t DEFAULT_BUDGET_BYTES = std::size_t(64) << 20;

	// Without a worker (asynchronous false) every decode runs at once on the caller's thread.
	SoundCache(Decoder decoder, bool asynchronous, std::size_t budgetBytes = DEFAULT_BUDGET_BYTES);
	~SoundCache();
	SoundCache(const SoundCache &) = delete;
	SoundCache &operator=(const SoundCache &) = delete;

	// The sound, decoded now unless the worker has it (or waits for the worker when it is on it).
	// A sound that cannot be decoded is remembered as null; firstFailure says so the first time only.
	std::shared_ptr<const SoundData> Get(const std::string &path, bool *firstFailure = nullptr);
	// Whether Get would answer without decoding; if not, the worker decodes it next (ahead of
	// every prefetch) and this says false until it is done. At once without a worker.
	bool Request(const std::string &path);
	// Queues a sound for the worker; nothing happens for one known already.
	void Prefetch(const std::string &path);
	// The worker starts on the queue (and on later prefetches); before, they only wait.
	void AllowPrefetching();
	// Waits until the worker has nothing left to do (for tests).
	void WaitIdle();

	void SetBudget(std::size_t bytes);
	std::size_t Budget() const;
	// Bytes of the decoded sounds held now.
	std::size_t Bytes() const;
	bool Holds(const std::string &path) const;
	// How many decodes ran (for tests and diagnostics).
	int Decodes() const;

private:
	enum class State
	{
		Queued,
		Decoding,
		Ready,
	};
	struct Entry
	{
		State state = State::Queued;
		std::shared_ptr<const SoundData> sound;
		std::size_t bytes = 0;
		std::uint64_t used = 0; // last use; 0 for a prefetched sound never played
		bool failed = false;
		bool reported = false;
	};

	std::shared_ptr<const SoundData> DecodeNow(std::unique_lock<std::mutex> &held, const std::string &path, bool *firstFailure);
	void Store(const std::string &path, std::shared_ptr<const SoundData> sound, bool prefetched);
	void StartWorker();
	void Trim(const std::string &keep);
	void Work();

	Decoder decoder;
	const bool asynchronous;
	mutable std::mutex lock;
	std::condition_variable changed;
	std::map<std::string, Entry> entries;
	std::deque<std::string> urgent;
	std::deque<std::string> queue;
	std::size_t budget;
	std::size_t bytes = 0;
	std::uint64_t clock = 0;
	int decodes = 0;
	bool allowed = false;
	bool stopping = false;
	bool working = false;
	std::thread worker;
};

} // namespace Engine
