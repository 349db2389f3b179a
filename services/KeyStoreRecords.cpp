/*
 * Downloads a leaderboard entry's replay; the callback sits in a shared block that the pending
 * download also owns, so the entry may be gone when it finishes.
 */
#include "services/KeyStoreRecords.h"

#include "services/QEBDispatcher.h"
#include "services/QEBLibrary.h"
#include "services/QebFileDownload.h"

namespace QEB {

void LeaderboardEntry::downloadReplay(const std::string &targetFile, std::function<void(bool)> response)
{
	if (!hasReplay)
	{
		if (response)
			response(false);
		return;
	}
	if (!downloadResponse)
		downloadResponse = std::make_shared<PendingDownload>();
	{
		std::lock_guard guard(downloadResponse->lock);
		downloadResponse->response = std::move(response);
	}
	QebFileDownload::Start(QEBLibrary::API_URL() + "/api/download-replay/" + std::to_string(id), targetFile,
						   [pending = downloadResponse](bool succeeded) {
							   QEBDispatcher::DispatchToMainThread([pending, succeeded] {
								   // The callback is copied under the lock but run after it, so it
								   // can start another download on this entry without deadlocking.
								   std::function<void(bool)> response;
								   {
									   std::lock_guard guard(pending->lock);
									   response = pending->response;
								   }
								   if (response)
									   response(succeeded);
							   });
						   });
}

} // namespace QEB
