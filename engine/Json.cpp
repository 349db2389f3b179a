#include "engine/Json.h"

#include "engine/NumberText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace Engine {

namespace {
// Whole numbers go out as integers (as far as a double counts them exactly), the rest in their
// shortest form. The writer and ReadsBack both ask this.
bool WrittenWhole(double d)
{
	return d == std::trunc(d) && std::fabs(d) < 1e15;
}
} // namespace

// One serializer for the whole text: a dump of each key and leaf value on its own would make a
// serializer (buffers, a locale query) per value.
template <class J>
JsonTextWriter<J>::JsonTextWriter(std::string &out)
	: out(out), serializer(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
		  nlohmann::json::error_handler_t::replace)
{
}

template <class J>
void JsonTextWriter<J>::Key(std::string_view key)
{
	text.template get_ref<typename J::string_t &>() = key;
	serializer.dump(text, false, false, 0);
	out += ':';
}

template <class J>
void JsonTextWriter<J>::String(std::string_view value)
{
	text.template get_ref<typename J::string_t &>() = value;
	serializer.dump(text, false, false, 0);
}

template <class J>
void JsonTextWriter<J>::Append(const J &value)
{
	switch (value.type())
	{
	case nlohmann::json::value_t::object:
	{
		out += '{';
		bool first = true;
		for (auto it = value.begin(); it != value.end(); ++it)
		{
			if (!first)
				out += ',';
			first = false;
			Key(it.key());
			Append(it.value());
		}
		out += '}';
		break;
	}
	case nlohmann::json::value_t::array:
	{
		out += '[';
		bool first = true;
		for (const auto &item : value)
		{
			if (!first)
				out += ',';
			first = false;
			Append(item);
		}
		out += ']';
		break;
	}
	case nlohmann::json::value_t::number_float:
	{
		const double d = value.template get<double>();
		if (!std::isfinite(d))
			out += "null"; // JSON has no NaN or infinity
		else if (WrittenWhole(d))
			out += NumberText::Format(static_cast<std::int64_t>(d));
		else
			out += NumberText::Format(d);
		break;
	}
	default:
		serializer.dump(value, false, false, 0);
		break;
	}
}

template class JsonTextWriter<nlohmann::json>;
template class JsonTextWriter<nlohmann::ordered_json>;

std::string Json::Dump(const Value &value)
{
	std::string out;
	JsonTextWriter<Value>(out).Append(value);
	return out;
}

std::string Json::Dump(const nlohmann::json &value)
{
	std::string out;
	JsonTextWriter<nlohmann::json>(out).Append(value);
	return out;
}

std::optional<nlohmann::json> Json::Parse(std::string_view text, std::string *error)
{
	if (NestingDepth(text) > MAX_DEPTH)
	{
		if (error)
			*error = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
		return std::nullopt;
	}
	if (!error)
	{
		nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
		if (parsed.is_discarded())
			return std::nullopt;
		return parsed;
	}
	try
	{
		return nlohmann::json::parse(text.begin(), text.end());
	}
	catch (const nlohmann::json::exception &e)
	{
		// The parser quotes the token it stopped at, which may be the whole rest of the file.
		*error = ExcerptText(e.what(), 2 * EXCERPT_CHARS);
		return std::nullopt;
	}
}

int Json::NestingDepth(std::string_view text)
{
	int depth = 0;
	int deepest = 0;
	bool inString = false;
	bool escaped = false;
	for (const char c : text)
	{
		if (inString)
		{
			if (escaped)
				escaped = false;
			else if (c == '\\')
				escaped = true;
			else if (c == '"')
				inString = false;
			continue;
		}
		if (c == '"')
			inString = true;
		else if (c == '[' || c == '{')
			deepest = std::max(deepest, ++depth);
		else if ((c == ']' || c == '}') && depth > 0)
			--depth;
	}
	return deepest;
}

