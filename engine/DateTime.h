#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A calendar date and time of day (local time, no zone), to the second. Its one text form is
// "yyyy-MM-dd HH:mm:ss".
struct DateTime
{
	int year = 1970;
	int month = 1;  // 1..12
	int day = 1;    // 1..31
	int hour = 0;   // 0..23
	int minute = 0;
	int second = 0;

	std::string ToString() const;
	// Only the exact text form, with a valid date; empty otherwise.
	static std::optional<DateTime> Parse(std::string_view text);

	// Seconds since 1970-01-01 00:00:00 of the same calendar (for differences between two times).
	std::int64_t ToSeconds() const;
	static DateTime FromSeconds(std::int64_t seconds);
	DateTime AddSeconds(std::int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }

	auto operator<=>(const DateTime &) const = default;
};

} // namespace Engine
