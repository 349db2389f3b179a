/*
 * Runs the QEBLibrary facade against a loopback HTTP server and checks the requests it sends, the
 * values its callbacks receive and the error texts it reports. Most tests build a ServiceHarness,
 * set the server's answer, start an operation with a recording callback and pump until that
 * callback has arrived. Results are normally queued and run when the dispatcher is drained, so a
 * test has to pump or drain before it looks at them; TryLogin without a token or game id is an
 * exception and answers inside the call. The current instance and the default API URL are static
 * state of QEBLibrary, so they outlive a single facade.
 */
#include "ServiceHarness.h"

#include "services/QEBDispatcher.h"
#include "services/QebWebGL.h"

#include <gtest/gtest.h>

using namespace QEB;
using namespace std::chrono_literals;

namespace {

// The id 42 differs from the id 1 that AfterOneAnswer installs, so a replaced user can be told
// from one that stayed. The key game_credits is read into the member credits.
const char *USER_ANSWER = R"({"data":{"id":42,"name":"ann","game_credits":9}})";

// Counts one callback's calls and checks each ran on the main thread.
template <class T>
struct Calls
{
	// Keeps every value in order of arrival, so comparing the whole vector also catches a callback
	// that ran twice.
	std::vector<T> values;
	ServiceHarness *harness = nullptr;

	explicit Calls(ServiceHarness &h) : harness(&h) {}
	// The returned function captures this object by address, so the Calls must stay in place and
	// alive until the last callback has run.
	std::function<void(T)> Callback()
	{
		return [this](T value) {
			harness->NoteThread();
			values.push_back(std::move(value));
		};
	}
	// Asks for at least the count, not exactly it: a surplus call still ends the wait and then
	// shows up when the values are compared.
	bool Arrived(std::size_t count = 1) const { return values.size() >= count; }
};

// Gives the facade a current user with id 1, answers the next request as given, runs the operation
// and returns every value its callback received once the answer has settled.
template <class T, class Start>
std::vector<T> AfterOneAnswer(ServiceHarness &h, LoopbackServer::Answer answer, Start start)
{
	// Starting from a known user lets the caller tell three outcomes apart: id 1 means untouched,
	// another id means replaced, and no user means cleared.
	User previous;
	previous.id = 1;
	h.lib->setCurrentUser(previous);
	// The answer has to be in place before the operation starts, because the request may reach the
	// server at once.
	h.server.AnswerAll(std::move(answer));
	Calls<T> calls(h);
	start(calls.Callback());
	// An EXPECT is needed here because the ASSERT macros return without a value, which a function
	// returning a vector does not allow.
	EXPECT_TRUE(PumpUntil([&] { return calls.Arrived(); }));
	// Gives a second call of the callback, or a late error text, time to arrive before the values
	// are returned.
	PumpFor(20ms);
	return calls.values;
}

} // namespace

