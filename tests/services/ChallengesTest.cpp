/*
 * Checks the requests, answers and expiry dates of user challenges against a local server.
 * ExpectRequests runs a table of calls and compares method, path and body. Answer then runs single
 * calls and looks at the callback's result and the error texts. Lists come inside a "data"
 * envelope, single challenges as a bare object, and a deletion has a result type of its own
 * because success may come without a list.
 */
#include "OneAnswer.h"

#include <gtest/gtest.h>

using namespace QEB;

namespace {

using One = std::optional<UserChallenge>;
using List = std::optional<std::vector<UserChallenge>>;

// Has no "data" field on purpose of the check that it stays absent after reading. Its expiry has
// minutes but no seconds, the form getExpiresAt accepts.
const char *CHALLENGE =
	R"({"id":11,"times_completed":1,"completed":false,)"
	R"("challenge":{"id":4,"slug":"win-3","description":"Win three","type":"daily","enabled":true},)"
	R"("expires":"2024-03-01 18:30"})";
// The second entry has little more than an id and data, so the list mixes a challenge without data
// and one with it.
const std::string LIST = std::string(R"({"data":[)") + CHALLENGE + R"(,{"id":12,"data":{"n":"2"}}]})";

AbstractData Counter(int32_t n)
{
	AbstractData data;
	data.setValue("n", n);
	return data;
}

} // namespace

TEST(Challenges, EachOperationSendsItsRequest)
{
	// Each row gives a name, the call, the method, the path and the exact body; the last two
	// arguments pick the service and set the answer. The callbacks are empty, so the requests must
	// go out with no one listening. The type "daily/x" becomes daily%2Fx, which keeps its slash
	// from splitting the path. Optional arguments that are not given are sent as null.
	ExpectRequests<Challenges>(
		{
			{"all", [](Challenges &c) { c.getUserChallenges({}); }, "GET", "/api/user/challenges/7/all", ""},
			{"by type", [](Challenges &c) { c.getUserChallengesByType("daily/x", {}); }, "GET",
			 "/api/user/challenges/7/index/daily%2Fx", ""},
			{"reroll", [](Challenges &c) { c.rerollChallenge("win-3", {}); }, "POST", "/api/user/challenges/7/reroll",
			 R"({"slug":"win-3"})"},
			{"increment without completed",
			 [](Challenges &c) { c.incrementChallenge("win-3", 2, std::nullopt, {}, {}); }, "POST",
			 "/api/user/challenges/7/increment", R"({"slug":"win-3","amount":2,"data":null,"completed":null})"},
			{"increment", [](Challenges &c) { c.incrementChallenge("win-3", 1, Counter(2), true, {}); }, "POST",
			 "/api/user/challenges/7/increment", R"({"slug":"win-3","amount":1,"data":{"n":"2"},"completed":true})"},
			{"increment multiple",
			 [](Challenges &c) {
				 // ChallengeUpdateDTO::make takes completed before data, while incrementChallenge
				 // takes data before completed. The bodies follow the same two orders, so the
				 // expected texts are not interchangeable.
				 c.incrementMultipleChallenges(
					 {ChallengeUpdateDTO::make("a", 1), ChallengeUpdateDTO::make("b", 2, false, Counter(5))}, {});
			 },
			 "POST", "/api/user/challenges/7/increment-multiple",
			 R"({"challenges":[{"slug":"a","amount":1,"completed":null,"data":null},)"
			 R"({"slug":"b","amount":2,"completed":false,"data":{"n":"5"}}]})"},
			{"delete", [](Challenges &c) { c.deleteChallenge("win-3", true, {}); }, "POST",
			 "/api/user/challenges/7/delete", R"({"slug":"win-3","generate_new_challenges":true})"},
			{"update data", [](Challenges &c) { c.updateData("win-3", Counter(1), std::nullopt, {}); }, "POST",
			 "/api/user/challenges/7/update-data", R"({"slug":"win-3","data":{"n":"1"},"completed":null})"},
		},
		[](QEBLibrary &l) -> Challenges & { return *l.challenges; }, {200, CHALLENGE});
}

