/*
 * Runs the party-room client and its invites against a loopback server and checks the request each
 * operation sends, the value its callback gets and what the room and invite caches hold
 * afterwards. Most tests script one answer per call through Answer<T> and then read the cache with
 * roomCache() or invitesCache(). A cache keeps its content from one step of a test to the next, so
 * the steps depend on their order: many expectations hold only because of what an earlier answer
 * left behind. The small JSON builders supply the answers, and the id lists make cache content
 * easy to compare.
 */
#include "OneAnswer.h"

#include <gtest/gtest.h>

using namespace QEB;

namespace {

using OptRoom = std::optional<Room>;
using InviteList = std::optional<std::vector<RoomInvite>>;

// A game key that appears in no error text (texts are masked for it).
const char *GAME_KEY = "a-long-game-key";
// Room 3 with a single member entry: 30 is the id of the entry, 1 that of the user behind it. The
// room's metadata is an object and the member's is an empty array, so one answer covers both
// forms.
const char *ROOM = R"({"data":{"id":3,"name":"duo","metadata":{"mode":"duo"},"owner":{"id":1},)"
				   R"("users":[{"id":30,"user":{"id":1},"online":true,"metadata":[]}]}})";

// Gives the bare invite without a "data" envelope, so that it fits into a list, into an envelope
// or straight into Deserialize. InviteText(9) gives
// {"id":9,"from_user":{"id":1},"to_user":{"id":2}}.
std::string InviteText(int id, int from = 1, int to = 2)
{
	return R"({"id":)" + std::to_string(id) + R"(,"from_user":{"id":)" + std::to_string(from) +
		   R"(},"to_user":{"id":)" + std::to_string(to) + "}}";
}
// No invites give {"data":[]}, a list that is there but empty. The tests keep that apart from
// {"data":null}, which reaches a callback as null.
std::string InviteListText(const std::vector<std::string> &invites)
{
	std::string text = R"({"data":[)";
	// The comma goes before each element but the first, since JSON allows none at the end.
	for (std::size_t i = 0; i < invites.size(); ++i)
		text += (i ? "," : "") + invites[i];
	return text + "]}";
}

// Keeps order and repeats, so a comparison also shows where an invite was added and how often it
// is cached.
std::vector<int32_t> Ids(const std::vector<RoomInvite> &invites)
{
	std::vector<int32_t> ids;
	for (const RoomInvite &invite : invites)
		ids.push_back(invite.id);
	return ids;
}

} // namespace

// The room client's member-cache helpers, which no operation calls yet.
struct QEB::PartyRoomsMembers
{
	static void Add(PartyRooms &rooms, int32_t id) { rooms.AddPartyRoomUserToCache(Member(id)); }
	// The member is built anew for the call, so a cached one can be matched only by its values,
	// not by its address.
	static void Remove(PartyRooms &rooms, int32_t id) { rooms.RemovePartyRoomUserFromCache(Member(id)); }
	static void Cache(PartyRooms &rooms, std::optional<Room> room) { rooms.SetCache(std::move(room)); }
	// The inGame text is derived from the id (7 gives "id 7"), which lets a test see that the
	// whole member was stored and not just its id.
	static RoomUser Member(int32_t id)
	{
		RoomUser member;
		member.id = id;
		member.inGame = "id " + std::to_string(id);
		return member;
	}
};

namespace {

// No room, no member list and an empty list all give an empty result; a test that cares about the
// difference has to check has_value() as well.
std::vector<int32_t> MemberIds(const PartyRooms &rooms)
{
	std::vector<int32_t> ids;
	// The local copy keeps the members alive for the whole loop, whatever roomCache() returns.
	const std::optional<Room> room = rooms.roomCache();
	if (room && room->users)
		for (const RoomUser &member : *room->users)
			ids.push_back(member.id);
	return ids;
}

} // namespace

