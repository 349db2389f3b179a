/*
 * Keeps the one QebWebGL instance behind a mutex, so Initialize and getInstance may run on
 * different threads.
 */
#include "services/QebWebGL.h"

#include <memory>
#include <mutex>

namespace QEB {

namespace {

struct RunnerState
{
	std::mutex lock;
	std::unique_ptr<QebWebGL> instance;
};

RunnerState &State()
{
	// Built on first use, which C++ makes thread-safe.
	static RunnerState state;
	return state;
}

} // namespace

void QebWebGL::Initialize()
{
	RunnerState &state = State();
	std::lock_guard guard(state.lock);
	// Repeated calls keep the first instance, so pointers already handed out stay valid. The
	// private constructor rules out make_unique.
	if (!state.instance)
		state.instance.reset(new QebWebGL());
}

QebWebGL *QebWebGL::getInstance()
{
	RunnerState &state = State();
	std::lock_guard guard(state.lock);
	// Null until Initialize has run.
	return state.instance.get();
}

} // namespace QEB
