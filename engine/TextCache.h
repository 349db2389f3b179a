#pragma once

#include "engine/LayoutSolver.h"
#include "engine/TextLayout.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class FontStyle
{
	Normal,
	Bold,
	Italic,
	BoldAndItalic,
};

// How a text element sets its text.
struct TextSettings
{
	std::string font;      // a font role of the font set ("body", "title", ...); empty: "body"
	float fontSize = 36.0f;
	FontStyle fontStyle = FontStyle::Normal;
	TextAnchor alignment = TextAnchor::UpperLeft;
	bool wrap = true;      // wrap at the rectangle's width; else lines run on
	bool richText = true;  // read markup tags; else show them as typed
	float lineSpacing = 1.0f;

	bool operator==(const TextSettings &) const = default;
};

// A text element's parsed runs and layout, kept until the text, its settings, its rectangle or
// the text metric change, so a still text costs nothing per frame.
class TextCache
{
public:
	// The layout of text in the area, in the area's space.
	const TextLayoutResult &Layout(std::string_view text, const TextSettings &settings, Color color, const Rect &area);
	// The size the text wants: unwrapped when width is 0 or less, else wrapped at width.
	Vector2 Measure(std::string_view text, const TextSettings &settings, float width);

	static TextStyle BaseStyle(const TextSettings &settings, Color color);
	static TextLayoutSettings LayoutSettings(const TextSettings &settings, bool wrap);

private:
	bool Parse(std::string_view text, const TextSettings &settings, Color color);

	std::string text;
	TextSettings settings;
	Color color;
	bool parsed = false;
	std::vector<TextRun> runs;
	std::uint32_t measureGeneration = 0;
	Rect area;
	bool laidOut = false;
	TextLayoutResult layout;
	// The last measure, for layout passes that ask twice.
	float measuredWidth = -1.0f;
	Vector2 measured;
	TextLayoutResult scratch;
};

} // namespace Engine
