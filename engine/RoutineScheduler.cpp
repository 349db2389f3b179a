#include "engine/RoutineScheduler.h"

#include "engine/Component.h"
#include "engine/Log.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Engine {

namespace {
std::coroutine_handle<RoutinePromise> HandleOf(RoutinePromise &routine)
{
	return std::coroutine_handle<RoutinePromise>::from_promise(routine);
}
} // namespace

RoutineScheduler::~RoutineScheduler()
{
	for (PendingWait &wait : waits)
		if (RoutinePromise *routine = std::exchange(wait.routine, nullptr))
			Finish(*routine);
}

RoutineHandle RoutineScheduler::Start(Component &owner, Routine routine)
{
	if (!owner.IsAlive() || !routine.handle)
		return {};
	const std::coroutine_handle<RoutinePromise> handle = std::exchange(routine.handle, {});
	RoutinePromise &promise = handle.promise();
	promise.scheduler = this;
	promise.owner = &owner;
	promise.id = ++lastId;
	owner.routines.push_back(&promise);
	const RoutineHandle started{promise.id};
	Resume(promise);
	return started;
}

void RoutineScheduler::Stop(Component &owner, RoutineHandle handle)
{
	if (!handle)
		return;
	for (RoutinePromise *routine : owner.routines)
		if (routine->id == handle.id)
		{
			Stop(*routine);
			return;
		}
}

void RoutineScheduler::StopAllOf(Component &owner)
{
	const std::vector<RoutinePromise *> present = owner.routines;
	for (RoutinePromise *routine : present)
		if (std::find(owner.routines.begin(), owner.routines.end(), routine) != owner.routines.end())
			Stop(*routine);
}

void RoutineScheduler::Stop(RoutinePromise &routine)
{
	if (routine.running)
		routine.stopRequested = true; // the step in progress runs on to its next suspension
	else
		Finish(routine);
}

RoutineScheduler::PendingWait &RoutineScheduler::AddWait(RoutinePromise &routine, WaitKind kind)
{
	routine.waitSlot = waits.size();
	PendingWait &wait = waits.emplace_back();
	wait.routine = &routine;
	wait.kind = kind;
	wait.frame = clock.frameCount;
	if (kind != WaitKind::Time)
	{
		wait.polled = std::make_unique<Polled>();
		++polledWaits;
	}
	return wait;
}

void RoutineScheduler::WaitTime(RoutinePromise &routine, std::int64_t micros)
{
	PendingWait &wait = AddWait(routine, WaitKind::Time);
	wait.dueUs = DueUs(clock.timeUs, micros);
	earliestDueUs = std::min(earliestDueUs, wait.dueUs);
}

void RoutineScheduler::WaitCondition(RoutinePromise &routine, std::function<bool()> condition, bool until)
{
	AddWait(routine, until ? WaitKind::Until : WaitKind::While).polled->condition = std::move(condition);
}

void RoutineScheduler::WaitOperation(RoutinePromise &routine, AsyncOperation operation)
{
	AddWait(routine, WaitKind::Operation).polled->operation = std::move(operation);
}

void RoutineScheduler::Clear(PendingWait &wait)
{
	wait.routine->waitSlot = SIZE_MAX;
	wait.routine = nullptr;
	wait.polled.reset();
}

bool RoutineScheduler::IsDue(const PendingWait &wait) const
{
	switch (wait.kind)
	{
	case WaitKind::Time:
		return clock.frameCount > wait.frame && clock.timeUs >= wait.dueUs;
	case WaitKind::Until:
		return clock.frameCount > wait.frame && (!wait.polled->condition || wait.polled->condition());
	case WaitKind::While:
		return clock.frameCount > wait.frame && (!wait.polled->condition || !wait.polled->condition());
	case WaitKind::Operation:
		return wait.polled->operation.isDone();
	}
	return true;
}

std::int64_t RoutineScheduler::DueUs(std::int64_t startUs, std::int64_t micros)
{
	// Saturated: a wait too long to end in range never ends.
	if (micros > 0 && startUs > INT64_MAX - micros)
		return INT64_MAX;
	if (micros < 0 && startUs < INT64_MIN - micros)
		return INT64_MIN;
	return startUs + micros;
}

void RoutineScheduler::RunDue()
{
	// Waits of stopped routines are cleared by a walk; enough of them are worth one.
	if (polledWaits == 0 && clock.timeUs < earliestDueUs && droppedWaits < 64)
		return;
	// Out of line, so the frames with nothing due pay for the test alone.
	[this]() __attribute__((noinline)) {
		// Walk by index: resumed steps append new waits, which wait for the next frame.
		const std::size_t count = waits.size();
		for (std::size_t i = 0; i < count; ++i)
		{
			RoutinePromise *routine = waits[i].routine;
			if (!routine)
				continue;
			bool due = false;
			try
			{
				// A timed wait (most of them) is tested here, without the call.
				const PendingWait &wait = waits[i];
				due = wait.kind == WaitKind::Time ? clock.frameCount > wait.frame && clock.timeUs >= wait.dueUs
				                                  : IsDue(wait);
			}
			catch (const std::exception &e)
			{
				Debug::LogError(std::string("Exception in a routine's wait condition: ") + e.what());
				Clear(waits[i]);
				Finish(*routine);
				continue;
			}
			if (!due)
				continue;
			Clear(waits[i]);
			Resume(*routine);
		}
		// Keep the waiting ones in order, each routine told its new slot.
		earliestDueUs = INT64_MAX;
		polledWaits = 0;
		droppedWaits = 0;
		std::size_t kept = 0;
		for (std::size_t i = 0; i < waits.size(); ++i)
		{
			PendingWait &wait = waits[i];
			if (!wait.routine)
				continue;
			if (wait.kind == WaitKind::Time)
				earliestDueUs = std::min(earliestDueUs, wait.dueUs);
			else
				++polledWaits;
			if (kept != i)
			{
				waits[kept] = std::move(wait);
				waits[kept].routine->waitSlot = kept; // only a moved wait touches its routine
			}
			++kept;
		}
		waits.resize(kept);
	}();
}

void RoutineScheduler::Resume(RoutinePromise &routine)
{
	const std::coroutine_handle<RoutinePromise> handle = HandleOf(routine);
	routine.running = true;
	handle.resume();
	routine.running = false;
	if (handle.done() || routine.stopRequested || !routine.owner->IsAlive())
		Finish(routine);
}

// Ends a routine that is not inside a step: drops its wait and destroys its frame (and locals).
void RoutineScheduler::Finish(RoutinePromise &routine)
{
	if (routine.waitSlot < waits.size() && waits[routine.waitSlot].routine == &routine)
	{
		Clear(waits[routine.waitSlot]);
		++droppedWaits;
	}
	std::erase(routine.owner->routines, &routine);
	HandleOf(routine).destroy();
}

std::size_t RoutineScheduler::WaitingCount() const
{
	return static_cast<std::size_t>(std::count_if(waits.begin(), waits.end(), [](const PendingWait &w) { return w.routine; }));
}

} // namespace Engine
