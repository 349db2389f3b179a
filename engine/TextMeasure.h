#pragma once

#include "engine/RichText.h"

#include <cstdint>
#include <string_view>

namespace Engine {

// Text metrics for layout. This base class is the deterministic headless metric (every code
// point advances half the size, a tenth more when bold; lines are 1.2 sizes apart), so layout
// gives the same result on every machine; a font back end derives from it and serves the real
// font's metrics instead.
class TextMeasure
{
public:
	virtual ~TextMeasure() = default;

	// Advance width of text on one line (the text holds no line break) in the style and font.
	virtual float Width(std::string_view text, const TextStyle &style, std::string_view font) const;
	// Distance from one line's top to the next at this style.
	virtual float LineHeight(const TextStyle &style, std::string_view font) const;
	// Which face draws text (a back end may draw another script in another face); layout joins
	// neighbouring pieces into one run only when they share it, so a run draws as it measured.
	virtual std::uintptr_t FaceOf(std::string_view text, const TextStyle &style, std::string_view font) const;

	// The metric every text element lays out with; the headless one unless a back end set its own.
	static const TextMeasure &Current();
	// The measure must outlive its use; null restores the headless metric.
	static void SetCurrent(const TextMeasure *measure);
	// Bumped by SetCurrent, so laid-out text can tell its layout is stale.
	static std::uint32_t Generation();

	// Number of UTF-8 code points (a stray continuation byte counts as one).
	static std::size_t CodePoints(std::string_view text);
	// Byte length of the code point that starts at text[i].
	static std::size_t CodePointLength(std::string_view text, std::size_t i);
};

} // namespace Engine
