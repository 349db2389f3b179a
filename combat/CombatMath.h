#pragma once

#include <string>

namespace Rivo
{

// The number conversions of the combat rules. Products of a float field and an int are computed in
// single precision by the callers (float * int in C++); these helpers only convert the result.
// Values outside the int range saturate instead of being undefined.
class CombatMath
{
public:
	// Nearest int of the single-precision value widened to double, ties to the even int
	// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
	static int Rnd(float value);
	// Toward zero.
	static int Trunc(float value);
	static int Trunc(double value);
	// Up.
	static int Ceil(float value);
	static int Clamp(int value, int low, int high);
	// Sums, differences and products of ints that stop at the int range instead of overflowing:
	// every number here may come from content or have grown over many turns.
	static int Add(int a, int b);
	static int Sub(int a, int b);
	static int Mul(int a, int b);
	// a / b toward zero; 0 for a zero divisor, and the one quotient past the range saturates.
	static int Div(int a, int b);
	// Repetitions a content number asks for (hits per bleeding point, repeats, random hits): the
	// authored ones are tens at most, so past MAX_REPEATS a number could only stall the frame.
	static constexpr int MAX_REPEATS = 1000;
	static int Repeats(int n);
	static float Clamp(float value, float low, float high);
	// value * percent / 100 with the product first, in 64 bits: a percentage held as a whole number.
	static int PercentOf(int value, int percent);
	// Culture-invariant text of a number, as the console and the stat texts show it.
	static std::string Text(int value);
	static std::string Text(float value);
};

} // namespace Rivo
