/*
 * Drives the library's HTTP transport and the operations built on it against loopback servers,
 * checking what is sent, which thread reports, and how each kind of failure surfaces. A test
 * usually queues a request, pumps the main thread until the expected minimum has arrived, then
 * pumps a little longer so that a surplus callback or error text would still show. Callbacks write
 * into locals captured by reference, and error texts gather in the harness, so tests that loop
 * over cases clear that list before each round or build a fresh harness. Pure helpers for
 * encoding, refusal and body decoding are also called directly.
 */
#include "ServiceHarness.h"

#include "services/HttpRequestProvider.h"
#include "services/QEBDispatcher.h"
#include "services/QEBHttpWebRequest.h"
#include "services/QebOperation.h"
#include "services/QebRequestProviderSelector.h"
#include "services/QebUrl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

using namespace QEB;
using namespace std::chrono_literals;

namespace {

// What a response action saw, handed to the main thread like every operation does.
struct Seen
{
	std::vector<QebWebResponse> answers;
	// Counts the answers whose action ran off the main thread. It is changed only inside the
	// dispatched lambda, so it needs no lock.
	int onNetworkThread = 0;
};

QebRequestProvider::ResponseAction Record(Seen &seen, const ServiceHarness &harness)
{
	// The thread is noted here, before dispatching, because inside the queued lambda it would be
	// the main thread every time. The answer is copied into that lambda since the reference need
	// not outlive this call, while `seen` and `harness` are held by reference and must outlive the
	// request.
	return [&seen, &harness](const QebWebResponse &answer) {
		const bool network = !harness.OnMainThread();
		QEBDispatcher::DispatchToMainThread([&seen, answer, network] {
			seen.answers.push_back(answer);
			seen.onNetworkThread += network ? 1 : 0;
		});
	};
}

} // namespace

TEST(HttpRequestProvider, SendsMethodPathHeadersAndBodyAsGiven)
{
	ServiceHarness h;
	Seen seen;
	h.lib->qebRequest->postRequest("/api/things/" + QebUrl::Encode("a b/..") + "/x",
								   QebJson::Json{{"b", 1}, {"a", "\xC3\xA9t\xC3\xA9"}, {"n", nullptr}}, Record(seen, h));
	ASSERT_TRUE(PumpUntil([&] { return seen.answers.size() == 1; }));
	const auto request = h.OnlyRequest();
	EXPECT_EQ(request.method, "POST");
	// The slash inside the value becomes %2F, so it cannot split the segment. The two dots stay as
	// they are because the segment holds more than dots.
	EXPECT_EQ(request.target, "/api/things/a%20b%2F../x");
	EXPECT_EQ(request.version, "HTTP/1.0");
	EXPECT_EQ(request.body, "{\"b\":1,\"a\":\"\xC3\xA9t\xC3\xA9\",\"n\":null}");
	EXPECT_EQ(request.Header("Content-Type"), "application/json");
	EXPECT_EQ(request.Header("Accept"), "application/json");
	EXPECT_EQ(request.Header("Authorization"), "Bearer tok");
	EXPECT_EQ(request.Header("X-Game-Id"), "7");
	const std::string random = request.Header("X-Game-Key-Random");
	const std::string stamp = request.Header("X-Game-Key-Stamp");
	EXPECT_EQ(random.size(), 88u);
	// The signature can be recomputed from the two headers sent beside it: the hash covers random
	// text, game key and stamp, joined in that order without separators.
	EXPECT_EQ(request.Header("X-Game-Key"), QEBLibrary::sha256Hash(random + "key" + stamp));
	const auto now = std::chrono::duration_cast<std::chrono::seconds>(
						 std::chrono::system_clock::now().time_since_epoch())
						 .count();
	// The stamp is Unix time in whole seconds; the tolerance of 5 allows for the time between
	// signing and this check.
	EXPECT_NEAR(std::stoll(stamp), now, 5);
	for (const char *name : {"Authorization", "X-Game-Key", "X-Game-Key-Random", "X-Game-Key-Stamp", "X-Game-Id"})
		EXPECT_EQ(request.HeaderCount(name), 1u) << name;
	EXPECT_EQ(seen.onNetworkThread, 1);
}

