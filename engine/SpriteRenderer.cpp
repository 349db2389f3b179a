/*
 * Works out the drawn rectangle in local space, then encloses it in world space after the object's
 * transform.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Affine2D.h"
#include "engine/Shape2D.h"
#include "engine/Transform.h"

namespace Engine {

Rect SpriteRenderer::LocalRect() const
{
	if (drawMode != SpriteDrawMode::Simple)
	{
		// Sliced and tiled sprites take their extent from size; the sprite gives only the pivot,
		// or the centre when there is none.
		const Vector2 pivot = sprite ? sprite->pivot : Vector2(0.5f, 0.5f);
		return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
	}
	return sprite ? sprite->LocalBounds() : Rect();
}

Rect SpriteRenderer::Bounds() const
{
	const Rect local = LocalRect();
	const Affine2D toWorld = Affine2D::FromMatrix(GetTransform().LocalToWorldMatrix());
	return Shape2D::Box(toWorld, local.Size(), local.Center()).Bounds();
}

} // namespace Engine
