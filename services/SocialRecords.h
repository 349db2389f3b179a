/*
 * Plain data records for friends, rooms and invites. Each record's Fields() pairs a JSON member
 * name with the C++ member that holds it, and records nest through optional members and lists. A
 * record used inside another must be defined first, which is why RoomUser precedes Room and Room
 * precedes RoomInvite. A new member is exchanged only once it is also listed in Fields().
 */
#pragma once

#include "services/QEBEmptyArrayDictionaryConverter.h"
#include "services/QebJson.h"
#include "services/UserRecords.h"

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

// Records of friends, party rooms and room invites.
namespace QEB {

// One friendship or friend request, as the user sees it.
struct Friend
{
	// Not interchangeable with userId: this one names the relation, the other the person.
	int32_t id = 0; // the friendship's id, which accept and remove take
	Text name;
	Text address;
	Text email;
	int32_t userId = 0; // the friend's user id
	bool online = false;
	Text inGame;
	// Optional, so a missing value stays distinct from 0. Test the number as well as its presence,
	// because an optional holding 0 still counts as present.
	std::optional<int32_t> accepted; // 1 once accepted
	Text displayName;
	Text profileImage;
	Text bio;

	static auto Fields()
	{
		// The JSON names mix two styles, "user_id" beside "displayName" and "inGame", and must be
		// kept letter for letter.
		return std::make_tuple(Field("id", &Friend::id), Field("name", &Friend::name), Field("address", &Friend::address),
							   Field("email", &Friend::email), Field("user_id", &Friend::userId),
							   Field("online", &Friend::online), Field("inGame", &Friend::inGame),
							   Field("accepted", &Friend::accepted), Field("displayName", &Friend::displayName),
							   Field("profileImage", &Friend::profileImage), Field("bio", &Friend::bio));
	}
};

// Open friend requests, split by direction.
struct FriendRequests
{
	// Both lists start out empty rather than absent, but remain optional, so check them before
	// reading.
	std::optional<std::vector<Friend>> incoming = std::vector<Friend>(); // sent to the user
	std::optional<std::vector<Friend>> sent = std::vector<Friend>();	 // sent by the user

	static auto Fields()
	{
		return std::make_tuple(Field("incoming", &FriendRequests::incoming), Field("sent", &FriendRequests::sent));
	}
};

struct FriendsList
{
	std::optional<std::vector<Friend>> friends = std::vector<Friend>();
	// Starts absent, unlike the friends list above, so a caller must check it before reaching the
	// two request lists.
	std::optional<FriendRequests> requests;

	static auto Fields()
	{
		return std::make_tuple(Field("friends", &FriendsList::friends), Field("requests", &FriendsList::requests));
	}
};

// Payload offered to callers for friend-request notifications.
struct FriendRequestData
{
	// The members are spelled as in the JSON. The first id is the relation's, the second the other
	// person's.
	int32_t friendship_id = 0;
	int32_t friend_id = 0;
	bool online = false;

	static auto Fields()
	{
		return std::make_tuple(Field("friendship_id", &FriendRequestData::friendship_id),
							   Field("friend_id", &FriendRequestData::friend_id),
							   Field("online", &FriendRequestData::online));
	}
};

// A friend as offered for inviting. Its own online and inGame take those members of the answer in
// place of the inherited ones.
struct PlayFriend : Friend
{
	// These hide the inherited members of the same name instead of replacing them. Code that reads
	// a PlayFriend through a Friend reference sees the inherited online and inGame, which Fields()
	// below does not list and which keep their initial values.
	bool online = false;
	bool busy = false;
	Text inGame;

	static auto Fields()
	{
		// The inherited members are listed one by one instead of joining Friend::Fields(), which
		// would bring in "online" and "inGame" a second time, bound to the hidden members.
		return std::make_tuple(
			QebField<Friend, int32_t>{"id", &Friend::id}, QebField<Friend, Text>{"name", &Friend::name},
			QebField<Friend, Text>{"address", &Friend::address}, QebField<Friend, Text>{"email", &Friend::email},
			QebField<Friend, int32_t>{"user_id", &Friend::userId},
			QebField<Friend, std::optional<int32_t>>{"accepted", &Friend::accepted},
			QebField<Friend, Text>{"displayName", &Friend::displayName},
			QebField<Friend, Text>{"profileImage", &Friend::profileImage}, QebField<Friend, Text>{"bio", &Friend::bio},
			Field("online", &PlayFriend::online), Field("busy", &PlayFriend::busy),
			Field("inGame", &PlayFriend::inGame));
	}
};

using RoomMetadataConverter = QEBEmptyArrayDictionaryConverter<std::string, Text>;

// One member of a room, with presence and metadata of their own beside the user record.
struct RoomUser
{
	int32_t id = 0;
	std::optional<User> user;
	bool online = false;
	Text inGame;
	std::optional<TextMap> metadata;

	static auto Fields()
	{
		// Room and RoomUser metadata both pass through RoomMetadataConverter; a plain Field here
		// would bypass it.
		return std::make_tuple(Field("id", &RoomUser::id), Field("user", &RoomUser::user),
							   Field("online", &RoomUser::online), Field("inGame", &RoomUser::inGame),
							   ConvertedField<RoomMetadataConverter>("metadata", &RoomUser::metadata));
	}
};

struct Room
{
	int32_t id = 0;
	Text name;
	std::optional<TextMap> metadata;
	std::optional<User> owner;
	// Absent until filled, which differs from a present but empty list.
	std::optional<std::vector<RoomUser>> users;

	static auto Fields()
	{
		return std::make_tuple(Field("id", &Room::id), Field("name", &Room::name),
							   ConvertedField<RoomMetadataConverter>("metadata", &Room::metadata),
							   Field("owner", &Room::owner), Field("users", &Room::users));
	}
};

// An invite carries whole records for both users and the room, each of which may be absent.
struct RoomInvite
{
	int32_t id = 0;
	std::optional<User> fromUser;
	std::optional<User> toUser;
	std::optional<Room> room;

	static auto Fields()
	{
		return std::make_tuple(Field("id", &RoomInvite::id), Field("from_user", &RoomInvite::fromUser),
							   Field("to_user", &RoomInvite::toUser), Field("room", &RoomInvite::room));
	}
};

} // namespace QEB
