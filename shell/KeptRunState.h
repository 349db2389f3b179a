#pragma once

#include "engine/Ref.h"
#include "run/SessionManager.h"

namespace Rivo
{

// The run state through a reference its caller keeps: a component that asks for it every frame
// skips the look-up while the run state lives (and, as singleton(), makes one when there is none).
inline SessionManager &KeptRunState(Engine::Ref<SessionManager> &kept)
{
	if (SessionManager *state = kept.Get())
		return *state;
	SessionManager &state = SessionManager::singleton();
	kept = state;
	return state;
}

} // namespace Rivo
