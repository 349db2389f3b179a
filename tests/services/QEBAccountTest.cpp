/*
 * Checks what the account client posts and what its callbacks get for good, refused, unreadable
 * and late answers. The table SENT drives most tests: Answer runs a row's operation against one
 * scripted answer, and Collect records the callback's values in an Outcome. Register and login
 * give an account on success and null on most failures. The other operations turn this round, with
 * null for success and an errors object for failure, so a null means nothing without knowing the
 * operation. The tests pick rows by index, which ties them to the order of the table.
 */
#include "ServiceHarness.h"

#include <gtest/gtest.h>

using namespace QEB;
using namespace std::chrono_literals;

namespace {

struct Outcome
{
	// Each entry is one call, and a call with null is an entry too. That keeps "answered with
	// null" apart from "never called", and a second call shows in the size.
	std::vector<std::optional<QEBAccountResponse>> calls;
	bool offMainThread = false;
};

// The callback holds references to both arguments, so they must outlive any pumping that can still
// run it.
QEBAccount::Response Collect(Outcome &outcome, ServiceHarness &h)
{
	return [&outcome, &h](std::optional<QEBAccountResponse> response) {
		// Once set, the flag stays set; a later call on the main thread does not hide an earlier
		// one elsewhere.
		outcome.offMainThread = outcome.offMainThread || !h.OnMainThread();
		outcome.calls.push_back(std::move(response));
	};
}

using Operation = std::function<void(QEBAccount &, QEBAccount::Response)>;

struct Sent
{
	const char *name;
	Operation operation;
	const char *path;
	// Compared as exact text, so the order of the JSON members counts as well as their values.
	const char *body;
};

// Rows 0 and 1 answer with an account, rows 2 to 5 with null or errors, and two tests rely on
// these positions, so a new row belongs at the end. An empty new password drops all three password
// members from the body, even though "old" is passed; with "new" the old one is sent and the new
// one appears twice.
const Sent SENT[] = {
	{"register",
	 [](QEBAccount &a, QEBAccount::Response r) { a.registerAccount("ann", "a@b.c", "pw", true, r); },
	 "/api/register-account", R"({"name":"ann","email":"a@b.c","password":"pw","newsletter":true})"},
	{"login", [](QEBAccount &a, QEBAccount::Response r) { a.login("ann", "pw", r); }, "/api/username-login",
	 R"({"username":"ann","password":"pw"})"},
	{"forgot password", [](QEBAccount &a, QEBAccount::Response r) { a.forgotPassword("ann", r); },
	 "/api/forgot-password", R"({"username":"ann"})"},
	{"change password", [](QEBAccount &a, QEBAccount::Response r) { a.changePassword("old", "new", r); },
	 "/api/user/change-password", R"({"password":"old","new_password":"new","new_password_confirmation":"new"})"},
	{"change user data", [](QEBAccount &a, QEBAccount::Response r) { a.changeUserData("bob", "b@c.d", "old", "", r); },
	 "/api/user/change-user-data", R"({"username":"bob","email":"b@c.d"})"},
	{"change user data and password",
	 [](QEBAccount &a, QEBAccount::Response r) { a.changeUserData("bob", "b@c.d", "old", "new", r); },
	 "/api/user/change-user-data",
	 R"({"username":"bob","email":"b@c.d","password":"old","new_password":"new","new_password_confirmation":"new"})"},
};

// The names differ from those of the response: address is read as email, access_token as apiKey
// and id as userId. The token is not the harness's "tok", so a silent takeover would show.
const char *ACCOUNT = R"({"logged":true,"id":5,"address":"a@b.c","access_token":"new-token","name":"ann",)"
					  R"("user":{"id":5,"name":"ann"}})";
const char *INVALID = R"({"errors":{"email":["taken"],"name":["short"]}})";

// Runs one operation against one answer and returns what came back, after the texts settle.
Outcome Answer(const Operation &operation, LoopbackServer::Answer answer, ServiceHarness &h, std::size_t errors = 0)
{
	h.server.AnswerAll(std::move(answer));
	// One harness serves many answers, so old texts must go before the operation starts; callers
	// count only those of this run.
	h.errors.clear();
	Outcome outcome;
	operation(*h.lib->qebAccount, Collect(outcome, h));
	// Waits for the expected texts as well as the callback, since a text may come later. The short
	// pump afterwards gives surplus calls or texts time to show up in the callers' exact counts.
	EXPECT_TRUE(PumpUntil([&] { return !outcome.calls.empty() && h.errors.size() >= errors; }, 3s));
	PumpFor(20ms);
	return outcome;
}

} // namespace

