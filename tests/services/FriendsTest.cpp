/*
 * Checks friend lists and friend requests, and above all the local cache that the operations
 * share. GetFriends fills the cache; accepting and removing change it at once, and the server's
 * answer then replaces it. STATE is the state before a change and AFTER the state the server sends
 * back, so the ids in the cache show which of the two was applied last. A cache must be loaded
 * first, through Known, for the local changes to have anything to act on.
 */
#include "OneAnswer.h"

#include <gtest/gtest.h>

using namespace QEB;

namespace {

using List = std::optional<FriendsList>;

// Friend 1 (friendship 7), incoming request 9, sent request 11.
const char *STATE = R"({"friends":[{"id":7,"name":"ann","user_id":1,"accepted":1,"inGame":"map"}],)"
					R"("requests":{"incoming":[{"id":9,"name":"bob","user_id":2}],"sent":[{"id":11,"user_id":3}]}})";
// Request 9 has become a friend and both request lists are empty, so friends 7 and 9 mark this
// state, as 7 alone marks STATE.
const char *AFTER = R"({"friends":[{"id":7},{"id":9,"accepted":1}],"requests":{"incoming":[],"sent":[]}})";

// An absent list and an empty one both give no ids. Where the difference matters, the tests look
// at the optional itself.
std::vector<int32_t> Ids(const std::optional<std::vector<Friend>> &records)
{
	std::vector<int32_t> ids;
	if (records)
		for (const Friend &record : *records)
			ids.push_back(record.id);
	return ids;
}

// Loads STATE into the cache.
void Known(ServiceHarness &h)
{
	// A failed ASSERT leaves only this helper, not the test that called it; the test would go on
	// without a loaded cache.
	ASSERT_TRUE(Answer<List>(h, {200, STATE}, [&](auto r) { h.lib->friends->GetFriends(r); }).Only().has_value());
}

} // namespace

TEST(Friends, SendsItsRequests)
{
	// Only the ids are set, as the overloads taking a User or a Friend need no more: they send id
	// 2 in the body and 9 in the path.
	User bob;
	bob.id = 2;
	Friend request;
	request.id = 9;
	// The argument's type picks the route: a string goes to friend-request as an address, a number
	// or User to friend-request-id. Accept and remove carry the id in the path and send an empty
	// object as body.
	ExpectRequests<Friends>(
		{
			{"friends", [](Friends &f) { f.GetFriends({}); }, "GET", "/api/friends", ""},
			{"request by name", [](Friends &f) { f.SendFriendRequest(std::string("ann@x.y"), {}); }, "POST",
			 "/api/friend-request", R"({"address":"ann@x.y"})"},
			{"request by id", [](Friends &f) { f.SendFriendRequest(42, {}); }, "POST", "/api/friend-request-id",
			 R"({"id":42})"},
			{"request by user", [&](Friends &f) { f.SendFriendRequest(bob, {}); }, "POST", "/api/friend-request-id",
			 R"({"id":2})"},
			{"accept", [&](Friends &f) { f.AcceptFriendRequest(request, {}); }, "POST", "/api/friend-request/9/accept",
			 "{}"},
			{"remove", [](Friends &f) { f.RemoveFriendRequest(12, {}); }, "POST", "/api/friend/12/delete", "{}"},
		},
		[](QEBLibrary &l) -> Friends & { return *l.friends; }, {200, STATE});
}

TEST(Friends, GetFriendsFillsTheCacheOnlyOn200)
{
	ServiceHarness h;
	Friends &friends = *h.lib->friends;
	auto get = [&](auto r) { friends.GetFriends(r); };
	EXPECT_FALSE(friends.friendsCache().has_value());
	const auto ok = Answer<List>(h, {200, STATE}, get);
	ASSERT_TRUE(ok.Only().has_value());
	EXPECT_EQ(Ids(ok.Only()->friends), std::vector<int32_t>{7});
	EXPECT_EQ((*ok.Only()->friends)[0].inGame, "map");
	ASSERT_TRUE(friends.friendsCache() && friends.friendsCache()->requests);
	EXPECT_EQ(Ids(friends.friendsCache()->requests->incoming), std::vector<int32_t>{9});

	struct Case
	{
		int status;
		const char *body;
		std::size_t texts;
	};
	// The 201 carries a readable body and is refused all the same, without a text; had it been
	// taken, the cache would show 7 and 9. In each case the cache must still hold friend 7 from
	// the first answer.
	for (const Case &c : {Case{401, "no", 2}, Case{204, "", 0}, Case{201, AFTER, 0}, Case{200, "not json", 1}})
	{
		SCOPED_TRACE(c.status);
		const auto refused = Answer<List>(h, {c.status, c.body}, get, c.texts);
		EXPECT_FALSE(refused.Only().has_value());
		EXPECT_EQ(refused.errors.size(), c.texts);
		EXPECT_EQ(Ids(friends.friendsCache()->friends), std::vector<int32_t>{7});
	}

	// An answer without requests has none; one without friends keeps an empty list.
	ASSERT_TRUE(Answer<List>(h, {200, "{}"}, get).Only().has_value());
	// The new answer replaces the cache as a whole; the requests from STATE are not merged into
	// it.
	EXPECT_FALSE(friends.friendsCache()->requests.has_value());
	EXPECT_TRUE(friends.friendsCache()->friends->empty());
}

