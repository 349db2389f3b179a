#pragma once

#include "engine/Routine.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// The handle of a piece of work that completes on a later frame (a scene load, the start of the
// localisation). Copies share one state. A routine may co_await it: it resumes in phase 6 of the
// frame the work completes (at once when it is already done). A default-constructed operation
// is empty and reads as done, so awaiting a refused request never hangs.
class AsyncOperation
{
public:
	AsyncOperation() = default;
	// A new operation that is not done yet.
	static AsyncOperation Pending();

	bool IsValid() const { return state != nullptr; }
	bool isDone() const { return !state || state->done; }
	// 0 until done, then 1 (or what the producer reports in between).
	float progress() const { return !state ? 1.0f : state->progress; }
	// Called on the main thread when the work completes; at once when it already has.
	void OnCompleted(std::function<void()> callback) const;

	// For the producer of the work.
	void SetProgress(float value) const;
	void Complete() const;

	bool await_ready() const noexcept { return isDone(); }
	void await_suspend(std::coroutine_handle<RoutinePromise> routine) const;
	void await_resume() const noexcept {}

	bool operator==(const AsyncOperation &other) const { return state == other.state; }

private:
	struct State
	{
		bool done = false;
		float progress = 0.0f;
		std::vector<std::function<void()>> callbacks;
	};
	std::shared_ptr<State> state;
};

} // namespace Engine
