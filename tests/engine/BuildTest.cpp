#include <gtest/gtest.h>

// The float settings every build must keep: a seeded battle gives the same numbers everywhere.
TEST(Build, FloatArithmeticIsNotContracted)
{
	volatile float a = 1.0f / 3.0f, b = 3.0f, c = -1.0f;
	float product = a * b;
	EXPECT_EQ(product + c, 0.0f);
}
