/*
 * Checks the game-wide and the per-user key store: what each operation sends, and what its
 * callback receives for a given status and body. Answer gives the server one scripted reply,
 * starts one operation and keeps the callback's result with the error texts reported around it.
 * The tests pin down different status rules: writes succeed on 204 alone, increments also take
 * 201, single values need 200, and lists are read whatever the status. The last test needs no
 * server and covers only how KeyStoreValue turns values into JSON text and back.
 */
#include "OneAnswer.h"

#include <gtest/gtest.h>

using namespace QEB;

namespace {

using Entry = std::optional<KeyStoreValue>;
using List = std::optional<KeyStoreList>;

// A game key that appears in no error text (texts are masked for it; the harness's "key" would be).
const char *GAME_KEY = "a-long-game-key";

// The value is the text "5" and not the number 5: a stored value is itself JSON text inside the
// JSON answer, which getValue parses again to give 5.
const char *ENTRY = R"({"data":{"id":3,"name":"gold","value":"5","secure":true,"auth_only":false}})";

} // namespace

TEST(KeyStores, EachOperationSendsItsRequest)
{
	// The first entry leaves both flags to their defaults, so the expected text below shows them
	// as false; the second sets both.
	const std::vector<KeyStoreValue> two = {KeyStoreValue::create("a", 1), KeyStoreValue::create("b", "x", true, true)};
	// The list is encoded twice, since data holds it as a text and not as an array. The value x
	// therefore gains three layers of quoting: "x" as JSON text, "\"x\"" inside the list, and one
	// more round of escapes inside the body.
	const char *twoAsText = R"({"data":"[{\"id\":null,\"name\":\"a\",\"value\":\"1\",\"secure\":false,)"
							R"(\"auth_only\":false},{\"id\":null,\"name\":\"b\",\"value\":\"\\\"x\\\"\",)"
							R"(\"secure\":true,\"auth_only\":true}]"})";
	// The two increment paths are spelled differently, keystore-increment for the game and
	// key-store-increment for the user, and each must match as it stands. User writes of a single
	// value carry both flags, while a game write carries only name and value. In the key "a b/.."
	// the space and the slash are escaped, so the key stays one path segment.
	ExpectRequests<QEBLibrary>(
		{
			{"game set number", [](QEBLibrary &l) { l.globalKeyStore->setKeyStoreValue("gold", 5, {}); }, "POST",
			 "/api/game/7/key-store", R"({"name":"gold","value":"5"})"},
			{"game set text", [](QEBLibrary &l) { l.globalKeyStore->setKeyStoreValue("motd", std::string("abc"), {}); },
			 "POST", "/api/game/7/key-store", R"({"name":"motd","value":"\"abc\""})"},
			{"game increment", [](QEBLibrary &l) { l.globalKeyStore->increment("gold", 2, true, {}); }, "POST",
			 "/api/game/7/keystore-increment", R"({"name":"gold","amount":2,"secure":true})"},
			{"game set multiple", [&](QEBLibrary &l) { l.globalKeyStore->setMultipleKeyStoreValues(two, {}); }, "POST",
			 "/api/game/7/key-store-multiple", twoAsText},
			{"game get", [](QEBLibrary &l) { l.globalKeyStore->getKeyStoreValue("a b/..", {}); }, "GET",
			 "/api/game/7/key-store/a%20b%2F..", ""},
			{"game list", [](QEBLibrary &l) { l.globalKeyStore->getKeyStoreValueList({}); }, "GET",
			 "/api/game/7/key-store-list", ""},
			{"user set", [](QEBLibrary &l) { l.userKeyStore->setKeyStoreValue("gold", 5, true, false, {}); }, "POST",
			 "/api/user/game/7/key-store", R"({"name":"gold","value":"5","secure":true,"auth_only":false})"},
			{"user set record",
			 [](QEBLibrary &l) {
				 // A vector goes through the same JSON step as a number, so {1, 2} is sent as the
				 // text "[1,2]".
				 l.userKeyStore->setKeyStoreValue("seen", std::vector<int32_t>{1, 2}, false, true, {});
			 },
			 "POST", "/api/user/game/7/key-store",
			 R"({"name":"seen","value":"[1,2]","secure":false,"auth_only":true})"},
			{"user increment", [](QEBLibrary &l) { l.userKeyStore->increment("gold", -1, false, true, {}); }, "POST",
			 "/api/user/game/7/key-store-increment", R"({"name":"gold","amount":-1,"secure":false,"auth_only":true})"},
			{"user get multiple",
			 [](QEBLibrary &l) {
				 // Here data is a real array of names, unlike the twice encoded text that setting
				 // multiple values sends.
				 l.userKeyStore->getMultipleKeyStoreValues({"a", "b"}, {});
			 },
			 "POST", "/api/user/game/7/key-store-get-multiple", R"({"data":["a","b"]})"},
			{"user set multiple", [&](QEBLibrary &l) { l.userKeyStore->setMultipleKeyStoreValues(two, {}); }, "POST",
			 "/api/user/game/7/key-store-multiple", twoAsText},
			{"user get", [](QEBLibrary &l) { l.userKeyStore->getKeyStoreValue("gold", {}); }, "GET",
			 "/api/user/game/7/key-store/gold", ""},
			{"user list", [](QEBLibrary &l) { l.userKeyStore->getKeyStoreValueList({}); }, "GET",
			 "/api/user/game/7/key-store-list", ""},
		},
		[](QEBLibrary &l) -> QEBLibrary & { return l; }, {204, ""});
}

