/*
 * Converts between calendar fields, the 19-character text form and a count of seconds since 1970.
 * Both day conversions let the year begin in March, which puts the leap day at its end, and work
 * in 400-year eras of 146097 days. Parse checks the ranges of what it reads, while ToString and
 * ToSeconds take the fields as they are.
 */
#include "engine/DateTime.h"

#include <cstdio>

namespace Engine {

namespace {
// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
	y -= m <= 2;
	// Rounds down for negative years too: -1 gives (-1 - 399) / 400 = -1, which keeps yoe in
	// 0..399.
	const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
	const unsigned yoe = static_cast<unsigned>(y - era * 400);
	// Days since 1 March. For 1 January the month term is 1 + 9 = 10, and (153 * 10 + 2) / 5 =
	// 306.
	const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
	const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
	return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int &year, int &month, int &day)
{
	z += 719468;
	const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
	const unsigned doe = static_cast<unsigned>(z - era * 146097);
	// Takes the leap days out before dividing by 365. Day 1460 is the leap day ending the fourth
	// year: (1460 - 1) / 365 = 3, still year index 3, where a plain division would give 4.
	const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
	const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
	const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
	const unsigned mp = (5 * doy + 2) / 153;
	day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
	month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
	// January and February belong to the March-based year before, so they move on to the next
	// calendar year.
	year = static_cast<int>(y + (month <= 2));
}

int DaysInMonth(int year, int month)
{
	static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
	return month == 2 && leap ? 29 : DAYS[month - 1];
}

// The caller must make sure that at + count lies within text; Parse does so by testing the length
// first.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int &out)
{
	out = 0;
	for (std::size_t i = at; i < at + count; ++i)
	{
		if (text[i] < '0' || text[i] > '9')
			return false;
		out = out * 10 + (text[i] - '0');
	}
	return true;
}
} // namespace

std::string DateTime::ToString() const
{
	char buffer[32];
	std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
	return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text)
{
	if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
		return std::nullopt;
	DateTime t;
	if (!Digits(text, 0, 4, t.year) || !Digits(text, 5, 2, t.month) || !Digits(text, 8, 2, t.day) ||
		!Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute) || !Digits(text, 17, 2, t.second))
		return std::nullopt;
	// The month is tested before DaysInMonth uses it as a table index. Digits accepts no sign, so
	// the time fields need no lower bound.
	if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
		t.minute > 59 || t.second > 59)
		return std::nullopt;
	return t;
}

std::int64_t DateTime::ToSeconds() const
{
	const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
	return days * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t seconds)
{
	std::int64_t days = seconds / 86400;
	std::int64_t rest = seconds % 86400;
	// Division truncates toward zero, so -1 gives day 0 and rest -1. The correction makes that day
	// -1 and rest 86399, which is 1969-12-31 23:59:59.
	if (rest < 0)
	{
		rest += 86400;
		--days;
	}
	DateTime t;
	CivilFromDays(days, t.year, t.month, t.day);
	t.hour = static_cast<int>(rest / 3600);
	t.minute = static_cast<int>(rest % 3600 / 60);
	t.second = static_cast<int>(rest % 60);
	return t;
}

} // namespace Engine
