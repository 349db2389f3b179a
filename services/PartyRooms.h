#pragma once

#include "services/Invites.h"
#include "services/SocialRecords.h"

#include <mutex>
#include <optional>

namespace QEB {

class QEBLibrary;

// The party-room client and the cache of the user's current room (a copy is read; answers write it
// from the network thread). It owns the room-invite client.
class PartyRooms
{
public:
	explicit PartyRooms(QEBLibrary *lib = nullptr) : invites(lib), libReference(lib) {}
	// Wires this client and its invite client to the facade.
	void setLibReference(QEBLibrary *lib)
	{
		libReference = lib;
		invites.setLibReference(lib);
	}

	// Null until a room answer is read.
	std::optional<Room> roomCache() const
	{
		std::lock_guard guard(cacheLock);
		return cache;
	}

	Invites invites;

private:
	QEBLibrary *libReference;
	mutable std::mutex cacheLock;
	std::optional<Room> cache;
};

} // namespace QEB
