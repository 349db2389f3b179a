/*
 * Connects coroutines to the scheduler and manages who owns their frames. A Routine destroys its
 * frame unless the handle has been moved out, as RoutineScheduler::Start does. Each co_await
 * builds a wait object whose await_suspend registers it with the scheduler stored in the promise,
 * so that pointer must be set before the first step runs.
 */
#include "engine/Routine.h"

#include "engine/BlockPool.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/RoutineScheduler.h"

#include <exception>
#include <new>
#include <string>
#include <utility>

namespace Engine {

namespace {

// Frames by size in steps of 64 bytes, up to 2 KiB.
using FramePool = BlockPool<64, 32>;

} // namespace

void *RoutinePromise::operator new(std::size_t size)
{
	return FramePool::Take(size);
}

void RoutinePromise::operator delete(void *frame, std::size_t size) noexcept
{
	FramePool::Give(frame, size);
}

Routine::Routine(Routine &&other) noexcept : handle(std::exchange(other.handle, {})) {}

Routine &Routine::operator=(Routine &&other) noexcept
{
	// Without this test a self-move would destroy the frame it is meant to keep.
	if (this != &other)
	{
		if (handle)
			handle.destroy();
		handle = std::exchange(other.handle, {});
	}
	return *this;
}

Routine::~Routine()
{
	if (handle)
		handle.destroy();
}

void RoutinePromise::unhandled_exception()
{
	try
	{
		// Rethrows the current exception to learn its type. Once it is swallowed the coroutine
		// reaches its final suspension, and the scheduler then destroys it.
		throw;
	}
	catch (const std::exception &e)
	{
		Debug::LogError(std::string("Exception in a routine: ") + e.what());
	}
	catch (...)
	{
		Debug::LogError("Exception in a routine");
	}
}

// Zero, negative and NaN seconds all become 0, while 0.5 becomes 500000.
WaitForSeconds::WaitForSeconds(float seconds)
	: micros(seconds > 0.0f ? Mathf::RoundToInt64(static_cast<double>(seconds) * 1e6) : 0)
{
}

void WaitForSeconds::await_suspend(std::coroutine_handle<RoutinePromise> routine) const
{
	routine.promise().Scheduler().WaitTime(routine.promise(), micros);
}

void WaitForCondition::await_suspend(std::coroutine_handle<RoutinePromise> routine)
{
	// The condition is moved out, so one wait object serves one suspension.
	routine.promise().Scheduler().WaitCondition(routine.promise(), std::move(condition), until);
}

WaitForSeconds Wait(float seconds)
{
	return WaitForSeconds(seconds);
}

WaitForSeconds NextFrame()
{
	return WaitForSeconds(0.0f);
}

WaitForCondition WaitUntil(std::function<bool()> condition)
{
	return WaitForCondition(std::move(condition), true);
}

WaitForCondition WaitWhile(std::function<bool()> condition)
{
	return WaitForCondition(std::move(condition), false);
}

} // namespace Engine
