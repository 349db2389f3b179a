/*
 * Turns date texts into seconds since the epoch by moving one cursor, `at`, through the text from
 * left to right. Digits and Expect consume a piece and advance the cursor only on success;
 * ReadDate and ReadClock build on them. Both parsers accept a text only when the cursor has
 * reached its end, so trailing characters give null.
 */
#include "services/QebDate.h"

namespace QEB {

namespace {

// Reads exactly `count` decimal digits at `at`, advancing it.
bool Digits(std::string_view text, std::size_t &at, std::size_t count, int &out)
{
	// Checked up front, so the loop below never reads past the end of the text.
	if (at + count > text.size())
		return false;
	int value = 0;
	for (std::size_t i = 0; i < count; ++i)
	{
		const char c = text[at + i];
		if (c < '0' || c > '9')
			return false;
		value = value * 10 + (c - '0');
	}
	at += count;
	out = value;
	return true;
}

bool Expect(std::string_view text, std::size_t &at, char c)
{
	if (at >= text.size() || text[at] != c)
		return false;
	++at;
	return true;
}

// "yyyy-MM-dd" at `at`, as days.
std::optional<std::chrono::sys_days> ReadDate(std::string_view text, std::size_t &at)
{
	int year = 0;
	int month = 0;
	int day = 0;
	if (!Digits(text, at, 4, year) || !Expect(text, at, '-') || !Digits(text, at, 2, month) || !Expect(text, at, '-') ||
		!Digits(text, at, 2, day))
		return std::nullopt;
	const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
										   std::chrono::day(static_cast<unsigned>(day))};
	// Digits limits only the width, so 2023-02-29, month 13 or day 00 gets this far and is refused
	// here.
	if (!date.ok())
		return std::nullopt;
	return std::chrono::sys_days(date);
}

// "HH:mm" at `at`, as minutes since midnight.
std::optional<std::chrono::minutes> ReadClock(std::string_view text, std::size_t &at)
{
	int hour = 0;
	int minute = 0;
	if (!Digits(text, at, 2, hour) || !Expect(text, at, ':') || !Digits(text, at, 2, minute) || hour > 23 ||
		minute > 59)
		return std::nullopt;
	return std::chrono::hours(hour) + std::chrono::minutes(minute);
}

} // namespace

std::optional<QebDate::Time> QebDate::ParseExact(std::string_view text)
{
	std::size_t at = 0;
	const auto date = ReadDate(text, at);
	if (!date || !Expect(text, at, ' '))
		return std::nullopt;
	const auto clock = ReadClock(text, at);
	// "2024-05-01 12:30:00" fails here, since the cursor stops before ":00".
	if (!clock || at != text.size())
		return std::nullopt;
	return Time(*date) + *clock;
}

std::optional<QebDate::Time> QebDate::Parse(std::string_view text)
{
	std::size_t at = 0;
	const auto date = ReadDate(text, at);
	if (!date)
		return std::nullopt;
	Time time(*date);
	if (at == text.size())
		return time;
	if (text[at] != ' ' && text[at] != 'T')
		return std::nullopt;
	++at;
	const auto clock = ReadClock(text, at);
	if (!clock)
		return std::nullopt;
	time += *clock;
	if (Expect(text, at, ':'))
	{
		int second = 0;
		if (!Digits(text, at, 2, second) || second > 59)
			return std::nullopt;
		time += std::chrono::seconds(second);
		// Fractions of a second are dropped.
		if (Expect(text, at, '.'))
		{
			const std::size_t start = at;
			while (at < text.size() && text[at] >= '0' && text[at] <= '9')
				++at;
			// A dot needs at least one digit after it.
			if (at == start)
				return std::nullopt;
		}
	}
	// Past this test `at` is inside the text, which the read of the sign below relies on.
	if (at == text.size() || Expect(text, at, 'Z'))
		return at == text.size() ? std::optional<Time>(time) : std::nullopt;

	const char sign = text[at];
	if (sign != '+' && sign != '-')
		return std::nullopt;
	++at;
	int hours = 0;
	int minutes = 0;
	if (!Digits(text, at, 2, hours))
		return std::nullopt;
	// The result is ignored because the colon is optional: "+05:30" and "+0530" read alike.
	Expect(text, at, ':');
	if (!Digits(text, at, 2, minutes) || at != text.size() || hours > 23 || minutes > 59)
		return std::nullopt;
	// For "2024-01-01T00:30+02:00" the offset is 120 minutes, giving 2023-12-31 22:30 UTC.
	const std::chrono::minutes offset = std::chrono::hours(hours) + std::chrono::minutes(minutes);
	// Local time minus its offset is UTC.
	return sign == '+' ? time - offset : time + offset;
}

} // namespace QEB
