/*
 * Reloads the acts through the session singleton on every enable.
 */
#include "shell/ActsCaller.h"

#include "run/SessionManager.h"

namespace Rivo
{

void ActsCaller::OnEnable()
{
	SessionManager::singleton().ReloadActs();
}

} // namespace Rivo
