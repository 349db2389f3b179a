/*
 * Holds the raw tagged text and passes it with the current settings to its cache, which decides
 * whether layout or measuring must run again.
 */
#include "engine/Text.h"

#include "engine/RectTransform.h"

namespace Engine {

void Text::SetText(std::string text)
{
	if (text == value)
		return;
	value = std::move(text);
	SetDirty();
}

std::string Text::PlainText() const
{
	return settings.richText ? RichText::PlainText(value) : value;
}

const TextLayoutResult &Text::Layout() const
{
	const RectTransform *rect = rectTransform();
	return cache.Layout(value, settings, color, rect ? rect->rect() : Rect());
}

Vector2 Text::PreferredSize(float width) const
{
	return cache.Measure(value, settings, width);
}

LayoutSizes Text::Sizes(int axis) const
{
	// A width of 0 asks for the unwrapped size, so the preferred width does not depend on the
	// current rectangle.
	if (axis == 0)
		return {0.0f, PreferredSize(0.0f).x, 0.0f};
	const RectTransform *rect = rectTransform();
	return {0.0f, PreferredSize(rect ? rect->rect().width : 0.0f).y, 0.0f};
}

} // namespace Engine
