/*
 * Answers a Steam login locally through the main-thread queue; the queued answer is dropped once
 * init has replaced the clients.
 */
#include "services/QEBSteam.h"

#include "services/QEBDispatcher.h"
#include "services/QEBLibrary.h"

namespace QEB {

void QEBSteam::steamLogin(const Text &, std::function<void(QEBAccountSteamResponse)> response)
{
	if (!response || !libRef)
		return;
	QEBDispatcher::DispatchToMainThread([owner = libRef->ClientToken(), response = std::move(response)] {
		if (!owner.expired())
			response(QEBAccountSteamResponse());
	});
}

} // namespace QEB