// Even a 200 counts as a failed write, although the transport takes it for a success and adds no
// text of its own.
TEST(KeyStores, WritesSucceedOnlyOn204AndReportAnyOtherAnswerFirst)
{
	using Write = std::function<void(QEBLibrary &, std::function<void(bool)>)>;
	// The writes that set multiple values get an empty list, which is still sent and judged by its
	// status like the others.
	const std::pair<const char *, Write> writes[] = {
		{"game set", [](QEBLibrary &l, auto r) { l.globalKeyStore->setKeyStoreValue("gold", 5, r); }},
		{"user set", [](QEBLibrary &l, auto r) { l.userKeyStore->setKeyStoreValue("gold", 5, false, false, r); }},
		{"game set multiple", [](QEBLibrary &l, auto r) { l.globalKeyStore->setMultipleKeyStoreValues({}, r); }},
		{"user set multiple", [](QEBLibrary &l, auto r) { l.userKeyStore->setMultipleKeyStoreValues({}, r); }},
	};
	ServiceHarness h("tok", "7", GAME_KEY);
	for (const auto &[name, write] : writes)
	{
		SCOPED_TRACE(name);
		// The expected text depends on the row's name, so a row for a write of several values must
		// have "multiple" in its name.
		const std::string text = std::string(name).find("multiple") != std::string::npos
									 ? "Error setting key value multiple store, status: "
									 : "Error setting key value store, status: ";
		// A lambda cannot portably capture a structured binding by name in C++17, hence the
		// reference made in the capture list.
		auto start = [&, &write = write](auto callback) { write(*h.lib, callback); };
		EXPECT_TRUE(Answer<bool>(h, {204, ""}, start).Only());

		const auto ok200 = Answer<bool>(h, {200, "{}"}, start, 1);
		EXPECT_FALSE(ok200.Only());
		EXPECT_EQ(ok200.errors, std::vector<std::string>{text + "200 response: {}"});
		// One text was already reported when the callback received its false.
		EXPECT_EQ(ok200.errorsBefore, std::vector<std::size_t>{1});

		// The family's text comes first, the transport's follow the false.
		const auto refused = Answer<bool>(h, {500, "down"}, start, 3);
		EXPECT_FALSE(refused.Only());
		EXPECT_EQ(refused.errors,
				  (std::vector<std::string>{text + "500 response: down", "Error InternalServerError", "down"}));
		EXPECT_EQ(refused.errorsBefore, std::vector<std::size_t>{1});
	}
}

