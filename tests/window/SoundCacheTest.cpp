/*
 * Checks how SoundCache decodes, shares, drops and prefetches sounds, using a fake decoder that
 * counts its calls. Each test hands a Decoder's Function() to a cache, then compares the call
 * count and the sounds held with what its requests should have cost. The cache's second argument
 * chooses whether a worker thread decodes, so the counter and the gate may be used from two
 * threads. A Decoder has to be declared before the cache that uses it, because the function
 * captures its address.
 */
#include "engine/sdl/SoundCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <string>

using Engine::SoundCache;
using Engine::SoundData;

namespace {

constexpr std::size_t SOUND_BYTES = 1000;

// Every sound is SOUND_BYTES of samples, except "missing" (cannot be decoded). "slow" waits
// until the test opens the gate.
struct Decoder
{
	// Atomic because the worker may be decoding while the test thread reads the count.
	std::atomic<int> calls = 0;
	std::mutex lock;
	std::condition_variable opened;
	bool gate = true;

	SoundCache::Decoder Function()
	{
		return [this](const std::string &path) -> std::shared_ptr<const SoundData> {
			++calls;
			if (path == "slow")
			{
				std::unique_lock held(lock);
				// The wait releases the lock while it sleeps, so Open() can take it; if the gate
				// is already open, the predicate returns without waiting.
				opened.wait(held, [this] { return gate; });
			}
			if (path == "missing")
				return nullptr;
			auto sound = std::make_shared<SoundData>();
			sound->samples.assign(SOUND_BYTES / sizeof(std::int16_t), 1);
			return sound;
		};
	}
	void Close()
	{
		std::lock_guard held(lock);
		gate = false;
	}
	void Open()
	{
		{
			std::lock_guard held(lock);
			gate = true;
		}
		opened.notify_all();
	}
};

TEST(SoundCache, DecodesEachSoundOnceAndRemembersFailures)
{
	Decoder decoder;
	SoundCache cache(decoder.Function(), false);
	const auto first = cache.Get("a");
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(cache.Get("a"), first);
	EXPECT_EQ(decoder.calls, 1);

	bool firstFailure = false;
	EXPECT_EQ(cache.Get("missing", &firstFailure), nullptr);
	EXPECT_TRUE(firstFailure);
	// The flag is still true from the first failure, so this call has to write false into it.
	EXPECT_EQ(cache.Get("missing", &firstFailure), nullptr);
	EXPECT_FALSE(firstFailure) << "a failure is reported once";
	EXPECT_EQ(decoder.calls, 2);
	EXPECT_EQ(cache.Bytes(), SOUND_BYTES);
}

TEST(SoundCache, KeepsWithinItsBudgetDroppingTheLeastRecentlyUsed)
{
	Decoder decoder;
	// Room for 2500 bytes: a and b take 2000, c would bring 3000, so one sound must go.
	SoundCache cache(decoder.Function(), false, 2 * SOUND_BYTES + SOUND_BYTES / 2);
	const auto a = cache.Get("a");
	cache.Get("b");
	cache.Get("a"); // b is now the oldest
	cache.Get("c");
	EXPECT_TRUE(cache.Holds("a"));
	EXPECT_FALSE(cache.Holds("b"));
	EXPECT_TRUE(cache.Holds("c"));
	EXPECT_LE(cache.Bytes(), cache.Budget());

	cache.SetBudget(SOUND_BYTES);
	EXPECT_FALSE(cache.Holds("a"));
	EXPECT_TRUE(cache.Holds("c")) << "the one used last stays";
	EXPECT_EQ(a->samples.size(), SOUND_BYTES / 2) << "a voice still playing a dropped sound keeps it";

	const int before = decoder.calls;
	EXPECT_NE(cache.Get("b"), nullptr) << "a dropped sound is decoded again";
	EXPECT_EQ(decoder.calls, before + 1);
}

TEST(SoundCache, PrefetchesOnlyOnceAllowedAndNotPastTheBudget)
{
	Decoder decoder;
	// The budget of 3000 holds played, p1 and p2 exactly; p3 would make 4000, so it is skipped
	// without a decode.
	SoundCache cache(decoder.Function(), true, 3 * SOUND_BYTES);
	cache.Get("played");
	for (const char *path : {"p1", "p2", "p3", "p4"})
		cache.Prefetch(path);
	cache.WaitIdle();
	EXPECT_EQ(decoder.calls, 1) << "nothing is decoded ahead before prefetching is allowed";

	cache.AllowPrefetching();
	cache.WaitIdle();
	EXPECT_TRUE(cache.Holds("played")) << "sounds decoded ahead never push out played ones";
	EXPECT_TRUE(cache.Holds("p1"));
	EXPECT_TRUE(cache.Holds("p2"));
	EXPECT_FALSE(cache.Holds("p3"));
	EXPECT_EQ(decoder.calls, 3);

	EXPECT_NE(cache.Get("p1"), nullptr);
	EXPECT_EQ(decoder.calls, 3) << "a prefetched sound is not decoded again";
	EXPECT_NE(cache.Get("p4"), nullptr) << "one skipped for the budget is decoded when asked for";
}

TEST(SoundCache, RequestsGoToTheWorkerAheadOfPrefetchesAndGetWaitsForIt)
{
	Decoder decoder;
	SoundCache cache(decoder.Function(), true);
	// Closed before the request so that the worker cannot finish early; it must be opened again
	// before got.get(), which would otherwise block for good.
	decoder.Close();
	EXPECT_FALSE(cache.Request("slow")) << "the worker decodes it; the caller does not wait";
	auto got = std::async(std::launch::async, [&] { return cache.Get("slow"); });
	EXPECT_EQ(got.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout) << "Get waits for the worker";
	decoder.Open();
	EXPECT_NE(got.get(), nullptr);
	EXPECT_TRUE(cache.Request("slow"));
	EXPECT_EQ(decoder.calls, 1) << "never decoded twice";

	SoundCache synchronous(decoder.Function(), false);
	EXPECT_TRUE(synchronous.Request("a")) << "without a worker a request decodes at once";
	EXPECT_TRUE(synchronous.Holds("a"));
}

} // namespace
