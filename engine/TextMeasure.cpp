/*
 * Sizes text from font size and code point count alone, and holds the process-wide metric pointer
 * with its change counter. Width counts code points, and that count steps through the bytes with
 * CodePointLength.
 */
#include "engine/TextMeasure.h"

namespace Engine {

namespace {

const TextMeasure HEADLESS;
const TextMeasure *current = &HEADLESS;
std::uint32_t generation = 1;

} // namespace

float TextMeasure::Width(std::string_view text, const TextStyle &style, std::string_view) const
{
	// Bold at size 20 advances 11 per code point, so three code points measure 33.
	const float advance = style.size * (style.bold ? 0.55f : 0.5f);
	return advance * static_cast<float>(CodePoints(text));
}

float TextMeasure::LineHeight(const TextStyle &style, std::string_view) const
{
	return style.size * 1.2f;
}

std::uintptr_t TextMeasure::FaceOf(std::string_view, const TextStyle &, std::string_view) const
{
	return 0;
}

const TextMeasure &TextMeasure::Current()
{
	return *current;
}

void TextMeasure::SetCurrent(const TextMeasure *measure)
{
	current = measure ? measure : &HEADLESS;
	// Counts every call, even one that sets the same metric again.
	++generation;
}

std::uint32_t TextMeasure::Generation()
{
	return generation;
}

std::size_t TextMeasure::CodePoints(std::string_view text)
{
	std::size_t count = 0;
	for (std::size_t i = 0; i < text.size(); i += CodePointLength(text, i))
		++count;
	return count;
}

std::size_t TextMeasure::CodePointLength(std::string_view text, std::size_t i)
{
	const unsigned char lead = static_cast<unsigned char>(text[i]);
	std::size_t length = 1;
	if (lead >= 0xF0)
		length = 4;
	else if (lead >= 0xE0)
		length = 3;
	else if (lead >= 0xC0)
		length = 2;
	// A truncated sequence ends at the text's end; stray continuation bytes stand alone.
	std::size_t n = 1;
	// At least 1, so loops stepping by it always advance. E3 81 at the text's end gives 2; E3 41
	// gives 1.
	while (n < length && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
		++n;
	return n;
}

} // namespace Engine