TEST(HttpRequestProvider, MethodsAndBodies)
{
	// Only the game id is set. The header counts below are all 0, so an id on its own does not
	// cause X-Game-Id to be sent.
	ServiceHarness h(std::nullopt, std::string("7"), std::nullopt);
	Seen seen;
	h.lib->qebRequest->getRequest("/api/get", Record(seen, h));
	// Each answer is awaited before the next request starts, which makes the order in the server's
	// list match `expected` index by index.
	ASSERT_TRUE(PumpUntil([&] { return seen.answers.size() == 1; }));
	h.lib->qebRequest->deleteRequest("/api/delete", Record(seen, h));
	ASSERT_TRUE(PumpUntil([&] { return seen.answers.size() == 2; }));
	h.lib->qebRequest->putRequest("/api/put", std::nullopt, Record(seen, h));
	ASSERT_TRUE(PumpUntil([&] { return seen.answers.size() == 3; }));
	h.lib->qebRequest->rawRequest("POST", "/api/raw", std::string("not json, sent as it is"), Record(seen, h));
	ASSERT_TRUE(PumpUntil([&] { return seen.answers.size() == 4; }));

	const auto requests = h.server.Requests();
	ASSERT_EQ(requests.size(), 4u);
	const std::pair<const char *, const char *> expected[] = {
		{"GET", "/api/get"}, {"DELETE", "/api/delete"}, {"PUT", "/api/put"}, {"POST", "/api/raw"}};
	for (std::size_t i = 0; i < requests.size(); ++i)
	{
		SCOPED_TRACE(expected[i].second);
		EXPECT_EQ(requests[i].method, expected[i].first);
		EXPECT_EQ(requests[i].target, expected[i].second);
		// Neither token nor key: only the JSON content type and accept.
		EXPECT_EQ(requests[i].Header("Content-Type"), "application/json");
		EXPECT_EQ(requests[i].Header("Accept"), "application/json");
		for (const char *name : {"Authorization", "X-Game-Key", "X-Game-Key-Random", "X-Game-Key-Stamp", "X-Game-Id"})
			EXPECT_EQ(requests[i].HeaderCount(name), 0u) << name;
	}
	EXPECT_EQ(requests[0].body, "");
	EXPECT_EQ(requests[1].body, "");
	// A PUT without a body sends zero bytes, not the JSON text null.
	EXPECT_EQ(requests[2].body, "");
	EXPECT_EQ(requests[3].body, "not json, sent as it is");
}

TEST(HttpRequestProvider, EveryRequestIsSignedAfresh)
{
	ServiceHarness h;
	Seen seen;
	h.lib->qebRequest->getRequest("/api/a", Record(seen, h));
	h.lib->qebRequest->getRequest("/api/b", Record(seen, h));
	ASSERT_TRUE(PumpUntil([&] { return seen.answers.size() == 2; }));
	const auto requests = h.server.Requests();
	ASSERT_EQ(requests.size(), 2u);
	// The two requests may reach the server in either order, so they are only compared with each
	// other and not matched to their paths.
	EXPECT_NE(requests[0].Header("X-Game-Key-Random"), requests[1].Header("X-Game-Key-Random"));
	EXPECT_NE(requests[0].Header("X-Game-Key"), requests[1].Header("X-Game-Key"));
}

