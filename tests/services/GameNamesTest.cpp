/*
 * Exercises the game-name calls of the library against a local test server and checks both
 * directions. One table pins the method, path and JSON body that go out, then single answers are
 * fed back to see what the callback and the error list receive. A last case reads a push message
 * without any server.
 */
#include "OneAnswer.h"

#include <gtest/gtest.h>

using namespace QEB;

namespace {

using Names = std::optional<std::vector<GameName>>;

} // namespace

TEST(GameNames, SendsItsRequests)
{
	// Bounds passed as `{}` still appear in the body as explicit nulls; they are not left out. The
	// final `{}` is the callback, since only the request matters here.
	ExpectRequests<GameNames>(
		{
			{"names without bounds", [](GameNames &n) { n.getNames(5, "k1", {}, {}, {}, {}); }, "POST",
			 "/api/game-names", R"({"count":5,"lock_key":"k1","min_level":null,"max_level":null,"region":null})"},
			{"names with bounds", [](GameNames &n) { n.getNames(2, "k2", 3, 9, "eu", {}); }, "POST", "/api/game-names",
			 R"({"count":2,"lock_key":"k2","min_level":3,"max_level":9,"region":"eu"})"},
			{"done", [](GameNames &n) { n.done("k1", {}); }, "POST", "/api/game-names/done", R"({"lock_key":"k1"})"},
		},
		[](QEBLibrary &l) -> GameNames & { return *l.gameNames; });
}

TEST(GameNames, AnswersByStatus)
{
	ServiceHarness h;
	auto names = [&](auto r) { h.lib->gameNames->getNames(2, "k1", {}, {}, {}, r); };
	const auto ok = Answer<Names>(
		h, {200, R"({"data":[{"name":"Kenji","level":4,"front_ornament":"crane","guildLevel":"2"},{"name":"Aiko"}]})"},
		names);
	ASSERT_TRUE(ok.Only() && ok.Only()->size() == 2);
	EXPECT_EQ((*ok.Only())[0].frontOrnament, "crane");
	EXPECT_EQ((*ok.Only())[0].guildLevel, "2");
	// The second entry carries no level, which reads as 0 without spoiling the list.
	EXPECT_EQ((*ok.Only())[1].level, 0);
	// A 500 reports two texts, status and body, while the 404 below gives the same empty result
	// silently.
	EXPECT_FALSE(Answer<Names>(h, {500, "down"}, names, 2).Only().has_value());
	const auto missing = Answer<Names>(h, {404, ""}, names);
	EXPECT_FALSE(missing.Only().has_value());
	EXPECT_TRUE(missing.errors.empty());

	auto done = [&](auto r) { h.lib->gameNames->done("k1", r); };
	EXPECT_TRUE(Answer<bool>(h, {204, ""}, done).Only());
	const auto notDone = Answer<bool>(h, {404, "none"}, done);
	EXPECT_FALSE(notDone.Only());
	EXPECT_TRUE(notDone.errors.empty());
}

TEST(GameNames, PushMessagesReadTheirTypeTexts)
{
	// The outer type is the one compared; the inner "x" plays no part. The nested data is dumped
	// back to JSON text and then read as its own type.
	const auto message = QebJson::Deserialize<DataMessage>(
		R"({"data":{"type":"friend_stopped_playing","stamp":"1","payload":{"type":"x","data":{"friendId":4}}}})");
	ASSERT_TRUE(message.data && message.data->type);
	EXPECT_EQ(*message.data->type, DataMessage::TYPE_FRIEND_STOP_PLAYING);
	const auto exited = QebJson::Deserialize<UserExitedData>(QebJson::Dump(message.data->payload->data));
	EXPECT_EQ(exited.friendId, 4);
}