TEST(PartyRooms, MemberCacheHelpersKeepEachMemberIdOnce)
{
	PartyRooms rooms;
	using M = PartyRoomsMembers;
	// Without a room, or a room without a member list, they do nothing.
	M::Add(rooms, 1);
	M::Remove(rooms, 1);
	EXPECT_FALSE(rooms.roomCache().has_value());
	M::Cache(rooms, Room());
	M::Add(rooms, 1);
	EXPECT_FALSE(rooms.roomCache()->users.has_value());

	Room room;
	room.users = std::vector<RoomUser>{M::Member(5), M::Member(6)};
	M::Cache(rooms, room);
	M::Add(rooms, 7);
	M::Add(rooms, 5); // already there
	EXPECT_EQ(MemberIds(rooms), (std::vector<int32_t>{5, 6, 7}));
	// The new member is at the back, so adding appends, and its text came along with the id.
	EXPECT_EQ(rooms.roomCache()->users->back().inGame, "id 7");
	M::Remove(rooms, 6);
	M::Remove(rooms, 9); // not there
	EXPECT_EQ(MemberIds(rooms), (std::vector<int32_t>{5, 7}));
	M::Remove(rooms, 5);
	M::Remove(rooms, 7);
	EXPECT_EQ(MemberIds(rooms), std::vector<int32_t>{});
	// Removing the last member leaves an empty list, not an absent one. The difference counts,
	// because adding does nothing when the list is absent.
	EXPECT_TRUE(rooms.roomCache()->users.has_value());
}

// The rows pass {} where the callback goes, so each operation must also cope with an answer that
// nobody waits for. The lambdas capture the locals below by reference, which works because
// ExpectRequests runs all rows before it returns.
TEST(PartyRooms, SendsItsRequests)
{
	User five;
	five.id = 5;
	PlayFriend pal;
	// The two ids differ on purpose: the path /api/party-room/invite/8 shows that the user's id is
	// sent and not the friendship's.
	pal.id = 70; // the friendship
	pal.userId = 8;
	RoomInvite invite;
	invite.id = 12;
	TextMap metadata;
	metadata["mode"] = "duo";
	// A key without a value must be sent as null and not dropped, as the two metadata rows expect.
	metadata["open"] = std::nullopt;
	// Text put into a path is escaped, so the key "duo room" becomes duo%20room. The last lambda
	// names its return type because a plain lambda would return a copy of the client instead of
	// the library's own.
	ExpectRequests<PartyRooms>(
		{
			{"create", [](PartyRooms &p) { p.createRoom({}, "duo"); }, "POST", "/api/party-room", R"({"name":"duo"})"},
			{"room metadata", [&](PartyRooms &p) { p.updateRoomMetadata(metadata, {}); }, "PUT", "/api/party-room",
			 R"({"metadata":{"mode":"duo","open":null}})"},
			{"my metadata", [&](PartyRooms &p) { p.updateMyMetadata(metadata, {}); }, "PUT", "/api/user/party-room",
			 R"({"metadata":{"mode":"duo","open":null}})"},
			{"by key", [](PartyRooms &p) { p.getRoomByKey("duo room", {}); }, "GET",
			 "/api/party-room/by-key/duo%20room", ""},
			{"current", [](PartyRooms &p) { p.getCurrentRoom({}); }, "GET", "/api/party-room", ""},
			{"friends", [](PartyRooms &p) { p.getFriends({}); }, "GET", "/api/party-rooms/all-friends", ""},
			{"delete", [](PartyRooms &p) { p.deleteRoom({}); }, "DELETE", "/api/party-room", ""},
			{"leave", [](PartyRooms &p) { p.leaveRoom({}); }, "DELETE", "/api/user/leave-current-room", ""},
			{"owner", [&](PartyRooms &p) { p.changeRoomOwner(five, {}); }, "PUT", "/api/party-room/change-owner/5", ""},
			{"kick", [](PartyRooms &p) { p.kickUserFromRoom(6, {}); }, "DELETE", "/api/user/party-room/kick/6", ""},
			{"pending", [](PartyRooms &p) { p.invites.getPendingInvitesForRoom({}); }, "GET", "/api/party-room/invites",
			 ""},
			{"clear", [](PartyRooms &p) { p.invites.clearPendingInvites({}); }, "DELETE",
			 "/api/user/party-room/clear-invites", ""},
			{"invite a friend", [&](PartyRooms &p) { p.invites.sendInvite(pal, {}); }, "POST",
			 "/api/party-room/invite/8", ""},
			{"mine", [](PartyRooms &p) { p.invites.getMyInvites({}); }, "GET", "/api/user/party-room/invites", ""},
			{"my sent", [](PartyRooms &p) { p.invites.getMySentInvites({}); }, "GET",
			 "/api/user/party-room/sent-invites", ""},
			{"cancel", [&](PartyRooms &p) { p.invites.cancelSentInvite(invite, {}); }, "POST",
			 "/api/user/party-room/cancel-invite/12", ""},
			{"accept", [](PartyRooms &p) { p.invites.acceptInvite(13, {}); }, "POST",
			 "/api/user/party-room/invites/13/accept", ""},
			{"decline", [](PartyRooms &p) { p.invites.declineInvite(14, {}); }, "POST",
			 "/api/user/party-room/invites/14/decline", ""},
		},
		[](QEBLibrary &l) -> PartyRooms & { return *l.partyRooms; });
}

