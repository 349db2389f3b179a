/*
 * Converts numbers to text and back through to_chars and from_chars for reals and parsed integers,
 * so the user's locale cannot change the decimal point. The public overloads choose the type and
 * the templates do the work. Parsing trims, drops one plus sign and then demands that the whole
 * text be a number, giving nullopt otherwise.
 */
#include "engine/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Engine {

namespace {
std::string_view Trim(std::string_view text)
{
	while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
		text.remove_prefix(1);
	while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
		text.remove_suffix(1);
	return text;
}

// from_chars takes no leading '+'.
std::string_view DropPlus(std::string_view text)
{
	// "+5" becomes "5", while "+-5", "++5" and a lone "+" keep their sign, so the parse rejects
	// them.
	if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
		text.remove_prefix(1);
	return text;
}

template <class T>
std::string FormatFloat(T value)
{
	// These spellings are the ones ParseReal compares against, so special values survive a round
	// trip.
	if (std::isnan(value))
		return "NaN";
	if (std::isinf(value))
		return value > 0 ? "Infinity" : "-Infinity";
	char buffer[64];
	// Without a precision this writes the shortest text that reads back as the same T. Keeping
	// float as float matters: 0.1f gives "0.1", not the longer digits of its double value.
	const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
	return std::string(buffer, result.ptr);
}

template <class T>
std::optional<T> ParseInteger(std::string_view text)
{
	text = DropPlus(Trim(text));
	T value{};
	const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
	// The end check refuses leftovers such as "12abc" or "1.5"; ec refuses overflow, such as
	// "3000000000" for a 32-bit int.
	if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
		return std::nullopt;
	return value;
}

template <class T>
std::optional<T> ParseReal(std::string_view text)
{
	text = DropPlus(Trim(text));
	if (text == "NaN")
		return std::numeric_limits<T>::quiet_NaN();
	if (text == "Infinity")
		return std::numeric_limits<T>::infinity();
	if (text == "-Infinity")
		return -std::numeric_limits<T>::infinity();
	T value{};
	// The general format takes both "1000" and "1e3" but no hexadecimal: "0x10" stops after the 0
	// and fails the end check.
	const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
	if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
		return std::nullopt;
	return value;
}
} // namespace

std::string NumberText::Format(int value)
{
	return std::to_string(value);
}

std::string NumberText::Format(std::int64_t value)
{
	return std::to_string(value);
}

std::string NumberText::Format(float value)
{
	return FormatFloat(value);
}

std::string NumberText::Format(double value)
{
	return FormatFloat(value);
}

std::optional<int> NumberText::ParseInt(std::string_view text)
{
	return ParseInteger<int>(text);
}

std::optional<std::int64_t> NumberText::ParseInt64(std::string_view text)
{
	return ParseInteger<std::int64_t>(text);
}

std::optional<float> NumberText::ParseFloat(std::string_view text)
{
	return ParseReal<float>(text);
}

std::optional<double> NumberText::ParseDouble(std::string_view text)
{
	return ParseReal<double>(text);
}

} // namespace Engine
