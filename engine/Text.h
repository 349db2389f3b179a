#pragma once

#include "engine/Graphic.h"
#include "engine/TextCache.h"

#include <string>
#include <string_view>

namespace Engine {

// Rich text in a UI rectangle (see RichText for the tags). The layout is kept until something
// changes; Layout() gives the placed runs a back end draws, in the rectangle's space.
class Text : public Graphic
{
public:
	GraphicKind Kind() const override { return GraphicKind::Text; }
	// Width: the unwrapped text; height: the text wrapped at the rectangle's width.
	LayoutSizes Sizes(int axis) const override;

	const std::string &text() const { return value; }
	void SetText(std::string text);
	// The text a reader sees, without tags.
	std::string PlainText() const;
	const TextLayoutResult &Layout() const;
	// The measured size of the text as laid out in its rectangle.
	Vector2 MeasuredSize() const { return Layout().size; }
	// The size it wants: unwrapped, or wrapped at width.
	Vector2 PreferredSize(float width = 0.0f) const;

	// Authored.
	TextSettings settings;

private:
	std::string value;
	mutable TextCache cache;
};

} // namespace Engine
