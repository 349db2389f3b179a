/*
 * Pins down how numbers, records and JSON values turn into text and back. A record type pairs its
 * keys with members in a static JsonFields(), which is what Json::Write, Json::Read and
 * Json::ReadsBack have to go by. The NumberText tests fix the number format that the later
 * expected strings rely on. The Json tests then cover exact output, agreement with nlohmann's
 * dump, tolerant reading, and the forecast of ReadsBack, which is held against a real write and
 * read. One test changes the process-wide locale and puts it back.
 */
#include "engine/Json.h"
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <limits>

using namespace Engine;

namespace {

// Written as its number, so Hard appears as "mode":1 in the expected text; reordering the
// enumerators changes the written form.
enum class Mode
{
	Easy,
	Hard,
};

// An aggregate, so the tests fill it by position: {"a", 1.0f} sets name, then weight.
struct Inner
{
	std::string name;
	float weight = 0.5f;
	static auto JsonFields() { return std::make_tuple(Field("name", &Inner::name), Field("weight", &Inner::weight)); }
};

struct Record
{
	int level = 1;
	float speed = 0.1f;
	bool enabled = true;
	std::string title = "untitled";
	// Starts at the non-zero enumerator, so a reader that zeroed a missing mode would be caught.
	Mode mode = Mode::Hard;
	std::vector<int> counts;
	std::map<std::string, float> rates;
	std::vector<Inner> items;
	Inner best;
	std::optional<int> bonus;
	// The value written below, 1234567890123, is far past the 2147483647 that a 32-bit int can
	// hold.
	std::int64_t big = 0;
	static auto JsonFields()
	{
		// Declaration order of the keys differs from alphabetical on purpose.
		return std::make_tuple(Field("level", &Record::level), Field("speed", &Record::speed),
			Field("enabled", &Record::enabled), Field("title", &Record::title), Field("mode", &Record::mode),
			Field("counts", &Record::counts), Field("rates", &Record::rates), Field("items", &Record::items),
			Field("best", &Record::best), Field("bonus", &Record::bonus), Field("big", &Record::big));
	}
};

// Shortest means the fewest digits that still parse back to the same float: a third needs
// 0.33333334, while 0.1f gets by with 0.1. The table is used in both directions, value to text and
// text to value.
TEST(NumberText, FloatsPrintShortestAndWholeNumbersWithoutDecimals)
{
	struct Case
	{
		float value;
		const char *text;
	};
	const Case cases[] = {{0.1f, "0.1"}, {2.0f, "2"}, {-3.5f, "-3.5"}, {1.0f / 3.0f, "0.33333334"},
		{16777216.0f, "16777216"}, {1e-7f, "1e-07"}, {std::numeric_limits<float>::infinity(), "Infinity"}};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(NumberText::Format(c.value), c.text);
		const std::optional<float> back = NumberText::ParseFloat(c.text);
		ASSERT_TRUE(back);
		EXPECT_EQ(*back, c.value);
	}
	// Format has to work from the argument's own type: the float 0.1f widened to double would
	// print as 0.10000000149011612.
	EXPECT_EQ(NumberText::Format(0.1), "0.1");
	EXPECT_EQ(NumberText::Format(-42), "-42");
}

TEST(NumberText, ParsingIsStrictAndIgnoresTheLocale)
{
	const char *previous = std::setlocale(LC_NUMERIC, nullptr);
	// Copied at once, because a later setlocale call may overwrite the string that the query
	// returned.
	const std::string saved = previous ? previous : "C";
	std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // may be missing; the result must not depend on it
	EXPECT_EQ(NumberText::ParseFloat("1.5"), 1.5f);
	EXPECT_EQ(NumberText::Format(1.5f), "1.5");
	// The locale belongs to the whole process and would leak into later tests. The checks above
	// are EXPECTs, which carry on after a failure, so this line is still reached.
	std::setlocale(LC_NUMERIC, saved.c_str());

	EXPECT_EQ(NumberText::ParseInt(" 12 "), 12);
	EXPECT_EQ(NumberText::ParseInt("+7"), 7);
	EXPECT_EQ(NumberText::ParseInt("-7"), -7);
	// Text that is not a whole number from end to end gives no value, not a partial one such as 12
	// from "12abc". 99999999999 has valid digits but does not fit an int.
	const char *bad[] = {"", "1.5", "12abc", "abc", "99999999999", "--1", "+-1", "1,5"};
	for (const char *text : bad)
	{
		SCOPED_TRACE(text);
		EXPECT_FALSE(NumberText::ParseInt(text));
	}
	EXPECT_FALSE(NumberText::ParseFloat("1,5"));
	EXPECT_EQ(NumberText::ParseFloat("2e3"), 2000.0f);
}

