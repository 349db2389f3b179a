/*
 * Sends the room-invite requests and keeps a local list of invites in step with their answers.
 * Lists are fetched through ReadList, while cancel, accept and decline go through Answer; both
 * give QebOperation a lambda that edits the cache. Those lambdas capture this, so the object has
 * to exist for as long as a request may be answered. The cache is guarded by cacheLock, a
 * non-recursive mutex, so code holding it must not call a method that locks it again.
 */
#include "services/Invites.h"

#include "services/QebOperation.h"

#include <algorithm>

namespace QEB {

void Invites::getPendingInvitesForRoom(Response<InviteList> response)
{
	// The whole cache is replaced, so invites gathered from the user's own or sent lists are
	// dropped unless this answer holds them too.
	ReadList("/api/party-room/invites", std::move(response), [this](InviteList &list) {
		std::lock_guard guard(cacheLock);
		cache = InviteList(list); // a fresh vector: its maps cannot be assigned element by element
	});
}

void Invites::clearPendingInvites(std::function<void(bool)> response)
{
	QebOperation::StatusOnly(
		libReference,
		QebOperation::Delete("/api/user/party-room/clear-invites").ReportsFailures(QebOperation::RequestFailedTexts()),
		std::move(response), [this] {
			std::lock_guard guard(cacheLock);
			cache.clear();
		});
}

void Invites::sendInvite(const PlayFriend &friendToInvite, Response<RoomInvite> response)
{
	sendInvite(friendToInvite.userId, std::move(response));
}

void Invites::sendInvite(int32_t toUserId, Response<RoomInvite> response)
{
	QebOperation::ReadDataOnSuccess<RoomInvite>(
		libReference,
		QebOperation::Post("/api/party-room/invite/" + std::to_string(toUserId), std::nullopt)
			.ReportsFailures(QebOperation::RequestFailedTexts()),
		std::move(response), [this](std::optional<RoomInvite> &invite) {
			if (!invite)
				return;
			std::lock_guard guard(cacheLock);
			cache.push_back(*invite);
		});
}

void Invites::getMyInvites(Response<InviteList> response)
{
	ReadList("/api/user/party-room/invites", std::move(response), [this](InviteList &list) {
		// No lock is held around the loop, because AddInviteToCacheIfNotExists takes it for each
		// invite. With ids 4 and 5 cached, an answer of 5 and 6 adds 6 and leaves the older 5
		// untouched.
		for (const RoomInvite &invite : list)
			AddInviteToCacheIfNotExists(invite);
	});
}

void Invites::getMySentInvites(Response<InviteList> response)
{
	ReadList("/api/user/party-room/sent-invites", std::move(response), [this](InviteList &list) {
		for (const RoomInvite &invite : list)
			AddInviteToCacheIfNotExists(invite);
	});
}

void Invites::cancelSentInvite(const RoomInvite &invite, Response<InviteList> response)
{
	cancelSentInvite(invite.id, std::move(response));
}

void Invites::cancelSentInvite(int32_t inviteId, Response<InviteList> response)
{
	Answer("/api/user/party-room/cancel-invite/" + std::to_string(inviteId), inviteId, std::move(response));
}

void Invites::acceptInvite(const RoomInvite &invite, Response<InviteList> response)
{
	acceptInvite(invite.id, std::move(response));
}

void Invites::acceptInvite(int32_t inviteId, Response<InviteList> response)
{
	Answer("/api/user/party-room/invites/" + std::to_string(inviteId) + "/accept", inviteId, std::move(response));
}

void Invites::declineInvite(const RoomInvite &invite, Response<InviteList> response)
{
	declineInvite(invite.id, std::move(response));
}

void Invites::declineInvite(int32_t inviteId, Response<InviteList> response)
{
	Answer("/api/user/party-room/invites/" + std::to_string(inviteId) + "/decline", inviteId, std::move(response));
}

std::optional<Invites::InviteList> Invites::GetMyInvitesFromCache() const
{
	return InvitesOfCurrentUser(false);
}

std::optional<Invites::InviteList> Invites::GetMySentInvitesFromCache() const
{
	return InvitesOfCurrentUser(true);
}

std::optional<RoomInvite> Invites::GetInviteFromCache(int32_t inviteId) const
{
	std::lock_guard guard(cacheLock);
	const auto it =
		std::find_if(cache.begin(), cache.end(), [inviteId](const RoomInvite &i) { return i.id == inviteId; });
	// A copy goes out, since a pointer into the vector could dangle once the lock is released.
	return it == cache.end() ? std::nullopt : std::optional<RoomInvite>(*it);
}

void Invites::AddInviteToCacheIfNotExists(const RoomInvite &invite)
{
	// Search and append share one lock; otherwise two threads could both miss the id and both
	// append it.
	std::lock_guard guard(cacheLock);
	if (std::none_of(cache.begin(), cache.end(), [&invite](const RoomInvite &i) { return i.id == invite.id; }))
		cache.push_back(invite);
}

bool Invites::RemoveInviteFromCache(int32_t inviteId)
{
	std::lock_guard guard(cacheLock);
	const auto it =
		std::find_if(cache.begin(), cache.end(), [inviteId](const RoomInvite &i) { return i.id == inviteId; });
	if (it == cache.end())
		return false;
	cache.erase(it);
	return true;
}

void Invites::ReadList(const std::string &path, Response<InviteList> response, std::function<void(InviteList &)> adjust)
{
	QebOperation::ReadDataOnSuccess<InviteList>(
		libReference, QebOperation::Get(path).ReportsFailures(QebOperation::RequestFailedTexts()), std::move(response),
		[adjust = std::move(adjust)](std::optional<InviteList> &list) {
			// An answer without a list leaves the cache as it was instead of emptying it.
			if (list)
				adjust(*list);
		});
}

void Invites::Answer(const std::string &path, int32_t inviteId, Response<InviteList> response)
{
	// The lambda ignores the returned list and removes by id alone, so the entry goes even when
	// that list is null.
	QebOperation::ReadDataOnSuccess<InviteList>(
		libReference, QebOperation::Post(path, std::nullopt).ReportsFailures(QebOperation::RequestFailedTexts()),
		std::move(response), [this, inviteId](std::optional<InviteList> &) { RemoveInviteFromCache(inviteId); });
}

std::optional<Invites::InviteList> Invites::InvitesOfCurrentUser(bool sent) const
{
	// The user is fetched before locking, so cacheLock is not held during the call into the
	// library.
	const std::shared_ptr<const User> user = libReference ? libReference->currentUser() : nullptr;
	std::lock_guard guard(cacheLock);
	if (cache.empty())
		return std::nullopt;
	InviteList mine;
	if (!user)
		return mine;
	for (const RoomInvite &invite : cache)
	{
		// For current user 7 and cached invites from 7 to 9 and from 9 to 7, sent picks the first
		// and otherwise the second is picked; an invite lacking that party is skipped.
		const std::optional<User> &party = sent ? invite.fromUser : invite.toUser;
		if (party && party->id == user->id)
			mine.push_back(invite);
	}
	return mine;
}

} // namespace QEB