TEST(QEBLibrary, ReadsStartUpSwitchesFromTheCommandLine)
{
	struct Case
	{
		const char *name;
		std::vector<std::string> arguments;
		// The rows below fill these by position, in the order token, game id, game key, invite,
		// slug, replay file. An empty pair of braces means the switch left no value.
		Text token, gameId, gameKey, invite, slug, replay;
		std::optional<int32_t> userId; // none: reading it fails with a format error
		std::vector<std::pair<std::string, std::string>> parameters;
	};
	// The scan moves on by one argument even after a switch took its value: with "-qebToken
	// -qebGameId 7" the token becomes the text "-qebGameId", and that same argument is then read
	// as a switch that sets the game id to 7. A switch that starts with "-qeb" but is not known is
	// kept as a parameter without its dash, so "-qebtoken y" is stored as qebtoken, while
	// "-QEBTOKEN x" matches nothing.
	const Case cases[] = {
		{"the usual set",
		 {"game", "-qebToken", "abc", "-qebGameId", "12", "-qebFoo", "bar"},
		 "abc", "12", {}, {}, {}, {}, {}, {{"qebFoo", "bar"}}},
		{"every known switch",
		 {"game", "-qebGameKey", "k", "-qebUserId", "77", "-qebGameSlug", "slug", "-qebReplayFile", "r.rep",
		  "-inviteToken", "inv"},
		 {}, {}, "k", "inv", "slug", "r.rep", 77, {}},
		{"a later occurrence wins", {"game", "-qebGameId", "1", "-qebGameId", "2"}, {}, "2", {}, {}, {}, {}, {}, {}},
		{"a switch without value stores nothing", {"game", "-qebGameId", "3", "-qebToken"}, {}, "3", {}, {}, {}, {}, {}, {}},
		{"a value is examined as a switch too",
		 {"game", "-qebToken", "-qebGameId", "7"},
		 "-qebGameId", "7", {}, {}, {}, {}, {}, {}},
		{"switches match with case", {"game", "-QEBTOKEN", "x", "-qebtoken", "y"}, {}, {}, {}, {}, {}, {}, {},
		 {{"qebtoken", "y"}}},
		{"unknown switches, repeated and last",
		 {"game", "-qebLevel", "5", "-qebLevel", "6", "-qebLast"},
		 {}, {}, {}, {}, {}, {}, {}, {{"qebLevel", "6"}}},
		{"a user id that is no number", {"game", "-qebUserId", "abc"}, {}, {}, {}, {}, {}, {}, {}, {}},
		{"other arguments are ignored", {"game", "--fullscreen", "-x", "1"}, {}, {}, {}, {}, {}, {}, {}, {}},
		{"no arguments at all", {}, {}, {}, {}, {}, {}, {}, {}, {}},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		QEBLibrary lib(c.arguments);
		EXPECT_EQ(lib.getApiKey(), c.token);
		EXPECT_EQ(lib.getGameId(), c.gameId);
		EXPECT_EQ(lib.getGameKey(), c.gameKey);
		EXPECT_EQ(lib.getInviteToken(), c.invite);
		EXPECT_EQ(lib.getGameSlug(), c.slug);
		EXPECT_EQ(lib.getReplayFile(), c.replay);
		// A missing user id has no stand-alone value such as 0; reading it throws just as a
		// malformed one does.
		if (c.userId)
			EXPECT_EQ(lib.getUserId(), *c.userId);
		else
			EXPECT_THROW(lib.getUserId(), FormatError);
		// Comparing the size catches surplus entries, such as a known switch that is also stored
		// as a parameter: the first row gives three switches but expects only qebFoo here.
		EXPECT_EQ(lib.startupParameters.getParameters().size(), c.parameters.size());
		for (const auto &[name, value] : c.parameters)
			EXPECT_EQ(lib.startupParameters.getParameter(name), value) << name;
		// The invite client exists exactly when an invite token was given, so callers have to test
		// it for null.
		EXPECT_EQ(lib.invite != nullptr, c.invite.has_value());
	}
}

TEST(QEBLibrary, UserIdIsTheCurrentUsersElseTheSettingReadAsADecimalInteger)
{
	// The whole text must be an optional sign followed by digits and must fit 32 bits: 2147483647
	// is the largest value accepted, and one more throws. A leading space, trailing letters, a
	// lone sign, an empty text and no setting all throw too.
	const std::pair<Text, std::optional<int32_t>> cases[] = {
		{"42", 42},		 {"-7", -7},		{"+8", 8},	 {"2147483647", 2147483647},
		{"2147483648", {}}, {"12abc", {}}, {" 5", {}}, {"", {}},
		{"+", {}},		 {std::nullopt, {}},
	};
	QEBLibrary::setDefaultApiUrl("http://127.0.0.1:1");
	QEBLibrary lib(std::string("t"), std::string("1"));
	for (const auto &[setting, id] : cases)
	{
		SCOPED_TRACE(setting.value_or("(none)"));
		// Each round overwrites the setting, also with none, so one library serves all rows.
		lib.setUserId(setting);
		if (id)
			EXPECT_EQ(lib.getUserId(), *id);
		else
			EXPECT_THROW(lib.getUserId(), FormatError);
	}
	// The last row left no setting, which alone would throw, so an id of 3 can only come from the
	// current user.
	User user;
	user.id = 3;
	lib.setCurrentUser(user);
	EXPECT_EQ(lib.getUserId(), 3); // the setting no longer matters
}