TEST(PartyRooms, RoomAnswersKeepTheCurrentRoom)
{
	// The key matters here because error texts are compared word for word further down.
	ServiceHarness h("tok", "7", GAME_KEY);
	PartyRooms &rooms = *h.lib->partyRooms;

	// The generic lambda takes the collecting callback that Answer builds. createRoom expects it
	// first, while the other operations take it last.
	const auto created = Answer<OptRoom>(h, {201, ROOM}, [&](auto r) { rooms.createRoom(r, "duo"); });
	ASSERT_TRUE(created.Only().has_value());
	EXPECT_EQ(created.Only()->metadata->at("mode"), "duo");
	// Stops the test here if the list is missing or has another size, since the next line reads
	// its first element.
	ASSERT_TRUE(created.Only()->users && created.Only()->users->size() == 1);
	EXPECT_TRUE((*created.Only()->users)[0].metadata->empty()); // [] reads as an empty map
	EXPECT_EQ(rooms.roomCache()->id, 3);

	// Looking a room up by key, the own metadata and the friends leave the cache alone.
	const auto other =
		Answer<OptRoom>(h, {200, R"({"data":{"id":4,"metadata":null}})"}, [&](auto r) { rooms.getRoomByKey("4", r); });
	// A null metadata reads as absent, whereas the empty array above gave a map without entries.
	EXPECT_FALSE(other.Only()->metadata.has_value());
	using Member = std::optional<RoomUser>;
	// Only() refers into the temporary OneAnswer, which lives to the end of this expression, so
	// the text is compared here and no reference is kept.
	EXPECT_EQ(Answer<Member>(h, {200, R"({"data":{"id":31,"inGame":"battle"}})"},
							 [&](auto r) { rooms.updateMyMetadata({}, r); })
				  .Only()
				  ->inGame,
			  "battle");
	using Pals = std::optional<std::vector<PlayFriend>>;
	const auto pals =
		Answer<Pals>(h, {200, R"({"data":[{"id":1,"user_id":8,"online":true,"busy":true,"inGame":"x"}]})"},
					 [&](auto r) { rooms.getFriends(r); });
	ASSERT_TRUE(pals.Only() && pals.Only()->size() == 1);
	EXPECT_TRUE((*pals.Only())[0].busy);
	EXPECT_TRUE((*pals.Only())[0].PlayFriend::online);
	EXPECT_EQ((*pals.Only())[0].PlayFriend::inGame, "x");
	// Still 3 although the lookup by key returned room 4.
	EXPECT_EQ(rooms.roomCache()->id, 3);

	// An answer without a room stores that as well; a refusal keeps the cache.
	EXPECT_FALSE(
		Answer<OptRoom>(h, {200, R"({"data":null})"}, [&](auto r) { rooms.getCurrentRoom(r); }).Only().has_value());
	EXPECT_FALSE(rooms.roomCache().has_value());
	// Puts room 3 back, so that the refusal that follows has a cached room to keep.
	Answer<OptRoom>(h, {200, ROOM}, [&](auto r) { rooms.changeRoomOwner(2, r); });
	const auto refused = Answer<OptRoom>(
		h, {500, "down"}, [&](auto r) { rooms.updateRoomMetadata({}, r); }, 4);
	EXPECT_FALSE(refused.Only().has_value());
	EXPECT_EQ(refused.errors, (std::vector<std::string>{"Request failed with status: 500", "down",
														"Error InternalServerError", "down"}));
	// Two texts had arrived when the callback ran and the other two came after it. That is why the
	// call above waits for four texts and not just for the callback.
	EXPECT_EQ(refused.errorsBefore, std::vector<std::size_t>{2});
	EXPECT_EQ(rooms.roomCache()->id, 3);

	// A room whose metadata is a non-empty array is unreadable.
	const auto bad = Answer<OptRoom>(
		h, {200, R"({"data":{"id":5,"metadata":["x"]}})"}, [&](auto r) { rooms.getCurrentRoom(r); }, 1);
	EXPECT_FALSE(bad.Only().has_value());
	EXPECT_NE(bad.errors[0].find("Non-empty JSON array does not make a valid Dictionary!"), std::string::npos);
	// An unreadable 200 counts as a failure and leaves the cache alone, unlike the readable
	// {"data":null} above, which emptied it.
	EXPECT_EQ(rooms.roomCache()->id, 3);
}

