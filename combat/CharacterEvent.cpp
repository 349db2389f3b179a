#include "combat/CharacterEvent.h"

namespace Rivo
{

void CharacterEvent::CheckForEvents(ControllerHook &, WhenToCheck whenToCheck, const CardBase *c)
{
	checks.push_back({whenToCheck, c});
}

} // namespace Rivo