TEST(Challenges, AnswersByOperation)
{
	ServiceHarness h;
	Challenges &challenges = *h.lib->challenges;

	const auto all = Answer<List>(h, {200, LIST}, [&](auto r) { challenges.getUserChallenges(r); });
	ASSERT_TRUE(all.Only() && all.Only()->size() == 2);
	// A reference into the list that the outcome holds; it is valid as long as all is in scope.
	const UserChallenge &first = (*all.Only())[0];
	EXPECT_EQ(first.challenge->type, "daily");
	EXPECT_FALSE(first.data.has_value()); // challenges are not post-processed
	EXPECT_EQ((*all.Only())[1].data->getValue<int32_t>("n"), 2);

	// A 201 is accepted here with the same list.
	const auto typed = Answer<List>(h, {201, LIST}, [&](auto r) { challenges.getUserChallengesByType("daily", r); });
	EXPECT_EQ(typed.Only()->size(), 2u);
	const auto multiple = Answer<List>(
		h, {200, LIST}, [&](auto r) { challenges.incrementMultipleChallenges({ChallengeUpdateDTO::make("a", 1)}, r); });
	EXPECT_EQ(multiple.Only()->size(), 2u);

	// The answer is the bare challenge, with no envelope, unlike the list that
	// incrementMultipleChallenges reads.
	const auto incremented =
		Answer<One>(h, {200, CHALLENGE}, [&](auto r) { challenges.incrementChallenge("win-3", 1, {}, {}, r); });
	EXPECT_EQ(incremented.Only()->id, 11);
	const auto updated = Answer<One>(h, {200, CHALLENGE}, [&](auto r) { challenges.updateData("win-3", {}, {}, r); });
	EXPECT_EQ(updated.Only()->id, 11);

	// A re-roll answered 204 brought no new challenge.
	const auto rerolled = Answer<One>(h, {200, CHALLENGE}, [&](auto r) { challenges.rerollChallenge("win-3", r); });
	EXPECT_EQ(rerolled.Only()->id, 11);
	const auto none = Answer<One>(h, {204, ""}, [&](auto r) { challenges.rerollChallenge("win-3", r); });
	// Null without an error text means there was nothing new. A refusal is null as well, so the
	// texts are what tells the two apart.
	EXPECT_FALSE(none.Only().has_value());
	EXPECT_TRUE(none.errors.empty());

	// Both statuses must end alike for a list and for a single challenge: a null result and two
	// error texts.
	for (const int status : {401, 500})
	{
		SCOPED_TRACE(status);
		const auto refused = Answer<List>(
			h, {status, "no"}, [&](auto r) { challenges.getUserChallenges(r); }, 2);
		EXPECT_FALSE(refused.Only().has_value());
		const auto refusedOne = Answer<One>(
			h, {status, "no"}, [&](auto r) { challenges.incrementChallenge("a", 1, {}, {}, r); }, 2);
		EXPECT_FALSE(refusedOne.Only().has_value());
	}
}

TEST(Challenges, DeleteGivesTheNewChallengesOnlyWhenAskedFor)
{
	ServiceHarness h;
	Challenges &challenges = *h.lib->challenges;
	const auto renewed =
		Answer<ChallengeDeletion>(h, {200, LIST}, [&](auto r) { challenges.deleteChallenge("win-3", true, r); });
	// Asked for new challenges, the operation reads the body as a list; both entries of LIST must
	// arrive next to the deleted flag.
	EXPECT_TRUE(renewed.Only().deleted);
	ASSERT_TRUE(renewed.Only().challenges.has_value());
	EXPECT_EQ(renewed.Only().challenges->size(), 2u);

	// Without new ones the body is not read and success has no list; only `deleted` tells it from failure.
	const auto deleted =
		Answer<ChallengeDeletion>(h, {200, "ignored"}, [&](auto r) { challenges.deleteChallenge("win-3", false, r); });
	EXPECT_TRUE(deleted.Only().deleted);
	EXPECT_FALSE(deleted.Only().challenges.has_value());
	EXPECT_TRUE(deleted.errors.empty());

	// The flag decides how a success is read, not how a failure is: with either value a 500 gives
	// deleted as false and no list.
	for (const bool generateNew : {false, true})
	{
		SCOPED_TRACE(generateNew);
		const auto refused = Answer<ChallengeDeletion>(
			h, {500, "no"}, [&](auto r) { challenges.deleteChallenge("win-3", generateNew, r); }, 2);
		EXPECT_FALSE(refused.Only().deleted);
		EXPECT_FALSE(refused.Only().challenges.has_value());
	}
	// New ones asked for but unreadable: a failure, with the reason.
	const auto garbled =
		Answer<ChallengeDeletion>(h, {200, "<html>"}, [&](auto r) { challenges.deleteChallenge("win-3", true, r); }, 1);
	// A status of 200 is not enough when a list was asked for: deleted stays false if the list
	// cannot be read.
	EXPECT_FALSE(garbled.Only().deleted);
	EXPECT_EQ(garbled.errors.at(0).rfind("Error deserializing response: ", 0), 0u);
}

TEST(Challenges, ExpiryReadsOnlyTheExactForm)
{
	using namespace std::chrono;
	struct Case
	{
		// Text can hold null as well as a string, so the table can tell an absent expiry from an
		// empty one.
		Text expires;
		std::optional<sys_seconds> at;
	};
	// The form is fixed at four-digit year, two-digit month and day, one space, hour and minute. A
	// "T", added seconds or a one-digit month break the form. February 30 and 24:00 fit the form
	// but name no valid time, so they give no value either. An absent text gives none, with no
	// exception.
	const Case cases[] = {
		{"2024-03-01 18:30", sys_days(2024y / March / 1) + 18h + 30min},
		{"1999-12-31 23:59", sys_days(1999y / December / 31) + 23h + 59min},
		{"2024-03-01T18:30", std::nullopt},
		{"2024-03-01 18:30:00", std::nullopt},
		{"2024-3-01 18:30", std::nullopt},
		{"2024-02-30 10:00", std::nullopt},
		{"2024-03-01 24:00", std::nullopt},
		{"", std::nullopt},
		{std::nullopt, std::nullopt},
	};
	for (const Case &c : cases)
	{
		// The trace needs a printable string, so a null expiry is shown as "(null)".
		SCOPED_TRACE(c.expires.value_or("(null)"));
		UserChallenge challenge;
		challenge.expires = c.expires;
		EXPECT_EQ(challenge.getExpiresAt(), c.at);
	}
}
