/*
 * Sends the party-room requests and keeps the cached current room in step with their answers.
 * Requests that return data go through ReadRoomAnswer, and those about the user's own room pass it
 * a hook that stores the result; deleteRoom and leaveRoom use StatusOnly with a step that empties
 * the cache. The hooks run on the network thread, so cache access goes through cacheLock. They
 * also capture this, so the object has to outlive its pending requests.
 */
#include "services/PartyRooms.h"

#include "services/QebOperation.h"

#include <algorithm>

namespace QEB {

namespace {

// Gives its requests the same failure texts and an optional hook on the answer. The hook receives
// the optional itself and must cope with null.
template <class T>
void ReadRoomAnswer(QEBLibrary *lib, QebOperation::Call call, PartyRooms::Response<T> response,
					std::function<void(std::optional<T> &)> adjust = {})
{
	QebOperation::ReadDataOnSuccess<T>(lib, call.ReportsFailures(QebOperation::RequestFailedTexts()),
									   std::move(response), [adjust = std::move(adjust)](std::optional<T> &data) {
										   // Calling an empty std::function throws, and requests
										   // that leave the cache alone pass no hook.
										   if (adjust)
											   adjust(data);
									   });
}

} // namespace

void PartyRooms::createRoom(Response<Room> response, const std::string &name)
{
	ReadRoomAnswer<Room>(libReference, QebOperation::Post("/api/party-room", QebJson::Json{{"name", name}}),
						 std::move(response), [this](std::optional<Room> &room) { SetCache(room); });
}

// The cache isn't changed when the request is sent, only when the answer brings the room back.
void PartyRooms::updateRoomMetadata(const TextMap &metadata, Response<Room> response)
{
	ReadRoomAnswer<Room>(libReference,
						 QebOperation::Put("/api/party-room", QebJson::Json{{"metadata", QebJson::Write(metadata)}}),
						 std::move(response), [this](std::optional<Room> &room) { SetCache(room); });
}

void PartyRooms::getCurrentRoom(Response<Room> response)
{
	ReadRoomAnswer<Room>(libReference, QebOperation::Get("/api/party-room"), std::move(response),
						 [this](std::optional<Room> &room) { SetCache(room); });
}

void PartyRooms::changeRoomOwner(const User &newOwner, Response<Room> response)
{
	changeRoomOwner(newOwner.id, std::move(response));
}

void PartyRooms::changeRoomOwner(int32_t newOwnerUserId, Response<Room> response)
{
	ReadRoomAnswer<Room>(
		libReference, QebOperation::Put("/api/party-room/change-owner/" + std::to_string(newOwnerUserId), std::nullopt),
		std::move(response), [this](std::optional<Room> &room) { SetCache(room); });
}

// No hook: the answer is one member, not a room, so the cached room keeps this member's earlier
// metadata until a room answer replaces it.
void PartyRooms::updateMyMetadata(const TextMap &metadata, Response<RoomUser> response)
{
	ReadRoomAnswer<RoomUser>(
		libReference, QebOperation::Put("/api/user/party-room", QebJson::Json{{"metadata", QebJson::Write(metadata)}}),
		std::move(response));
}

void PartyRooms::getRoomByKey(const std::string &idOrName, Response<Room> response)
{
	// Free text goes through Segment because a slash in it would change the path; numeric ids need
	// no such step. The room found may not be the user's own, so it isn't cached.
	ReadRoomAnswer<Room>(libReference, QebOperation::Get("/api/party-room/by-key/" + QebOperation::Segment(idOrName)),
						 std::move(response));
}

void PartyRooms::getFriends(Response<std::vector<PlayFriend>> response)
{
	ReadRoomAnswer<std::vector<PlayFriend>>(libReference, QebOperation::Get("/api/party-rooms/all-friends"),
											std::move(response));
}

void PartyRooms::deleteRoom(std::function<void(bool)> response)
{
	QebOperation::StatusOnly(
		libReference, QebOperation::Delete("/api/party-room").ReportsFailures(QebOperation::RequestFailedTexts()),
		std::move(response), [this] { SetCache(std::nullopt); });
}

void PartyRooms::leaveRoom(std::function<void(bool)> response)
{
	QebOperation::StatusOnly(
		libReference,
		QebOperation::Delete("/api/user/leave-current-room").ReportsFailures(QebOperation::RequestFailedTexts()),
		std::move(response), [this] { SetCache(std::nullopt); });
}

void PartyRooms::kickUserFromRoom(const User &userToKick, std::function<void(bool)> response)
{
	kickUserFromRoom(userToKick.id, std::move(response));
}

// Leaves the cache alone: the kicked user stays in the cached list until the next room answer.
void PartyRooms::kickUserFromRoom(int32_t userToKickId, std::function<void(bool)> response)
{
	QebOperation::StatusOnly(libReference,
							 QebOperation::Delete("/api/user/party-room/kick/" + std::to_string(userToKickId))
								 .ReportsFailures(QebOperation::RequestFailedTexts()),
							 std::move(response));
}

void PartyRooms::AddPartyRoomUserToCache(const RoomUser &roomUserData)
{
	// Held to the end, since a SetCache in between would destroy the vector that users refers to.
	std::lock_guard guard(cacheLock);
	if (!cache || !cache->users)
		return;
	std::vector<RoomUser> &users = *cache->users;
	// With ids 3 and 7 cached, adding 9 gives 3, 7, 9; adding 7 changes nothing, not even that
	// member's other data.
	if (std::none_of(users.begin(), users.end(), [&](const RoomUser &user) { return user.id == roomUserData.id; }))
		users.push_back(roomUserData);
}

void PartyRooms::RemovePartyRoomUserFromCache(const RoomUser &roomUserData)
{
	std::lock_guard guard(cacheLock);
	if (!cache || !cache->users)
		return;
	std::vector<RoomUser> &users = *cache->users;
	const auto it =
		std::find_if(users.begin(), users.end(), [&](const RoomUser &user) { return user.id == roomUserData.id; });
	// Erasing end() is undefined, so an unknown id must stop here.
	if (it != users.end())
		users.erase(it);
}

// Takes its own copy: the hooks pass the answer as an lvalue, which is copied before the lock is
// taken and stays intact for the callback.
void PartyRooms::SetCache(std::optional<Room> room)
{
	std::lock_guard guard(cacheLock);
	cache = std::move(room);
}

} // namespace QEB
