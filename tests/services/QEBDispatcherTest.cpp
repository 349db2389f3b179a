/*
 * Checks the queue that brings work to the main thread: actions run only inside Drain or Update,
 * in the order they were queued. The queue is static and so shared between tests, which is why the
 * fixture drains it before each one. The actions capture the fixture or locals by reference, so a
 * test has to drain what it queued before it ends.
 */
#include "services/QEBDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace QEB;

namespace {

class QEBDispatcherTest : public ::testing::Test
{
protected:
	void SetUp() override { QEBDispatcher::Drain(); }
	std::vector<std::string> ran;
};

} // namespace

TEST_F(QEBDispatcherTest, RunsActionsInQueueOrderOnlyWhenDrained)
{
	for (const char *name : {"a", "b", "c"})
		QEBDispatcher::DispatchToMainThread([this, name] { ran.push_back(name); });
	EXPECT_TRUE(ran.empty());
	EXPECT_EQ(QEBDispatcher::Drain(), 3u);
	EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
	EXPECT_EQ(QEBDispatcher::Drain(), 0u);
}

TEST_F(QEBDispatcherTest, MainThreadQueuesRunInTheSameDrainWorkerQueuesInTheNext)
{
	QEBDispatcher::DispatchToMainThread([this] {
		ran.push_back("first");
		// A worker appending while the drain runs: it must neither wait for the drain (callbacks
		// run outside the lock) nor run in this drain.
		std::thread worker([this] { QEBDispatcher::DispatchToMainThread([this] { ran.push_back("worker"); }); });
		// Joining first makes sure the worker's action is queued before "nested", so the order
		// checked below does not hang on timing.
		worker.join();
		QEBDispatcher::DispatchToMainThread([this] { ran.push_back("nested"); });
	});
	QEBDispatcher::DispatchToMainThread([this] { ran.push_back("second"); });
	QEBDispatcher::Drain();
	// "nested" was queued while "second" was already waiting and runs behind it, still in this
	// drain.
	EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "nested"}));
	QEBDispatcher::Drain();
	EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "nested", "worker"}));
}

TEST_F(QEBDispatcherTest, AFailingActionDoesNotStopTheOnesBehindIt)
{
	QEBDispatcher::DispatchToMainThread([] { throw std::runtime_error("caller bug"); });
	// Not a std::exception, so a handler for that type alone would let it through.
	QEBDispatcher::DispatchToMainThread([] { throw 5; });
	QEBDispatcher::DispatchToMainThread([this] { ran.push_back("after"); });
	EXPECT_NO_THROW(QEBDispatcher::Drain());
	EXPECT_EQ(ran, std::vector<std::string>{"after"});
}

TEST_F(QEBDispatcherTest, UpdateDrainsOnceQueuedAndTheStartUpObjectIsOne)
{
	QEBDispatcher::Initialize();
	QEBDispatcher *dispatcher = QEBDispatcher::GetInstance();
	ASSERT_NE(dispatcher, nullptr);
	QEBDispatcher::Initialize();
	EXPECT_EQ(QEBDispatcher::GetInstance(), dispatcher);
	dispatcher->Update(); // nothing queued: nothing happens
	std::thread worker([this] { QEBDispatcher::DispatchToMainThread([this] { ran.push_back("x"); }); });
	worker.join();
	dispatcher->Update();
	EXPECT_EQ(ran, std::vector<std::string>{"x"});
}

TEST_F(QEBDispatcherTest, ManyWorkersLoseNothing)
{
	constexpr int WORKERS = 8;
	constexpr int EACH = 500;
	// A plain int is enough: the workers only queue the increments, and this thread runs them
	// while draining.
	int count = 0;
	std::vector<std::thread> workers;
	for (int w = 0; w < WORKERS; ++w)
		workers.emplace_back([&count] {
			for (int i = 0; i < EACH; ++i)
				QEBDispatcher::DispatchToMainThread([&count] { ++count; });
		});
	// Drain while they append.
	while (count < WORKERS * EACH)
		QEBDispatcher::Drain();
	for (std::thread &worker : workers)
		worker.join();
	// All 4000 increments have run by now; one that was queued twice would push the count past
	// that.
	QEBDispatcher::Drain();
	EXPECT_EQ(count, WORKERS * EACH);
}
