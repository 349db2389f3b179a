/*
 * Turns colour text into channel floats and back. Parse chooses by the first character: without a
 * '#' the whole text is looked up in a fixed name table, otherwise the rest is read as hex digits.
 * ToHex goes back through 8-bit bytes, so values outside 0..1 or between two byte steps do not
 * survive a round trip.
 */
#include "engine/Color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace Engine {

namespace {

struct NamedColor
{
	std::string_view name;
	unsigned rgb;
};

// The names rich text accepts, with the values text renderers commonly give them.
constexpr std::array<NamedColor, 22> NAMED_COLORS = {{
	{"aqua", 0x00FFFF},
	{"black", 0x000000},
	{"blue", 0x0000FF},
	{"brown", 0xA52A2A},
	{"cyan", 0x00FFFF},
	{"darkblue", 0x0000A0},
	{"fuchsia", 0xFF00FF},
	{"green", 0x00FF00},
	{"grey", 0x808080},
	{"gray", 0x808080},
	{"lightblue", 0xADD8E6},
	{"lime", 0x00FF00},
	{"magenta", 0xFF00FF},
	{"maroon", 0x800000},
	{"navy", 0x000080},
	{"olive", 0x808000},
	{"orange", 0xFF8000},
	{"purple", 0xA020F0},
	{"red", 0xFF0000},
	{"silver", 0xC0C0C0},
	{"white", 0xFFFFFF},
	{"yellow", 0xFFFF00},
}};

int HexDigit(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
	return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
		// std::tolower is undefined for negative values other than EOF, so a char above 0x7F has
		// to pass through unsigned char first.
		return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
	});
}

} // namespace

std::optional<Color> Color::Parse(std::string_view text)
{
	if (text.empty())
		return std::nullopt;
	if (text[0] != '#')
	{
		for (const NamedColor &named : NAMED_COLORS)
			if (EqualsIgnoreCase(named.name, text))
				return Color(((named.rgb >> 16) & 0xFF) / 255.0f, ((named.rgb >> 8) & 0xFF) / 255.0f,
					(named.rgb & 0xFF) / 255.0f, 1.0f);
		return std::nullopt;
	}
	const std::string_view digits = text.substr(1);
	// Rejecting bad digits up front lets the branches below combine HexDigit results without
	// testing for -1.
	for (char c : digits)
		if (HexDigit(c) < 0)
			return std::nullopt;
	// Alpha stays 1 for three or six digits, because the loops write only the channels given.
	float channels[4] = {1, 1, 1, 1};
	if (digits.size() == 3 || digits.size() == 4)
	{
		// One digit per channel: "#F80" is "#FF8800".
		for (std::size_t i = 0; i < digits.size(); ++i)
			channels[i] = HexDigit(digits[i]) * 17 / 255.0f;
	}
	else if (digits.size() == 6 || digits.size() == 8)
	{
		// Two digits per channel: the pair "80" gives 8 * 16 + 0 = 128, so the channel is 128 /
		// 255, about 0.502.
		for (std::size_t i = 0; i < digits.size() / 2; ++i)
			channels[i] = (HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1])) / 255.0f;
	}
	else
		return std::nullopt;
	return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex() const
{
	// Clamping first keeps an overshooting tint within two hex digits. 0.5 scales to 127.5, which
	// lround takes to 128, printed as 80.
	auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
	char buffer[10];
	std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
	return buffer;
}

} // namespace Engine