TEST(QEBAccount, SendsEachOperationAsAPostWithItsMembersInOrder)
{
	for (const Sent &sent : SENT)
	{
		SCOPED_TRACE(sent.name);
		// A new harness for each row keeps the request log down to the one request that is read
		// below.
		ServiceHarness h;
		Answer(sent.operation, {200, ACCOUNT}, h);
		const auto request = h.OnlyRequest();
		EXPECT_EQ(request.method, "POST");
		EXPECT_EQ(request.target, sent.path);
		EXPECT_EQ(request.body, sent.body);
		// Register and login carry the current token as well.
		EXPECT_EQ(request.Header("Authorization"), "Bearer tok");
	}
}

TEST(QEBAccount, RegisterAndLoginAnswers)
{
	ServiceHarness h;
	for (const Sent &sent : {SENT[0], SENT[1]})
	{
		SCOPED_TRACE(sent.name);
		Outcome ok = Answer(sent.operation, {200, ACCOUNT}, h);
		ASSERT_EQ(ok.calls.size(), 1u);
		ASSERT_TRUE(ok.calls[0].has_value());
		EXPECT_TRUE(ok.calls[0]->logged);
		EXPECT_EQ(ok.calls[0]->userId, 5);
		EXPECT_EQ(ok.calls[0]->email, "a@b.c");
		EXPECT_EQ(ok.calls[0]->apiKey, "new-token");
		EXPECT_EQ(ok.calls[0]->user->name, "ann");
		EXPECT_FALSE(ok.calls[0]->errors.has_value());
		EXPECT_TRUE(h.errors.empty());
		EXPECT_FALSE(ok.offMainThread);
		// The caller decides whether to take the token.
		EXPECT_EQ(h.lib->getApiKey(), "tok");

		Outcome invalid = Answer(sent.operation, {422, INVALID}, h);
		ASSERT_EQ(invalid.calls.size(), 1u);
		ASSERT_TRUE(invalid.calls[0] && invalid.calls[0]->errors);
		// The labels are those of the form, not of the JSON: "name" becomes Username. Each field
		// takes one line.
		EXPECT_EQ(invalid.calls[0]->errors->concatAllErrors(), "Email: taken\nUsername: short");
		EXPECT_TRUE(h.errors.empty()); // validation answers are no error texts

		// Other statuses give null (a caller can tell failure from waiting), with the transport's
		// texts; 404 is quiet.
		for (const int status : {401, 500, 404})
		{
			SCOPED_TRACE(status);
			const std::size_t texts = status == 404 ? 0 : 2;
			Outcome refused = Answer(sent.operation, {status, "refused"}, h, texts);
			ASSERT_EQ(refused.calls.size(), 1u);
			EXPECT_FALSE(refused.calls[0].has_value());
			EXPECT_EQ(h.errors.size(), texts);
		}

		Outcome garbled = Answer(sent.operation, {200, "<html>"}, h, 1);
		ASSERT_EQ(garbled.calls.size(), 1u);
		EXPECT_FALSE(garbled.calls[0].has_value());
		ASSERT_EQ(h.errors.size(), 1u);
		// rfind with position 0 looks at the start only, so this tests the prefix and leaves the
		// parser's own wording open.
		EXPECT_EQ(h.errors[0].rfind("Error deserializing response: ", 0), 0u);
	}
}

