#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A linear RGBA colour with channels in 0..1 (not clamped: tints may overshoot on purpose).
struct Color
{
	float r = 1.0f;
	float g = 1.0f;
	float b = 1.0f;
	float a = 1.0f;

	constexpr Color() = default;
	constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

	static constexpr Color White() { return {1, 1, 1, 1}; }
	static constexpr Color Black() { return {0, 0, 0, 1}; }
	static constexpr Color Clear() { return {0, 0, 0, 0}; }
	static constexpr Color Red() { return {1, 0, 0, 1}; }
	static constexpr Color Green() { return {0, 1, 0, 1}; }
	static constexpr Color Blue() { return {0, 0, 1, 1}; }
	static constexpr Color Yellow() { return {1, 1, 0, 1}; }
	static constexpr Color FromBytes(int r, int g, int b, int a = 255)
	{
		return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
	}

	// Text forms used by content and rich text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a
	// colour name ("red", "yellow", "orange", ...; case-insensitive). Empty when not a colour.
	static std::optional<Color> Parse(std::string_view text);
	// "#RRGGBBAA", channels clamped to 0..1 and rounded.
	std::string ToHex() const;

	static constexpr Color LerpUnclamped(Color x, Color y, float t)
	{
		return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
	}
	static constexpr Color Lerp(Color x, Color y, float t)
	{
		return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
	}
	constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

	constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
	constexpr bool operator==(const Color &) const = default;
};

} // namespace Engine
