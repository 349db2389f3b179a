/*
 * Checks numeric helpers: easing functions, angle and range arithmetic, rounding to 64-bit
 * integers, noise and keyed curves. Where a result must be exact, such as the end of an ease or a
 * rounded number, the tests compare for equality; elsewhere they allow a float tolerance or check
 * the shape, such as limits and the largest step between neighbours. The last test loads a curve
 * from JSON and inspects the problems gathered in its report.
 */
#include "engine/AnimationCurve.h"
#include "engine/Ease.h"
#include "engine/Mathf.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

using namespace Engine;

TEST(Ease, EveryEaseHitsItsEndsExactlyAndNamesRoundTrip)
{
	// Walks the enum by number, so it relies on values without gaps and on InOutBounce being last;
	// an ease added after it needs this bound moved.
	for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i)
	{
		const Ease ease = static_cast<Ease>(i);
		SCOPED_TRACE(std::string(EaseName(ease)));
		EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
		EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
		EXPECT_EQ(EaseValue(ease, -1.0f), 0.0f);
		EXPECT_EQ(EaseValue(ease, 2.0f), 1.0f);
		EXPECT_EQ(ParseEase(EaseName(ease)), ease);
	}
	EXPECT_FALSE(ParseEase("outquad"));
	EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
	EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
	EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
	EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
	// The input is clamped to 0..1, not the result: this ease overshoots its end before settling
	// on it.
	EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
}

TEST(Mathf, AnglesAndWrapping)
{
	// The shorter way round, with its sign: 350 to 10 is +20 across zero, not -340.
	EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
	EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
	EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
	// 350 + 20 * 0.5 = 360; the result is not wrapped back to 0.
	EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
	EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
	// 4 lies one past the turning point at 3, so it comes back to 2.
	EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
	EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 5), 1);
	EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
}

// The same whole number as std::llround for every double: halves away from zero, the last
// doubles below a half, both sides of 2^52, and what the library answers alone.
TEST(Mathf, RoundToInt64IsLlround)
{
	// The largest double below a half. Adding 0.5 to it gives exactly 1.0 in double arithmetic, so
	// floor(x + 0.5) would answer 1 where llround answers 0.
	const double below = std::nextafter(0.5, 0.0);
	// Just under 2^52 doubles lie 0.5 apart, so 2^52 - 0.5 is the last one with a fraction.
	const std::vector<double> values = {0.0, -0.0, 0.5, -0.5, below, -below, 1.5, -1.5, 2.5, -2.5,
		std::nextafter(2.5, 0.0), std::nextafter(2.5, 3.0), 0.1 * 1e6, 0.3f * 1e6, 1.0 / 3.0 * 1e6, 1e-300,
		std::ldexp(1.0, 52) - 0.5, -(std::ldexp(1.0, 52) - 0.5), std::ldexp(1.0, 52), std::ldexp(1.0, 52) + 1,
		std::ldexp(1.0, 62), -std::ldexp(1.0, 62), 123456789.49999997, 123456789.5};
	for (const double value : values)
		EXPECT_EQ(Mathf::RoundToInt64(value), std::llround(value)) << value;
	// Every float length in seconds a tween or a wait may take, in microseconds, near the halves.
	for (float seconds = 0.0f; seconds < 2.0f; seconds = std::nextafter(seconds + 1e-4f, 3.0f))
	{
		const double micros = static_cast<double>(seconds) * 1e6;
		ASSERT_EQ(Mathf::RoundToInt64(micros), std::llround(micros)) << seconds;
	}
}

