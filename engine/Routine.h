#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Engine {

class Component;
class RoutinePromise;
class RoutineScheduler;

// A timed sequence: a C++20 coroutine returning Routine, started with Component::StartRoutine.
// Starting runs the first step at once; each co_await (Wait, NextFrame, WaitUntil, WaitWhile, an
// AsyncOperation) suspends it until phase 6 of a later frame. The owner component keeps it: when
// the owner is destroyed the routine never resumes and its locals are destroyed. A routine that is
// never started is destroyed with this object.
// A coroutine lambda keeps its captures in the closure, not in the coroutine: start routines from
// member functions or free functions taking their inputs as parameters, never from a temporary
// capturing lambda (its captures are gone after the first step).
//
//     Routine Fade::Run()
//     {
//         co_await Wait(0.5f);
//         Hide();
//     }
class Routine
{
public:
	using promise_type = RoutinePromise;

	Routine(Routine &&other) noexcept;
	Routine &operator=(Routine &&other) noexcept;
	Routine(const Routine &) = delete;
	Routine &operator=(const Routine &) = delete;
	~Routine();

private:
	friend class RoutinePromise;
	friend class RoutineScheduler;
	explicit Routine(std::coroutine_handle<RoutinePromise> handle) : handle(handle) {}

	std::coroutine_handle<RoutinePromise> handle;
};

// Names one started routine, for StopRoutine. Empty when the start did nothing.
struct RoutineHandle
{
	std::uint64_t id = 0;

	explicit operator bool() const { return id != 0; }
	bool operator==(const RoutineHandle &) const = default;
};

class RoutinePromise
{
public:
	Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
	std::suspend_always initial_suspend() noexcept { return {}; }
	std::suspend_always final_suspend() noexcept { return {}; }
	void return_void() {}
	// A fault in a step is logged and ends the routine.
	void unhandled_exception();

	RoutineScheduler &Scheduler() const { return *scheduler; }

	// Frames come from per-size free lists: a battle starts hundreds of short routines.
	static void *operator new(std::size_t size);
	static void operator delete(void *frame, std::size_t size) noexcept;

private:
	friend class RoutineScheduler;

	RoutineScheduler *scheduler = nullptr;
	Component *owner = nullptr;
	std::uint64_t id = 0;
	std::size_t waitSlot = SIZE_MAX; // its entry in the scheduler's waits while it waits
	bool running = false;       // inside a step now
	bool stopRequested = false; // ends at its next suspension
};

// Resumes in phase 6 of the first frame whose time minus the time of the frame that registered the
// wait is at least the given seconds (rounded to microseconds), and never in the registering frame.
class WaitForSeconds
{
public:
	explicit WaitForSeconds(float seconds);

	bool await_ready() const noexcept { return false; }
	void await_suspend(std::coroutine_handle<RoutinePromise> routine) const;
	void await_resume() const noexcept {}

private:
	std::int64_t micros;
};

// Resumes in phase 6 once the condition holds (until) or fails (while), first tested next frame.
class WaitForCondition
{
public:
	WaitForCondition(std::function<bool()> condition, bool until) : condition(std::move(condition)), until(until) {}

	bool await_ready() const noexcept { return false; }
	void await_suspend(std::coroutine_handle<RoutinePromise> routine);
	void await_resume() const noexcept {}

private:
	std::function<bool()> condition;
	bool until;
};

WaitForSeconds Wait(float seconds);
// The same as Wait(0): resumes next frame.
WaitForSeconds NextFrame();
WaitForCondition WaitUntil(std::function<bool()> condition);
WaitForCondition WaitWhile(std::function<bool()> condition);

} // namespace Engine
