/*
 * Lays its string out through the cache in a pivot-relative rectangle, whose world bounds it also
 * reports.
 */
#include "engine/TextRenderer.h"

#include "engine/Affine2D.h"
#include "engine/Shape2D.h"
#include "engine/Transform.h"

namespace Engine {

std::string TextRenderer::PlainText() const
{
	return settings.richText ? RichText::PlainText(value) : value;
}

Rect TextRenderer::LocalRect() const
{
	// Size (2, 1) with pivot (0.5, 0.5) spans x -1 to 1 and y -0.5 to 0.5.
	return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

const TextLayoutResult &TextRenderer::Layout() const
{
	return cache.Layout(value, settings, color, LocalRect());
}

Rect TextRenderer::Bounds() const
{
	const Rect local = LocalRect();
	return Shape2D::Box(Affine2D::FromMatrix(GetTransform().LocalToWorldMatrix()), local.Size(), local.Center()).Bounds();
}

} // namespace Engine
