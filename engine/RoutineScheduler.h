#pragma once

#include "engine/AsyncOperation.h"
#include "engine/Component.h"
#include "engine/FrameTime.h"
#include "engine/Routine.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Runs the routines of one world: starts them, keeps their waits in registration order and
// resumes the due ones in phase 6. Owned by the World; game code goes through Component.
class RoutineScheduler
{
public:
	explicit RoutineScheduler(const FrameTime &clock) : clock(clock) {}
	~RoutineScheduler();
	RoutineScheduler(const RoutineScheduler &) = delete;
	RoutineScheduler &operator=(const RoutineScheduler &) = delete;

	// Runs the first step before it returns. Does nothing on a dead owner.
	RoutineHandle Start(Component &owner, Routine routine);
	// Inside the routine's own step (or one it started) the step runs on to its next suspension.
	void Stop(Component &owner, RoutineHandle handle);
	// Stops the routines the owner has now; routines started afterwards live on. Inline: every
	// kill and every finalize asks, and almost no component has a routine then.
	void StopAll(Component &owner)
	{
		if (!owner.routines.empty())
			StopAllOf(owner);
	}

	void WaitTime(RoutinePromise &routine, std::int64_t micros);
	void WaitCondition(RoutinePromise &routine, std::function<bool()> condition, bool until);
	void WaitOperation(RoutinePromise &routine, AsyncOperation operation);

	// Phase 6: resumes every routine whose wait is over, in the order the waits were registered.
	// Waits registered during this call are first looked at next frame.
	void RunDue();

	std::size_t WaitingCount() const;

private:
	enum class WaitKind
	{
		Time,
		Until,
		While,
		Operation,
	};
	// What only conditions and operations need, kept apart so the common timed wait stays small.
	struct Polled
	{
		std::function<bool()> condition;
		AsyncOperation operation;
	};
	struct PendingWait
	{
		RoutinePromise *routine = nullptr; // null once resumed or cancelled
		WaitKind kind = WaitKind::Time;
		std::uint64_t frame = 0;
		std::int64_t dueUs = 0; // timed waits: the time from which it is over
		std::unique_ptr<Polled> polled;
	};
	bool IsDue(const PendingWait &wait) const;
	// The time from which a timed wait is over.
	static std::int64_t DueUs(std::int64_t startUs, std::int64_t micros);
	// Leaves the wait with no routine (and drops what it polled).
	void Clear(PendingWait &wait);
	void Resume(RoutinePromise &routine);
	void Finish(RoutinePromise &routine);
	void Stop(RoutinePromise &routine);
	void StopAllOf(Component &owner);
	PendingWait &AddWait(RoutinePromise &routine, WaitKind kind);

	const FrameTime &clock;
	std::vector<PendingWait> waits;
	// Most frames nothing is due: with no condition or operation to poll, a frame before the
	// earliest end of a timed wait needs no walk. Both are conservative between walks (a wait
	// dropped since still counts) and exact after one.
	std::int64_t earliestDueUs = INT64_MAX;
	std::size_t polledWaits = 0;
	std::size_t droppedWaits = 0; // cleared by Finish since the last walk
	std::uint64_t lastId = 0;
};

} // namespace Engine
