#pragma once

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace Engine {

// Shows or hides sprite renderers whose mask interaction asks for it, where its sprite is drawn.
// With a custom range it masks only renderers whose sorting lies between back and front.
class SpriteMask : public Renderer
{
public:
	RendererKind Kind() const override { return RendererKind::SpriteMask; }
	Rect Bounds() const override;

	// Authored.
	const Sprite *sprite = nullptr;
	float alphaCutoff = 0.2f;
	bool isCustomRangeActive = false;
	int frontSortingOrder = 0;
	int backSortingOrder = 0;
};

} // namespace Engine