TEST(HttpRequestProvider, StatusesReachTheActionOnceThenTheirErrorTexts)
{
	struct Case
	{
		const char *method;
		int status;
		bool ignoreValidation;
		bool ignoreNotFound;
		// The exact texts expected, in order; empty means the status must pass silently.
		std::vector<std::string> errors;
	};
	// The two flags silence 404 and 422 respectively, as the paired rows show: 422 is quiet with
	// ignoreValidation and gives two texts without it. A reported status yields its name and then
	// the answer body; 418 has no name here and appears as its number. 301 reports nothing
	// although it is not a success.
	const Case cases[] = {
		{"GET", 200, false, true, {}},
		{"GET", 204, false, true, {}},
		{"GET", 300, false, true, {}},
		{"GET", 301, false, true, {}},
		{"GET", 404, false, true, {}},
		{"POST", 404, false, false, {"Error NotFound", "answer body"}},
		{"POST", 422, true, true, {}},
		{"POST", 422, false, true, {"Error UnprocessableEntity", "answer body"}},
		{"POST", 401, false, true, {"Error Unauthorized", "answer body"}},
		{"POST", 409, false, true, {"Error Conflict", "answer body"}},
		{"GET", 500, false, true, {"Error InternalServerError", "answer body"}},
		{"GET", 418, false, true, {"Error 418", "answer body"}},
	};
	ServiceHarness h;
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.status));
		// A 204 answer carries no body by the HTTP standard, so the server is given none to send.
		h.server.AnswerAll({c.status, c.status == 204 ? "" : "answer body"});
		h.errors.clear();
		std::vector<std::string> order;
		bool done = false;
		h.lib->qebRequest->request(
			c.method, "/api/status", std::nullopt,
			[&](const QebWebResponse &answer) {
				QEBDispatcher::DispatchToMainThread([&, answer] {
					order.push_back("action " + std::to_string(answer.StatusCode));
					// The success range includes 300: a 300 must be successful, a 301 must not.
					EXPECT_EQ(answer.isSuccessful(), c.status >= 200 && c.status <= 300);
				});
				// Marks the end of this exchange's texts: the transport reports after the action.
				std::thread([&] { QEBDispatcher::DispatchToMainThread([&] { done = true; }); }).join();
			},
			c.ignoreValidation, c.ignoreNotFound);
		// `done` is queued from within the action and can turn true before the error texts arrive,
		// so the wait also asks for the expected number of texts.
		ASSERT_TRUE(PumpUntil([&] { return done && h.errors.size() >= c.errors.size(); }));
		// The wait above ends at the minimum; this extra time lets a second action or an
		// unexpected text arrive and fail the exact comparisons.
		PumpFor(30ms);
		EXPECT_EQ(order, std::vector<std::string>{"action " + std::to_string(c.status)});
		EXPECT_EQ(h.errors, c.errors);
	}
	EXPECT_FALSE(h.offMainThread);
}

TEST(HttpRequestProvider, NoAnswerGivesOneTextAndNoCallback)
{
	struct Case
	{
		const char *name;
		LoopbackServer::Answer answer;
		bool refused;
		const char *kind;
	};
	// The time-out row delays its answer by 400 ms against the 150 ms limit set below. The
	// dropped-connection row offers a 200 with valid JSON, so only the broken transfer can make it
	// fail.
	const Case cases[] = {
		{"time-out", {200, "{}", 400ms}, false, "status: Timeout"},
		{"dropped connection", {200, "{\"data\":{}}", 0ms, true}, false, "status: ReceiveFailure"},
		{"connection refused", {}, true, "status: ConnectFailure"},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		ServiceHarness h;
		h.lib->setRequestTimeout(150ms);
		h.server.AnswerAll(c.answer);
		if (c.refused)
		{
			// A port nobody listens on: bind one, then close it.
			auto closed = std::make_unique<LoopbackServer>();
			h.lib->qebRequest->setApiUrl(closed->Url());
		}
		int callbacks = 0;
		QebOperation::ReadOnSuccess<User>(h.lib.get(), QebOperation::Get("/api/user"),
										  [&](std::optional<User>) { ++callbacks; });
		ASSERT_TRUE(PumpUntil([&] { return !h.errors.empty(); }));
		PumpFor(50ms);
		// With no HTTP answer at all the callback is not run, not even with an empty value. That
		// differs from a bad status or an unreadable body, where it runs once with nullopt.
		EXPECT_EQ(callbacks, 0);
		ASSERT_EQ(h.errors.size(), 1u);
		// `rfind(text, 0)` can match only at position 0, so this is a prefix test.
		EXPECT_EQ(h.errors[0].rfind("Msg: ", 0), 0u) << h.errors[0];
		EXPECT_NE(h.errors[0].find(c.kind), std::string::npos) << h.errors[0];
		EXPECT_NE(h.errors[0].find(" full stack: "), std::string::npos);
		EXPECT_FALSE(h.offMainThread);
	}
}

