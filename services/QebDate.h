#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace QEB {

// Dates and times of the service's records, read from the texts the service sends.
class QebDate
{
public:
	using Time = std::chrono::sys_seconds;

	// Exactly "yyyy-MM-dd HH:mm" (24-hour clock); null for any other form or a date that does not exist.
	static std::optional<Time> ParseExact(std::string_view text);
	// The forms the service uses: "yyyy-MM-dd", optionally followed by " " or "T" and "HH:mm", then
	// optionally ":ss" and a fraction, then optionally "Z" or an offset "+hh:mm", "-hh:mm", "+hhmm".
	// A time without a zone is read as UTC. Null for anything else.
	static std::optional<Time> Parse(std::string_view text);
};

} // namespace QEB
