#pragma once

#include "services/Invites.h"
#include "services/SocialRecords.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace QEB {

class QEBLibrary;
struct PartyRoomsMembers;

// The party-room client and the cache of the user's current room (a copy is read; answers write it
// from the network thread). It owns the room-invite client. Every answer reaches its callback once,
// on the main thread: null or false when the service refused, after the texts "Request failed with
// status: " with the status and the body (none for 404).
class PartyRooms
{
public:
	template <class T>
	using Response = std::function<void(std::optional<T>)>;

	explicit PartyRooms(QEBLibrary *lib = nullptr) : invites(lib), libReference(lib) {}
	// Wires this client and its invite client to the facade.
	void setLibReference(QEBLibrary *lib)
	{
		libReference = lib;
		invites.setLibReference(lib);
	}

	// Null until a room answer is read, and after the room is deleted or left.
	std::optional<Room> roomCache() const
	{
		std::lock_guard guard(cacheLock);
		return cache;
	}

	// These four store the answer's room (null included) as the cache.
	void createRoom(Response<Room> response, const std::string &name);
	void updateRoomMetadata(const TextMap &metadata, Response<Room> response);
	void getCurrentRoom(Response<Room> response);
	void changeRoomOwner(const User &newOwner, Response<Room> response);
	void changeRoomOwner(int32_t newOwnerUserId, Response<Room> response);

	void updateMyMetadata(const TextMap &metadata, Response<RoomUser> response);
	void getRoomByKey(const std::string &idOrName, Response<Room> response);
	void getFriends(Response<std::vector<PlayFriend>> response);
	// Both empty the cache on success.
	void deleteRoom(std::function<void(bool)> response);
	void leaveRoom(std::function<void(bool)> response);
	void kickUserFromRoom(const User &userToKick, std::function<void(bool)> response);
	void kickUserFromRoom(int32_t userToKickId, std::function<void(bool)> response);

	Invites invites;

private:
	// Keep the cached room's members by member id; no operation calls them yet. Both do nothing
	// without a cached room or member array.
	// Adds the member last unless one with its id is there.
	void AddPartyRoomUserToCache(const RoomUser &roomUserData);
	// Removes the first member with that member's id.
	void RemovePartyRoomUserFromCache(const RoomUser &roomUserData);
	friend struct PartyRoomsMembers;

	void SetCache(std::optional<Room> room);

	QEBLibrary *libReference;
	mutable std::mutex cacheLock;
	std::optional<Room> cache;
};

} // namespace QEB