TEST(HttpRequestProvider, TlsVerifiesCertificatesAndRefusesOldVersions)
{
	const std::pair<LoopbackServer::Tls, const char *> cases[] = {
		{LoopbackServer::Tls::selfSigned, "status: TrustFailure"},
		{LoopbackServer::Tls::selfSignedTls1_1, "status: SecureChannelFailure"},
	};
	for (const auto &[tls, kind] : cases)
	{
		SCOPED_TRACE(kind);
		ServiceHarness h;
		LoopbackServer secure(tls);
		h.lib->qebRequest->setApiUrl(secure.Url());
		int callbacks = 0;
		QebOperation::ReadOnSuccess<User>(h.lib.get(), QebOperation::Get("/api/user"),
										  [&](std::optional<User>) { ++callbacks; });
		ASSERT_TRUE(PumpUntil([&] { return !h.errors.empty(); }));
		PumpFor(20ms);
		EXPECT_EQ(callbacks, 0);
		ASSERT_EQ(h.errors.size(), 1u);
		EXPECT_NE(h.errors[0].find(kind), std::string::npos) << h.errors[0];
		// The handshake fails first, so the server must not have seen a request. The count is
		// taken from `secure`, since the harness's own server is not addressed in this test.
		EXPECT_EQ(secure.RequestCount(), 0u);
	}
}

TEST(QebOperation, ReadsOnSuccessAndTurnsABadBodyIntoTheFailurePath)
{
	struct Case
	{
		int status;
		const char *body;
		bool hasUser;
		std::size_t errors;
	};
	// The 404 and 500 rows hold a body that would parse, which proves that the status decides
	// whether it is read. A 500 gives two texts, an unreadable 200 gives one, and a 404 gives
	// none.
	const Case cases[] = {
		{200, R"({"id":5,"name":"ann"})", true, 0},
		{201, R"({"id":5})", true, 0},
		{404, R"({"id":5})", false, 0},
		{500, R"({"id":5})", false, 2},
		{200, "<html>not json</html>", false, 1},
		{200, R"(["wrong shape"])", false, 1},
	};
	ServiceHarness h;
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
		h.server.AnswerAll({c.status, c.body});
		h.errors.clear();
		// A vector, so that a second callback for the same request is noticed and not merely
		// overwrites the first.
		std::vector<std::optional<User>> results;
		QebOperation::ReadOnSuccess<User>(h.lib.get(), QebOperation::Get("/api/user"), [&](std::optional<User> user) {
			h.NoteThread();
			results.push_back(std::move(user));
		});
		ASSERT_TRUE(PumpUntil([&] { return results.size() == 1 && h.errors.size() >= c.errors; }));
		PumpFor(20ms);
		ASSERT_EQ(results.size(), 1u);
		EXPECT_EQ(results[0].has_value(), c.hasUser);
		if (c.hasUser)
		{
			EXPECT_EQ(results[0]->id, 5);
		}
		EXPECT_EQ(h.errors.size(), c.errors);
		// In this table a count of 1 occurs only for the unreadable bodies, so it also selects
		// which rows must carry the deserializing text.
		if (c.errors == 1)
		{
			EXPECT_EQ(h.errors[0].rfind("Error deserializing response: ", 0), 0u) << h.errors[0];
		}
	}
	EXPECT_FALSE(h.offMainThread);
}