namespace {
// Cuts text to at most maxChars bytes without splitting a UTF-8 sequence.
std::string_view CutUtf8(std::string_view text, std::size_t maxChars)
{
	if (text.size() <= maxChars)
		return text;
	std::size_t end = maxChars;
	while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
		--end;
	return text.substr(0, end);
}

std::string ScalarText(const nlohmann::json &value, std::size_t room)
{
	if (value.is_string())
	{
		const std::string &text = value.get_ref<const std::string &>();
		return nlohmann::json(std::string(CutUtf8(text, room + 1)))
			.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
	}
	return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

std::string Json::Excerpt(const nlohmann::json &value, std::size_t maxChars)
{
	// Depth-first with an explicit stack of open containers, stopping once the text is long
	// enough: neither the value's depth nor its size matters.
	struct Open
	{
		const nlohmann::json *container;
		nlohmann::json::const_iterator next;
	};
	std::vector<Open> open;
	std::string out;
	const nlohmann::json *current = &value;
	while (out.size() <= maxChars)
	{
		if (current)
		{
			if (current->is_object() || current->is_array())
			{
				out += current->is_object() ? '{' : '[';
				open.push_back({current, current->cbegin()});
			}
			else
				out += ScalarText(*current, maxChars - out.size());
			current = nullptr;
			continue;
		}
		if (open.empty())
			break;
		Open &top = open.back();
		if (top.next == top.container->cend())
		{
			out += top.container->is_object() ? '}' : ']';
			open.pop_back();
			continue;
		}
		if (top.next != top.container->cbegin())
			out += ',';
		if (top.container->is_object())
			out += nlohmann::json(top.next.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ":";
		current = &*top.next;
		++top.next;
	}
	if (out.size() <= maxChars)
		return out;
	return std::string(CutUtf8(out, maxChars)) + "...";
}

std::string Json::ExcerptText(std::string_view text, std::size_t maxChars)
{
	if (text.size() <= maxChars)
		return std::string(text);
	return std::string(CutUtf8(text, maxChars)) + "...";
}

int Json::SaturatedInt(const nlohmann::json &number)
{
	constexpr int LOW = std::numeric_limits<int>::min();
	constexpr int HIGH = std::numeric_limits<int>::max();
	if (number.is_number_unsigned())
		return number.get<std::uint64_t>() > static_cast<std::uint64_t>(HIGH) ? HIGH
																				: static_cast<int>(number.get<std::uint64_t>());
	if (number.is_number_integer())
		return SaturatedCast<int>(number.get<std::int64_t>());
	if (number.is_number_float())
	{
		const double d = number.get<double>();
		if (std::isnan(d))
			return 0;
		if (d <= LOW)
			return LOW;
		if (d >= HIGH)
			return HIGH;
		return static_cast<int>(d);
	}
	return 0;
}

float Json::SaturatedFloat(const nlohmann::json &number)
{
	if (!number.is_number())
		return 0;
	const double d = number.get<double>();
	// A double beyond the float range has no float value at all; the nearest is the largest.
	constexpr double HIGH = std::numeric_limits<float>::max();
	if (d > HIGH)
		return std::numeric_limits<float>::max();
	if (d < -HIGH)
		return std::numeric_limits<float>::lowest();
	return static_cast<float>(d);
}

Json::Value Json::FloatValue(float value)
{
	if (!std::isfinite(value))
		return static_cast<double>(value);
	// The double nearest the float's shortest text prints back as that text.
	return *NumberText::ParseDouble(NumberText::Format(value));
}

Json::Value Json::DoubleValue(double value)
{
	return value;
}

namespace {
// The double that reading the written text of d gives (see JsonTextWriter::Append): whole numbers go out
// as integers, the rest in their shortest form, which reads back as d itself.
double WrittenDouble(double d)
{
	if (WrittenWhole(d))
		return static_cast<double>(static_cast<std::int64_t>(d));
	return d;
}
} // namespace

bool Json::FloatReadsBack(float value)
{
	if (!std::isfinite(value))
		return false;
	const float back = SaturatedFloat(nlohmann::json(WrittenDouble(FloatValue(value).get<double>())));
	return std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(value);
}

bool Json::DoubleReadsBack(double value)
{
	return std::isfinite(value) &&
		std::bit_cast<std::uint64_t>(WrittenDouble(value)) == std::bit_cast<std::uint64_t>(value);
}

bool Json::KeysAreDistinct(const std::vector<const char *> &keys)
{
	for (std::size_t i = 0; i < keys.size(); ++i)
	{
		if (!IsValidUtf8(keys[i]))
			return false;
		for (std::size_t j = 0; j < i; ++j)
			if (std::string_view(keys[i]) == keys[j])
				return false;
	}
	return true;
}

bool Json::IsValidUtf8(std::string_view text)
{
	std::size_t i = 0;
	while (i < text.size())
	{
		const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
		const unsigned char lead = byte(i);
		if (lead < 0x80)
		{
			++i;
			continue;
		}
		std::size_t length = 0;
		unsigned char low = 0x80, high = 0xBF; // the range of the second byte
		if (lead >= 0xC2 && lead <= 0xDF)
			length = 2;
		else if (lead >= 0xE0 && lead <= 0xEF)
		{
			length = 3;
			if (lead == 0xE0)
				low = 0xA0; // overlong below
			else if (lead == 0xED)
				high = 0x9F; // surrogates
		}
		else if (lead >= 0xF0 && lead <= 0xF4)
		{
			length = 4;
			if (lead == 0xF0)
				low = 0x90; // overlong below
			else if (lead == 0xF4)
				high = 0x8F; // past U+10FFFF
		}
		else
			return false;
		if (text.size() - i < length || byte(i + 1) < low || byte(i + 1) > high)
			return false;
		for (std::size_t k = 2; k < length; ++k)
			if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
				return false;
		i += length;
	}
	return true;
}

} // namespace Engine
