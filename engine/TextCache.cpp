/*
 * Keeps parsed runs, a finished layout and a measured size, so repeated requests with the same
 * input cost only comparisons. Layout and Measure both call Parse first, which drops the two later
 * results whenever the input changes. After that each one checks its own key: the area for a
 * layout, the width limit for a measurement.
 */
#include "engine/TextCache.h"

#include "engine/TextMeasure.h"

namespace Engine {

TextStyle TextCache::BaseStyle(const TextSettings &settings, Color color)
{
	TextStyle style;
	style.color = color;
	style.size = settings.fontSize;
	style.bold = settings.fontStyle == FontStyle::Bold || settings.fontStyle == FontStyle::BoldAndItalic;
	style.italic = settings.fontStyle == FontStyle::Italic || settings.fontStyle == FontStyle::BoldAndItalic;
	return style;
}

TextLayoutSettings TextCache::LayoutSettings(const TextSettings &settings, bool wrap)
{
	TextLayoutSettings out;
	out.wrap = wrap;
	// Alignment values count along rows of three: 5 gives column 5 % 3 = 2 and row 5 / 3 = 1. The
	// order of all three enums must keep to this.
	const int anchor = static_cast<int>(settings.alignment);
	out.align = static_cast<TextAlign>(anchor % 3);
	out.verticalAlign = static_cast<TextVerticalAlign>(anchor / 3);
	out.lineSpacing = settings.lineSpacing;
	out.font = settings.font;
	return out;
}

// True when anything changed since the last parse.
bool TextCache::Parse(std::string_view newText, const TextSettings &newSettings, Color newColor)
{
	// A changed generation discards the results even when text and settings are the same.
	const std::uint32_t generation = TextMeasure::Generation();
	if (parsed && text == newText && settings == newSettings && color == newColor && measureGeneration == generation)
		return false;
	text.assign(newText);
	settings = newSettings;
	color = newColor;
	measureGeneration = generation;
	const TextStyle base = BaseStyle(settings, color);
	if (settings.richText)
		runs = RichText::Parse(text, base);
	else
	{
		runs.clear();
		if (!text.empty())
			runs.push_back({text, base});
	}
	parsed = true;
	laidOut = false;
	// Limits are never below 0, so -1 matches none and forces the next measurement.
	measuredWidth = -1.0f;
	return true;
}

const TextLayoutResult &TextCache::Layout(std::string_view newText, const TextSettings &newSettings, Color newColor,
	const Rect &newArea)
{
	Parse(newText, newSettings, newColor);
	if (laidOut && area == newArea)
		return layout;
	area = newArea;
	TextLayout::Build(runs, BaseStyle(settings, color), area, LayoutSettings(settings, settings.wrap),
		TextMeasure::Current(), layout);
	laidOut = true;
	return layout;
}

Vector2 TextCache::Measure(std::string_view newText, const TextSettings &newSettings, float width)
{
	// Passes the stored colour back in, so measuring alone never discards a layout over colour.
	Parse(newText, newSettings, color);
	// 0 means no wrapping; with wrap off every width shares that one limit and its cached result.
	const float limit = newSettings.wrap ? std::max(width, 0.0f) : 0.0f;
	if (measuredWidth == limit)
		return measured;
	// Built into scratch, so a layout already handed out by reference is not overwritten by
	// measuring.
	TextLayout::Build(runs, BaseStyle(settings, color), Rect(0, 0, limit, 0), LayoutSettings(settings, limit > 0.0f),
		TextMeasure::Current(), scratch);
	measuredWidth = limit;
	measured = scratch.size;
	return measured;
}

} // namespace Engine