TEST(QebOperation, TwoHundredConcurrentRequestsEachCallBackOnce)
{
	ServiceHarness h;
	// The server echoes the last path segment as the id, so /api/user/17 is answered with id 17
	// and each result can be traced to its request.
	h.server.SetScript([](const LoopbackServer::Request &request) {
		const std::string id = request.target.substr(request.target.rfind('/') + 1);
		return LoopbackServer::Answer{200, "{\"data\":{\"id\":" + id + "}}"};
	});
	constexpr int COUNT = 200;
	// A multiset keeps repeats: an id delivered twice would count 2, where a plain set would hide
	// it.
	std::multiset<int> ids;
	for (int i = 0; i < COUNT; ++i)
		QebOperation::ReadDataOnSuccess<User>(h.lib.get(), QebOperation::Get("/api/user/" + std::to_string(i)),
											  [&](std::optional<User> user) {
												  h.NoteThread();
												  // A failed read is stored as -1. The total could
												  // still reach 200, but the id it replaced would then
												  // count 0 below.
												  ids.insert(user ? user->id : -1);
											  });
	ASSERT_TRUE(PumpUntil([&] { return ids.size() >= COUNT; }, std::chrono::seconds(20)));
	PumpFor(50ms);
	ASSERT_EQ(ids.size(), static_cast<std::size_t>(COUNT));
	for (int i = 0; i < COUNT; ++i)
		EXPECT_EQ(ids.count(i), 1u) << i;
	EXPECT_EQ(h.server.RequestCount(), static_cast<std::size_t>(COUNT));
	EXPECT_TRUE(h.errors.empty());
	EXPECT_FALSE(h.offMainThread);
}

TEST(HttpRequestProvider, DestroyingTheFacadeAbandonsRequestsInFlight)
{
	ServiceHarness h;
	h.server.AnswerAll({200, R"({"id":1})", 300ms});
	// Atomic because this action counts directly on whichever thread runs it, while the
	// operation's callback is delivered on the main thread and can use a plain int.
	std::atomic<int> actions{0};
	int callbacks = 0;
	for (int i = 0; i < 5; ++i)
	{
		h.lib->qebRequest->getRequest("/api/slow", [&](const QebWebResponse &) { ++actions; });
		QebOperation::ReadOnSuccess<User>(h.lib.get(), QebOperation::Get("/api/slow"),
										  [&](std::optional<User>) { ++callbacks; });
	}
	// At least one request must have reached the server, or the reset would not be tested against
	// a request in flight.
	PumpUntil([&] { return h.server.RequestCount() >= 1; });
	h.lib.reset();
	// Longer than the server's delay of 300 ms, so a late answer would have time to reach a
	// callback that should have been abandoned.
	PumpFor(500ms);
	EXPECT_EQ(actions.load(), 0);
	EXPECT_EQ(callbacks, 0);
}

TEST(HttpRequestProvider, ATransportWithoutFacadeSendsNothing)
{
	ServiceHarness h;
	// Taken straight from the selector, this transport belongs to no library object. Its request
	// is dropped without running the action.
	auto transport = QebRequestProviderSelector::getRequestProvider();
	bool called = false;
	transport->getRequest("/api/none", [&](const QebWebResponse &) { called = true; });
	PumpFor(50ms);
	EXPECT_FALSE(called);
	EXPECT_EQ(h.server.RequestCount(), 0u);
}

TEST(QebUrl, EncodesOneSegmentAndDotOnlyValues)
{
	// Values made only of dots are encoded because "." and ".." have a meaning of their own as
	// path segments. The percent sign is encoded too, "%2F" becoming "%252F", so a value must be
	// encoded exactly once. Text outside ASCII is encoded byte by byte from its UTF-8 form.
	const std::pair<const char *, const char *> cases[] = {
		{"plain-id_7.x~", "plain-id_7.x~"}, {"a b", "a%20b"},	  {"a/b?c#d&e", "a%2Fb%3Fc%23d%26e"},
		{".", "%2E"},						{"..", "%2E%2E"},	  {"...", "%2E%2E%2E"},
		{"\xC3\xA9", "%C3%A9"},				{"%2F", "%252F"},	  {"", ""},
	};
	for (const auto &[value, encoded] : cases)
		EXPECT_EQ(QebUrl::Encode(value), encoded) << value;
}

