/*
 * Computes square RGBA pictures from a kind and a few settings. Pixels maps each pixel centre into
 * a square from -1 to 1 and asks Alpha how opaque it is there; the colour is the same across the
 * picture. No state is kept, so equal designs and sizes give equal bytes. A kind has to be named
 * both in Alpha and in IsKnownKind's list, since Alpha returns 0 for a name it does not handle.
 */
#include "tools/assets/EffectTextures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Rivo::Tools {

namespace {

constexpr float PI = 3.14159265358979f;

float Clamp01(float v)
{
	return std::clamp(v, 0.0f, 1.0f);
}

// Eases from 0 at edge0 to 1 at edge1 with a flat slope at both ends. The edges must differ, as
// their difference is the divisor.
float Smooth(float edge0, float edge1, float v)
{
	const float t = Clamp01((v - edge0) / (edge1 - edge0));
	return t * t * (3.0f - 2.0f * t);
}

// Value noise on a lattice, smooth between its points; 0..1.
float Lattice(int x, int y, int seed)
{
	// Unsigned arithmetic wraps on overflow by definition, so negative coordinates and seeds are
	// fine here.
	std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
		static_cast<std::uint32_t>(seed) * 2246822519u;
	h = (h ^ (h >> 13)) * 1274126177u;
	h ^= h >> 16;
	return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

float Noise(float x, float y, int seed)
{
	// floor, unlike a plain cast, rounds down below zero too: -0.5 lies in cell -1 with a fraction
	// of 0.5.
	const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
	const float fx = x - x0, fy = y - y0;
	const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
	const float a = Lattice(x0, y0, seed), b = Lattice(x0 + 1, y0, seed);
	const float c = Lattice(x0, y0 + 1, seed), d = Lattice(x0 + 1, y0 + 1, seed);
	return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float Octaves(float x, float y, int seed)
{
	float sum = 0.0f, weight = 0.5f, total = 0.0f;
	for (int octave = 0; octave < 4; ++octave)
	{
		sum += Noise(x, y, seed + octave * 31) * weight;
		total += weight;
		x *= 2.0f;
		y *= 2.0f;
		weight *= 0.5f;
	}
	// The weights 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375; dividing by that brings the sum
	// back to 0..1.
	return sum / total;
}

// Alpha of a kind at (x, y) in -1..1 (y up).
float Alpha(const EffectTextures::Design &d, float x, float y)
{
	const float r = std::sqrt(x * x + y * y);
	const std::string &k = d.kind;
	if (k == "glow")
		return std::pow(Clamp01(1.0f - r), std::max(d.softness, 0.1f));
	if (k == "ring")
	{
		// The lower limit keeps the division below away from zero. With a width of 0.1 the line is
		// 1 at r = 0.8 and about 0.37 at r = 0.9.
		const float w = std::max(d.width, 0.01f);
		return r > 1.0f ? 0.0f : std::exp(-std::pow((r - 0.8f) / w, 2.0f));
	}
	if (k == "streak")
	{
		const float e = std::sqrt(x * x + (y / 0.16f) * (y / 0.16f));
		return std::pow(Clamp01(1.0f - e), 1.4f);
	}
	if (k == "spark")
	{
		const float arms = std::max(std::exp(-std::abs(y) / 0.045f) * std::pow(Clamp01(1.0f - std::abs(x)), 2.0f),
			std::exp(-std::abs(x) / 0.045f) * std::pow(Clamp01(1.0f - std::abs(y)), 2.0f));
		return Clamp01(arms + std::pow(Clamp01(1.0f - r * 2.2f), 2.0f));
	}
	if (k == "shard")
		return std::pow(Clamp01(1.0f - (std::abs(x) / 0.95f + std::abs(y) / 0.2f)), 0.6f);
	if (k == "crescent")
	{
		// An arc around the centre from -100 to 100 degrees, opening to the left.
		const float angle = std::atan2(y, x);
		const float span = 100.0f * PI / 180.0f;
		if (std::abs(angle) > span)
			return 0.0f;
		const float along = 1.0f - std::abs(angle) / span;           // 1 in the middle, 0 at the tips
		// The arc is 0.18 thick in the middle and 0.02 at the tips, growing inwards from a fixed
		// outer radius.
		const float thickness = 0.02f + 0.16f * std::sqrt(along);
		const float outer = 0.9f;
		const float inside = outer - thickness;
		const float edge = std::min(Smooth(inside - 0.03f, inside + 0.02f, r), 1.0f - Smooth(outer - 0.02f, outer + 0.03f, r));
		// The last 15 percent of the span, 15 degrees at each tip, fades out.
		return Clamp01(edge) * Smooth(0.0f, 0.15f, along);
	}
	if (k == "smoke")
	{
		const float n = Octaves(x * 2.2f + 10.0f, y * 2.2f + 10.0f, d.seed);
		// The body reaches zero at r = 1.33 where the noise is 0 but already at 0.74 where it is
		// 1, which makes the edge ragged.
		const float body = Clamp01(1.0f - r * (0.75f + 0.6f * n));
		return Clamp01(std::pow(body, 1.3f) * (0.55f + 0.6f * n));
	}
	if (k == "arrow")
	{
		// Pointing along +x: a thin shaft, a broad head, the fletching at the tail.
		const float shaft = x > -0.95f && x < 0.6f ? Clamp01(1.0f - std::abs(y) / 0.035f) : 0.0f;
		// Half the head's height: 0.16 at x = 0.5, shrinking to 0 at 0.97; -1 marks columns
		// without a head.
		const float headHalf = x >= 0.5f && x <= 0.97f ? 0.16f * (0.97f - x) / 0.47f : -1.0f;
		const float head = headHalf > 0 ? Clamp01((headHalf - std::abs(y)) / 0.02f) : 0.0f;
		const float tail = x > -0.95f && x < -0.65f
			? Clamp01(1.0f - std::abs(std::abs(y) - 0.12f * (x + 0.95f) / 0.3f) / 0.03f) : 0.0f;
		return std::max({shaft, head, tail});
	}
	if (k == "band")
		return std::pow(Clamp01(1.0f - std::abs(y)), 2.2f);
	// Stays at 0.62 up to r = 0.25 and reaches 1 at 1.35, just inside the corners.
	if (k == "vignette")
		return 0.62f + 0.38f * Smooth(0.25f, 1.35f, r);
	return 0.0f;
}

} // namespace

bool EffectTextures::IsKnownKind(std::string_view kind)
{
	static constexpr std::array<std::string_view, 10> KINDS = {"glow", "ring", "streak", "spark", "shard",
		"crescent", "smoke", "band", "vignette", "arrow"};
	return std::find(KINDS.begin(), KINDS.end(), kind) != KINDS.end();
}

std::vector<std::uint8_t> EffectTextures::Pixels(const Design &design, int size)
{
	std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
	const std::uint8_t shade = design.kind == "vignette" ? 0 : 255;
	for (int row = 0; row < size; ++row)
		for (int column = 0; column < size; ++column)
		{
			// Pixel centres, y up.
			const float x = (column + 0.5f) / size * 2.0f - 1.0f;
			// Row 0 is the top of the picture: at size 4 its centre has y = 0.75.
			const float y = 1.0f - (row + 0.5f) / size * 2.0f;
			const float a = Clamp01(Alpha(design, x, y));
			std::uint8_t *p = &rgba[(static_cast<std::size_t>(row) * size + column) * 4];
			p[0] = p[1] = p[2] = shade;
			p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
		}
	return rgba;
}

} // namespace Rivo::Tools