TEST(KeyStores, ReadsByOperation)
{
	ServiceHarness h("tok", "7", GAME_KEY);
	QEBLibrary &l = *h.lib;

	// Increments take the success range, 201 included.
	for (const auto &increment : {std::function<void(std::function<void(Entry)>)>(
									  [&](auto r) { l.globalKeyStore->increment("gold", 1, false, r); }),
								  std::function<void(std::function<void(Entry)>)>(
									  [&](auto r) { l.userKeyStore->increment("gold", 1, false, false, r); })})
	{
		// The 201 answer is read in full: the id, the value parsed from its text and the secure
		// flag.
		const auto created = Answer<Entry>(h, {201, ENTRY}, increment);
		ASSERT_TRUE(created.Only().has_value());
		EXPECT_EQ(created.Only()->id, 3);
		EXPECT_EQ(created.Only()->getValue<int32_t>(), 5);
		EXPECT_TRUE(created.Only()->secure);
		// The body is a readable entry, so the null here comes from the status alone; both texts
		// are the transport's.
		EXPECT_FALSE(Answer<Entry>(h, {500, ENTRY}, increment, 2).Only().has_value());
	}

	// A single value only on 200.
	for (const auto &get : {std::function<void(std::function<void(Entry)>)>(
								[&](auto r) { l.globalKeyStore->getKeyStoreValue("gold", r); }),
							std::function<void(std::function<void(Entry)>)>(
								[&](auto r) { l.userKeyStore->getKeyStoreValue("gold", r); })})
	{
		EXPECT_EQ(Answer<Entry>(h, {200, ENTRY}, get).Only()->name, "gold");
		// The same body and status that an increment accepts give null here, and no error text is
		// expected.
		EXPECT_FALSE(Answer<Entry>(h, {201, ENTRY}, get).Only().has_value());
		EXPECT_FALSE(Answer<Entry>(h, {404, ""}, get).Only().has_value());
		// A 200 whose data is null is a quiet null, just like the 404 above.
		EXPECT_FALSE(Answer<Entry>(h, {200, R"({"data":null})"}, get).Only().has_value());
	}

	// Several user values in their envelope; a refusal is reported, then null.
	using Entries = std::optional<std::vector<KeyStoreValue>>;
	auto several = [&](auto r) { l.userKeyStore->getMultipleKeyStoreValues({"gold"}, r); };
	// The entry has no id and no flags, so this also shows that an entry is readable without them.
	const auto got = Answer<Entries>(h, {200, R"({"data":[{"name":"gold","value":"5"}]})"}, several);
	ASSERT_TRUE(got.Only() && got.Only()->size() == 1);
	EXPECT_EQ((*got.Only())[0].getValue<int32_t>(), 5);
	const auto refused = Answer<Entries>(h, {403, "no"}, several, 3);
	EXPECT_FALSE(refused.Only().has_value());
	EXPECT_EQ(refused.errors,
			  (std::vector<std::string>{"Error getting multiple key value store, status: 403 response: no",
										"Error Forbidden", "no"}));
	EXPECT_EQ(refused.errorsBefore, std::vector<std::size_t>{1});
}

TEST(KeyStores, ListsAreReadFromAnyAnswerWhateverItsStatus)
{
	ServiceHarness h("tok", "7", GAME_KEY);
	for (const bool user : {false, true})
	{
		SCOPED_TRACE(user);
		auto list = [&](auto r) {
			if (user)
				h.lib->userKeyStore->getKeyStoreValueList(r);
			else
				h.lib->globalKeyStore->getKeyStoreValueList(r);
		};
		// The second value is a quoted text within a text, which getValue<std::string> unwraps to
		// a plain x.
		const char *two = R"({"data":[{"name":"a","value":"1"},{"name":"b","value":"\"x\""}]})";
		const auto ok = Answer<List>(h, {200, two}, list);
		ASSERT_TRUE(ok.Only() && ok.Only()->entries && ok.Only()->entries->size() == 2);
		EXPECT_EQ((*ok.Only()->entries)[1].getValue<std::string>(), "x");

		// No status is tested: a refusal that carries a list gives it.
		const auto carried = Answer<List>(h, {500, two}, list, 2);
		ASSERT_TRUE(carried.Only() && carried.Only()->entries);
		EXPECT_EQ(carried.Only()->entries->size(), 2u);

		// A refusal whose body is an object without a list reads like any body: a record without entries.
		const auto refused = Answer<List>(h, {401, R"({"message":"Unauthenticated."})"}, list, 2);
		ASSERT_TRUE(refused.Only().has_value());
		EXPECT_FALSE(refused.Only()->entries.has_value());
		// A body that cannot be read at all gives null and says why, before the transport's texts.
		for (const char *body : {"<html>down</html>", ""})
		{
			SCOPED_TRACE(body);
			// Three texts are expected: the reading error first, then the transport's two for the
			// 401. An empty body counts as unreadable too.
			const auto unreadable = Answer<List>(h, {401, body}, list, 3);
			EXPECT_FALSE(unreadable.Only().has_value());
			// rfind from position 0 tests for a prefix; what follows it is left open because it
			// depends on the parser.
			EXPECT_EQ(unreadable.errors.at(0).rfind("Error deserializing response: ", 0), 0u);
		}
		// A success without a list is read as it came.
		const auto empty = Answer<List>(h, {200, "{}"}, list);
		ASSERT_TRUE(empty.Only().has_value());
		EXPECT_FALSE(empty.Only()->entries.has_value());
	}
}

TEST(KeyStores, EntriesHoldTheirValueAsJsonText)
{
	// The third argument sets secure, and authOnly stays false when it is left out.
	KeyStoreValue entry = KeyStoreValue::create("best", std::vector<int32_t>{3, 4}, true);
	EXPECT_EQ(entry.value, "[3,4]");
	EXPECT_TRUE(entry.secure);
	EXPECT_FALSE(entry.authOnly);
	EXPECT_EQ(entry.getValue<std::vector<int32_t>>(), (std::vector<int32_t>{3, 4}));
	entry.setValue(std::string("text"));
	EXPECT_EQ(entry.value, "\"text\"");
	// The stored text is now a JSON string, so reading it as a number throws instead of giving 0.
	EXPECT_THROW(entry.getValue<int32_t>(), QebJson::ReadError);
}
