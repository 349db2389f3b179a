/*
 * Reads single JSON values into typed fields and keeps track of which keys were asked for. Each
 * Parse overload here either writes its output and returns true, or reports under the field's full
 * name, sets the failed flag and leaves the output as it was. Keys gather in the used set through
 * Read and Skip, so Finish has to come after the last of them. Nested readers share the report,
 * and a reason to leave the asset out travels up the parent links to the top reader.
 */
#include "content/ContentReader.h"

#include "engine/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Rivo
{

std::string_view AssetNameOf(std::string_view path)
{
	const std::size_t slash = path.rfind('/');
	// A path without a slash is its own name; "a/b" gives "b", and "a/" gives an empty name.
	return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string Excerpt(const nlohmann::json &value)
{
	return Engine::Json::Excerpt(value);
}

std::string ExcerptText(std::string_view text)
{
	return Engine::Json::ExcerptText(text);
}

ContentReader::ContentReader(const nlohmann::json &json, Engine::AssetReport &report, std::string prefix,
                             ContentReader *parent)
    : json(json), report(report), prefix(std::move(prefix)), parent(parent)
{
}

void ContentReader::LeaveOutAsset(std::string why)
{
	// LoadContentAsset asks only the outermost reader for the reason, so one kept in a nested
	// reader would be lost with that reader.
	ContentReader *top = this;
	while (top->parent)
		top = top->parent;
	// The first reason is the one reported.
	if (top->leftOutBecause.empty())
		top->leftOutBecause = std::move(why);
}

const std::string &ContentReader::LeftOutBecause() const
{
	return leftOutBecause;
}

bool ContentReader::Has(std::string_view key) const
{
	return json.is_object() && json.find(key) != json.end();
}

void ContentReader::Skip(std::string_view key)
{
	if (Has(key))
		used.emplace(key);
}

void ContentReader::Bad(std::string_view key, std::string_view reason)
{
	ReportAt(FieldName(key), reason);
}

void ContentReader::Finish()
{
	if (!json.is_object())
		return;
	for (const auto &[key, value] : json.items())
	{
		if (used.count(key))
			continue;
		// Nested readers get their field name as prefix, so a "type" key inside a nested record is
		// still reported unless that record reads it.
		if (prefix.empty() && key == "type")
			continue;
		Bad(key, "unknown field");
	}
}

std::string ContentReader::FieldName(std::string_view key) const
{
	const std::string name = ExcerptText(key);
	if (prefix.empty())
		return name;
	return prefix + "." + name;
}

void ContentReader::ReportAt(const std::string &field, std::string_view reason)
{
	failed = true;
	report.Bad(field, reason);
}

bool ContentReader::Parse(const nlohmann::json &value, bool &out, const std::string &field)
{
	if (!value.is_boolean())
	{
		ReportAt(field, "expected true or false, got " + Excerpt(value));
		return false;
	}
	out = value.get<bool>();
	return true;
}

bool ContentReader::Parse(const nlohmann::json &value, std::int32_t &out, const std::string &field)
{
	constexpr long long LOW = std::numeric_limits<std::int32_t>::min();
	constexpr long long HIGH = std::numeric_limits<std::int32_t>::max();
	if (value.is_number_integer())
	{
		// This must come before the signed read: 18446744073709551615 read as a signed 64-bit
		// number would turn into -1 and pass the range test below.
		if (value.is_number_unsigned() &&
		    value.get<unsigned long long>() > static_cast<unsigned long long>(HIGH))
		{
			ReportAt(field, "number out of range: " + Excerpt(value));
			return false;
		}
		const long long number = value.get<long long>();
		if (number < LOW || number > HIGH)
		{
			ReportAt(field, "number out of range: " + Excerpt(value));
			return false;
		}
		out = static_cast<std::int32_t>(number);
		return true;
	}
	if (value.is_number_float())
	{
		const double number = value.get<double>();
		// A float without a fraction is accepted, so 3.0 gives 3 while 3.5 is refused. The range
		// test has to come before the cast, which is undefined for values outside the target type.
		if (std::trunc(number) != number || number < LOW || number > HIGH)
		{
			ReportAt(field, "expected a whole number, got " + Excerpt(value));
			return false;
		}
		out = static_cast<std::int32_t>(number);
		return true;
	}
	if (value.is_string())
	{
		// Numbers written as text are accepted as long as the whole text is one integer.
		const std::string &text = value.get_ref<const std::string &>();
		std::int32_t number = 0;
		const char *end = text.data() + text.size();
		const auto [last, error] = std::from_chars(text.data(), end, number);
		// from_chars stops at the first character it cannot use, so "12a" leaves last short of the
		// end and is refused; a leading space or plus sign and a number beyond 32 bits fail as
		// well.
		if (text.empty() || error != std::errc() || last != end)
		{
			ReportAt(field, "String cannot be converted to an integer: " + ExcerptText(text));
			return false;
		}
		out = number;
		return true;
	}
	ReportAt(field, "expected a whole number, got " + Excerpt(value));
	return false;
}

bool ContentReader::Parse(const nlohmann::json &value, float &out, const std::string &field)
{
	if (!value.is_number())
	{
		ReportAt(field, "expected a number, got " + Excerpt(value));
		return false;
	}
	out = Engine::Json::SaturatedFloat(value);
	return true;
}

bool ContentReader::Parse(const nlohmann::json &value, std::string &out, const std::string &field)
{
	if (value.is_null())
	{
		out.clear();
		return true;
	}
	if (!value.is_string())
	{
		ReportAt(field, "expected a text, got " + Excerpt(value));
		return false;
	}
	out = value.get<std::string>();
	return true;
}

bool ContentReader::ParsePath(const nlohmann::json &value, std::string &out, const std::string &field)
{
	if (value.is_null())
	{
		out.clear();
		return true;
	}
	if (!value.is_string())
	{
		ReportAt(field, "expected a resource path, got " + Excerpt(value));
		return false;
	}
	const std::string &path = value.get_ref<const std::string &>();
	if (!path.empty() && !Engine::Resources::IsValidPath(path))
	{
		ReportAt(field, "refused resource path \"" + ExcerptText(path) + "\": it must be relative, without \"..\"");
		return false;
	}
	out = path;
	return true;
}

} // namespace Rivo
