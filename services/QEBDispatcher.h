#pragma once

#include <cstddef>
#include <functional>

namespace QEB {

// The main-thread queue: any thread appends actions, the owner of the frame drains them once per
// frame, and every callback of the library runs there. Actions run outside the queue's lock, in the
// order they were queued; an action queued by a running action runs in the same drain, one queued by
// another thread during a drain runs in the next. A failing action does not stop those behind it.
class QEBDispatcher
{
public:
	// Start-up hook: creates the one persistent dispatcher object.
	static void Initialize();
	static QEBDispatcher *GetInstance();

	// Callable from any thread.
	static void DispatchToMainThread(std::function<void()> action);
	// Runs every queued action on the calling thread; returns how many ran.
	static std::size_t Drain();
	// Per frame: a cheap check of the queued flag, then a drain when it is set.
	void Update();

private:
	QEBDispatcher() = default;
};

} // namespace QEB
