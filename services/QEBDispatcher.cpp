#include "services/QEBDispatcher.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace QEB {

namespace {

struct DispatchState
{
	std::mutex lock;
	std::mutex drainLock; // one drain at a time
	std::deque<std::function<void()>> actionsToDispatch;
	std::atomic<bool> hasQueuedActions{false};
	// The thread running a drain, and the actions it queues meanwhile (run in the same drain).
	std::atomic<std::thread::id> drainingThread{};
	std::deque<std::function<void()>> running;
	std::unique_ptr<QEBDispatcher> instance;
	std::mutex instanceLock;
};

DispatchState &State()
{
	static DispatchState state;
	return state;
}

} // namespace

void QEBDispatcher::Initialize()
{
	DispatchState &state = State();
	std::lock_guard guard(state.instanceLock);
	if (!state.instance)
		state.instance.reset(new QEBDispatcher());
}

QEBDispatcher *QEBDispatcher::GetInstance()
{
	DispatchState &state = State();
	std::lock_guard guard(state.instanceLock);
	return state.instance.get();
}

void QEBDispatcher::DispatchToMainThread(std::function<void()> action)
{
	if (!action)
		return;
	DispatchState &state = State();
	if (state.drainingThread.load() == std::this_thread::get_id())
	{
		state.running.push_back(std::move(action));
		return;
	}
	std::lock_guard guard(state.lock);
	state.actionsToDispatch.push_back(std::move(action));
	state.hasQueuedActions.store(true, std::memory_order_release);
}

std::size_t QEBDispatcher::Drain()
{
	DispatchState &state = State();
	// A drain started from inside a running action would reorder the queue; the outer drain runs it.
	if (state.drainingThread.load() == std::this_thread::get_id())
		return 0;
	std::unique_lock drainGuard(state.drainLock, std::try_to_lock);
	if (!drainGuard.owns_lock())
		return 0;
	{
		std::lock_guard guard(state.lock);
		state.running.swap(state.actionsToDispatch);
		state.hasQueuedActions.store(false, std::memory_order_release);
		state.drainingThread.store(std::this_thread::get_id());
	}
	std::size_t count = 0;
	while (!state.running.empty())
	{
		std::function<void()> action = std::move(state.running.front());
		state.running.pop_front();
		++count;
		try
		{
			action();
		}
		catch (...)
		{
			// A caller's failing callback is the caller's fault; the actions behind it still run.
		}
	}
	state.drainingThread.store(std::thread::id());
	return count;
}

void QEBDispatcher::Update()
{
	if (State().hasQueuedActions.load(std::memory_order_acquire))
		Drain();
}

} // namespace QEB
