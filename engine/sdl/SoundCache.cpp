/*
 * Decodes sounds on the calling thread or on one worker and keeps the results in a map under a
 * byte budget. An entry goes from Queued through Decoding to Ready: Get takes over a queued one
 * itself, Request puts it on the urgent list, and Prefetch leaves it in the plain queue. One mutex
 * guards this state but is released while the decoder runs. A single condition variable wakes both
 * the worker and waiting callers, so they check their condition again after waking.
 */
#include "engine/sdl/SoundCache.h"

#include <limits>

namespace Engine {

SoundCache::SoundCache(Decoder decoder, bool asynchronous, std::size_t budgetBytes)
	: decoder(std::move(decoder)), asynchronous(asynchronous), budget(budgetBytes)
{
}

SoundCache::~SoundCache()
{
	{
		// Set under the lock so that the worker cannot miss it between its check and its wait. A
		// decode in progress is finished before the join; what is still queued is dropped.
		std::lock_guard held(lock);
		stopping = true;
	}
	changed.notify_all();
	if (worker.joinable())
		worker.join();
}

std::shared_ptr<const SoundData> SoundCache::Get(const std::string &path, bool *firstFailure)
{
	if (firstFailure)
		*firstFailure = false;
	std::unique_lock held(lock);
	// The path is looked up afresh after a wait, as the finished entry may have been trimmed
	// meanwhile; this caller then decodes it.
	for (;;)
	{
		const auto found = entries.find(path);
		if (found == entries.end() || found->second.state == State::Queued)
			return DecodeNow(held, path, firstFailure);
		Entry &entry = found->second;
		if (entry.state == State::Ready)
		{
			if (entry.failed)
			{
				if (firstFailure && !entry.reported)
					*firstFailure = true;
				entry.reported = true;
				return nullptr;
			}
			entry.used = ++clock;
			return entry.sound;
		}
		// The worker is on it: waiting costs less than decoding it twice.
		changed.wait(held);
	}
}

// Expects held to be locked and returns with it locked again. The Decoding state, set before the
// unlock, makes other callers of Get wait instead of decoding the same path.
std::shared_ptr<const SoundData> SoundCache::DecodeNow(std::unique_lock<std::mutex> &held, const std::string &path, bool *firstFailure)
{
	entries[path].state = State::Decoding;
	++decodes;
	held.unlock();
	std::shared_ptr<const SoundData> sound = decoder ? decoder(path) : nullptr;
	held.lock();
	Store(path, sound, false);
	Entry &entry = entries[path];
	if (entry.failed)
	{
		entry.reported = true;
		if (firstFailure)
			*firstFailure = true;
	}
	changed.notify_all();
	return sound;
}

bool SoundCache::Request(const std::string &path)
{
	std::unique_lock held(lock);
	const auto found = entries.find(path);
	// A sound that failed to decode counts as ready too: Get answers null for it at once.
	if (found != entries.end() && found->second.state == State::Ready)
		return true;
	if (!asynchronous)
	{
		if (found == entries.end() || found->second.state == State::Queued)
			DecodeNow(held, path, nullptr);
		return true;
	}
	if (found == entries.end() || found->second.state == State::Queued)
	{
		entries[path].state = State::Queued;
		urgent.push_back(path);
		StartWorker();
		changed.notify_all();
	}
	return false;
}

void SoundCache::Prefetch(const std::string &path)
{
	if (!asynchronous)
		return;
	std::lock_guard held(lock);
	if (!entries.try_emplace(path).second)
		return;
	queue.push_back(path);
	changed.notify_all();
}

void SoundCache::AllowPrefetching()
{
	std::lock_guard held(lock);
	if (allowed || !asynchronous)
		return;
	allowed = true;
	StartWorker();
	changed.notify_all();
}

void SoundCache::StartWorker()
{
	if (!worker.joinable())
		worker = std::thread([this] { Work(); });
}

void SoundCache::WaitIdle()
{
	std::unique_lock held(lock);
	changed.wait(held, [this] { return !working && urgent.empty() && (!allowed || queue.empty()); });
}

void SoundCache::Work()
{
	std::unique_lock held(lock);
	for (;;)
	{
		changed.wait(held, [this] { return stopping || !urgent.empty() || (allowed && !queue.empty()); });
		if (stopping)
			return;
		const bool prefetched = urgent.empty();
		std::deque<std::string> &from = prefetched ? queue : urgent;
		const std::string path = std::move(from.front());
		from.pop_front();
		// A path can still be listed after Get decoded it, or be listed twice by Request; only a
		// Queued entry is left to do.
		const auto found = entries.find(path);
		if (found == entries.end() || found->second.state != State::Queued)
			continue;
		// A full budget takes no more sounds ahead of need: they would only push out played ones.
		if (prefetched && bytes >= budget)
		{
			// With the entry forgotten, a later Prefetch can queue the path again.
			entries.erase(found);
			changed.notify_all();
			continue;
		}
		found->second.state = State::Decoding;
		++decodes;
		working = true;
		held.unlock();
		std::shared_ptr<const SoundData> sound = decoder ? decoder(path) : nullptr;
		held.lock();
		Store(path, std::move(sound), prefetched);
		working = false;
		changed.notify_all();
	}
}

// Needs the lock held. A null sound becomes a Ready entry of 0 bytes marked failed, which Trim
// passes over, so the failure stays remembered.
void SoundCache::Store(const std::string &path, std::shared_ptr<const SoundData> sound, bool prefetched)
{
	Entry &entry = entries[path];
	entry.state = State::Ready;
	entry.failed = !sound;
	entry.bytes = sound ? sound->samples.size() * sizeof(std::int16_t) : 0;
	entry.sound = std::move(sound);
	// 0 puts sounds not yet asked for first in line for Trim; the others rank by the clock.
	entry.used = prefetched ? 0 : ++clock;
	bytes += entry.bytes;
	Trim(path);
}

// Drops the least recently used sounds until the total fits; keep is spared even if it exceeds the
// budget alone. With a budget of 100, sounds of 60 (used 3) and 30 (used 5) and a new one of 40,
// the total of 130 loses the 60 and ends at 70.
void SoundCache::Trim(const std::string &keep)
{
	while (bytes > budget)
	{
		auto oldest = entries.end();
		std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
		for (auto it = entries.begin(); it != entries.end(); ++it)
			if (it->second.state == State::Ready && !it->second.failed && it->first != keep && it->second.used < least)
			{
				least = it->second.used;
				oldest = it;
			}
		if (oldest == entries.end())
			return;
		bytes -= oldest->second.bytes;
		entries.erase(oldest);
	}
}

void SoundCache::SetBudget(std::size_t value)
{
	std::lock_guard held(lock);
	budget = value;
	Trim({});
}

std::size_t SoundCache::Budget() const
{
	std::lock_guard held(lock);
	return budget;
}

std::size_t SoundCache::Bytes() const
{
	std::lock_guard held(lock);
	return bytes;
}

bool SoundCache::Holds(const std::string &path) const
{
	std::lock_guard held(lock);
	const auto found = entries.find(path);
	return found != entries.end() && found->second.state == State::Ready && !found->second.failed;
}

int SoundCache::Decodes() const
{
	std::lock_guard held(lock);
	return decodes;
}

} // namespace Engine
