#pragma once

#include "engine/Rect.h"

namespace Engine {

// Where a UI rectangle sits in its parent: the pivot's position in the parent's space and the
// rectangle in its own space (the pivot at the origin).
struct RectPlacement
{
	Vector2 localPosition;
	Rect rect;
};

// How a screen-size canvas fits its reference resolution to the screen.
enum class ScreenMatchMode
{
	MatchWidthOrHeight, // blends between fitting the width (0) and the height (1), logarithmically
	Expand,             // the whole reference area stays visible
	Shrink,             // the reference area covers the screen
};

// The anchor arithmetic of UI rectangles. Every rectangle is expressed in its parent's space,
// whose origin is the parent's pivot: a parent of size s with pivot p spans -p·s to (1-p)·s.
//
// The anchors are fractions of the parent rectangle (min and max corners); the anchored position
// is the pivot's offset from the anchors' reference point (the point between the anchor corners
// at the pivot fractions); the size delta is what the rectangle adds to the anchors' span.
class RectLayout
{
public:
	static RectPlacement Place(const Rect &parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
		Vector2 anchoredPosition, Vector2 sizeDelta);
	// The anchored position that puts the pivot at localPosition.
	static Vector2 AnchoredPositionFor(const Rect &parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
		Vector2 localPosition);
	// The size delta that gives the rectangle this size in the parent.
	static Vector2 SizeDeltaFor(const Rect &parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size);

	// The factor from canvas units to screen pixels for a canvas that scales with the screen.
	static float ScaleFactor(Vector2 screenSize, Vector2 referenceResolution, ScreenMatchMode mode, float match);
};

} // namespace Engine
