#pragma once

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace Engine {

enum class SpriteDrawMode
{
	Simple, // the sprite at its own size
	Sliced, // stretched to size, keeping its borders
	Tiled,  // repeated to fill size
};

// Draws a sprite at its transform, tinted by color.
class SpriteRenderer : public Renderer
{
public:
	RendererKind Kind() const override { return RendererKind::Sprite; }
	Rect Bounds() const override;
	// The drawn rectangle in the object's local space (world units before the transform).
	Rect LocalRect() const;

	// Authored.
	const Sprite *sprite = nullptr;
	Color color = Color::White();
	bool flipX = false;
	bool flipY = false;
	MaskInteraction maskInteraction = MaskInteraction::None;
	SpriteDrawMode drawMode = SpriteDrawMode::Simple;
	Vector2 size{1.0f, 1.0f}; // world units, for sliced and tiled drawing
};

} // namespace Engine
