/*
 * Checks how records, key-value data and the two special converters move between JSON text and C++
 * values. Many tests read a text with QebJson::Deserialize and compare members, or write the
 * record again and compare the whole text. The line between a missing key, an explicit null and an
 * empty container runs through them, because each can leave a member in a different state. Input
 * that does not fit raises a ReadError rather than giving a partly filled record.
 */
#include "services/AbstractData.h"
#include "services/AchievementRecords.h"
#include "services/DataResponse.h"
#include "services/KeyStoreRecords.h"
#include "services/MarketRecords.h"
#include "services/MessageRecords.h"
#include "services/MetadataRecords.h"
#include "services/QEBEmptyArrayDictionaryConverter.h"
#include "services/QEBHashSetConverter.h"
#include "services/QebJson.h"
#include "services/SocialRecords.h"
#include "services/UserPosition.h"
#include "services/UserRecords.h"

#include <gtest/gtest.h>

using namespace QEB;

namespace {

// Reads the text as a T and writes it again: a text listing every key in declaration order must
// come back unchanged, which checks each key and the order at once.
template <class T>
std::string RoundTrip(const std::string &text)
{
	// An unknown key is dropped on reading and a missing one is written with its default, so a
	// misspelt key on either side changes the text.
	return QebJson::Serialize(QebJson::Deserialize<T>(text));
}

} // namespace

TEST(QebJson, RecordsRoundTripWithEveryKeyInDeclarationOrder)
{
	const std::string user =
		R"({"id":7,"name":"ann","email":"a@b.c","image":"i.png","displayName":"Ann","icon":"ic","steam_only":true,)"
		R"("game_credits":10,"game_gems":2,"game_battle_points":3,"cdn":"cdn","has_random_password":true,)"
		R"("active_battle_passes":[{"name":"bp","description":"d","image":"im","credits_cost":5,"gems_cost":null,)"
		R"("enabled":true,"game_items":[]}],"lootboxes":[{"user_lootbox_id":1,"lootbox_name":"box","user_id":7,)"
		R"("game_id":3,"is_opened":false,"opened_at":"2024-03-01T18:30:00Z","item_id":null,"completed":true}],)"
		R"("connected_socials":["steam"]})";
	EXPECT_EQ(RoundTrip<User>(user), user);

	const std::string steam = R"({"logged":true,"id":4,"address":"a@b.c","access_token":"tok","name":"ann",)"
							  R"("user":null,"errors":{"email":["bad"],"name":null,"password":null,)"
							  R"("newsletter":null,"new_password":null,"error":["x"]},"steam_error":"no_user"})";
	EXPECT_EQ(RoundTrip<QEBAccountSteamResponse>(steam), steam);

	const std::string item =
		R"({"id":1,"item_id":"sword","name":"Sword","description":"d","image":"i","icon":"c","owned":true,)"
		R"("minted":false,"extra_data":"x","user_data":{"wins":"3"},"rarity":"rare","purchasable":true,)"
		R"("credits_cost":100,"gems_cost":5,"item_type":"weapon","tags_disable":{"kind":["blade","steel"]},)"
		R"("giftable":false,"consumable":true})";
	EXPECT_EQ(RoundTrip<GameItem>(item), item);

	// The inner metadata is an empty object and has to come back as one, not as null or an empty
	// array.
	const std::string invite = R"({"id":3,"from_user":null,"to_user":null,"room":{"id":9,"name":"r",)"
							   R"("metadata":{"mode":"duo"},"owner":null,"users":[{"id":1,"user":null,"online":true,)"
							   R"("inGame":"yes","metadata":{}}]}})";
	EXPECT_EQ(RoundTrip<RoomInvite>(invite), invite);

	const std::string playFriend = R"({"id":1,"name":"n","address":"a","email":"e","user_id":2,"accepted":1,)"
								   R"("displayName":"N","profileImage":"p","bio":"b","online":true,"busy":true,)"
								   R"("inGame":"match"})";
	EXPECT_EQ(RoundTrip<PlayFriend>(playFriend), playFriend);

	// The expiry is kept as the text received, so this short form without seconds is not rewritten
	// into another date form.
	const std::string challenge = R"({"id":2,"times_completed":1,"completed":false,"data":null,)"
								  R"("challenge":{"id":5,"slug":"s","description":"d","type":"daily","enabled":true},)"
								  R"("expires":"2024-03-01 18:30"})";
	EXPECT_EQ(RoundTrip<UserChallenge>(challenge), challenge);

	const std::string entry = R"({"id":1,"mode":"m","level":"l","character":"c","score":99,)"
							  R"("updated_at":"2024-01-01","user":null,"has_replay":true})";
	EXPECT_EQ(RoundTrip<LeaderboardEntry>(entry), entry);

	// The prices are quoted texts and the costs are numbers or null, and each has to keep its JSON
	// type.
	const std::string product =
		R"({"id":1,"name":"n","short_description":"s","description":"d","image":"i","price":"1.99",)"
		R"("credits_cost":null,"gems_cost":3,"sale_price":"0.99","sort_order":2,"metadata":"m","isPurchased":true,)"
		R"("category":"c","trade_items_amount":null})";
	EXPECT_EQ(RoundTrip<Product>(product), product);

	const std::string chat = R"({"id":1,"name":"n","slug":"s","private":1,"status":"open","created_by":4,)"
							 R"("created_at":"2024-01-01T00:00:00Z","updated_at":null,"moderator_access":0})";
	EXPECT_EQ(RoundTrip<GroupChat>(chat), chat);
}

