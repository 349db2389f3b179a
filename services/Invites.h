#pragma once

#include "services/SocialRecords.h"

#include <mutex>
#include <vector>

namespace QEB {

class QEBLibrary;

// The room-invite client and its cache of known invites (a copy is read; answers write it from
// the network thread).
class Invites
{
public:
	explicit Invites(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibReference(QEBLibrary *lib) { libReference = lib; }

	std::vector<RoomInvite> invitesCache() const
	{
		std::lock_guard guard(cacheLock);
		return cache;
	}

private:
	QEBLibrary *libReference;
	mutable std::mutex cacheLock;
	std::vector<RoomInvite> cache;
};

} // namespace QEB
