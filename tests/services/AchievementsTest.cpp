/*
 * Checks the achievements part of the library against a local server with canned answers. Answer
 * starts one operation, feeds it a status and body, and returns the request that went out, the
 * callback's single result and the error texts; its last argument is how many texts to expect. One
 * table covers the operations on a single user achievement. The later tests cover lists, date
 * texts and a body nested too deep to read.
 */
#include "OneAnswer.h"

#include <gtest/gtest.h>

using namespace QEB;

namespace {

using One = std::optional<UserAchievement>;
using List = std::optional<std::vector<UserAchievement>>;

// The number is stored as text: Wins(3) appears in the expected body as "wins":"3" and is turned
// back into an int only by getValue<int32_t>.
AbstractData Wins(int32_t wins)
{
	AbstractData data;
	data.setValue("wins", wins);
	return data;
}

// A bare object with no "data" envelope around it. The list test splices the same text into an
// envelope, so it has to stay one complete JSON object.
const char *USER_ACHIEVEMENT =
	R"({"achievement":{"id":3,"title":"First win","slug":"first-win","repeated":false,"limit":"1"},)"
	R"("times_completed":2,"last_completed":"2024-03-01 18:30:05","completed":true,"data":{"wins":"3"}})";

} // namespace

TEST(Achievements, EachUserAchievementOperationSendsItsRequestAndReadsTheBareAnswer)
{
	struct Case
	{
		const char *name;
		std::function<void(Achievements &, std::function<void(One)>)> start;
		const char *path;
		const char *body;
	};
	// Bodies are compared as exact text, so key order counts: set writes slug, data, completed,
	// while save data writes data first. Data passed as std::nullopt is sent as null, not left
	// out. The paths differ in form too, user-achievements for save data but user/achievements for
	// complete and reset.
	const Case cases[] = {
		{"set", [](Achievements &a, auto r) { a.setUserGameAchievement("first-win", true, Wins(3), r); },
		 "/api/achievements/7/set-user-game-achievement",
		 R"({"slug":"first-win","data":{"wins":"3"},"completed":true})"},
		{"save data", [](Achievements &a, auto r) { a.saveUserAchievementData("first-win", std::nullopt, false, r); },
		 "/api/user-achievements/7/set-data", R"({"data":null,"slug":"first-win","completed":false})"},
		{"complete", [](Achievements &a, auto r) { a.completeUserAchievement("first-win", r); },
		 "/api/user/achievements/7/complete", R"({"slug":"first-win"})"},
		{"reset", [](Achievements &a, auto r) { a.resetUserAchievement("first-win", r); },
		 "/api/user/achievements/7/reset", R"({"slug":"first-win"})"},
	};
	// The cases share one harness, yet a later case still expects no errors from its first call,
	// so each outcome holds just the texts of its own call.
	ServiceHarness h;
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		// Binds the case to this harness's service, leaving the one-argument form that Answer
		// calls with its own callback.
		auto start = [&](auto callback) { c.start(*h.lib->achievements, callback); };
		const auto ok = Answer<One>(h, {200, USER_ACHIEVEMENT}, start);
		EXPECT_EQ(ok.Request().method, "POST");
		EXPECT_EQ(ok.Request().target, c.path);
		EXPECT_EQ(ok.Request().body, c.body);
		ASSERT_TRUE(ok.Only().has_value());
		EXPECT_EQ(ok.Only()->achievement->slug, "first-win");
		EXPECT_EQ(ok.Only()->timesCompleted, 2);
		EXPECT_EQ(ok.Only()->data->getValue<int32_t>("wins"), 3);
		EXPECT_TRUE(ok.errors.empty());

		// Without data the caller still gets a map to work with.
		const auto bare = Answer<One>(h, {201, R"({"completed":false})"}, start);
		// A 201 is read just like a 200. The body has no "data" key, and the result must still
		// hold an empty map, not an absent one.
		ASSERT_TRUE(bare.Only() && bare.Only()->data);
		EXPECT_TRUE(bare.Only()->data->Empty());

		// Refusals give null; the transport reports all but 404.
		const auto refused = Answer<One>(h, {500, "down"}, start, 2);
		EXPECT_FALSE(refused.Only().has_value());
		EXPECT_EQ(refused.errors, (std::vector<std::string>{"Error InternalServerError", "down"}));
		const auto missing = Answer<One>(h, {404, "no"}, start);
		EXPECT_FALSE(missing.Only().has_value());
		EXPECT_TRUE(missing.errors.empty());

		// Here the status is fine and the body is not, so there is one text from the parser
		// instead of the two that come with a refused status.
		const auto unreadable = Answer<One>(h, {200, "not json"}, start, 1);
		EXPECT_FALSE(unreadable.Only().has_value());
		ASSERT_EQ(unreadable.errors.size(), 1u);
		// rfind with position 0 tests for a prefix; the parser's own wording after it is left
		// open.
		EXPECT_EQ(unreadable.errors[0].rfind("Error deserializing response: ", 0), 0u);
	}
}

