#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

#include <vector>

namespace Rivo
{

// One step of a sequence: a wait, then a callback list.
struct ListEventsVfx
{
	float m_Delay = 0; // seconds
	Engine::Event<> m_OnEvent;
};

// Two timed sequences of callbacks on an object (an act's boss mask, the start of the player's
// turn): each step waits its delay, then runs its callbacks, in list order.
class EventSequencing : public Engine::Component
{
public:
	void OnEnterEvents();
	void OnExitEvents();

	// Authored.
	std::vector<ListEventsVfx> m_OnEnter;
	std::vector<ListEventsVfx> m_OnExit;

private:
	Engine::Routine Sequence(const std::vector<ListEventsVfx> *steps);
};

} // namespace Rivo
