#include "engine/RectTransform.h"

#include "engine/Affine2D.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"

namespace Engine {

Rect RectTransform::ParentRect() const
{
	const RectTransform *parent = RectTransform::Of(Parent());
	return parent ? parent->rect() : Rect();
}

Rect RectTransform::rect() const
{
	if (rectKeptAt == branchEpoch)
		return rectKept;
	rectKept =
		RectLayout::Place(ParentRect(), anchorMinValue, anchorMaxValue, pivotValue, anchoredValue, sizeDeltaValue).rect;
	rectKeptAt = branchEpoch;
	return rectKept;
}

void RectTransform::RectChanged()
{
	++rectEpoch;
	if (ChildCount() == 0)
		rectKeptAt = 0;
	else
		++branchEpoch;
}

void RectTransform::Place()
{
	const RectPlacement placement =
		RectLayout::Place(ParentRect(), anchorMinValue, anchorMaxValue, pivotValue, anchoredValue, sizeDeltaValue);
	const Vector3 local = LocalPosition();
	if (local.x == placement.localPosition.x && local.y == placement.localPosition.y)
		return;
	placing = true;
	SetLocalPosition({placement.localPosition.x, placement.localPosition.y, local.z});
	placing = false;
}

void RectTransform::SetAnchorMin(Vector2 value)
{
	SetAnchors(value, anchorMaxValue);
}

void RectTransform::SetAnchorMax(Vector2 value)
{
	SetAnchors(anchorMinValue, value);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
	anchorMinValue = min;
	anchorMaxValue = max;
	RectChanged();
	Place();
	MarkDirty();
}

void RectTransform::SetPivot(Vector2 value)
{
	pivotValue = value;
	RectChanged();
	Place();
	MarkDirty();
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
	anchoredValue = value;
	Place();
	// Only the element itself moves: its own rectangle, and so its children's places, stay.
	if (PlacedByParentGroup())
		MarkDirty();
}

void RectTransform::SetSizeDelta(Vector2 value)
{
	if (value == sizeDeltaValue)
		return;
	sizeDeltaValue = value;
	RectChanged();
	Place();
	MarkDirty();
}

void RectTransform::Set(Vector2 min, Vector2 max, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta)
{
	anchorMinValue = min;
	anchorMaxValue = max;
	pivotValue = pivot;
	anchoredValue = anchoredPosition;
	sizeDeltaValue = sizeDelta;
	RectChanged();
	Place();
	MarkDirty();
}

void RectTransform::Stretch(float left, float bottom, float right, float top)
{
	// Offsets from the parent's edges become a size delta and a pivot-relative position.
	const Vector2 offsetMin(left, bottom), offsetMax(-right, -top);
	const Vector2 sizeDelta = offsetMax - offsetMin;
	const Vector2 anchored = offsetMin + Vector2::Scale(sizeDelta, pivotValue);
	Set({0, 0}, {1, 1}, pivotValue, anchored, sizeDelta);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
	const Rect parent = ParentRect();
	Vector2 delta = sizeDeltaValue;
	if (axis == 0)
		delta.x = size - (anchorMaxValue.x - anchorMinValue.x) * parent.width;
	else
		delta.y = size - (anchorMaxValue.y - anchorMinValue.y) * parent.height;
	SetSizeDelta(delta);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const
{
	const Rect r = rect();
	const Matrix4x4 toWorld = LocalToWorldMatrix();
	corners[0] = toWorld.MultiplyPoint({r.xMin(), r.yMin(), 0});
	corners[1] = toWorld.MultiplyPoint({r.xMin(), r.yMax(), 0});
	corners[2] = toWorld.MultiplyPoint({r.xMax(), r.yMax(), 0});
	corners[3] = toWorld.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::WorldRect() const
{
	Vector3 corners[4];
	GetWorldCorners(corners);
	Vector2 min = corners[0].XY(), max = min;
	for (const Vector3 &corner : corners)
	{
		min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
		max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
	}
	return Rect::MinMax(min, max);
}

const std::optional<Affine2D> &RectTransform::ToLocal() const
{
	const std::uint32_t at = WorldVersion();
	if (!toLocalKnown || toLocalKeptAt != at)
	{
		toLocalKept = Affine2D::FromMatrix(LocalToWorldMatrix()).Inverse();
		toLocalKeptAt = at;
		toLocalKnown = true;
	}
	return toLocalKept;
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const
{
	const std::optional<Affine2D> &toLocal = ToLocal();
	return toLocal && rect().Contains(toLocal->Apply(world));
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const
{
	const Canvas *canvas = GetCanvas();
	const Vector3 world = canvas ? canvas->ScreenToWorld(screen) : Vector3(screen.x, screen.y, 0);
	const std::optional<Affine2D> &toLocal = ToLocal();
	return toLocal ? toLocal->Apply(world.XY()) : Vector2();
}

Canvas *RectTransform::GetCanvas() const
{
	return GetGameObject().GetComponentInParent<Canvas>();
}

Canvas *RectTransform::RootCanvas() const
{
	Canvas *root = nullptr;
	for (const Transform *t = this; t; t = t->Parent())
		if (Canvas *canvas = t->GetGameObject().GetComponent<Canvas>())
			root = canvas;
	return root;
}

void RectTransform::MarkDirty() const
{
	if (Canvas *canvas = RootCanvas())
		canvas->MarkLayoutDirty();
}

void RectTransform::OnTransformChanged(Change change)
{
	if (change == Change::tree)
		ForgetKeptRects();
	if (placing)
		return;
	if (change == Change::shown)
	{
		// Hidden, it was left out of the layout passes: its subtree's places may be stale. Where a
		// group places it, the group's own check of its children lays it out.
		if (Canvas *canvas = RootCanvas(); canvas && !PlacedByParentGroup())
			canvas->MarkSubtreeDirty(*this);
		return;
	}
	// Moved from outside (or re-parented): the anchors stay, the anchored position follows.
	const Vector3 local = LocalPosition();
	anchoredValue = RectLayout::AnchoredPositionFor(ParentRect(), anchorMinValue, anchorMaxValue, pivotValue, local.XY());
	// A root canvas that moves, turns or scales as a whole (one following its camera does so every
	// frame the camera moves) changes no layout: its contents keep their places in its own units.
	if (const Canvas *canvas = GetGameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
		return;
	// A move, turn or scale of the element changes no rectangle (each is in its own space), so no
	// other element's place; a new parent or sibling order may.
	if (change == Change::moved && !PlacedByParentGroup())
		return;
	MarkDirty();
}

bool RectTransform::PlacedByParentGroup() const
{
	const Transform *up = Parent();
	return up && up->GetGameObject().MayHaveKind(ComponentKind::LayoutGroup) &&
		   up->GetGameObject().GetComponent<LayoutGroup>() != nullptr;
}

} // namespace Engine
