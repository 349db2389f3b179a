#include "combat/EventSequencing.h"

namespace Rivo
{

void EventSequencing::OnEnterEvents()
{
	StartRoutine(Sequence(&m_OnEnter));
}

void EventSequencing::OnExitEvents()
{
	StartRoutine(Sequence(&m_OnExit));
}

Engine::Routine EventSequencing::Sequence(const std::vector<ListEventsVfx> *steps)
{
	// The lists belong to this component, and its routines end with it.
	for (std::size_t i = 0; i < steps->size(); ++i)
	{
		co_await Engine::Wait((*steps)[i].m_Delay);
		if (i < steps->size())
			(*steps)[i].m_OnEvent.Invoke();
	}
}

} // namespace Rivo