TEST(PartyRooms, DeleteLeaveAndKickSayWhetherTheServiceAgreed)
{
	ServiceHarness h("tok", "7", GAME_KEY);
	PartyRooms &rooms = *h.lib->partyRooms;
	// Fills the cache with room 3. A successful delete or leave empties it, so it is called again
	// before each group of checks that needs a room.
	auto load = [&] { Answer<OptRoom>(h, {200, ROOM}, [&](auto r) { rooms.getCurrentRoom(r); }); };

	load();
	// A 404 gives false without any error text, while the 500 below gives false with four. Both
	// failures come before the success, because they have to show that the room stays cached.
	const auto missing = Answer<bool>(h, {404, "gone"}, [&](auto r) { rooms.deleteRoom(r); });
	EXPECT_FALSE(missing.Only());
	EXPECT_TRUE(missing.errors.empty());
	EXPECT_TRUE(rooms.roomCache().has_value());
	const auto refused = Answer<bool>(
		h, {500, "down"}, [&](auto r) { rooms.deleteRoom(r); }, 4);
	EXPECT_FALSE(refused.Only());
	EXPECT_EQ(refused.errors, (std::vector<std::string>{"Request failed with status: 500", "down",
														"Error InternalServerError", "down"}));
	EXPECT_TRUE(Answer<bool>(h, {200, ""}, [&](auto r) { rooms.deleteRoom(r); }).Only());
	EXPECT_FALSE(rooms.roomCache().has_value());

	load();
	EXPECT_TRUE(Answer<bool>(h, {204, ""}, [&](auto r) { rooms.leaveRoom(r); }).Only());
	EXPECT_FALSE(rooms.roomCache().has_value());

	load();
	EXPECT_TRUE(Answer<bool>(h, {200, ""}, [&](auto r) { rooms.kickUserFromRoom(6, r); }).Only());
	// Removing another user does not end one's own membership, so the room stays. User 6 is not
	// among the members in ROOM, so only the room's presence is checked.
	EXPECT_TRUE(rooms.roomCache().has_value());
	EXPECT_FALSE(Answer<bool>(
					 h, {403, "no"}, [&](auto r) { rooms.kickUserFromRoom(6, r); }, 4)
					 .Only());
}