TEST(Achievements, ListsComeInTheirEnvelopeAndUserEntriesAlwaysHaveData)
{
	ServiceHarness h;
	using Definitions = std::optional<std::vector<Achievement>>;
	// The second definition lacks title, repeated and limit and is still read, so absent fields do
	// not fail the list.
	const auto definitions = Answer<Definitions>(
		h, {200, R"({"data":[{"id":1,"title":"A","slug":"a","repeated":true,"limit":"5"},{"id":2,"slug":"b"}]})"},
		[&](auto r) { h.lib->achievements->getAchievements(r); });
	EXPECT_EQ(definitions.Request().method, "GET");
	EXPECT_EQ(definitions.Request().target, "/api/get-game-achievements/7");
	ASSERT_TRUE(definitions.Only() && definitions.Only()->size() == 2);
	EXPECT_TRUE((*definitions.Only())[0].repeated);
	EXPECT_EQ((*definitions.Only())[1].slug, "b");

	// The four entries cover the ways data can arrive: absent, null, filled and an empty object.
	// Each must come out with a map, so callers can use entry.data without a check.
	const auto mine = Answer<List>(
		h,
		{200, std::string(R"({"data":[{"times_completed":1},{"data":null},)") + USER_ACHIEVEMENT + R"(,{"data":{}}]})"},
		[&](auto r) { h.lib->achievements->getUserAchievements(r); });
	EXPECT_EQ(mine.Request().target, "/api/user/achievements/7");
	ASSERT_TRUE(mine.Only() && mine.Only()->size() == 4);
	for (const UserAchievement &entry : *mine.Only())
		EXPECT_TRUE(entry.data.has_value());
	EXPECT_TRUE((*mine.Only())[0].data->Empty());
	EXPECT_TRUE((*mine.Only())[1].data->Empty());
	EXPECT_EQ((*mine.Only())[2].data->getValue<int32_t>("wins"), 3);

	const auto refused = Answer<List>(
		h, {403, "no"}, [&](auto r) { h.lib->achievements->getUserAchievements(r); }, 2);
	EXPECT_FALSE(refused.Only().has_value());
}

TEST(Achievements, CompletionAndResetTextsReadAsDates)
{
	UserAchievement entry;
	EXPECT_FALSE(entry.lastCompleted().has_value());
	entry.lastCompletedString = "2024-03-01 18:30:05";
	entry.lastResetString = "yesterday";
	using namespace std::chrono;
	// The text is read as a system clock time with no zone shift: 18:30:05 in the text is 18:30:05
	// on the date's sys_days.
	EXPECT_EQ(entry.lastCompleted(), sys_days(2024y / March / 1) + 18h + 30min + 5s);
	EXPECT_FALSE(entry.lastReset().has_value());
	EXPECT_EQ(entry.lastResetString, "yesterday"); // the text stays as received
}

TEST(Achievements, AnAnswerNestedHundredsOfThousandsDeepIsUnreadableNotACrash)
{
	ServiceHarness h;
	// The arrays sit inside an entry's data, and 100,000 opening brackets are matched by as many
	// closing ones. The JSON is therefore well formed, and depth alone is what makes it
	// unreadable. A parser that recursed once per level without a limit could run out of stack
	// here.
	std::string deep = R"({"data":[{"data":{"n":)";
	deep.append(100000, '[');
	deep.append(100000, ']');
	deep += "}}]}";
	const auto outcome =
		Answer<std::optional<std::vector<UserAchievement>>>(h, {200, deep}, [&](auto r) {
			h.lib->achievements->getUserAchievements(r);
		}, 1);
	EXPECT_FALSE(outcome.Only().has_value());
	ASSERT_EQ(outcome.errors.size(), 1u);
	// The text must name the depth as the cause; a general parse error would not pass.
	EXPECT_EQ(outcome.errors[0].rfind("Error deserializing response: JSON nested deeper than", 0), 0u)
		<< outcome.errors[0];
}