TEST(QEBLibrary, InitBuildsEveryClientAndTheLastInitIsTheInstance)
{
	// Set before the construction, since the request client is expected below to carry this
	// address.
	QEBLibrary::setDefaultApiUrl("http://127.0.0.1:1");
	QEBLibrary first(std::string("t"), std::string("1"));
	// The constructor already runs the set-up, so no separate call of init is needed to become the
	// instance.
	EXPECT_EQ(QEBLibrary::getInstance(), &first);
	EXPECT_TRUE(first.qebRequest && first.gameItems && first.marketPlace && first.leaderboard && first.userKeyStore &&
				first.globalKeyStore && first.friends && first.partyRooms && first.qebAccount && first.achievements &&
				first.challenges && first.gameNames && first.products && first.qebSteam);
	EXPECT_EQ(first.invite, nullptr);
	// The request client points back at the facade that owns it, not at whichever facade is the
	// current instance.
	EXPECT_EQ(first.qebRequest->getLibRef(), &first);
	EXPECT_EQ(first.qebRequest->getApiUrl(), "http://127.0.0.1:1");
	{
		// The third argument is the invite token, and it is what makes the invite client exist.
		QEBLibrary second(std::string("t"), std::string("2"), std::string("invite"));
		EXPECT_EQ(QEBLibrary::getInstance(), &second);
		ASSERT_NE(second.invite, nullptr);
		EXPECT_EQ(second.invite->getInviteToken(), "invite");
		// Calling init on a facade that is already set up takes the instance back from a newer
		// one.
		first.init();
		EXPECT_EQ(QEBLibrary::getInstance(), &first);
		// Makes second the instance again before the block destroys it. The null below then shows
		// that destruction clears the instance and does not fall back to first, which is still
		// alive.
		second.init();
	}
	EXPECT_EQ(QEBLibrary::getInstance(), nullptr); // the destroyed facade is no instance
	// The no-argument form reads this process's command line (the test runner's, no switches).
	QEBLibrary fromProcess;
	EXPECT_FALSE(fromProcess.getApiKey().has_value());
	EXPECT_EQ(QEBLibrary::getInstance(), &fromProcess);
}

TEST(QEBLibrary, StartUpObjectsExistOnce)
{
	QEBDispatcher::Initialize();
	QebWebGL::Initialize();
	QebWebGL *runner = QebWebGL::getInstance();
	// Without this check the comparison below could pass with two null pointers.
	ASSERT_NE(runner, nullptr);
	// A repeated call has to keep the existing object; a new one would leave earlier holders of
	// the pointer with a different runner.
	QebWebGL::Initialize();
	EXPECT_EQ(QebWebGL::getInstance(), runner);
	EXPECT_NE(QEBDispatcher::GetInstance(), nullptr);
}

TEST(QEBLibrary, TryLoginAnswersByStatus)
{
	struct Case
	{
		int status;
		const char *body;
		LoginResponse expected;
		bool loggedIn;
		// Whether the user with id 1 is gone afterwards, replaced by the one in the answer or by
		// none.
		bool userChanged;
		// Counts only the texts of the login itself; the texts that the transport reports for a
		// bad status are not included.
		std::size_t ownErrors;
	};
	// Being logged in and having a user are separate: an answer of 200 with null data logs in and
	// clears the current user. Only 200 counts as success here, so 204 ends as a server error
	// although it is in the 2xx range.
	const Case cases[] = {
		{200, USER_ANSWER, LoginResponse::OK, true, true, 0},
		{200, R"({"data":null})", LoginResponse::OK, true, true, 0},
		{401, "{}", LoginResponse::LOGIN_FAILED, false, false, 0},
		{403, "{}", LoginResponse::NO_GAME_ACCESS, false, false, 0},
		{500, "{}", LoginResponse::SERVER_ERROR, false, false, 0},
		{204, "", LoginResponse::SERVER_ERROR, false, false, 0},
		// Unreadable: no login, the user stays (not the OK the service's other clients give).
		{200, "not json", LoginResponse::SERVER_ERROR, false, false, 1},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
		// A new harness for each row keeps the login state, the recorded requests and the error
		// texts from carrying over.
		ServiceHarness h;
		const auto values = AfterOneAnswer<LoginResponse>(h, {c.status, c.body}, [&](auto callback) {
			h.lib->TryLogin(callback);
		});
		// Comparing with a vector of one value also requires that the callback ran exactly once.
		EXPECT_EQ(values, std::vector<LoginResponse>{c.expected});
		EXPECT_EQ(h.lib->loggedIn(), c.loggedIn);
		const auto user = h.lib->currentUser();
		// The body decides what a changed user looks like: one that holds 42 must give that id,
		// and null data must leave no user.
		if (!c.userChanged)
			EXPECT_EQ(user->id, 1);
		else if (std::string(c.body).find("42") != std::string::npos)
			EXPECT_EQ(user->id, 42);
		else
			EXPECT_EQ(user, nullptr);
		const auto request = h.OnlyRequest();
		EXPECT_EQ(request.method, "GET");
		EXPECT_EQ(request.target, "/api/games/7/login");
		std::size_t own = 0;
		// Searching backwards from position 0 can only match at the start, so this is a prefix
		// test that does not scan the rest of the text.
		for (const std::string &text : h.errors)
			own += text.rfind("Error deserializing response: ", 0) == 0 ? 1 : 0;
		EXPECT_EQ(own, c.ownErrors);
		EXPECT_FALSE(h.offMainThread);
	}
}