TEST(QebJson, WritesDeclarationOrderAndEmptyValuesAsNull)
{
	// Only the two values passed in are set. The remaining members are still written, as null, and
	// not left out.
	EXPECT_EQ(QebJson::Serialize(ChallengeUpdateDTO::make("daily", 2)),
			  R"({"slug":"daily","amount":2,"completed":null,"data":null})");
	EXPECT_EQ(QebJson::Serialize(UserPosition("ann", 1)), R"({"name":"ann","position":1,"challengeIncrements":null})");
	// Non-ASCII text goes out as UTF-8, not escaped.
	EXPECT_EQ(QebJson::Serialize(ChallengeIncrementAction("t", "\xE5\x90\x8D", "v")),
			  "{\"type\":\"t\",\"name\":\"\xE5\x90\x8D\",\"value\":\"v\"}");
}

TEST(QebJson, ReadsKeysWithoutRegardToCaseAndPrefersTheExactKey)
{
	// Matching uses the JSON key, not the member's name: Game_Credits finds game_credits, which
	// fills credits. A key that belongs to no member is ignored.
	const User user = QebJson::Deserialize<User>(R"({"ID":5,"Game_Credits":3,"DISPLAYNAME":"Z","unknown":1})");
	EXPECT_EQ(user.id, 5);
	EXPECT_EQ(user.credits, 3);
	EXPECT_EQ(user.displayName, "Z");
	const User both = QebJson::Deserialize<User>(R"({"NAME":"upper","name":"exact"})");
	EXPECT_EQ(both.name, "exact");
}

TEST(QebJson, TellsAbsentFromNull)
{
	const User absent = QebJson::Deserialize<User>("{}");
	// A missing key leaves the member's default, which for this list is present and empty; an
	// explicit null further down removes the list.
	ASSERT_TRUE(absent.connectedSocials.has_value());
	EXPECT_TRUE(absent.connectedSocials->empty());
	EXPECT_FALSE(absent.name.has_value());

	const User null = QebJson::Deserialize<User>(R"({"connected_socials":null,"name":null,"id":null})");
	EXPECT_FALSE(null.connectedSocials.has_value());
	EXPECT_EQ(null.id, 0); // a null plain number keeps its default

	// The default depends on the record: this list starts without a value, so a missing key leaves
	// it that way.
	const FriendsList list = QebJson::Deserialize<FriendsList>(R"({"friends":[]})");
	EXPECT_FALSE(list.requests.has_value());

	const auto envelope = DataResponse<std::optional<User>>::deserialize(R"({"data":null})");
	EXPECT_FALSE(envelope.data.has_value());
	// The envelope ignores case as well, since "Data" is accepted for data.
	const auto full = DataResponse<std::optional<User>>::deserialize(R"({"Data":{"id":3}})");
	ASSERT_TRUE(full.data.has_value());
	EXPECT_EQ(full.data->id, 3);
}