TEST(Friends, SendAcceptAndRemoveTakeValidationAnswersAsTheNewState)
{
	using Write = std::function<void(Friends &, std::function<void(bool)>)>;
	// Wraps three calls with different arguments in one signature, so the same answers can be
	// tried on each of them.
	const std::pair<const char *, Write> writes[] = {
		{"request", [](Friends &f, auto r) { f.SendFriendRequest(std::string("bob"), r); }},
		{"accept", [](Friends &f, auto r) { f.AcceptFriendRequest(9, r); }},
		{"remove", [](Friends &f, auto r) { f.RemoveFriendRequest(9, r); }},
	};
	for (const auto &[name, write] : writes)
	{
		SCOPED_TRACE(name);
		ServiceHarness h;
		Known(h);
		// The init-capture gives the structured binding a name of its own, which also works where
		// a compiler refuses to capture one implicitly.
		auto start = [&, &write = write](auto r) { write(*h.lib->friends, r); };

		const auto ok = Answer<bool>(h, {200, AFTER}, start);
		EXPECT_TRUE(ok.Only());
		// For the remove case this shows that the server has the last word: 9 was taken out
		// locally and is back once the answer lists it.
		EXPECT_EQ(Ids(h.lib->friends->friendsCache()->friends), (std::vector<int32_t>{7, 9}));

		// A validation answer counts as success and replaces the cache; the transport still reports it,
		// after the callback.
		const auto invalid = Answer<bool>(h, {422, STATE}, start, 2);
		EXPECT_TRUE(invalid.Only());
		// No error text had arrived when the callback ran, so a callback cannot rely on the texts
		// to spot a validation answer.
		EXPECT_EQ(invalid.errorsBefore, std::vector<std::size_t>{0});
		EXPECT_EQ(invalid.errors, (std::vector<std::string>{"Error UnprocessableEntity", STATE}));
		EXPECT_EQ(Ids(h.lib->friends->friendsCache()->requests->sent), std::vector<int32_t>{11});

		const auto unreadable = Answer<bool>(h, {200, "oops"}, start, 1);
		EXPECT_FALSE(unreadable.Only());
		EXPECT_EQ(unreadable.errors[0].rfind("Error deserializing response: ", 0), 0u);

		// The 404 has a readable body too, but it is not taken as a new state: the result is false
		// and no text is reported.
		const auto missing = Answer<bool>(h, {404, AFTER}, start);
		EXPECT_FALSE(missing.Only());
		EXPECT_TRUE(missing.errors.empty());
	}
}

TEST(Friends, AcceptAndRemoveChangeTheCacheBeforeTheAnswer)
{
	ServiceHarness h;
	Friends &friends = *h.lib->friends;
	Known(h);
	// Returns a copy of the cache, so each check sees the state at that moment.
	auto cache = [&] { return *friends.friendsCache(); };

	// An answer that never comes (a slow one) leaves the local change in place.
	h.server.AnswerAll({500, "down", std::chrono::milliseconds(300)});
	// The answer is held back for 300 milliseconds, so the checks that follow see the local change
	// alone. Request 9 moves from incoming to the friends and gets accepted set to 1, which STATE
	// did not give it.
	friends.AcceptFriendRequest(9, {});
	EXPECT_EQ(Ids(cache().friends), (std::vector<int32_t>{7, 9}));
	EXPECT_EQ(cache().friends->back().accepted, 1);
	EXPECT_TRUE(cache().requests->incoming->empty());

	// Accepting a friendship already accepted lists it once.
	friends.AcceptFriendRequest(7, {});
	EXPECT_EQ(Ids(cache().friends), (std::vector<int32_t>{7, 9}));

	// Removal looks in friends, then incoming, then sent; an unknown id changes nothing but is sent.
	friends.RemoveFriendRequest(11, {});
	EXPECT_TRUE(cache().requests->sent->empty());
	friends.RemoveFriendRequest(7, {});
	EXPECT_EQ(Ids(cache().friends), std::vector<int32_t>{9});
	friends.RemoveFriendRequest(99, {});
	EXPECT_EQ(Ids(cache().friends), std::vector<int32_t>{9});
	// Six requests are the one from Known plus two accepts and three removals. Those five writes
	// are answered 500 with two texts each, which makes ten.
	ASSERT_TRUE(PumpUntil([&] { return h.server.RequestCount() == 6 && h.errors.size() == 10; }));

	// A refused accept keeps the local move.
	EXPECT_EQ(Ids(cache().friends), std::vector<int32_t>{9});

	// Without a cache nothing changes locally and the request still goes out.
	ServiceHarness fresh;
	const auto sent = Answer<bool>(fresh, {200, AFTER}, [&](auto r) { fresh.lib->friends->RemoveFriendRequest(3, r); });
	EXPECT_TRUE(sent.Only());
	EXPECT_EQ(sent.Request().target, "/api/friend/3/delete");
	// The cache was empty before the call, so these friends come from the answer.
	EXPECT_EQ(Ids(fresh.lib->friends->friendsCache()->friends), (std::vector<int32_t>{7, 9}));
}