TEST(QEBLibrary, TryLoginWithoutTokenOrGameIdFailsAtOnce)
{
	// Each pair lacks one of the two values. The last one shows that an empty token counts as
	// missing.
	for (auto [token, gameId] : {std::pair<Text, Text>{std::nullopt, std::string("7")},
								 std::pair<Text, Text>{std::string("t"), std::nullopt},
								 std::pair<Text, Text>{std::string(""), std::string("7")}})
	{
		ServiceHarness h(token, gameId);
		std::optional<LoginResponse> answer;
		// The result is written straight into a local because this failure calls back before
		// TryLogin returns.
		h.lib->TryLogin([&](LoginResponse r) { answer = r; });
		EXPECT_EQ(answer, LoginResponse::LOGIN_FAILED); // before returning, no drain needed
		// Leaves time for a request that should not have been sent, so that the count of zero
		// means something.
		PumpFor(20ms);
		EXPECT_EQ(h.server.RequestCount(), 0u);
	}
}

TEST(QEBLibrary, GameIdIsEncodedInPaths)
{
	// Sent as it is, ".." would be a parent step in the path and lead away from the games route.
	// Percent encoding usually leaves dots alone, so they need the explicit %2E seen below.
	ServiceHarness h(std::string("t"), std::string(".."));
	Calls<LoginResponse> calls(h);
	// No answer is set, because only the path of the request matters here.
	h.lib->TryLogin(calls.Callback());
	ASSERT_TRUE(PumpUntil([&] { return calls.Arrived(); }));
	EXPECT_EQ(h.OnlyRequest().target, "/api/games/%2E%2E/login");
}

TEST(QEBLibrary, InitForAuthActsForTheUserIdWithTheGameKey)
{
	{
		ServiceHarness h;
		// The id is given as a setting, since no user has been loaded yet. It becomes the first
		// part of the path and the game id 7 the second, giving 42/7.
		h.lib->setUserId(std::string("42"));
		h.server.AnswerAll({200, USER_ANSWER});
		Calls<bool> calls(h);
		h.lib->initForAuth(calls.Callback());
		ASSERT_TRUE(PumpUntil([&] { return calls.Arrived(); }));
		EXPECT_EQ(calls.values, std::vector<bool>{true});
		EXPECT_EQ(h.OnlyRequest().target, "/api/game-user/42/7");
		EXPECT_TRUE(h.lib->loggedIn());
		EXPECT_EQ(h.lib->currentUser()->id, 42);
		EXPECT_EQ(h.lib->getUserId(), 42);
	}
	// A refused request and an unreadable body have to look the same to the caller: one false and
	// no login.
	for (const auto &[status, body] : {std::pair<int, const char *>{500, "{}"}, {200, "garbage"}})
	{
		ServiceHarness h;
		h.lib->setUserId(std::string("42"));
		h.server.AnswerAll({status, body});
		Calls<bool> calls(h);
		h.lib->initForAuth(calls.Callback());
		ASSERT_TRUE(PumpUntil([&] { return calls.Arrived(); }));
		PumpFor(20ms);
		EXPECT_EQ(calls.values, std::vector<bool>{false});
		EXPECT_FALSE(h.lib->loggedIn());
		// Only the unreadable body produces the text about user data; a status of 500 never gets
		// as far as reading it.
		if (status == 200)
		{
			EXPECT_EQ(h.errors.at(0).rfind("Error deserializing user data: ", 0), 0u);
		}
	}
	{
		// No user id: no request, and a plain false instead of silence.
		ServiceHarness h;
		// The false is queued even though nothing is sent, so the values are still empty right
		// after the call. TryLogin differs here and reports missing data before it returns.
		Calls<bool> calls(h);
		h.lib->initForAuth(calls.Callback());
		EXPECT_TRUE(calls.values.empty());
		ASSERT_TRUE(PumpUntil([&] { return calls.Arrived(); }));
		EXPECT_EQ(calls.values, std::vector<bool>{false});
		EXPECT_EQ(h.server.RequestCount(), 0u);
	}
}

