#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace Engine;

namespace {

// Golden values of the documented algorithm: they must never change, or stored seeds would
// rebuild different maps.
TEST(Random, SeedsGiveTheDocumentedSequence)
{
	Random::InitState(42);
	EXPECT_EQ(Random::state(), (RandomState{42u, 3107752595u, 1225807616u, 4076950273u}));
	EXPECT_EQ(Random::NextUInt(), 0xf3001c1bu);
	EXPECT_EQ(Random::NextUInt(), 0xae3578fau);
	EXPECT_EQ(Random::NextUInt(), 0x6556926bu);
	EXPECT_EQ(Random::NextUInt(), 0x9c365c9bu);

	Random::InitState(-7);
	EXPECT_EQ(Random::NextUInt(), 0x86572ef0u);
	Random::InitState(0);
	EXPECT_EQ(Random::NextUInt(), 0x714ac516u);

	Random::InitState(42);
	EXPECT_FLOAT_EQ(Random::value(), 0.0008577109547331929f);
	EXPECT_FLOAT_EQ(Random::value(), 0.41775447130203247f);
	EXPECT_FLOAT_EQ(Random::value(), 0.6763433814048767f);

	Random::InitState(42);
	const int expected[] = {1, 0, 5, 3, 6, 8};
	for (int i = 0; i < 3; ++i)
		EXPECT_EQ(Random::Range(0, 6), expected[i]);
	for (int i = 3; i < 6; ++i)
		EXPECT_EQ(Random::Range(10, 0), expected[i]);
}

TEST(Random, IntRangeExcludesTheUpperBoundAndReversedRangesCoverTheOtherSide)
{
	Random::InitState(1234);
	std::set<int> up, down;
	for (int i = 0; i < 2000; ++i)
	{
		up.insert(Random::Range(0, 3));
		down.insert(Random::Range(3, 0));
	}
	EXPECT_EQ(up, (std::set<int>{0, 1, 2}));
	EXPECT_EQ(down, (std::set<int>{1, 2, 3}));

	const RandomState before = Random::state();
	EXPECT_EQ(Random::Range(5, 5), 5);
	EXPECT_EQ(Random::state(), before); // an empty range draws nothing
	// The widest range does not overflow.
	const int wide = Random::Range(INT32_MIN, INT32_MAX);
	EXPECT_LT(wide, INT32_MAX);
}

// Builds a state whose next draw is exactly the given number (the step is invertible).
RandomState StateDrawing(std::uint32_t draw)
{
	// With s3 = 0 the draw is t ^ (t >> 8), where t = s0 ^ (s0 << 11).
	std::uint32_t t = draw ^ (draw >> 8) ^ (draw >> 16) ^ (draw >> 24);
	std::uint32_t s0 = t ^ (t << 11) ^ (t << 22);
	return {s0, 0, 0, 0};
}

TEST(Random, FloatRangeCanReturnBothEnds)
{
	Random::SetState(StateDrawing(0));
	EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.0f);
	Random::SetState(StateDrawing(0x7FFFFF));
	EXPECT_EQ(Random::Range(2.0f, 5.0f), 5.0f);
	Random::SetState(StateDrawing(0xFFFFFFFF));
	EXPECT_EQ(Random::value(), 1.0f);

	Random::InitState(9);
	for (int i = 0; i < 1000; ++i)
	{
		const float v = Random::Range(-1.0f, 1.0f);
		ASSERT_GE(v, -1.0f);
		ASSERT_LE(v, 1.0f);
	}
}

TEST(Random, StateRestoresTheSequenceAndBallPointsStayInside)
{
	Random::InitState(77);
	Random::NextUInt();
	const RandomState saved = Random::state();
	const Vector3 a = Random::insideUnitSphere();
	const int b = Random::Range(0, 100);
	Random::SetState(saved);
	EXPECT_EQ(Random::insideUnitSphere(), a);
	EXPECT_EQ(Random::Range(0, 100), b);

	for (int i = 0; i < 500; ++i)
	{
		ASSERT_LE(Random::insideUnitSphere().SqrMagnitude(), 1.0f);
		ASSERT_NEAR(Random::onUnitSphere().Magnitude(), 1.0f, 1e-5f);
		ASSERT_LE(Random::insideUnitCircle().SqrMagnitude(), 1.0f);
	}
}

} // namespace
