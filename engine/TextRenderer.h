#pragma once

#include "engine/Renderer.h"
#include "engine/TextCache.h"

#include <string>

namespace Engine {

// Rich text in the world (names and numbers on cards), sorted like any renderer. The text is laid
// out in a rectangle of size world units centred on the pivot; font sizes are world units.
class TextRenderer : public Renderer
{
public:
	RendererKind Kind() const override { return RendererKind::Text; }
	Rect Bounds() const override;

	const std::string &text() const { return value; }
	void SetText(std::string text) { value = std::move(text); }
	std::string PlainText() const;
	// The rectangle in the object's local space.
	Rect LocalRect() const;
	const TextLayoutResult &Layout() const;

	// Authored.
	TextSettings settings;
	Color color = Color::White();
	Vector2 size{2.0f, 1.0f};
	Vector2 pivot{0.5f, 0.5f};

private:
	std::string value;
	mutable TextCache cache;
};

} // namespace Engine