TEST(QEBLibrary, RefreshUserReplacesTheCurrentUserOrSaysItCouldNot)
{
	struct Case
	{
		int status;
		const char *body;
		bool result;
		int userId; // -1: no current user
	};
	// Unlike the login, a refresh accepts 201 as well. Null data is a successful answer that
	// clears the user, while a bad status or a broken body gives false and leaves the user with id
	// 1 in place.
	const Case cases[] = {
		{200, USER_ANSWER, true, 42},
		{201, R"({"data":null})", true, -1},
		{500, "{}", false, 1},
		{401, "{}", false, 1},
		{200, "{", false, 1},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
		ServiceHarness h;
		const auto values =
			AfterOneAnswer<bool>(h, {c.status, c.body}, [&](auto callback) { h.lib->RefreshUser(callback); });
		EXPECT_EQ(values, std::vector<bool>{c.result});
		const auto user = h.lib->currentUser();
		EXPECT_EQ(user ? user->id : -1, c.userId);
		EXPECT_EQ(h.OnlyRequest().target, "/api/user/7");
	}
	ServiceHarness h;
	h.lib->RefreshUser(); // no callback given: fine
	// Without a callback there is nothing else to wait for than the request reaching the server.
	ASSERT_TRUE(PumpUntil([&] { return h.server.RequestCount() == 1; }));
}

TEST(QEBLibrary, AddCreditsAndGems)
{
	{
		ServiceHarness h;
		h.server.AnswerAll({200, USER_ANSWER});
		Calls<bool> calls(h);
		h.lib->AddCreditsAndGems(5, 2, calls.Callback());
		ASSERT_TRUE(PumpUntil([&] { return calls.Arrived(); }));
		EXPECT_EQ(calls.values, std::vector<bool>{true});
		const auto request = h.OnlyRequest();
		EXPECT_EQ(request.method, "POST");
		EXPECT_EQ(request.target, "/api/game/7/assign/credit");
		EXPECT_EQ(request.body, R"({"credits":5,"gems":2})");
		// The credits are taken from the user in the answer, which says 9; the 5 that were sent
		// are not added locally.
		EXPECT_EQ(h.lib->currentUser()->credits, 9);
	}
	{
		ServiceHarness h;
		h.server.AnswerAll({403, "nope"});
		std::vector<std::string> order;
		// Replaces the harness's error callback so that results and error texts land in one list
		// and their order can be compared.
		h.lib->SetErrorCallback([&](const std::string &text) { order.push_back(text); });
		h.lib->AddCreditsAndGems(5, 2, [&](bool ok) { order.push_back(ok ? "true" : "false"); });
		// Four entries are due: the result, the operation's own text and two from the transport.
		ASSERT_TRUE(PumpUntil([&] { return order.size() >= 4; }));
		PumpFor(20ms);
		// The result comes first, then the operation's own text, then the transport's name for the
		// status and the body of the answer.
		EXPECT_EQ(order, (std::vector<std::string>{"false", "Error setting game credits. Status 403", "Error Forbidden",
												   "nope"}));
	}
	{
		ServiceHarness h;
		// The body is valid JSON but an array where an object is needed, so it fails on reading
		// despite the status 200.
		h.server.AnswerAll({200, "[]"});
		Calls<bool> calls(h);
		h.lib->AddCreditsAndGems(1, 1, calls.Callback());
		// Waits for the error text as well, since it need not arrive together with the result.
		ASSERT_TRUE(PumpUntil([&] { return calls.Arrived() && !h.errors.empty(); }));
		EXPECT_EQ(calls.values, std::vector<bool>{false});
		EXPECT_EQ(h.errors.at(0).rfind("Error deserializing response: ", 0), 0u);
	}
}

