/*
 * Computes gradient noise on a grid of unit cells. PerlinNoise finds the cell holding the point,
 * hashes its four corners to pick a gradient for each, and blends the four contributions with
 * faded weights. The tables are constant and no state is kept, so a result depends on the
 * arguments alone.
 */
#include "engine/Mathf.h"

#include <array>

namespace Engine {

namespace {

// Ken Perlin's reference permutation, repeated so corner lookups never wrap.
constexpr std::array<unsigned char, 256> PERMUTATION = {151, 160, 137, 91, 90, 15, 131, 13, 201, 95, 96, 53, 194,
	233, 7, 225, 140, 36, 103, 30, 69, 142, 8, 99, 37, 240, 21, 10, 23, 190, 6, 148, 247, 120, 234, 75, 0, 26, 197, 62,
	94, 252, 219, 203, 117, 35, 11, 32, 57, 177, 33, 88, 237, 149, 56, 87, 174, 20, 125, 136, 171, 168, 68, 175, 74,
	165, 71, 134, 139, 48, 27, 166, 77, 146, 158, 231, 83, 111, 229, 122, 60, 211, 133, 230, 220, 105, 92, 41, 55, 46,
	245, 40, 244, 102, 143, 54, 65, 25, 63, 161, 1, 216, 80, 73, 209, 76, 132, 187, 208, 89, 18, 169, 200, 196, 135,
	130, 116, 188, 159, 86, 164, 100, 109, 198, 173, 186, 3, 64, 52, 217, 226, 250, 124, 123, 5, 202, 38, 147, 118,
	126, 255, 82, 85, 212, 207, 206, 59, 227, 47, 16, 58, 17, 182, 189, 28, 42, 223, 183, 170, 213, 119, 248, 152, 2,
	44, 154, 163, 70, 221, 153, 101, 155, 167, 43, 172, 9, 129, 22, 39, 253, 19, 98, 108, 110, 79, 113, 224, 232, 178,
	185, 112, 104, 218, 246, 97, 228, 251, 34, 242, 193, 238, 210, 144, 12, 191, 179, 162, 241, 81, 51, 145, 235, 249,
	14, 239, 107, 49, 192, 214, 31, 181, 199, 106, 157, 184, 84, 204, 176, 115, 121, 50, 45, 127, 4, 150, 254, 138,
	236, 205, 93, 222, 114, 67, 29, 24, 72, 243, 141, 128, 195, 78, 66, 215, 61, 156, 180};

// The mask folds the index into 0..255: xi + 1 = 256 reads entry 0, so the pattern joins up where
// it repeats, every 256 units.
int Hash(int i)
{
	return PERMUTATION[static_cast<unsigned>(i) & 255u];
}

// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells meet without
// a crease. At t = 0.5 it gives 0.125 * (0.5 * -12 + 10) = 0.5.
double Fade(double t)
{
	return t * t * t * (t * (t * 6 - 15) + 10);
}

// Eight unit gradients at 22.5 + 45k degrees: none lies on an axis, so the noise does not
// vanish along grid lines (noise(0, s) and noise(s, 0) both wander).
constexpr double GRADIENTS[8][2] = {{0.9238795325, 0.3826834324}, {0.3826834324, 0.9238795325},
	{-0.3826834324, 0.9238795325}, {-0.9238795325, 0.3826834324}, {-0.9238795325, -0.3826834324},
	{-0.3826834324, -0.9238795325}, {0.3826834324, -0.9238795325}, {0.9238795325, -0.3826834324}};

// The low three bits of the hash choose the gradient; (x, y) is the offset from that corner to the
// point.
double Gradient(int hash, double x, double y)
{
	const double *g = GRADIENTS[hash & 7];
	return g[0] * x + g[1] * y;
}

double Mix(double a, double b, double t)
{
	return a + (b - a) * t;
}

} // namespace

float Mathf::PerlinNoise(float x, float y)
{
	// Floor, not truncation, keeps the offsets in 0..1 below zero: x = -0.25 lies in cell -1 with
	// dx = 0.75, and the mask turns that cell into 255.
	const double fx = std::floor(static_cast<double>(x)), fy = std::floor(static_cast<double>(y));
	const int xi = static_cast<int>(static_cast<long long>(fx) & 255);
	const int yi = static_cast<int>(static_cast<long long>(fy) & 255);
	const double dx = x - fx, dy = y - fy;
	const double u = Fade(dx), v = Fade(dy);
	// The first letter is the x side and the second the y side: ab is the corner at (xi, yi + 1).
	const int aa = Hash(Hash(xi) + yi), ab = Hash(Hash(xi) + yi + 1);
	const int ba = Hash(Hash(xi + 1) + yi), bb = Hash(Hash(xi + 1) + yi + 1);
	const double n = Mix(Mix(Gradient(aa, dx, dy), Gradient(ba, dx - 1, dy), u),
		Mix(Gradient(ab, dx, dy - 1), Gradient(bb, dx - 1, dy - 1), u), v);
	// With unit gradients n stays within about ±0.71; map that onto 0..1.
	return static_cast<float>(std::clamp(0.5 + n * 0.7071067812, 0.0, 1.0));
}

} // namespace Engine