TEST(HttpRequestProvider, HeaderValuesThatCouldEndTheirLineAreRefusedBeforeAnythingIsSent)
{
	ServiceHarness h;
	// A token as a login answer hands it over: the caller takes it as the bearer token.
	h.server.AnswerAll({200, R"({"logged":true,"access_token":"abc\r\nX-Injected: 1"})"});
	Text token;
	h.lib->qebAccount->login("ann", "pw", [&](std::optional<QEBAccountResponse> answer) {
		if (answer)
			token = answer->apiKey;
	});
	ASSERT_TRUE(PumpUntil([&] { return token.has_value(); }));
	// The login hands the token over unchanged, line break included, so the check has to happen
	// when the header is built.
	ASSERT_EQ(token, std::string("abc\r\nX-Injected: 1"));
	h.lib->setApiKey(token);

	// The login already counts as a request, so later checks compare with this number and not with
	// zero.
	const std::size_t sent = h.server.RequestCount();
	h.errors.clear();
	std::vector<bool> refreshed;
	h.lib->RefreshUser([&](bool ok) { refreshed.push_back(ok); });
	// Refused at once: the failure is queued before any network thread could have sent anything.
	QEBDispatcher::Drain();
	EXPECT_EQ(refreshed, std::vector<bool>{false});
	PumpFor(100ms);
	EXPECT_EQ(h.server.RequestCount(), sent);
	ASSERT_EQ(h.errors.size(), 1u);
	EXPECT_NE(h.errors[0].find("Request refused"), std::string::npos) << h.errors[0];
	EXPECT_NE(h.errors[0].find("Authorization"), std::string::npos) << h.errors[0];
	// The text names the header but must not repeat any part of its value, because the value is a
	// credential.
	for (const char *shown : {"abc", "X-Injected"})
		EXPECT_EQ(h.errors[0].find(shown), std::string::npos) << h.errors[0];

	// Every header value is checked, whatever its source, and every operation fails its own way.
	struct Case
	{
		const char *name;
		Text token, gameId;
		const char *header;
	};
	// The length 8 is given explicitly because a string built from the bare literal would stop at
	// the NUL and hold just "tok". The last row shows that a carriage return is refused without a
	// line feed after it.
	const Case cases[] = {
		{"line feed in a game id switch", std::string("tok"), std::string("7\nX-Injected: 1"), "X-Game-Id"},
		{"NUL in a token", std::string("tok\0more", 8), std::string("7"), "Authorization"},
		{"bare carriage return", std::string("tok\r"), std::string("7"), "Authorization"},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		h.lib->setApiKey(c.token);
		h.lib->setGameId(c.gameId);
		h.errors.clear();
		std::vector<std::optional<KeyStoreList>> lists;
		h.lib->userKeyStore->getKeyStoreValueList([&](std::optional<KeyStoreList> list) { lists.push_back(list); });
		ASSERT_TRUE(PumpUntil([&] { return lists.size() == 1 && h.errors.size() == 1; }));
		// A refused request still runs the callback once with nullopt, unlike a connection
		// failure, which runs none.
		EXPECT_FALSE(lists[0].has_value());
		EXPECT_NE(h.errors[0].find(c.header), std::string::npos) << h.errors[0];
	}
	PumpFor(50ms);
	EXPECT_EQ(h.server.RequestCount(), sent);
	for (const auto &request : h.server.Requests())
		EXPECT_EQ(request.HeaderCount("X-Injected"), 0u);
	EXPECT_FALSE(h.offMainThread);
}

