/*
 * Finds the mask's world bounds by transforming its sprite's local rectangle as a box; without a
 * sprite the rectangle is a default one.
 */
#include "engine/SpriteMask.h"

#include "engine/Affine2D.h"
#include "engine/Shape2D.h"
#include "engine/Transform.h"

namespace Engine {

Rect SpriteMask::Bounds() const
{
	const Rect local = sprite ? sprite->LocalBounds() : Rect();
	return Shape2D::Box(Affine2D::FromMatrix(GetTransform().LocalToWorldMatrix()), local.Size(), local.Center()).Bounds();
}

} // namespace Engine