TEST(QEBLibrary, EndOfGameReportsAndLog)
{
	ServiceHarness h;
	h.server.AnswerAll({204, ""});
	ChallengeIncrement increment("daily");
	// A new increment already holds an empty list of actions, so it can be filled without
	// assigning one first.
	increment.actions->emplace_back("kill", "oni", "3");
	h.lib->endGame(std::string("1"), std::string("story"), std::string("2"), std::vector<ChallengeIncrement>{increment});
	Calls<bool> ended(h);
	h.lib->gameEnd(std::string("duo"), std::string("room1"), {UserPosition("ann", 1), UserPosition("bob", 2)},
				   ended.Callback());
	// The first report has to be answered before the server switches to 500, otherwise its result
	// could be false.
	ASSERT_TRUE(PumpUntil([&] { return ended.Arrived(); }));
	Calls<bool> raced(h);
	h.server.AnswerAll({500, ""});
	// This overload takes the race number as an argument; the one used above sends 1. A room that
	// is not given is written as null, and an empty list of positions as an empty array.
	h.lib->gameEnd(std::string("duo"), std::nullopt, {}, 3, raced.Callback());
	ASSERT_TRUE(PumpUntil([&] { return raced.Arrived(); }));
	TextMap data;
	data["k"] = "v";
	h.lib->log(std::string("u"), data);
	// The four requests are endGame, two calls of gameEnd and log. Two of them have no callback,
	// so the server's count is what shows that they went out.
	ASSERT_TRUE(PumpUntil([&] { return h.server.RequestCount() == 4; }));
	PumpFor(20ms);

	EXPECT_EQ(ended.values, std::vector<bool>{true});
	EXPECT_EQ(raced.values, std::vector<bool>{false});
	auto requests = h.server.Requests();
	// Requests can overlap, so their order of arrival is not fixed. Sorting by target puts both
	// completed reports first, then the log, then end-game.
	std::sort(requests.begin(), requests.end(), [](const auto &a, const auto &b) { return a.target < b.target; });
	EXPECT_EQ(requests[0].target, "/api/game/7/completed");
	EXPECT_EQ(requests[1].target, "/api/game/7/completed");
	const std::string first = R"({"mode":"duo","room":"room1","positions":[{"name":"ann","position":1,)"
							  R"("challengeIncrements":null},{"name":"bob","position":2,"challengeIncrements":null}],)"
							  R"("race_number":1})";
	const std::string second = R"({"mode":"duo","room":null,"positions":[],"race_number":3})";
	// Both reports have the same target, and std::sort does not keep equal elements in their
	// order, so either arrangement is accepted.
	EXPECT_TRUE((requests[0].body == first && requests[1].body == second) ||
				(requests[1].body == first && requests[0].body == second));
	EXPECT_EQ(requests[2].target, "/api/log/7");
	EXPECT_EQ(requests[2].body, R"({"userId":"u","data":{"k":"v"}})");
	EXPECT_EQ(requests[3].target, "/api/user/game/7/end-game");
	EXPECT_EQ(requests[3].body, R"({"userId":"1","mode":"story","position":"2","challengeIncrements":)"
								R"([{"slug":"daily","actions":[{"type":"kill","name":"oni","value":"3"}]}]})");
}

TEST(QEBLibrary, UserStatsAndTokenMetadata)
{
	struct Case
	{
		int status;
		const char *body;
		bool value;
		std::size_t ownErrors;
	};
	// An empty body with status 200 gives no value and no read error, whereas a body of the wrong
	// shape, such as an array, gives both no value and an error text.
	const Case stats[] = {
		{200, R"({"user_id":"42","tarvel_mmr":1500,"guild_stats":{"name":"g","level":3},"win_streaks":[{"mode":"m",)"
			  R"("win_streak":4,"user":null,"expires_in":null}]})",
		 true, 0},
		{500, "{}", false, 0},
		{200, "", false, 0},
		{200, "[1]", false, 1},
	};
	for (const Case &c : stats)
	{
		SCOPED_TRACE(std::string("stats ") + c.body);
		ServiceHarness h;
		h.server.AnswerAll({c.status, c.body});
		Calls<std::optional<UserStats>> calls(h);
		h.lib->getUserStats(calls.Callback());
		ASSERT_TRUE(PumpUntil([&] { return calls.Arrived(); }));
		PumpFor(20ms);
		// Has to stop the test when it fails, because the lines below index the first value.
		ASSERT_EQ(calls.values.size(), 1u);
		EXPECT_EQ(calls.values[0].has_value(), c.value);
		if (c.value)
		{
			EXPECT_EQ(calls.values[0]->tarvelMmr, 1500);
			EXPECT_EQ(calls.values[0]->guildStats->level, 3);
			EXPECT_EQ(calls.values[0]->winStreaks->at(0).winStreak, 4);
			// The answer has no key for the top streaks, and the member is then an empty list
			// rather than no value.
			EXPECT_TRUE(calls.values[0]->topStreaks->empty());
		}
		EXPECT_EQ(h.OnlyRequest().target, "/api/user/game/7/stats");
		// count_if returns a signed number, so the expected count is converted to avoid comparing
		// signed with unsigned.
		EXPECT_EQ(std::count_if(h.errors.begin(), h.errors.end(),
								[](const std::string &t) { return t.rfind("Error deserializing user stats: ", 0) == 0; }),
				  static_cast<long>(c.ownErrors));
	}
	// An empty array is a valid answer and gives a present, empty list. A status of 201 is refused
	// here, although RefreshUser accepts it. The last row fails because a metadata member may not
	// be an array.
	const Case metadata[] = {
		{200, R"([{"contract":{"slug":"c"},"tokens":[]}])", true, 0},
		{200, "[]", true, 0},
		{404, "{}", false, 0},
		{201, "[]", false, 0},
		{200, R"([{"tokens":[{"data":[{"metadata":{"a":[1]}}]}]}])", false, 1},
	};
	for (const Case &c : metadata)
	{
		SCOPED_TRACE(std::string("metadata ") + c.body);
		ServiceHarness h;
		h.server.AnswerAll({c.status, c.body});
		Calls<std::optional<std::vector<QEBMetadata>>> calls(h);
		h.lib->GetTokenMetadata(calls.Callback());
		ASSERT_TRUE(PumpUntil([&] { return calls.Arrived(); }));
		PumpFor(20ms);
		ASSERT_EQ(calls.values.size(), 1u);
		EXPECT_EQ(calls.values[0].has_value(), c.value);
		EXPECT_EQ(h.OnlyRequest().target, "/api/games/7/metadata");
		EXPECT_EQ(std::count_if(h.errors.begin(), h.errors.end(),
								[](const std::string &t) { return t.rfind("Error deserializing metadata: ", 0) == 0; }),
				  static_cast<long>(c.ownErrors));
	}
}

