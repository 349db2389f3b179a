/*
 * Checks the number, negative ones included, before invoking the callback list.
 */
#include "combat/EventAnim.h"

namespace Rivo
{

void EventAnim::PlayEventAnim(int i)
{
	if (i >= 0 && i < static_cast<int>(EventAnimm.size()))
		EventAnimm[static_cast<std::size_t>(i)].Invoke();
}

} // namespace Rivo
