#pragma once

#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace Engine {

enum class ImageType
{
	Simple,
	Sliced,
	Tiled,
	Filled,
};

enum class FillMethod
{
	Horizontal,
	Vertical,
	Radial90,
	Radial180,
	Radial360,
};

// A sprite (or a plain colour without one) filling its rectangle. A filled image shows
// fillAmount of itself, growing from fillOrigin (0 left/bottom, 1 right/top for the straight
// methods; the corner or edge index for the radial ones). An inverted-mask image draws only
// where the enclosing masks do not (so does one whose material sets "_StencilComp" to 6, the
// stencil test "not equal").
class Image : public Graphic
{
public:
	GraphicKind Kind() const override { return GraphicKind::Image; }
	// The sprite's size in canvas units (its pixels at the canvas's reference density).
	LayoutSizes Sizes(int axis) const override;
	// Sizes the rectangle to the sprite.
	void SetNativeSize();
	// fillAmount within 0..1.
	float Fill() const { return fillAmount < 0.0f ? 0.0f : (fillAmount > 1.0f ? 1.0f : fillAmount); }

	// Authored.
	const Sprite *sprite = nullptr;
	ImageType type = ImageType::Simple;
	FillMethod fillMethod = FillMethod::Horizontal;
	int fillOrigin = 0;
	float fillAmount = 1.0f;
	bool fillClockwise = true;
	bool preserveAspect = false;
	bool maskInverted = false;
};

} // namespace Engine
