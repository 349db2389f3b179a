/*
 * Sends friend requests, acceptances and removals to the service and keeps a local copy of the
 * last friends state it answered. The overloads that take a user or a friendship pass its id on to
 * the id overload, and the writes end in SendAndHandle, which stores the answered lists through
 * SetCache. Accepting and removing edit the cache first, so a reader sees the change before the
 * service has answered; the next stored answer then overwrites that edit. The cache is touched
 * only under cacheLock, and the lock is released before a request is sent.
 */
#include "services/Friends.h"

#include "services/QebOperation.h"

#include <algorithm>
#include <utility>

namespace QEB {

namespace {

using FriendVector = std::optional<std::vector<Friend>>;

// The first record with the id, in friends, then incoming, then sent; whether it is a friend.
std::pair<Friend *, bool> FindFriendship(FriendsList &list, int32_t id)
{
	const FriendVector *friends = &list.friends;
	// Without a requests record the last two entries are null pointers and the loop skips them,
	// just as it skips a list that holds no value.
	for (FriendVector *records : {&list.friends, list.requests ? &list.requests->incoming : nullptr,
								  list.requests ? &list.requests->sent : nullptr})
	{
		if (!records || !*records)
			continue;
		// The returned pointer points into the vector itself, so it holds only until that vector
		// is changed.
		for (Friend &record : **records)
			if (record.id == id)
				return {&record, records == friends};
	}
	return {nullptr, false};
}

bool RemoveFirst(FriendVector &records, int32_t id)
{
	if (!records)
		return false;
	const auto it = std::find_if(records->begin(), records->end(), [id](const Friend &f) { return f.id == id; });
	if (it == records->end())
		return false;
	records->erase(it);
	return true;
}

} // namespace

void Friends::GetFriends(std::function<void(std::optional<FriendsList>)> response)
{
	// SetCache takes its list by value, so the cache gets a copy and the answer itself stays
	// intact for the callback.
	QebOperation::ReadOnSuccess<FriendsList>(libReference, QebOperation::Get("/api/friends").SucceedsOnlyOn(200),
											 std::move(response), [this](FriendsList &list) { SetCache(list); });
}

void Friends::SendFriendRequest(const User &toUser, std::function<void(bool)> response)
{
	SendFriendRequest(toUser.id, std::move(response));
}

void Friends::SendFriendRequest(int32_t toUserId, std::function<void(bool)> response)
{
	SendAndHandle("/api/friend-request-id", {{"id", toUserId}}, std::move(response));
}

void Friends::SendFriendRequest(const std::string &usernameOrEmail, std::function<void(bool)> response)
{
	SendAndHandle("/api/friend-request", {{"address", usernameOrEmail}}, std::move(response));
}

void Friends::AcceptFriendRequest(const Friend &friendship, std::function<void(bool)> response)
{
	AcceptFriendRequest(friendship.id, std::move(response));
}

void Friends::AcceptFriendRequest(int32_t friendShipId, std::function<void(bool)> response)
{
	{
		// The inner block ends the lock before the request goes out. The mutex is not recursive,
		// so an answer handled on the same thread while it was held would block in SetCache.
		std::lock_guard guard(cacheLock);
		const auto [found, isFriend] = cache ? FindFriendship(*cache, friendShipId) : std::pair<Friend *, bool>();
		if (found)
		{
			// A copy is needed because the erase and the push_back below can move or destroy the
			// record that found points to.
			Friend accepted = *found;
			accepted.accepted = 1;
			if (isFriend)
				*found = accepted; // already a friend: listed once
			else
			{
				if (cache->requests)
					RemoveFirst(cache->requests->incoming, friendShipId);
				// The friends list may be null in an answer, so an empty one is made before the
				// record is appended.
				if (!cache->friends)
					cache->friends.emplace();
				cache->friends->push_back(std::move(accepted));
			}
		}
	}
	SendAndHandle("/api/friend-request/" + std::to_string(friendShipId) + "/accept", QebJson::Json::object(),
				  std::move(response));
}

void Friends::RemoveFriendRequest(const Friend &friendship, std::function<void(bool)> response)
{
	RemoveFriendRequest(friendship.id, std::move(response));
}

void Friends::RemoveFriendRequest(int32_t friendShipId, std::function<void(bool)> response)
{
	{
		std::lock_guard guard(cacheLock);
		// The conditions stop at the first list that held the id, so one record at most is
		// removed. With id 7 in both friends and incoming, only the friends entry goes.
		if (cache && !RemoveFirst(cache->friends, friendShipId) && cache->requests &&
			!RemoveFirst(cache->requests->incoming, friendShipId))
			RemoveFirst(cache->requests->sent, friendShipId);
	}
	SendAndHandle("/api/friend/" + std::to_string(friendShipId) + "/delete", QebJson::Json::object(),
				  std::move(response));
}

void Friends::SendAndHandle(const std::string &path, QebJson::Json payload, std::function<void(bool)> response)
{
	QebOperation::Send<bool>(
		libReference, QebOperation::Post(path, std::move(payload)), std::move(response),
		[this](const QebWebResponse &answer, QebReply<bool> &reply) {
			if (answer.StatusCode != QebWebResponse::RESPONSE_UNPROCESSABLE && !answer.isSuccessful())
				return reply(false);
			// The cache is replaced before the reply, so a callback that reads friendsCache finds
			// this answer or a newer state.
			SetCache(QebJson::Deserialize<FriendsList>(answer));
			reply(true);
		},
		false);
}

void Friends::SetCache(FriendsList list)
{
	std::lock_guard guard(cacheLock);
	cache = std::move(list);
}

} // namespace QEB
