#pragma once

#include "engine/TextMeasure.h"

namespace Engine {

class FontLibrary;

// The text metric of the window back end: the real fonts' advances and line heights, so text is
// laid out exactly as wide as it is drawn. Installed as TextMeasure::Current while a window or a
// screenshot target lives.
class FontMetrics : public TextMeasure
{
public:
	explicit FontMetrics(FontLibrary &fonts) : fonts(fonts) {}

	float Width(std::string_view text, const TextStyle &style, std::string_view font) const override;
	float LineHeight(const TextStyle &style, std::string_view font) const override;
	std::uintptr_t FaceOf(std::string_view text, const TextStyle &style, std::string_view font) const override;

private:
	FontLibrary &fonts;
};

} // namespace Engine
