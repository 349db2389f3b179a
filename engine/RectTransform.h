#pragma once

#include "engine/Affine2D.h"
#include "engine/Rect.h"
#include "engine/RectLayout.h"
#include "engine/Transform.h"

namespace Engine {

class Canvas;

// The transform of a UI element: a rectangle placed in its parent's rectangle by anchors, a pivot,
// an anchored position and a size delta (see RectLayout). Add it with AddComponent<RectTransform>,
// which replaces the object's Transform. Setting these values moves the element at once; when a
// parent's rectangle changes, children follow in the layout phase (or at UILayout::ForceRebuild).
// Moving the transform directly (SetPosition, SetLocalPosition, SetParent) keeps the anchors and
// works out the anchored position from where it landed.
class RectTransform : public Transform
{
public:
	static constexpr ComponentKind KIND = ComponentKind::RectTransform;
	RectTransform()
	{
		MarkKind(KIND);
		// A new element's rectangle is one more; one that replaces a plain Transform above other
		// rectangles tells them (GameObject's replacement does).
		++rectEpoch;
	}
	// The transform as a RectTransform, or null (a plain Transform, or none); cheaper than a
	// dynamic_cast, for layout and cast walks.
	static RectTransform *Of(Transform *transform)
	{
		return transform && transform->IsKind(ComponentKind::RectTransform) ? static_cast<RectTransform *>(transform) : nullptr;
	}
	static const RectTransform *Of(const Transform *transform)
	{
		return transform && transform->IsKind(ComponentKind::RectTransform) ? static_cast<const RectTransform *>(transform)
																			: nullptr;
	}
	Vector2 anchorMin() const { return anchorMinValue; }
	Vector2 anchorMax() const { return anchorMaxValue; }
	Vector2 pivot() const { return pivotValue; }
	Vector2 anchoredPosition() const { return anchoredValue; }
	Vector2 sizeDelta() const { return sizeDeltaValue; }
	void SetAnchorMin(Vector2 value);
	void SetAnchorMax(Vector2 value);
	void SetAnchors(Vector2 min, Vector2 max);
	void SetPivot(Vector2 value);
	void SetAnchoredPosition(Vector2 value);
	void SetSizeDelta(Vector2 value);
	// Anchors, pivot, position and size in one go (builders).
	void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
	// Stretches over the whole parent with the given margins (left, bottom, right, top).
	void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

	// The rectangle in the element's own space (the pivot at the origin).
	Rect rect() const;
	Vector2 Size() const { return rect().Size(); }
	// A size along one axis (0 x, 1 y), keeping the anchors.
	void SetSizeWithCurrentAnchors(int axis, float size);
	// The corners in world space: bottom-left, top-left, top-right, bottom-right.
	void GetWorldCorners(Vector3 corners[4]) const;
	// The rectangle's world-space bounds (pixels on an overlay canvas).
	Rect WorldRect() const;
	// Whether a world point lies inside the rectangle, in the element's own plane.
	bool ContainsWorldPoint(Vector2 world) const;
	// The point under a screen pixel in the element's own space (its canvas decides the plane).
	Vector2 ScreenToLocal(Vector2 screen) const;

	// The parent's rectangle, or an empty one at the origin when the parent is no RectTransform.
	Rect ParentRect() const;
	// Puts the pivot where the anchors say in the parent's current rectangle.
	void Place();
	// The nearest canvas above (self included), and the outermost one.
	Canvas *GetCanvas() const;
	Canvas *RootCanvas() const;
	// Marks the element's root canvas for a layout rebuild.
	void MarkDirty() const;
	// Changes whenever any element's rectangle may have (anchors, pivot, size, a new parent or
	// a new element anywhere): what is worked out from rectangles can be kept while it stays.
	static std::uint64_t RectEpoch() { return rectEpoch; }
	// Drops every kept rectangle (a RectTransform took the place of a plain Transform with children).
	static void ForgetKeptRects()
	{
		++rectEpoch;
		++branchEpoch;
	}
	// Whether a layout group on the parent places this element (a move of its own is then undone
	// by the next rebuild, so it needs one).
	bool PlacedByParentGroup() const;

protected:
	void OnTransformChanged(Change change) override;

private:
	Vector2 anchorMinValue{0.5f, 0.5f};
	Vector2 anchorMaxValue{0.5f, 0.5f};
	Vector2 pivotValue{0.5f, 0.5f};
	Vector2 anchoredValue;
	Vector2 sizeDeltaValue{100.0f, 100.0f};
	bool placing = false;
	// A change of this element's anchors, pivot or size: its own kept rectangle goes; those of
	// others go only when it has children (their rectangles are placed in it).
	void RectChanged();
	// rect() walks the whole parent chain; queries ask it of the same elements many times a
	// frame. Any change that can change some rectangle (anchors, pivot, size, a new parent)
	// bumps rectEpoch; positions change no rectangle. An element's rectangle depends only on its
	// own values and its ancestors', so a kept one stays good while branchEpoch, moved by changes
	// of elements with children and of the tree, stands still (its own changes drop it directly).
	static inline std::uint64_t rectEpoch = 1;
	static inline std::uint64_t branchEpoch = 1;
	mutable std::uint64_t rectKeptAt = 0;
	mutable Rect rectKept;
	// World to own space (empty when the plane is squashed flat), kept by the world version it
	// was worked out at: a finger held down tests the same still elements every frame.
	const std::optional<Affine2D> &ToLocal() const;
	mutable std::optional<Affine2D> toLocalKept;
	mutable std::uint32_t toLocalKeptAt = 0;
	mutable bool toLocalKnown = false;
};

} // namespace Engine
