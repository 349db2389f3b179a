/*
 * Checks that the integer helpers used for combat numbers clamp to the int range, round toward
 * zero and give defined results where plain arithmetic has none. A single table pairs each
 * computed value with the one expected.
 */
#include "combat/CombatMath.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using Rivo::CombatMath;

constexpr int MAX = std::numeric_limits<int>::max();
constexpr int MIN = std::numeric_limits<int>::min();

// The int helpers at the edges of the range: each would be undefined or wrong as plain arithmetic.
TEST(CombatMath, IntArithmeticSaturatesAtTheRange)
{
	struct Case
	{
		const char *what;
		int got;
		int want;
	};
	// MIN / -1 would be one above MAX, so MAX is expected. Half of -7 is -3.5, which becomes -3
	// through Div and PercentOf alike. Repeats turns negatives into 0 and caps large counts at
	// MAX_REPEATS.
	const Case cases[] = {
	    {"add past the top", CombatMath::Add(MAX, 1), MAX},
	    {"add past the bottom", CombatMath::Add(MIN, -1), MIN},
	    {"add in range", CombatMath::Add(-5, 7), 2},
	    {"sub past the top", CombatMath::Sub(MAX, -1), MAX},
	    {"sub past the bottom", CombatMath::Sub(MIN, 1), MIN},
	    {"mul same signs", CombatMath::Mul(MIN, -2), MAX},
	    {"mul mixed signs", CombatMath::Mul(MAX, -2), MIN},
	    {"mul in range", CombatMath::Mul(-6, 7), -42},
	    {"div by zero", CombatMath::Div(17, 0), 0},
	    {"div min by -1", CombatMath::Div(MIN, -1), MAX},
	    {"div toward zero", CombatMath::Div(-7, 2), -3},
	    {"percent of max", CombatMath::PercentOf(MAX, 200), MAX},
	    {"percent of min", CombatMath::PercentOf(MIN, 200), MIN},
	    {"percent toward zero", CombatMath::PercentOf(-7, 50), -3},
	    {"repeats negative", CombatMath::Repeats(-3), 0},
	    {"repeats authored", CombatMath::Repeats(12), 12},
	    {"repeats huge", CombatMath::Repeats(MAX), CombatMath::MAX_REPEATS},
	};
	for (const Case &c : cases)
		EXPECT_EQ(c.got, c.want) << c.what;
}

} // namespace
