#pragma once

#include "engine/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// How one stretch of text is drawn. size is in the text element's units (pixels on an overlay
// canvas, world units for world-space text).
struct TextStyle
{
	Color color;
	float size = 36.0f;
	bool bold = false;
	bool italic = false;

	bool operator==(const TextStyle &) const = default;
};

// One stretch of plain text in one style.
struct TextRun
{
	std::string text;
	TextStyle style;

	bool operator==(const TextRun &) const = default;
};

// The rich-text markup of text elements: <color=red> or <color=#FF8000> (also <#FF8000>),
// <b>, <i>, <size=40> (also 150% and +4/-4, relative to the enclosing size), each closed by
// its </tag>; <br> is a line break. A tag left open lasts to the end of the text, and a closing
// tag with nothing open is dropped. Other known text-renderer tags (<u>, <align=...>, ...) are
// dropped without effect; anything else in angle brackets, and a '<' with no '>', stays text.
class RichText
{
public:
	// Runs in text order; neighbouring runs always differ in style; no run is empty.
	static std::vector<TextRun> Parse(std::string_view markup, const TextStyle &base);
	// The text a reader sees: the markup without its tags.
	static std::string PlainText(std::string_view markup);
};

} // namespace Engine