TEST(QEBLibrary, SteamLoginAnswersOnTheNextDrainWithoutARequest)
{
	ServiceHarness h;
	Calls<QEBAccountSteamResponse> calls(h);
	h.lib->qebSteam->steamLogin(std::string("480"), calls.Callback());
	// The answer is queued, not given inside the call, so callers see the same order as with an
	// operation that uses the network.
	EXPECT_TRUE(calls.values.empty());
	QEBDispatcher::Drain();
	ASSERT_EQ(calls.values.size(), 1u);
	EXPECT_EQ(calls.values[0].steamError, "");
	EXPECT_FALSE(calls.values[0].user.has_value());
	EXPECT_FALSE(calls.values[0].logged);
	PumpFor(20ms);
	EXPECT_EQ(h.server.RequestCount(), 0u);
}

TEST(QEBLibrary, InitAgainWithRequestsInFlightDropsTheirCallbacks)
{
	ServiceHarness h;
	// The delay keeps the requests open long enough for init to run while they are pending.
	h.server.AnswerAll({200, USER_ANSWER, 200ms});
	int oldCallbacks = 0;
	for (int i = 0; i < 5; ++i)
	{
		h.lib->RefreshUser([&](bool) { ++oldCallbacks; });
		h.lib->qebAccount->login("ann", "pw", [&](std::optional<QEBAccountResponse>) { ++oldCallbacks; });
	}
	ASSERT_TRUE(PumpUntil([&] { return h.server.RequestCount() >= 1; }));
	// This answer involves no request and is already in the queue, so init has to drop it by
	// another route than the open transfers.
	h.lib->qebSteam->steamLogin(std::nullopt, [&](QEBAccountSteamResponse) { ++oldCallbacks; });
	h.lib->init(); // the old clients are gone; their queued and pending answers must not reach them
	// Waits twice the server's delay of 200 ms, so answers that had not been dropped would have
	// shown up by now.
	PumpFor(400ms);
	EXPECT_EQ(oldCallbacks, 0);

	// Answers already queued when init runs are dropped too.
	h.server.AnswerAll({200, USER_ANSWER});
	int queued = 0;
	h.lib->RefreshUser([&](bool) { ++queued; });
	// Sleeping, unlike pumping, does not drain the queue, so the finished answer is still waiting
	// when init runs.
	std::this_thread::sleep_for(100ms); // answered, not yet drained
	h.lib->init();
	PumpFor(50ms);
	EXPECT_EQ(queued, 0);

	// Shows that the clients built by the last init work and that dropping old callbacks does not
	// silence new ones.
	Calls<bool> fresh(h);
	h.lib->RefreshUser(fresh.Callback());
	ASSERT_TRUE(PumpUntil([&] { return fresh.Arrived(); }));
	EXPECT_EQ(fresh.values, std::vector<bool>{true});
}

