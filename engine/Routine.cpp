#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/RoutineScheduler.h"

#include <array>
#include <cmath>
#include <exception>
#include <new>
#include <string>
#include <utility>

namespace Engine {

namespace {

// Free frames by size in steps of GRAIN bytes; larger frames go to the heap directly. A list
// only holds frames its thread freed, so it never grows past that thread's peak of live routines.
constexpr std::size_t GRAIN = 64;
constexpr std::size_t CLASSES = 32;

struct FramePool
{
	std::array<void *, CLASSES> free{};
	bool closed = false; // the thread is ending: frames go back to the heap

	~FramePool()
	{
		closed = true;
		for (void *&head : free)
			while (void *frame = head)
			{
				head = *static_cast<void **>(frame);
				::operator delete(frame);
			}
	}
};

thread_local FramePool framePool;

std::size_t FrameClass(std::size_t size)
{
	return (size + GRAIN - 1) / GRAIN;
}

} // namespace

void *RoutinePromise::operator new(std::size_t size)
{
	const std::size_t c = FrameClass(size);
	if (c == 0 || c > CLASSES || framePool.closed)
		return ::operator new(size);
	void *&head = framePool.free[c - 1];
	if (void *frame = head)
	{
		head = *static_cast<void **>(frame);
		return frame;
	}
	return ::operator new(c * GRAIN);
}

void RoutinePromise::operator delete(void *frame, std::size_t size) noexcept
{
	const std::size_t c = FrameClass(size);
	if (c == 0 || c > CLASSES || framePool.closed)
	{
		::operator delete(frame);
		return;
	}
	void *&head = framePool.free[c - 1];
	*static_cast<void **>(frame) = head;
	head = frame;
}

Routine::Routine(Routine &&other) noexcept : handle(std::exchange(other.handle, {})) {}

Routine &Routine::operator=(Routine &&other) noexcept
{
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

WaitForSeconds::WaitForSeconds(float seconds)
	: micros(seconds > 0.0f ? static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1e6)) : 0)
{
}

void WaitForSeconds::await_suspend(std::coroutine_handle<RoutinePromise> routine) const
{
	routine.promise().Scheduler().WaitTime(routine.promise(), micros);
}

void WaitForCondition::await_suspend(std::coroutine_handle<RoutinePromise> routine)
{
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