TEST(Mathf, PerlinNoiseIsSmoothBoundedAndFixed)
{
	// Gradient noise is zero at whole-number coordinates, which lands in the middle of the 0..1
	// range.
	EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, 7), 0.5f);
	float previous = Mathf::PerlinNoise(0.05f, 0.3f);
	float low = 1, high = 0;
	for (int i = 1; i < 2000; ++i)
	{
		// Neighbouring samples are 0.01 apart and run to about x = 20, crossing many cell borders
		// where a break would show.
		const float x = 0.05f + i * 0.01f;
		const float value = Mathf::PerlinNoise(x, 0.3f);
		ASSERT_GE(value, 0.0f);
		ASSERT_LE(value, 1.0f);
		EXPECT_LT(std::fabs(value - previous), 0.05f) << "jump at x=" << x;
		low = std::min(low, value);
		high = std::max(high, value);
		previous = value;
	}
	// It wanders, and the same point gives the same value.
	EXPECT_LT(low, 0.3f);
	EXPECT_GT(high, 0.7f);
	EXPECT_EQ(Mathf::PerlinNoise(12.34f, 5.6f), Mathf::PerlinNoise(12.34f, 5.6f));
	EXPECT_NE(Mathf::PerlinNoise(12.34f, 5.6f), Mathf::PerlinNoise(5.6f, 12.34f));
	// Along an axis (a wiggle samples noise(0, s)) it wanders too.
	float axisLow = 1, axisHigh = 0;
	for (int i = 0; i < 500; ++i)
	{
		axisLow = std::min(axisLow, Mathf::PerlinNoise(0, i * 0.02f));
		axisHigh = std::max(axisHigh, Mathf::PerlinNoise(0, i * 0.02f));
	}
	EXPECT_GT(axisHigh - axisLow, 0.3f);
}

TEST(AnimationCurve, EvaluatesSegmentsAndWraps)
{
	const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
	EXPECT_FLOAT_EQ(linear.Evaluate(1), 5);
	EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
	EXPECT_FLOAT_EQ(linear.Evaluate(3), 10);
	const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
	EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
	EXPECT_LT(ease.Evaluate(0.1f), 0.1f);

	AnimationCurve loop = AnimationCurve::Linear(0, 0, 1, 1);
	// 1.25 is a quarter past the last key: Loop restarts at 0.25, PingPong runs back to 0.75.
	loop.postWrapMode = WrapMode::Loop;
	EXPECT_FLOAT_EQ(loop.Evaluate(1.25f), 0.25f);
	loop.postWrapMode = WrapMode::PingPong;
	EXPECT_FLOAT_EQ(loop.Evaluate(1.25f), 0.75f);
	EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
	EXPECT_EQ(AnimationCurve({{0.5f, 7}}).Evaluate(3), 7.0f);

	// A step key holds its value until the next key.
	const float inf = std::numeric_limits<float>::infinity();
	// The infinite tangents make the step; a straight line would give 1.9 here.
	EXPECT_EQ(AnimationCurve({{0, 1, 0, inf}, {1, 2, inf, 0}}).Evaluate(0.9f), 1.0f);
}

TEST(AnimationCurve, LoadsFromContent)
{
	AssetReport report("curve");
	AnimationCurve curve;
	// The keys come out of time order and in two forms, pair and object; Load sorts them by time.
	ASSERT_TRUE(curve.Load(nlohmann::json::parse(R"({"keys": [[1, 10], [0, 0], {"time": 2, "value": 0,
		"inTangent": 0, "outTangent": 0}], "postWrapMode": "Loop"})"),
		report, "shake"));
	EXPECT_FALSE(report.HasProblems());
	ASSERT_EQ(curve.Keys().size(), 3u);
	EXPECT_EQ(curve.Keys()[0].time, 0.0f);
	// Keys without tangents take their neighbours' slope: the peak at t = 1 is flat.
	EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, 0.0f);
	// An end key has one neighbour, so its slope is (10 - 0) / (1 - 0) = 10.
	EXPECT_FLOAT_EQ(curve.Keys()[0].outTangent, 10.0f);
	// 3 is one past the last key at 2, so looping brings it to the peak at 1.
	EXPECT_FLOAT_EQ(curve.Evaluate(3), 10.0f);

	AssetReport bad("curve");
	// Both problems are gathered in one pass, and the failed load drops the three keys of the
	// earlier one.
	EXPECT_FALSE(curve.Load(nlohmann::json::parse(R"({"keys": [[1, "x"]], "wrap": 1})"), bad, "shake"));
	ASSERT_EQ(bad.Problems().size(), 2u);
	EXPECT_EQ(bad.Problems()[0], "shake.wrap: unknown field");
	EXPECT_TRUE(curve.Keys().empty());
}