TEST(HttpRequestProvider, CredentialsGoOnlyOverHttpsOrToALoopbackAddress)
{
	const QebRequestProvider::Headers token = {{"Authorization", "Bearer t"}};
	const QebRequestProvider::Headers signature = {{"X-Game-Key", "ab"}, {"X-Game-Key-Random", "r"}};
	const QebRequestProvider::Headers none = {};
	struct Case
	{
		const char *url;
		// A reference to one of the header sets above, which therefore have to outlive the table.
		const QebRequestProvider::Headers &headers;
		bool refused;
	};
	// The scheme is compared without regard to case, and any 127.x.x.x address counts as loopback.
	// The host is judged as a whole: 127.0.0.1.example.com merely begins like a loopback address
	// and is refused, and so is the private address 10.0.0.1. Signature headers count as
	// credentials just as the bearer token does.
	const Case cases[] = {
		{"https://games.example.com/api/x", token, false},
		{"HTTPS://games.example.com/api/x", signature, false},
		{"http://127.0.0.1:8080/api/x", token, false},
		{"http://127.45.6.7/api/x", signature, false},
		{"http://localhost:99/api/x", token, false},
		{"http://[::1]:99/api/x", token, false},
		{"http://games.example.com/api/x", token, true},
		{"http://games.example.com/api/x", signature, true},
		{"HTTP://games.example.com/api/x", token, true},
		{"http://127.0.0.1.example.com/api/x", token, true},
		{"http://localhost.example.com/api/x", token, true},
		{"http://10.0.0.1/api/x", signature, true},
		{"/api/x", token, true}, // no base URL set: nothing to judge, nothing sent
		{"http://games.example.com/api/x", none, false}, // nothing secret to keep
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.url);
		// An empty text means the request may go out; otherwise the text is the reason for
		// refusing it.
		const std::string refusal = HttpRequestProvider::Refusal(c.url, c.headers);
		EXPECT_EQ(!refusal.empty(), c.refused) << refusal;
	}

	// Through a facade: the request fails at once and says why; the base URL is never shown.
	ServiceHarness h;
	h.lib->qebRequest->setApiUrl("http://games.example.com");
	std::vector<std::optional<UserStats>> stats;
	h.lib->getUserStats([&](std::optional<UserStats> answer) { stats.push_back(answer); });
	ASSERT_TRUE(PumpUntil([&] { return stats.size() == 1 && h.errors.size() == 1; }));
	EXPECT_FALSE(stats[0].has_value());
	EXPECT_NE(h.errors[0].find("https"), std::string::npos) << h.errors[0];
	EXPECT_EQ(h.errors[0].find("games.example.com"), std::string::npos) << h.errors[0];
}

