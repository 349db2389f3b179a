/*
 * Turns a time fraction into an eased fraction and converts eases to and from their spellings.
 * EaseValue answers both ends itself and hands only fractions strictly between 0 and 1 to
 * Evaluate, whose formulas need not be exact at the ends. Both name look-ups use the enum's
 * numeric value as an index into one table, so table and enum must keep the same order. Nothing is
 * stored between calls.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

constexpr double PI = 3.14159265358979323846;

// Entry i spells the Ease with value i: "OutQuad" is entry 5 and Ease::OutQuad is 5. A new ease
// goes to the same place in both, and the size grows with it; a size larger than the list would
// leave empty names that match an empty text.
constexpr std::array<std::string_view, 31> NAMES = {"Linear", "InSine", "OutSine", "InOutSine", "InQuad",
	"OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint",
	"OutQuint", "InOutQuint", "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InElastic",
	"OutElastic", "InOutElastic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce"};

// Four parabolas of equal steepness, each moved to its own centre and raised so that neighbours
// meet at 1. For t = 0.5 the second one applies: 0.5 - 1.5 / 2.75 is about -0.045, which gives
// 0.0156 + 0.75 = 0.7656.
double OutBounce(double t)
{
	constexpr double n = 7.5625, d = 2.75;
	if (t < 1 / d)
		return n * t * t;
	if (t < 2 / d)
	{
		t -= 1.5 / d;
		return n * t * t + 0.75;
	}
	if (t < 2.5 / d)
	{
		t -= 2.25 / d;
		return n * t * t + 0.9375;
	}
	t -= 2.625 / d;
	return n * t * t + 0.984375;
}

// Evaluated in double so that the float result is the same wherever the library math differs
// in its last float bit.
double Evaluate(Ease ease, double t)
{
	constexpr double back = 1.70158, backInOut = back * 1.525;
	constexpr double elastic = 2 * PI / 3, elasticInOut = 2 * PI / 4.5;
	switch (ease)
	{
	case Ease::Linear:
		return t;
	case Ease::InSine:
		return 1 - std::cos(t * PI / 2);
	case Ease::OutSine:
		return std::sin(t * PI / 2);
	case Ease::InOutSine:
		return -(std::cos(PI * t) - 1) / 2;
	case Ease::InQuad:
		return t * t;
	case Ease::OutQuad:
		return 1 - (1 - t) * (1 - t);
	case Ease::InOutQuad:
		// The second half mirrors the first: -2t + 2 falls from 1 to 0 there. So 0.25 gives 0.125
		// and 0.75 gives 1 - 0.25 / 2 = 0.875. The other power eases do the same.
		return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
	case Ease::InCubic:
		return t * t * t;
	case Ease::OutCubic:
		return 1 - std::pow(1 - t, 3);
	case Ease::InOutCubic:
		return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
	case Ease::InQuart:
		return std::pow(t, 4);
	case Ease::OutQuart:
		return 1 - std::pow(1 - t, 4);
	case Ease::InOutQuart:
		return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
	case Ease::InQuint:
		return std::pow(t, 5);
	case Ease::OutQuint:
		return 1 - std::pow(1 - t, 5);
	case Ease::InOutQuint:
		return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
	case Ease::InExpo:
		// At t = 0 this is 2^-10, about 0.001, and not 0, so it relies on EaseValue to answer the
		// ends.
		return std::pow(2, 10 * t - 10);
	case Ease::OutExpo:
		return 1 - std::pow(2, -10 * t);
	case Ease::InOutExpo:
		return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
	case Ease::InCirc:
		return 1 - std::sqrt(1 - t * t);
	case Ease::OutCirc:
		return std::sqrt(1 - (t - 1) * (t - 1));
	case Ease::InOutCirc:
		return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
	case Ease::InElastic:
		return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * elastic);
	case Ease::OutElastic:
		return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * elastic) + 1;
	case Ease::InOutElastic:
		return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * elasticInOut)) / 2
					   : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * elasticInOut) / 2 + 1;
	case Ease::InBack:
		return (back + 1) * t * t * t - back * t * t;
	case Ease::OutBack:
		return 1 + (back + 1) * std::pow(t - 1, 3) + back * std::pow(t - 1, 2);
	case Ease::InOutBack:
		return t < 0.5 ? (std::pow(2 * t, 2) * ((backInOut + 1) * 2 * t - backInOut)) / 2
					   : (std::pow(2 * t - 2, 2) * ((backInOut + 1) * (t * 2 - 2) + backInOut) + 2) / 2;
	case Ease::InBounce:
		return 1 - OutBounce(1 - t);
	case Ease::OutBounce:
		return OutBounce(t);
	case Ease::InOutBounce:
		return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
	}
	// Reached only by a value outside the enum, which then eases linearly, in line with the name
	// EaseName gives it.
	return t;
}

} // namespace

// The first test is written as a negation so that NaN, which fails every comparison, gives 0 too.
float EaseValue(Ease ease, float t)
{
	// The ends are exact for every ease, so a finished tween lands on its target.
	if (!(t > 0.0f))
		return 0.0f;
	if (t >= 1.0f)
		return 1.0f;
	return static_cast<float>(Evaluate(ease, t));
}

// The spelling must match exactly, including case; an unknown name gives no ease, which leaves the
// fallback to the caller.
std::optional<Ease> ParseEase(std::string_view name)
{
	for (std::size_t i = 0; i < NAMES.size(); ++i)
		if (NAMES[i] == name)
			return static_cast<Ease>(i);
	return std::nullopt;
}

std::string_view EaseName(Ease ease)
{
	// A negative value becomes a huge index here, so the one range check covers both sides.
	const auto index = static_cast<std::size_t>(ease);
	return index < NAMES.size() ? NAMES[index] : std::string_view("Linear");
}

} // namespace Engine