TEST(PartyRooms, InviteAnswersKeepTheInviteCache)
{
	ServiceHarness h("tok", "7", GAME_KEY);
	Invites &invites = h.lib->partyRooms->invites;
	auto mine = [&](auto r) { invites.getMyInvites(r); };

	const auto first = Answer<InviteList>(h, {200, InviteListText({InviteText(1), InviteText(2)})}, mine);
	EXPECT_EQ(first.Only()->size(), 2u);
	Answer<InviteList>(h, {200, InviteListText({InviteText(2), InviteText(3)})},
					   [&](auto r) { invites.getMySentInvites(r); });
	// The lists {1, 2} and {2, 3} overlap in 2, which is cached once: list answers add only ids
	// that are not there yet, behind the old ones.
	EXPECT_EQ(Ids(invites.invitesCache()), (std::vector<int32_t>{1, 2, 3}));

	// Sending appends whatever comes back, even an invite already known.
	using One = std::optional<RoomInvite>;
	const std::string two = R"({"data":)" + InviteText(2) + "}";
	Answer<One>(h, {200, two}, [&](auto r) { invites.sendInvite(8, r); });
	Answer<One>(h, {200, two}, [&](auto r) { invites.sendInvite(8, r); });
	EXPECT_EQ(Ids(invites.invitesCache()), (std::vector<int32_t>{1, 2, 3, 2, 2}));
	// An answer without an invite adds nothing, so the five entries stay five.
	Answer<One>(h, {200, R"({"data":null})"}, [&](auto r) { invites.sendInvite(8, r); });
	EXPECT_EQ(invites.invitesCache().size(), 5u);

	// Cancel, accept and decline remove the first cached invite with the id and hand on the answer's list.
	const auto cancelled =
		Answer<InviteList>(h, {200, InviteListText({InviteText(9)})}, [&](auto r) { invites.cancelSentInvite(2, r); });
	// Invite 9 goes to the caller only; the cache check further down shows that it was not stored.
	EXPECT_EQ(Ids(*cancelled.Only()), std::vector<int32_t>{9});
	Answer<InviteList>(h, {200, InviteListText({})}, [&](auto r) { invites.acceptInvite(1, r); });
	Answer<InviteList>(h, {200, InviteListText({})}, [&](auto r) { invites.declineInvite(2, r); });
	// From {1, 2, 3, 2, 2}, cancelling 2 leaves {1, 3, 2, 2}, accepting 1 leaves {3, 2, 2} and
	// declining 2 leaves {3, 2}. One call removes one entry, even when the id is there several
	// times.
	EXPECT_EQ(Ids(invites.invitesCache()), (std::vector<int32_t>{3, 2}));
	const auto refused = Answer<InviteList>(h, {404, ""}, [&](auto r) { invites.declineInvite(3, r); });
	EXPECT_FALSE(refused.Only().has_value());
	EXPECT_TRUE(refused.errors.empty());
	// Invite 3 was cached and is still there: a refused decline removes nothing.
	EXPECT_EQ(Ids(invites.invitesCache()), (std::vector<int32_t>{3, 2}));

	// The room's pending invites replace the cache, unless the answer has no list.
	auto pending = [&](auto r) { invites.getPendingInvitesForRoom(r); };
	EXPECT_FALSE(Answer<InviteList>(h, {200, R"({"data":null})"}, pending).Only().has_value());
	EXPECT_EQ(invites.invitesCache().size(), 2u);
	Answer<InviteList>(h, {200, InviteListText({InviteText(5)})}, pending);
	// Here {3, 2} gives way to {5}; the new list is not merged in as those of getMyInvites and
	// getMySentInvites are.
	EXPECT_EQ(Ids(invites.invitesCache()), std::vector<int32_t>{5});

	// Clearing empties the cache only when the service agreed.
	EXPECT_FALSE(Answer<bool>(
					 h, {500, "down"}, [&](auto r) { invites.clearPendingInvites(r); }, 4)
					 .Only());
	EXPECT_EQ(invites.invitesCache().size(), 1u);
	EXPECT_TRUE(Answer<bool>(h, {204, ""}, [&](auto r) { invites.clearPendingInvites(r); }).Only());
	EXPECT_TRUE(invites.invitesCache().empty());
}