TEST(Json, WritesOneLineWithKeysInDeclarationOrder)
{
	Record r;
	r.level = 3;
	r.counts = {1, 2};
	// std::map sorts its keys, so gold comes before souls in the output whatever order they are
	// given in.
	r.rates = {{"gold", 2.0f}, {"souls", 0.25f}};
	r.items = {{"a", 1.0f}};
	r.best.name = "x \"quoted\"";
	r.big = 1234567890123;
	EXPECT_EQ(Json::Write(r),
		"{\"level\":3,\"speed\":0.1,\"enabled\":true,\"title\":\"untitled\",\"mode\":1,\"counts\":[1,2],"
		"\"rates\":{\"gold\":2,\"souls\":0.25},\"items\":[{\"name\":\"a\",\"weight\":1}],"
		"\"best\":{\"name\":\"x \\\"quoted\\\"\",\"weight\":0.5},\"bonus\":null,\"big\":1234567890123}");
}

// Everything but floats comes out as nlohmann's own one-line dump writes it, keys included, for
// texts that need escaping or replacing, one value after another through the same writer.
TEST(Json, DumpWritesKeysAndLeavesAsTheLibraryDoes)
{
	const std::string invalid = std::string("bad \xff\xfe utf8 \xc3");
	// The explicit length 12 keeps the zero byte and what follows it; built from the literal
	// alone, the string would end at "nul ".
	const std::vector<std::string> texts = {"", "plain", "quote \" and \\ slash /", "tab\tnew\nline\r\b\f",
		std::string("nul \0 inside", 12), "\x01\x1f control", "\xe5\x92\x8c \xf0\x9f\x8e\xb4 unicode", invalid,
		std::string(600, 'x') + "\"past the serializer's buffer"};
	nlohmann::ordered_json object = nlohmann::ordered_json::object();
	nlohmann::ordered_json array = nlohmann::ordered_json::array();
	for (std::size_t i = 0; i < texts.size(); ++i)
	{
		// Pairs a text with its mirror from the end, so the first of the nine keys holds the ninth
		// text. This way each text is tried both as a key and as a value.
		object[texts[i]] = texts[texts.size() - 1 - i];
		array.push_back(texts[i]);
	}
	// The largest unsigned value does not fit a signed 64-bit integer, so both integer kinds of
	// the library are covered.
	object["numbers"] = {0, -1, 42, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max()};
	object["flags"] = {true, false, nullptr};
	object["nested"] = {{"in", {{"deeper", array}}}, {"empty", nlohmann::ordered_json::object()}, {"none", nlohmann::ordered_json::array()}};
	// -1 asks for a single line, false leaves non-ASCII text unescaped, and replace substitutes
	// bad UTF-8, where the default handler would throw.
	const auto reference = [](const auto &value) { return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
	EXPECT_EQ(Json::Dump(object), reference(object));
	EXPECT_EQ(Json::Dump(array), reference(array));
	// The plain json type sorts its keys, so this runs Dump on a second object type. The reference
	// text can be parsed because its bad bytes have been replaced by now.
	const nlohmann::json plain = nlohmann::json::parse(reference(object));
	EXPECT_EQ(Json::Dump(plain), reference(plain));
	for (const std::string &text : texts)
		EXPECT_EQ(Json::Dump(nlohmann::ordered_json(text)), reference(nlohmann::ordered_json(text)));
}

TEST(Json, ReaderIsTolerantAndRoundTrips)
{
	Record r;
	r.level = 9;
	r.speed = 1.0f / 3.0f;
	r.mode = Mode::Easy;
	r.items = {{"a", 0.2f}, {"b", 3.0f}};
	r.bonus = 4;
	Record back;
	ASSERT_TRUE(Json::Read(Json::Write(r), back));
	// Record defines no operator==, so the written texts are compared instead.
	EXPECT_EQ(Json::Write(back), Json::Write(r));

	Record tolerant;
	// Read still succeeds here: an unknown key is skipped, and a missing or unsuitable value
	// affects just its own member.
	ASSERT_TRUE(Json::Read(R"({"level": 4.9, "speed": 2, "unknown": [1], "title": 5, "best": {"weight": 1}})", tolerant));
	EXPECT_EQ(tolerant.level, 4);           // a float for an int truncates
	EXPECT_EQ(tolerant.speed, 2.0f);        // an int for a float
	EXPECT_EQ(tolerant.title, "untitled");  // the wrong kind keeps the default
	EXPECT_TRUE(tolerant.enabled);          // missing keeps the default
	EXPECT_EQ(tolerant.best.weight, 1.0f);
	EXPECT_EQ(tolerant.mode, Mode::Hard);

	// Failure is for text that does not parse or whose root is not an object; the target then
	// keeps what it held.
	Record untouched;
	untouched.level = 5;
	EXPECT_FALSE(Json::Read("{not json", untouched));
	EXPECT_FALSE(Json::Read("[1,2]", untouched));
	EXPECT_EQ(untouched.level, 5);
}


// One value of each kind that can lose something in the text; defaults differ from every case.
struct Lossy
{
	float f = 7;
	double d = 7;
	std::string s = "default";
	std::map<std::string, int> keyed;
	// An empty optional is written as null, so an empty inner one and an empty outer one share the
	// same text.
	std::optional<std::optional<int>> twice;
	static auto JsonFields()
	{
		return std::make_tuple(Field("f", &Lossy::f), Field("d", &Lossy::d), Field("s", &Lossy::s),
			Field("keyed", &Lossy::keyed), Field("twice", &Lossy::twice));
	}
};

struct SameKeyTwice
{
	int a = 1;
	int b = 2;
	static auto JsonFields() { return std::make_tuple(Field("n", &SameKeyTwice::a), Field("n", &SameKeyTwice::b)); }
};

// What reading the written text really gives, bit for bit.
bool RoundTrips(const Lossy &value)
{
	Lossy back;
	// Filled beforehand, so a null in the text has to clear it; a reader that ignored null would
	// otherwise go unnoticed.
	back.twice = 9;
	if (!Json::Read(Json::Write(value), back))
		return false;
	// Bit patterns are compared because == calls -0.0 equal to 0.0 and a NaN unequal to itself.
	return std::bit_cast<std::uint32_t>(back.f) == std::bit_cast<std::uint32_t>(value.f) &&
		std::bit_cast<std::uint64_t>(back.d) == std::bit_cast<std::uint64_t>(value.d) && back.s == value.s &&
		back.keyed == value.keyed && back.twice == value.twice;
}

TEST(Json, ReadsBackTellsExactlyWhichValuesTheTextGivesBack)
{
	constexpr float inf = std::numeric_limits<float>::infinity();
	struct Case
	{
		const char *what;
		Lossy value;
		bool readsBack;
	};
	// Applies one change to a fresh Lossy, so a case names just the member it is about.
	auto with = [](auto change)
	{
		Lossy value;
		change(value);
		return value;
	};
	// JSON has no number for NaN or infinity. Negative zero is a whole number and so is written
	// without decimals, and an integer zero has no sign to keep.
	const Case cases[] = {
		{"defaults", Lossy{}, true},
		{"a third", with([](Lossy &v) { v.f = 1.0f / 3.0f, v.d = 1.0 / 3.0; }), true},
		{"large and tiny floats", with([](Lossy &v) { v.f = 3.0e38f, v.d = 1e-300; }), true},
		{"the largest float", with([](Lossy &v) { v.f = std::numeric_limits<float>::max(); }), true},
		{"a denormal float", with([](Lossy &v) { v.f = std::numeric_limits<float>::denorm_min(); }), true},
		{"whole numbers past 1e15", with([](Lossy &v) { v.f = 1e20f, v.d = 123456789012345678.0; }), true},
		{"float NaN", with([](Lossy &v) { v.f = std::numeric_limits<float>::quiet_NaN(); }), false},
		{"float infinity", with([](Lossy &v) { v.f = -inf; }), false},
		{"double infinity", with([](Lossy &v) { v.d = std::numeric_limits<double>::infinity(); }), false},
		{"negative zero float", with([](Lossy &v) { v.f = -0.0f; }), false},
		{"negative zero double", with([](Lossy &v) { v.d = -0.0; }), false},
		{"negative whole", with([](Lossy &v) { v.f = -12, v.d = -1e14; }), true},
		{"controls and quotes", with([](Lossy &v) { v.s = std::string("a\"\\\n\0b", 7); }), true},
		{"two to four byte UTF-8", with([](Lossy &v) { v.s = "\xC3\xA9 \xE5\x88\x80 \xF0\x9F\x8C\xB8 \xF4\x8F\xBF\xBF"; }), true},
		{"a lone continuation byte", with([](Lossy &v) { v.s = "a\x80"; }), false},
		{"an overlong two byte form", with([](Lossy &v) { v.s = "\xC0\x80"; }), false},
		{"an overlong three byte form", with([](Lossy &v) { v.s = "\xE0\x9F\xBF"; }), false},
		{"a surrogate", with([](Lossy &v) { v.s = "\xED\xA0\x80"; }), false},
		{"past U+10FFFF", with([](Lossy &v) { v.s = "\xF4\x90\x80\x80"; }), false},
		{"a cut sequence", with([](Lossy &v) { v.s = "\xE5\x88"; }), false},
		{"a bad map key", with([](Lossy &v) { v.keyed = {{"ok", 1}, {"\xFF", 2}}; }), false},
		{"good map keys", with([](Lossy &v) { v.keyed = {{"ok", 1}, {"\xC3\xA9", 2}}; }), true},
		{"an optional holding a value", with([](Lossy &v) { v.twice = std::optional<int>(3); }), true},
		{"an optional holding an empty one", with([](Lossy &v) { v.twice = std::optional<int>(); }), false},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		// A needless no fails here just as a wrong yes does.
		EXPECT_EQ(Json::ReadsBack(c.value), c.readsBack);
		// Never a yes where the text loses something.
		if (Json::ReadsBack(c.value))
			EXPECT_TRUE(RoundTrips(c.value));
	}
	// The empty optional inside a filled one really is lost: it comes back as an empty outer one.
	EXPECT_FALSE(RoundTrips(with([](Lossy &v) { v.twice = std::optional<int>(); })));

	// Two fields under one key read back the same value.
	SameKeyTwice twice;
	EXPECT_FALSE(Json::ReadsBack(twice));
	SameKeyTwice back;
	ASSERT_TRUE(Json::Read(Json::Write(twice), back));
	// Whichever of 1 and 2 wins, both members receive it; the test leaves open which one.
	EXPECT_EQ(back.a, back.b);

	// Records nested in records and lists.
	Record nested;
	nested.items = {{"a", 0.2f}, {"b", 3.0f}};
	EXPECT_TRUE(Json::ReadsBack(nested));
	nested.items[1].name = "\xFF";
	EXPECT_FALSE(Json::ReadsBack(nested));
	// Repairs the name first, so the NaN in the map is the one remaining cause of the next no.
	nested.items[1].name = "b";
	nested.rates["r"] = std::numeric_limits<float>::quiet_NaN();
	EXPECT_FALSE(Json::ReadsBack(nested));
}

} // namespace
