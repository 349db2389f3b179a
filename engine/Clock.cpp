/*
 * Gives the local date and time, from the injected source when one is set and otherwise from the
 * system clock.
 */
#include "engine/Clock.h"

#include <ctime>

namespace Engine {

namespace {
std::function<DateTime()> &Source()
{
	static std::function<DateTime()> source;
	return source;
}
} // namespace

DateTime Clock::localNow()
{
	if (Source())
		return Source()();
	const std::time_t now = std::time(nullptr);
	std::tm local{};
	localtime_r(&now, &local);
	DateTime t;
	t.year = local.tm_year + 1900;
	t.month = local.tm_mon + 1;
	t.day = local.tm_mday;
	t.hour = local.tm_hour;
	t.minute = local.tm_min;
	// tm_sec can be 60 in a leap second; it is held at 59.
	t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
	return t;
}

void Clock::SetLocalNowSource(std::function<DateTime()> source)
{
	Source() = std::move(source);
}

} // namespace Engine