TEST(QebJson, BadAnswersFailTheRead)
{
	// Beyond broken JSON these are mismatches of type or range: a word or a fraction for an
	// integer, 1 for a boolean, an object for a list, an array for a record, and 99999999999,
	// which does not fit 32 bits.
	const char *bad[] = {"not json", "", R"({"id":"abc"})", R"({"id":5.5})", R"({"steam_only":1})",
						 R"({"connected_socials":{}})", "[]", R"({"id":99999999999})"};
	for (const char *text : bad)
	{
		SCOPED_TRACE(text);
		EXPECT_THROW(QebJson::Deserialize<User>(text), QebJson::ReadError);
	}
	// Numbers as text and whole floats are numbers; numbers read into a text keep their spelling.
	EXPECT_EQ(QebJson::Deserialize<User>(R"({"id":"12"})").id, 12);
	EXPECT_EQ(QebJson::Deserialize<User>(R"({"id":12.0})").id, 12);
	EXPECT_EQ(QebJson::Deserialize<User>(R"({"name":12})").name, "12");
}

TEST(QebJson, AnswersNestedPastTheLimitAreRefusedWithoutRecursion)
{
	// Builds the opening part depth times, then a 1, then the closing part as often: a depth of 3
	// with brackets gives [[[1]]].
	auto nested = [](std::size_t depth, const char *open, const char *close) {
		std::string text;
		for (std::size_t i = 0; i < depth; ++i)
			text += open;
		text += "1";
		for (std::size_t i = 0; i < depth; ++i)
			text += close;
		return text;
	};
	const std::size_t limit = QebJson::MAX_DEPTH;
	// A raw JSON member is copied and written recursively: the depth must be refused before that.
	const std::string atLimit = R"({"data":)" + nested(limit - 1, "[", "]") + "}";
	const Payload read = QebJson::Deserialize<Payload>(atLimit);
	// The written value has limit - 1 opening brackets, as many closing ones and the single digit
	// between them.
	EXPECT_EQ(QebJson::Dump(read.data).size(), 2 * (limit - 1) + 1);
	// The first text is one level too deep, the other two are far deeper, once with arrays and
	// once with objects.
	for (const std::string &deep : {R"({"data":)" + nested(limit, "[", "]") + "}",
									R"({"data":)" + nested(100000, "[", "]") + "}",
									nested(100000, R"({"a":)", "}")})
	{
		SCOPED_TRACE(deep.size());
		try
		{
			// The result is not needed, since returning at all is the failure. The exact message
			// below tells this refusal from other read errors.
			QebJson::Deserialize<Payload>(deep);
			ADD_FAILURE() << "read";
		}
		catch (const QebJson::ReadError &e)
		{
			EXPECT_EQ(std::string(e.what()), "JSON nested deeper than " + std::to_string(limit) + " levels");
		}
	}
	// Brackets inside texts (escaped quotes included) are no nesting.
	const std::string brackets = std::string(R"({"type":"\")") + std::string(100000, '[') + R"("})";
	// The value is one quote followed by 100000 brackets, hence 100001 characters. A depth count
	// that took the escaped quote for the end of the text would refuse it.
	EXPECT_EQ(QebJson::Deserialize<Payload>(brackets).type->size(), 100001u);
}

