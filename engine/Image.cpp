/*
 * Derives an image's layout sizes from its sprite, and applies them to the rectangle on request.
 */
#include "engine/Image.h"

#include "engine/Canvas.h"
#include "engine/RectTransform.h"

namespace Engine {

LayoutSizes Image::Sizes(int axis) const
{
	if (!sprite)
		return {};
	const Canvas *owner = canvas();
	// Canvas units per sprite pixel: at 100 reference pixels and a sprite of 50 per unit it is 2,
	// so a 64 pixel width prefers 128. Without a canvas the reference is 100.
	const float density = (owner ? owner->referencePixelsPerUnit : 100.0f) / sprite->pixelsPerUnit;
	const float size = (axis == 0 ? sprite->rect.width : sprite->rect.height) * density;
	// A sliced image can shrink to its borders.
	const float borders = axis == 0 ? sprite->border[0] + sprite->border[2] : sprite->border[1] + sprite->border[3];
	return {type == ImageType::Sliced || type == ImageType::Tiled ? borders * density : 0.0f, size, 0.0f};
}

void Image::SetNativeSize()
{
	RectTransform *rect = rectTransform();
	if (!rect || !sprite)
		return;
	rect->SetSizeWithCurrentAnchors(0, Sizes(0).preferred);
	rect->SetSizeWithCurrentAnchors(1, Sizes(1).preferred);
}

} // namespace Engine