TEST(HttpRequestProvider, AnswerBodiesAreDecodedByTheirByteOrderMark)
{
	// {"a":"é😀"} in each encoding.
	const std::string text = "{\"a\":\"\xC3\xA9\xF0\x9F\x98\x80\"}";
	auto utf16 = [](bool bigEndian) {
		// The é fits in one unit, 0x00E9. The emoji U+1F600 lies above 0xFFFF and needs the
		// surrogate pair 0xD83D, 0xDE00.
		const std::vector<uint16_t> units = {'{', '"', 'a', '"', ':', '"', 0x00E9, 0xD83D, 0xDE00, '"', '}'};
		std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
		for (const uint16_t unit : units)
		{
			const char high = static_cast<char>(unit >> 8);
			const char low = static_cast<char>(unit & 0xFF);
			// Byte order is the only difference between the variants: 0x00E9 becomes 00 E9 in big
			// endian and E9 00 in little endian.
			bytes += bigEndian ? std::string{high, low} : std::string{low, high};
		}
		return bytes;
	};
	const std::string little = utf16(false);
	const std::string big = utf16(true);
	struct Case
	{
		const char *name;
		std::string bytes;
		std::optional<std::string> decoded; // none: undecodable
	};
	// Lengths are explicit where the bytes contain or may contain a zero. In little endian 3D D8
	// is the unit 0xD83D, a high surrogate; the next unit 41 00 is the letter A and not the low
	// half it needs. In big endian DE 00 is a low surrogate with nothing before it.
	const Case cases[] = {
		{"UTF-8", text, text},
		{"UTF-8 with its mark", "\xEF\xBB\xBF" + text, text},
		{"UTF-16 little endian", little, text},
		{"UTF-16 big endian", big, text},
		{"an empty body", "", ""},
		{"a mark alone", "\xFF\xFE", ""},
		{"an odd number of bytes", little + "x", std::nullopt},
		{"a high surrogate at the end", std::string("\xFF\xFE\x3D\xD8", 4), std::nullopt},
		{"a high surrogate without its low one", std::string("\xFF\xFE\x3D\xD8\x41\x00", 6), std::nullopt},
		{"a low surrogate alone", std::string("\xFE\xFF\xDE\x00", 4), std::nullopt},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		std::string decoded;
		const bool ok = QEBHttpWebRequest::DecodeBody(c.bytes, decoded);
		EXPECT_EQ(ok, c.decoded.has_value());
		if (ok && c.decoded)
		{
			EXPECT_EQ(decoded, *c.decoded);
		}
	}

	// End to end: a UTF-16 answer is read; a broken one takes the unreadable-body path.
	ServiceHarness h;
	const auto read = [&](const std::string &body) {
		h.server.AnswerAll({200, body});
		h.errors.clear();
		std::vector<std::optional<QebJson::Json>> values;
		QebOperation::ReadOnSuccess<QebJson::Json>(h.lib.get(), QebOperation::Get("/api/text"),
												   [&](std::optional<QebJson::Json> value) { values.push_back(value); });
		// EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns
		// one. A missing callback therefore also comes back as nullopt, and the expectation here
		// tells the two cases apart.
		EXPECT_TRUE(PumpUntil([&] { return !values.empty(); }));
		PumpFor(20ms);
		return values.empty() ? std::nullopt : values[0];
	};
	const auto decoded = read(big);
	ASSERT_TRUE(decoded.has_value());
	EXPECT_EQ(decoded->at("a").get<std::string>(), "\xC3\xA9\xF0\x9F\x98\x80");
	EXPECT_TRUE(h.errors.empty());
	EXPECT_FALSE(read(little + "x").has_value());
	ASSERT_EQ(h.errors.size(), 1u);
	EXPECT_EQ(h.errors[0], "Error deserializing response: The answer body is not valid UTF-16");
}

TEST(HttpRequestProvider, ATimeOutOfZeroOrLessIsTheDefault)
{
	ServiceHarness h;
	// Each pair holds the value set and the value read back; 150ms shows that a positive limit is
	// kept as given.
	const std::pair<std::chrono::milliseconds, std::chrono::milliseconds> cases[] = {
		{0ms, QEBLibrary::DEFAULT_REQUEST_TIMEOUT},
		{-5ms, QEBLibrary::DEFAULT_REQUEST_TIMEOUT},
		{150ms, 150ms},
	};
	for (const auto &[set, used] : cases)
	{
		h.lib->setRequestTimeout(set);
		EXPECT_EQ(h.lib->getRequestTimeout(), used) << set.count();
	}
	// Not "no limit": a request set to 0 still answers as usual and is not waited on for ever.
	h.lib->setRequestTimeout(0ms);
	// The 50 ms delay matters: a limit taken literally as 0 would expire before this answer
	// arrives.
	h.server.AnswerAll({200, R"({"id":1})", 50ms});
	std::vector<std::optional<User>> users;
	QebOperation::ReadOnSuccess<User>(h.lib.get(), QebOperation::Get("/api/user"),
									  [&](std::optional<User> user) { users.push_back(user); });
	ASSERT_TRUE(PumpUntil([&] { return !users.empty(); }));
	EXPECT_TRUE(users[0].has_value());
}
