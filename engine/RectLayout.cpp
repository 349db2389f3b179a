/*
 * Turns anchors, pivot, offset and size delta into a rectangle inside its parent, and back again.
 * Place and AnchoredPositionFor share AnchorReference, so a position converted one way returns the
 * other way up to rounding. ScaleFactor stands apart and sizes a canvas for the screen.
 */
#include "engine/RectLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

Vector2 AnchorReference(const Rect &parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot)
{
	const Vector2 min = parent.PointAt(anchorMin), max = parent.PointAt(anchorMax);
	return {min.x + (max.x - min.x) * pivot.x, min.y + (max.y - min.y) * pivot.y};
}

} // namespace

RectPlacement RectLayout::Place(const Rect &parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
	Vector2 anchoredPosition, Vector2 sizeDelta)
{
	// Equal anchors give a zero span, so sizeDelta is then the whole size; with stretched anchors
	// it is a margin. A 100 wide parent with anchors 0 to 1 and a delta of -20 gives 80.
	const Vector2 span = Vector2::Scale(anchorMax - anchorMin, parent.Size());
	const Vector2 size = span + sizeDelta;
	RectPlacement placement;
	placement.localPosition = AnchorReference(parent, anchorMin, anchorMax, pivot) + anchoredPosition;
	// The rectangle is measured from its own pivot, so a width of 80 with pivot 0.5 starts at -40.
	placement.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
	return placement;
}

Vector2 RectLayout::AnchoredPositionFor(const Rect &parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
	Vector2 localPosition)
{
	return localPosition - AnchorReference(parent, anchorMin, anchorMax, pivot);
}

Vector2 RectLayout::SizeDeltaFor(const Rect &parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size)
{
	return size - Vector2::Scale(anchorMax - anchorMin, parent.Size());
}

float RectLayout::ScaleFactor(Vector2 screenSize, Vector2 referenceResolution, ScreenMatchMode mode, float match)
{
	// A zero size would divide by zero or take the logarithm of zero below.
	if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
		return 1.0f;
	const float byWidth = screenSize.x / referenceResolution.x;
	const float byHeight = screenSize.y / referenceResolution.y;
	switch (mode)
	{
	case ScreenMatchMode::Expand:
		return std::min(byWidth, byHeight);
	case ScreenMatchMode::Shrink:
		return std::max(byWidth, byHeight);
	case ScreenMatchMode::MatchWidthOrHeight:
		break;
	}
	// Blending the logarithms keeps the scale fair between a wide and a tall screen.
	const double t = std::clamp(match, 0.0f, 1.0f);
	// Ratios 2 and 0.5 with match 0.5 blend to 1, where a plain average would give 1.25.
	const double logScale = std::log2(byWidth) * (1.0 - t) + std::log2(byHeight) * t;
	return static_cast<float>(std::exp2(logScale));
}

} // namespace Engine
