#pragma once

#include "services/SocialRecords.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace QEB {

class QEBLibrary;

// The room-invite client and its cache of known invites (a copy is read; answers write it from the
// network thread). Every answer reaches its callback once, on the main thread: null or false when
// the service refused, after the texts "Request failed with status: " with the status and the body
// (none for 404).
class Invites
{
public:
	using InviteList = std::vector<RoomInvite>;
	template <class T>
	using Response = std::function<void(std::optional<T>)>;

	explicit Invites(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibReference(QEBLibrary *lib) { libReference = lib; }

	InviteList invitesCache() const
	{
		std::lock_guard guard(cacheLock);
		return cache;
	}

	// Replaces the cache with the answer's list, when it has one.
	void getPendingInvitesForRoom(Response<InviteList> response);
	// Empties the cache on success.
	void clearPendingInvites(std::function<void(bool)> response);
	// Appends the answer's invite to the cache.
	void sendInvite(const PlayFriend &friendToInvite, Response<RoomInvite> response);
	void sendInvite(int32_t toUserId, Response<RoomInvite> response);
	// Add the answer's invites not cached yet.
	void getMyInvites(Response<InviteList> response);
	void getMySentInvites(Response<InviteList> response);
	// These take the invite out of the cache on success.
	void cancelSentInvite(const RoomInvite &invite, Response<InviteList> response);
	void cancelSentInvite(int32_t inviteId, Response<InviteList> response);
	void acceptInvite(const RoomInvite &invite, Response<InviteList> response);
	void acceptInvite(int32_t inviteId, Response<InviteList> response);
	void declineInvite(const RoomInvite &invite, Response<InviteList> response);
	void declineInvite(int32_t inviteId, Response<InviteList> response);

	// The cached invites to (or from) the current user, in cache order; null when the cache is
	// empty, an empty list without a current user.
	std::optional<InviteList> GetMyInvitesFromCache() const;
	std::optional<InviteList> GetMySentInvitesFromCache() const;
	std::optional<RoomInvite> GetInviteFromCache(int32_t inviteId) const;
	void AddInviteToCacheIfNotExists(const RoomInvite &invite);
	// True when a cached invite with the id was removed.
	bool RemoveInviteFromCache(int32_t inviteId);

private:
	void ReadList(const std::string &path, Response<InviteList> response, std::function<void(InviteList &)> adjust);
	void Answer(const std::string &path, int32_t inviteId, Response<InviteList> response);
	std::optional<InviteList> InvitesOfCurrentUser(bool sent) const;

	QEBLibrary *libReference;
	mutable std::mutex cacheLock;
	InviteList cache;
};

} // namespace QEB
