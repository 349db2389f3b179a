/*
 * Answers text measurements from the face FontLibrary picks for the font name, style and, where
 * given, the text, and falls back to the base TextMeasure result when there is no face.
 */
#include "engine/sdl/FontMetrics.h"

#include "engine/sdl/FontLibrary.h"

namespace Engine {

float FontMetrics::Width(std::string_view text, const TextStyle &style, std::string_view font) const
{
	// Without any font file the headless metric still gives layout something sensible.
	if (const FontFace *face = fonts.Face(font, style.bold, style.italic, text))
		return fonts.Width(*face, text, style.size);
	return TextMeasure::Width(text, style, font);
}

float FontMetrics::LineHeight(const TextStyle &style, std::string_view font) const
{
	if (const FontFace *face = fonts.Face(font, style.bold, style.italic))
		return fonts.LineHeight(*face, style.size);
	return TextMeasure::LineHeight(style, font);
}

std::uintptr_t FontMetrics::FaceOf(std::string_view text, const TextStyle &style, std::string_view font) const
{
	// The face's address serves as its identity, and no face gives 0.
	return reinterpret_cast<std::uintptr_t>(fonts.Face(font, style.bold, style.italic, text));
}

} // namespace Engine
