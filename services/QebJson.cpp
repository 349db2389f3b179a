/*
 * Turns JSON text into values and back for the templates that read and write records, and reports
 * what does not fit. Parsing first measures the nesting and then hands the text to nlohmann; both
 * kinds of refusal leave as ReadError. Reading a record looks up its fields through FindMember
 * and, for plain types, ends in a ReadScalar overload, which goes through Fail when the JSON kind
 * or range does not match. No state is kept between calls.
 */
#include "services/QebJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace QEB {

namespace {

// Folds only the ASCII letters A to Z, whatever the locale, so "Data" matches "dATA" while the
// bytes of a non-ASCII letter must be equal.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
	if (a.size() != b.size())
		return false;
	for (std::size_t i = 0; i < a.size(); ++i)
	{
		char x = a[i];
		char y = b[i];
		if (x >= 'A' && x <= 'Z')
			x = static_cast<char>(x - 'A' + 'a');
		if (y >= 'A' && y <= 'Z')
			y = static_cast<char>(y - 'A' + 'a');
		if (x != y)
			return false;
	}
	return true;
}

const char *KindName(const QebJson::Json &json)
{
	return json.type_name();
}

// On false, out is unchanged and the calling ReadScalar turns the refusal into a ReadError.
template <class Int>
bool ReadInteger(const QebJson::Json &json, Int &out)
{
	if (json.is_number_integer() || json.is_number_unsigned())
	{
		// is_number_integer() is also true for unsigned values, so these are taken first: read as
		// int64_t, one above its maximum would turn negative. For int32_t, 3000000000 exceeds
		// 2147483647 and is refused.
		if (json.is_number_unsigned())
		{
			const auto value = json.get<uint64_t>();
			if (value > static_cast<uint64_t>(std::numeric_limits<Int>::max()))
				return false;
			out = static_cast<Int>(value);
			return true;
		}
		const auto value = json.get<int64_t>();
		if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
			return false;
		out = static_cast<Int>(value);
		return true;
	}
	if (json.is_number_float())
	{
		// 5.0 is an integer on the wire for many servers; 5.5 is not.
		const double value = json.get<double>();
		if (std::trunc(value) != value || value < static_cast<double>(std::numeric_limits<Int>::min()) ||
			value > static_cast<double>(std::numeric_limits<Int>::max()))
			return false;
		out = static_cast<Int>(value);
		return true;
	}
	if (json.is_string())
	{
		// Numbers sent as text are accepted, as the service's own clients do.
		const std::string &text = json.get_ref<const std::string &>();
		Int value{};
		const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
		// from_chars stops at the first character it cannot use, so the end is tested too: "12a"
		// yields 12 but stops early and is refused.
		if (error != std::errc() || end != text.data() + text.size() || text.empty())
			return false;
		out = value;
		return true;
	}
	return false;
}

// The deepest nesting of objects and arrays in the text, counted without recursion; stops counting
// once past the limit.
std::size_t NestingDepth(std::string_view text, std::size_t limit)
{
	std::size_t depth = 0;
	std::size_t deepest = 0;
	bool inString = false;
	for (std::size_t i = 0; i < text.size(); ++i)
	{
		const char c = text[i];
		if (inString)
		{
			// Skipping the character after a backslash keeps an escaped quote from ending the
			// string, whose brackets must not count.
			if (c == '\\')
				++i;
			else if (c == '"')
				inString = false;
		}
		else if (c == '"')
			inString = true;
		else if (c == '[' || c == '{')
		{
			deepest = std::max(deepest, ++depth);
			if (deepest > limit)
				break;
		}
		else if ((c == ']' || c == '}') && depth > 0)
			--depth;
	}
	return deepest;
}

} // namespace

QebJson::Json QebJson::Parse(std::string_view text)
{
	// Checked before parsing, so no deeper tree is built: 512 levels pass, 513 throw.
	if (NestingDepth(text, MAX_DEPTH) > MAX_DEPTH)
		throw ReadError("JSON nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
	try
	{
		return Json::parse(text.begin(), text.end());
	}
	catch (const nlohmann::json::exception &e)
	{
		throw ReadError(e.what());
	}
}

QebJson::Json QebJson::Parse(const QebWebResponse &answer)
{
	if (!answer.bodyError.empty())
		throw ReadError(answer.bodyError);
	return Parse(answer.responseBody);
}

std::string QebJson::Dump(const Json &json)
{
	// Indent -1 gives a single line; replace puts U+FFFD in place of invalid UTF-8, where the
	// default handler would throw.
	return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const QebJson::Json *QebJson::FindMember(const Json &object, std::string_view key)
{
	if (!object.is_object())
		return nullptr;
	// The exact match goes first: in {"ID":1,"id":2} the key "id" finds 2, while "Id" falls
	// through to the loop and finds 1.
	const auto exact = object.find(key);
	if (exact != object.end())
		return &*exact;
	for (auto it = object.begin(); it != object.end(); ++it)
		if (SameIgnoringCase(it.key(), key))
			return &*it;
	return nullptr;
}

void QebJson::ReadScalar(const Json &json, bool &out)
{
	if (!json.is_boolean())
		Fail("a truth value", json);
	out = json.get<bool>();
}

void QebJson::ReadScalar(const Json &json, int32_t &out)
{
	if (!ReadInteger(json, out))
		Fail("a 32-bit integer", json);
}

void QebJson::ReadScalar(const Json &json, int64_t &out)
{
	if (!ReadInteger(json, out))
		Fail("a 64-bit integer", json);
}

void QebJson::ReadScalar(const Json &json, double &out)
{
	// Unlike the integer overloads, this one refuses numeric text such as "1.5".
	if (!json.is_number())
		Fail("a number", json);
	out = json.get<double>();
}

void QebJson::ReadScalar(const Json &json, std::string &out)
{
	if (json.is_string())
		out = json.get<std::string>();
	else if (json.is_primitive())
		out = Dump(json); // a number or truth value read into a text keeps its JSON spelling
	else
		Fail("a text", json);
}

void QebJson::Fail(const std::string &expected, const Json &json)
{
	// nlohmann calls every number "number", so 5.5 read into an int32_t gives "Expected a 32-bit
	// integer, got number".
	throw ReadError("Expected " + expected + ", got " + KindName(json));
}

} // namespace QEB