TEST(QEBLibrary, ErrorTextsGoToTheCallbackSetWhenTheyRun)
{
	ServiceHarness h;
	std::vector<std::string> late;
	// The text is only queued here. The receiver is looked up when the queue runs, so the callback
	// set on the next line gets it and the harness's own does not.
	h.lib->errorLog("one");
	h.lib->SetErrorCallback([&](const std::string &text) { late.push_back(text); });
	QEBDispatcher::Drain();
	EXPECT_EQ(late, std::vector<std::string>{"one"});
	EXPECT_TRUE(h.errors.empty());

	// A null callback turns reporting off, and texts that run meanwhile are lost, not kept for a
	// later callback.
	h.lib->SetErrorCallback(nullptr);
	h.lib->errorLog("dropped");
	QEBDispatcher::Drain();
	EXPECT_EQ(late.size(), 1u);

	// With no error callback a failing request reports nothing, and its callback still comes.
	h.server.AnswerAll({500, "{}"});
	Calls<std::optional<UserStats>> calls(h);
	h.lib->getUserStats(calls.Callback());
	ASSERT_TRUE(PumpUntil([&] { return calls.Arrived(); }));
	EXPECT_FALSE(calls.values[0].has_value());
	EXPECT_EQ(late.size(), 1u);
}

TEST(QEBLibrary, SecretsNeverReachTheErrorTexts)
{
	const std::string password = "secret-password-0";
	const std::string newPassword = "secret-password-1";
	const std::string token = "secret-token-123";
	const std::string key = "secret-key-456";
	const std::string invite = "secret-invite-789";
	LoopbackServer server;
	// Runs what earlier tests may have left in the queue, so that none of it mixes with the texts
	// collected here.
	QEBDispatcher::Drain();
	QEBLibrary::setDefaultApiUrl(server.Url());
	QEBLibrary lib({"game", "-qebToken", token, "-qebGameKey", key, "-qebGameId", "7", "-inviteToken", invite,
					"-qebUserId", "3"});
	// Shorter than the 400 ms of the slow answer below, so that request ends in a timeout.
	lib.setRequestTimeout(150ms);
	std::vector<std::string> texts;
	lib.SetErrorCallback([&](const std::string &text) { texts.push_back(text); });
	// A server that echoes what it got, in an error answer, a slow answer and a refused connection.
	server.SetScript([](const LoopbackServer::Request &request) {
		return LoopbackServer::Answer{500, request.Header("Authorization") + " " + request.Header("X-Game-Key-Random") +
											   " " + request.Header("X-Game-Key") + " " + request.target + " " +
											   request.body};
	});
	lib.qebAccount->login("ann", password, nullptr);
	lib.qebAccount->changePassword(password, newPassword, nullptr);
	lib.AddCreditsAndGems(1, 1, nullptr);
	// The invite token is placed in the path, so masking has to cover the address and not only
	// headers and bodies.
	lib.qebRequest->getRequest("/api/echo/" + invite, nullptr);
	// Two texts of the transport for each refusal, and the credits' own.
	ASSERT_TRUE(PumpUntil([&] { return texts.size() >= 9; }));
	// The timeout adds a single text and brings the total to 10; the refused connection after it
	// adds the eleventh.
	server.AnswerAll({200, "{}", 400ms});
	lib.RefreshUser(nullptr);
	ASSERT_TRUE(PumpUntil([&] { return texts.size() >= 10; }));
	lib.qebRequest->setApiUrl("http://127.0.0.1:1");
	lib.TryLogin(nullptr);
	ASSERT_TRUE(PumpUntil([&] { return texts.size() >= 11; }));

	// The signature of each request is as secret as the key while its stamp is fresh.
	std::vector<std::string> signatures;
	for (const auto &request : server.Requests())
		for (const char *name : {"X-Game-Key", "X-Game-Key-Random"})
			signatures.push_back(request.Header(name));
	// Five requests reached the server with two headers each, which gives 10. The one to the
	// refused address never arrived and is not recorded.
	ASSERT_EQ(signatures.size(), 10u);

	// At least one text must show the mask. Without this, texts that contain no request data at
	// all would pass every check below.
	bool masked = false;
	for (const std::string &text : texts)
	{
		EXPECT_EQ(text.find(token), std::string::npos) << text;
		EXPECT_EQ(text.find(key), std::string::npos) << text;
		EXPECT_EQ(text.find(invite), std::string::npos) << text;
		for (const std::string &secret : {password, newPassword})
			EXPECT_EQ(text.find(secret), std::string::npos) << text;
		// An empty signature would be found in every text and fail here, so this loop also
		// requires that both headers were filled.
		for (const std::string &signature : signatures)
			EXPECT_EQ(text.find(signature), std::string::npos) << text;
		masked = masked || text.find("[hidden]") != std::string::npos;
	}
	EXPECT_TRUE(masked);
}
