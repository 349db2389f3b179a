#pragma once

#include "engine/DateTime.h"

#include <functional>

namespace Engine {

// The local wall-clock date and time (not game time). Injectable so tests can pin it.
class Clock
{
public:
	static DateTime localNow();
	// Replaces the source (tests); null restores the system clock.
	static void SetLocalNowSource(std::function<DateTime()> source);
};

} // namespace Engine
