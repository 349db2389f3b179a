#pragma once

#include "engine/Rect.h"
#include "engine/RichText.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TextMeasure;

enum class TextAlign
{
	Left,
	Center,
	Right,
};

enum class TextVerticalAlign
{
	Top,
	Middle,
	Bottom,
};

struct TextLayoutSettings
{
	bool wrap = true;              // break lines at spaces to fit the area's width
	TextAlign align = TextAlign::Left;
	TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
	float lineSpacing = 1.0f;      // multiplier of the line height
	std::string_view font;         // the font role; empty for the default
};

// One run placed in the element's rectangle: what a back end draws, and where.
struct PlacedRun
{
	std::string text;
	TextStyle style;
	Rect box;                       // in the area's space, y up; height is the line's height
	int line = 0;
};

struct TextLayoutResult
{
	std::vector<PlacedRun> runs;
	Vector2 size;                   // widest line and the total height: the text's measured size
	int lineCount = 0;
};

// Lays rich-text runs out in a rectangle: explicit line breaks, word wrap at spaces (a word wider
// than the area is split between code points), horizontal and vertical alignment. Text may spill
// out of the area; nothing is cut.
class TextLayout
{
public:
	// Fills out (reusing its storage). An area of width 0 never wraps.
	static void Build(const std::vector<TextRun> &runs, const TextStyle &base, const Rect &area,
		const TextLayoutSettings &settings, const TextMeasure &measure, TextLayoutResult &out);
};

} // namespace Engine