TEST(QEBAccount, ChangesAnswerNullOnSuccessAndErrorsOnFailure)
{
	struct Case
	{
		const Sent &sent;
		// Depends on the operation and not on the answer. Row 4 sends no password, yet Password is
		// listed for it as for row 5.
		const char *unspecified; // concatAllErrors of an answer the service did not explain
	};
	const Case cases[] = {
		{SENT[2], "Username: Unspecified error"},
		{SENT[3], "Password: Unspecified error"},
		{SENT[4], "Email: Unspecified error\nUsername: Unspecified error\nPassword: Unspecified error"},
		{SENT[5], "Email: Unspecified error\nUsername: Unspecified error\nPassword: Unspecified error"},
	};
	ServiceHarness h;
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.sent.name);
		for (const auto &[status, body] : {std::pair<int, const char *>{204, ""}, {200, "{}"}, {200, "not json"}})
		{
			SCOPED_TRACE(status);
			// Success has no answer to give: null, whatever the body (every failure below carries errors).
			Outcome done = Answer(c.sent.operation, {status, body}, h);
			ASSERT_EQ(done.calls.size(), 1u);
			EXPECT_FALSE(done.calls[0].has_value());
			// Even "not json" gives no text here, whereas an unreadable 200 gives one for register
			// and login.
			EXPECT_TRUE(h.errors.empty());
		}

		Outcome invalid = Answer(c.sent.operation, {422, INVALID}, h);
		ASSERT_EQ(invalid.calls.size(), 1u);
		EXPECT_EQ(invalid.calls[0]->errors->concatAllErrors(), "Email: taken\nUsername: short");
		EXPECT_TRUE(h.errors.empty());

		for (const int status : {500, 401, 404})
		{
			SCOPED_TRACE(status);
			const std::size_t texts = status == 404 ? 0 : 2;
			Outcome failed = Answer(c.sent.operation, {status, "boom"}, h, texts);
			ASSERT_EQ(failed.calls.size(), 1u);
			ASSERT_TRUE(failed.calls[0] && failed.calls[0]->errors);
			EXPECT_EQ(failed.calls[0]->errors->concatAllErrors(), c.unspecified);
			// The failure is spread over the fields; the general error member stays unset.
			EXPECT_FALSE(failed.calls[0]->errors->error.has_value());
			EXPECT_EQ(h.errors.size(), texts);
		}

		// An unreadable validation answer is a failure the service did not explain.
		Outcome garbled = Answer(c.sent.operation, {422, "<html>"}, h, 1);
		ASSERT_EQ(garbled.calls.size(), 1u);
		EXPECT_EQ(garbled.calls[0]->errors->concatAllErrors(), c.unspecified);
		// The caller sees the same errors as after a 500, and the one text tells that the body
		// could not be read.
		EXPECT_EQ(h.errors.at(0).rfind("Error deserializing response: ", 0), 0u);
		EXPECT_FALSE(garbled.offMainThread);
	}
}

TEST(QEBAccount, NoAnswerGivesNoCallback)
{
	ServiceHarness h;
	h.lib->setRequestTimeout(100ms);
	// The answer comes after 300 ms and the client gives up after 100 ms, so the timeout is what
	// ends the request.
	h.server.AnswerAll({200, ACCOUNT, 300ms});
	Outcome outcome;
	h.lib->qebAccount->login("ann", "pw", Collect(outcome, h));
	// Waits for the error text, as there is no callback to wait for; the pump after it would still
	// catch one that came late.
	ASSERT_TRUE(PumpUntil([&] { return !h.errors.empty(); }));
	PumpFor(50ms);
	EXPECT_TRUE(outcome.calls.empty());
	EXPECT_NE(h.errors[0].find("status: Timeout"), std::string::npos);
}