TEST(AbstractData, ValuesTravelAsJsonTexts)
{
	AbstractData data;
	// Reading a missing key does not fail: a number gives 0 and an optional text gives no value.
	EXPECT_EQ(data.getValue<int32_t>("wins"), 0);
	EXPECT_FALSE(data.getValue<Text>("color").has_value());
	// The key does not exist yet, so counting starts from 0 and stores 1.
	data.incrementValue("wins");
	EXPECT_EQ(data.GetText("wins"), "1");
	data.setValue("wins", 5);
	data.decrementValue("wins", 2);
	EXPECT_EQ(data.GetText("wins"), "3");
	// A text is stored in its JSON form, quotes included. Writing the whole object then escapes
	// those quotes once more, as the expected output shows.
	data.setValue("color", std::string("red"));
	EXPECT_EQ(data.getValue<std::string>("color"), "red");
	EXPECT_EQ(QebJson::Serialize(data), R"({"wins":"3","color":"\"red\""})");

	// A null entry reads as the default 0, yet the key is kept and written back as null.
	const AbstractData read = QebJson::Deserialize<AbstractData>(R"({"wins":"3","color":"\"red\"","gone":null})");
	EXPECT_EQ(read.getValue<int32_t>("wins"), 3);
	EXPECT_EQ(read.getValue<std::string>("color"), "red");
	EXPECT_EQ(read.getValue<int32_t>("gone"), 0);
	EXPECT_EQ(QebJson::Serialize(read), R"({"wins":"3","color":"\"red\"","gone":null})");

	data.removeValue("wins");
	EXPECT_FALSE(data.Contains("wins"));
	// SetText stores the text without parsing it, so broken JSON is only noticed when the value is
	// read.
	data.SetText("broken", "{not json");
	EXPECT_THROW(data.getValue<int32_t>("broken"), QebJson::ReadError);
}

TEST(QEBEmptyArrayDictionaryConverter, ReadsObjectsEmptyArraysAndNull)
{
	struct Case
	{
		const char *metadata;
		bool present;
		std::size_t entries;
		// Null means that the read should succeed; otherwise this is the exact message expected.
		const char *error;
	};
	const Case cases[] = {
		{"[]", true, 0, nullptr},
		{"null", false, 0, nullptr},
		{R"({"mode":"duo"})", true, 1, nullptr},
		{"[1]", false, 0, "Non-empty JSON array does not make a valid Dictionary!"},
		{R"("text")", false, 0, "Unexpected token!"},
		{"5", false, 0, "Unexpected token!"},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.metadata);
		// The case's text is inserted as raw JSON, which is why the row for a string carries its
		// own quotes.
		const std::string text = std::string(R"({"id":1,"metadata":)") + c.metadata + "}";
		if (c.error)
		{
			try
			{
				QebJson::Deserialize<Room>(text);
				ADD_FAILURE() << "read should fail";
			}
			catch (const QebJson::ReadError &e)
			{
				// The converter's message has to reach the caller unchanged, without a prefix from
				// the record around it.
				EXPECT_STREQ(e.what(), c.error);
			}
			continue;
		}
		const Room room = QebJson::Deserialize<Room>(text);
		EXPECT_EQ(room.metadata.has_value(), c.present);
		if (room.metadata)
		{
			EXPECT_EQ(room.metadata->size(), c.entries);
		}
	}
	const Room room = QebJson::Deserialize<Room>(R"({"metadata":{"mode":"duo"}})");
	EXPECT_EQ(room.metadata->at("mode"), "duo");
	// A missing key gives no dictionary, the same as null, while an empty array gives an empty
	// one.
	EXPECT_FALSE(QebJson::Deserialize<Room>("{}").metadata.has_value());
}

