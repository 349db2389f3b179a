/*
 * Keeps one completion state for the copies of an operation: callbacks queue in it until Complete
 * runs them, and a routine that awaits unfinished work is handed to its scheduler. An empty
 * operation has no state, so SetProgress and Complete do nothing on it.
 */
#include "engine/AsyncOperation.h"

#include "engine/Log.h"
#include "engine/RoutineScheduler.h"

#include <exception>
#include <string>

namespace Engine {

AsyncOperation AsyncOperation::Pending()
{
	AsyncOperation operation;
	operation.state = std::make_shared<State>();
	return operation;
}

void AsyncOperation::OnCompleted(std::function<void()> callback) const
{
	if (!callback)
		return;
	if (isDone())
		callback();
	else
		state->callbacks.push_back(std::move(callback));
}

void AsyncOperation::SetProgress(float value) const
{
	if (state && !state->done)
		state->progress = value;
}

void AsyncOperation::Complete() const
{
	if (!state || state->done)
		return;
	// Set before the callbacks run, so one that calls OnCompleted again is served at once instead
	// of queued.
	state->done = true;
	state->progress = 1.0f;
	std::vector<std::function<void()>> callbacks;
	callbacks.swap(state->callbacks);
	for (const auto &callback : callbacks)
	{
		try
		{
			callback();
		}
		catch (const std::exception &e)
		{
			Debug::LogError(std::string("Exception in an operation's completion callback: ") + e.what());
		}
	}
}

void AsyncOperation::await_suspend(std::coroutine_handle<RoutinePromise> routine) const
{
	routine.promise().Scheduler().WaitOperation(routine.promise(), *this);
}

} // namespace Engine