TEST(PartyRooms, InviteCacheQueries)
{
	ServiceHarness h;
	Invites &invites = h.lib->partyRooms->invites;
	// An empty cache gives null. Once it holds invites, a user without any gets an empty list
	// instead, as the checks below show.
	EXPECT_FALSE(invites.GetMyInvitesFromCache().has_value());
	EXPECT_FALSE(invites.RemoveInviteFromCache(1));

	for (const auto &[id, from, to] : {std::tuple{1, 5, 2}, std::tuple{2, 2, 6}, std::tuple{3, 7, 2}})
		invites.AddInviteToCacheIfNotExists(QebJson::Deserialize<RoomInvite>(InviteText(id, from, to)));
	// Has a known id but other users, and is ignored: the id alone decides. Invite 1 is still
	// found for user 2 below, so the first entry was not overwritten either.
	invites.AddInviteToCacheIfNotExists(QebJson::Deserialize<RoomInvite>(InviteText(1, 9, 9)));
	EXPECT_EQ(Ids(invites.invitesCache()), (std::vector<int32_t>{1, 2, 3}));

	// Without a current user nobody's invites are known.
	EXPECT_TRUE(invites.GetMyInvitesFromCache()->empty());
	User me;
	me.id = 2;
	h.lib->setCurrentUser(me);
	// User 2 received invites 1 (from 5) and 3 (from 7) and sent invite 2 (to 6), so the two
	// queries split the cache between them.
	EXPECT_EQ(Ids(*invites.GetMyInvitesFromCache()), (std::vector<int32_t>{1, 3}));
	EXPECT_EQ(Ids(*invites.GetMySentInvitesFromCache()), std::vector<int32_t>{2});
	// User 40 is on neither side of the cached invites.
	me.id = 40;
	h.lib->setCurrentUser(me);
	EXPECT_TRUE(invites.GetMyInvitesFromCache()->empty());

	EXPECT_EQ(invites.GetInviteFromCache(3)->fromUser->id, 7);
	EXPECT_FALSE(invites.GetInviteFromCache(4).has_value());
	EXPECT_FALSE(invites.RemoveInviteFromCache(4));
	EXPECT_TRUE(invites.RemoveInviteFromCache(2));
	EXPECT_EQ(Ids(invites.invitesCache()), (std::vector<int32_t>{1, 3}));
}

TEST(PartyRooms, GroupInviteUsers)
{
	ServiceHarness plain;
	// The plain harness builds its library without an invite client; the one built below with
	// "grp/1" has it.
	EXPECT_EQ(plain.lib->invite, nullptr);

	ServiceHarness h;
	h.lib = std::make_unique<QEBLibrary>(std::string("tok"), std::string("7"), std::string("grp/1"));
	// The library has just been replaced, so the new one must be watched too: the 401 step below
	// waits for two texts in h.errors.
	h.Watch(*h.lib);
	ASSERT_NE(h.lib->invite, nullptr);
	using Users = std::optional<UserList>;
	auto users = [&](auto r) { h.lib->invite->GetUsers(r); };
	const auto ok = Answer<Users>(h, {200, R"({"data":[{"id":1,"name":"ann"},{"id":2}]})"}, users);
	// The slash is escaped as %2F, so the key stays one segment of the path.
	EXPECT_EQ(ok.Request().target, "/api/group-invite-users/grp%2F1");
	ASSERT_TRUE(ok.Only() && ok.Only()->users);
	// The second user has no name and still counts, so a missing member does not spoil the list.
	EXPECT_EQ(ok.Only()->users->size(), 2u);
	EXPECT_FALSE(Answer<Users>(h, {401, "no"}, users, 2).Only().has_value());
	EXPECT_FALSE(Answer<Users>(h, {201, "{}"}, users).Only().has_value());
}