TEST(QEBHashSetConverter, ReadsMemberValuesAsTextAndRefusesToWrite)
{
	const auto list = QebJson::Deserialize<std::vector<QEBMetadata>>(
		R"([{"contract":{"address":"0x1","name":"c","type":"t","slug":"s"},"tokens":[{"name":"n","tag":"g",)"
		R"("data":[{"tokenId":4,"metadata":{"a":"1","b":null,"level":3,"gold":true}},{"tokenId":5}]}]}])");
	ASSERT_EQ(list.size(), 1u);
	const Token &token = list[0].tokens->at(0).data->at(0);
	EXPECT_EQ(token.tokenId, 4);
	EXPECT_EQ(token.metadata->at("a"), "1");
	// A null member keeps its key and has no text, so a lookup finds it and the caller must check
	// the value.
	EXPECT_FALSE(token.metadata->at("b").has_value());
	// Numbers and booleans are turned into their JSON spelling, so 3 becomes "3" and true becomes
	// "true".
	EXPECT_EQ(token.metadata->at("level"), "3");
	EXPECT_EQ(token.metadata->at("gold"), "true");
	const Token &bare = list[0].tokens->at(0).data->at(1);
	EXPECT_FALSE(bare.metadata.has_value());
	EXPECT_FALSE(bare.owned);

	// Objects and arrays have no plain text form here, so they fail the read instead of being
	// flattened.
	EXPECT_THROW(QebJson::Deserialize<Token>(R"({"metadata":{"a":{"b":1}}})"), QebJson::ReadError);
	EXPECT_THROW(QebJson::Deserialize<Token>(R"({"metadata":{"a":[1]}})"), QebJson::ReadError);
	// Writing fails only when there is metadata to write: the token without any is written
	// normally, with null in its place.
	EXPECT_THROW(QebJson::Serialize(token), QebJson::NotImplemented);
	EXPECT_EQ(QebJson::Serialize(bare), R"({"tokenId":5,"metadata":null,"owned":false})");
	EXPECT_TRUE(QebJson::Deserialize<std::vector<QEBMetadata>>("[]").empty());
}

TEST(QebJson, RecordHelpers)
{
	// The value is held as JSON text, so the number 5 becomes a bare 5 while a text keeps its
	// quotes.
	const auto entry = KeyStoreValue::create("best", 5);
	EXPECT_EQ(entry.value, "5");
	EXPECT_EQ(KeyStoreValue::create("who", std::string("abc")).value, "\"abc\"");
	EXPECT_EQ(entry.getValue<int32_t>(), 5);

	GameItem item = QebJson::Deserialize<GameItem>(R"({"tags":{"kind":["a"]},"user_data":null})");
	EXPECT_FALSE(item.hasTag("kind", "a")); // "tags" is not the tag member
	EXPECT_FALSE(item.getSingleTagForType("kind").has_value());
	// Even a null reference gives the item user data again after the answer had set it to null.
	item.setObjectReference(nullptr);
	EXPECT_TRUE(item.userData.has_value());
	item = QebJson::Deserialize<GameItem>(R"({"tags_disable":{"kind":["a","b"],"none":[]}})");
	EXPECT_TRUE(item.hasTag("kind", "b"));
	// With several tags of one kind the first in the list is returned; a kind with an empty list
	// gives none.
	EXPECT_EQ(item.getSingleTagForType("kind"), "a");
	EXPECT_FALSE(item.getSingleTagForType("none").has_value());

	UserAchievement achievement = QebJson::Deserialize<UserAchievement>(R"({"data":null})");
	// Replaces the null from the answer with empty data, so that later code can use the member
	// without checking it.
	achievement.postProcessing();
	ASSERT_TRUE(achievement.data.has_value());
	EXPECT_TRUE(achievement.data->Empty());

	const DataMessage message = QebJson::Deserialize<DataMessage>(R"({"data":{"type":"friend_stopped_playing"}})");
	EXPECT_EQ(message.data->type, DataMessage::TYPE_FRIEND_STOP_PLAYING);
}

TEST(QEBAccountErrorResponse, ConcatAllErrorsLabelsEachPresentList)
{
	QEBAccountErrorResponse errors;
	EXPECT_EQ(errors.concatAllErrors(), "");
	errors.email = std::vector<std::string>{"taken", "invalid"};
	errors.password = std::vector<std::string>{"short"};
	// This list is set but takes no part in the joined text, so a caller that needs it has to read
	// the member.
	errors.error = std::vector<std::string>{"not listed"};
	// One line break separates both the messages of one list and the lists themselves, and the
	// label stands only before the first message of its list.
	EXPECT_EQ(errors.concatAllErrors(), "Email: taken\ninvalid\nPassword: short");
	// A list that is present but empty still gets its label, with nothing after it; only a list
	// without a value is skipped.
	errors.newsletter = std::vector<std::string>();
	EXPECT_EQ(errors.concatAllErrors(), "Email: taken\ninvalid\nPassword: short\nNewsletter: ");
}
