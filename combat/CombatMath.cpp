/*
 * Integer arithmetic for combat values that stops at the limits of int where plain operators would
 * overflow, which is undefined behaviour in C++. Float and double results pass through Saturate on
 * their way to int, while the two-operand functions detect overflow themselves and pick the limit
 * from the operands' signs.
 */
#include "combat/CombatMath.h"

#include "engine/NumberText.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Rivo
{

namespace
{

int Saturate(double value)
{
	// Tested first, since NaN fails both range comparisons and would reach the cast.
	if (std::isnan(value))
		return 0;
	if (value >= static_cast<double>(std::numeric_limits<int>::max()))
		return std::numeric_limits<int>::max();
	if (value <= static_cast<double>(std::numeric_limits<int>::min()))
		return std::numeric_limits<int>::min();
	return static_cast<int>(value);
}

} // namespace

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int CombatMath::Rnd(float value)
{
	// nearbyint follows the default rounding mode, which is to nearest with ties to even.
	return Saturate(std::nearbyint(static_cast<double>(value)));
}

int CombatMath::Trunc(float value)
{
	return Saturate(std::trunc(static_cast<double>(value)));
}

int CombatMath::Trunc(double value)
{
	return Saturate(std::trunc(value));
}

int CombatMath::Ceil(float value)
{
	return Saturate(std::ceil(static_cast<double>(value)));
}

int CombatMath::Clamp(int value, int low, int high)
{
	return value < low ? low : (value > high ? high : value);
}

float CombatMath::Clamp(float value, float low, float high)
{
	return value < low ? low : (value > high ? high : value);
}

int CombatMath::Add(int a, int b)
{
	int sum = 0;
	if (!__builtin_add_overflow(a, b, &sum))
		return sum;
	// A sum overflows only when both operands share a sign, so b alone tells the direction.
	return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int CombatMath::Sub(int a, int b)
{
	int difference = 0;
	if (!__builtin_sub_overflow(a, b, &difference))
		return difference;
	// Subtracting a negative b can only overflow upward.
	return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int CombatMath::Mul(int a, int b)
{
	int product = 0;
	if (!__builtin_mul_overflow(a, b, &product))
		return product;
	return (a < 0) == (b < 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int CombatMath::Div(int a, int b)
{
	if (b == 0)
		return 0;
	// The one quotient that does not fit in int.
	if (b == -1 && a == std::numeric_limits<int>::min())
		return std::numeric_limits<int>::max();
	return a / b;
}

int CombatMath::Repeats(int n)
{
	return Clamp(n, 0, MAX_REPEATS);
}

int CombatMath::PercentOf(int value, int percent)
{
	// Multiplied in 64 bits, then cut toward zero: 50 percent of 7 is 350 / 100 = 3.
	return Saturate(static_cast<double>(static_cast<std::int64_t>(value) * percent / 100));
}

std::string CombatMath::Text(int value)
{
	return Engine::NumberText::Format(value);
}

std::string CombatMath::Text(float value)
{
	return Engine::NumberText::Format(value);
}

} // namespace Rivo
