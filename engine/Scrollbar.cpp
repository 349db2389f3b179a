/*
 * Turns a value from 0 to 1 and a handle length into anchors for the handle within its parent, and
 * pointer positions back into values. Value changes go through Apply, which clamps, snaps, moves
 * the handle and then notifies. Drawing and dragging share one relation: the handle starts at
 * value times the track left free by its length. OnBeginDrag has to come before OnDrag, as it
 * records where the handle was gripped.
 */
#include "engine/Scrollbar.h"

#include "engine/Mathf.h"
#include "engine/RectTransform.h"

#include <cmath>

namespace Engine {

void Scrollbar::Set(float value)
{
	Apply(value, true);
}

void Scrollbar::SetWithoutNotify(float value)
{
	Apply(value, false);
}

void Scrollbar::Apply(float value, bool notify)
{
	float clamped = Mathf::Clamp01(value);
	// Steps count both ends: with 5 steps, 0.6 becomes 2.4, rounds to 2 and gives 0.5. One step or
	// fewer leaves the value continuous.
	if (numberOfSteps > 1)
		clamped = std::round(clamped * (numberOfSteps - 1)) / (numberOfSteps - 1);
	if (clamped == current)
		return;
	current = clamped;
	UpdateVisuals();
	if (notify)
		onValueChanged.Invoke(current);
}

void Scrollbar::SetSize(float value)
{
	handleSize = Mathf::Clamp01(value);
	UpdateVisuals();
}

void Scrollbar::OnEnable()
{
	Selectable::OnEnable();
	UpdateVisuals();
}

void Scrollbar::UpdateVisuals()
{
	RectTransform *handle = handleRect.Get();
	if (!handle)
		return;
	const int axis = SliderAxis(direction);
	// Value 0.25 with size 0.2 starts at 0.2; a reversed bar mirrors that to 0.6, so the handle
	// spans 0.6 to 0.8.
	float start = current * (1.0f - handleSize);
	if (SliderReversed(direction))
		start = 1.0f - start - handleSize;
	Vector2 min(0, 0), max(1, 1);
	(axis == 0 ? min.x : min.y) = start;
	(axis == 0 ? max.x : max.y) = start + handleSize;
	handle->SetAnchors(min, max);
}

bool Scrollbar::PointerAlong(const PointerEventData &data, float &along, float &handleStart, float &handleLength) const
{
	const RectTransform *handle = handleRect.Get();
	const RectTransform *area = handle ? RectTransform::Of(handle->Parent()) : nullptr;
	if (!area)
		return false;
	const int axis = SliderAxis(direction);
	const Rect rect = area->rect();
	const Vector2 local = area->ScreenToLocal(data.position);
	along = axis == 0 ? Mathf::InverseLerp(rect.xMin(), rect.xMax(), local.x) : Mathf::InverseLerp(rect.yMin(), rect.yMax(), local.y);
	// Mirroring the pointer lets the handle's start stay in value direction, so callers need not
	// care about reversal.
	if (SliderReversed(direction))
		along = 1.0f - along;
	handleStart = current * (1.0f - handleSize);
	handleLength = handleSize;
	return true;
}

void Scrollbar::OnPointerDown(PointerEventData &data)
{
	Selectable::OnPointerDown(data);
	float along = 0, start = 0, length = 0;
	if (!IsInteractable() || !PointerAlong(data, along, start, length))
		return;
	// Beside the handle: one page towards the touch.
	if (along < start)
		Set(current - handleSize);
	else if (along > start + length)
		Set(current + handleSize);
}

void Scrollbar::OnBeginDrag(PointerEventData &data)
{
	float along = 0, start = 0, length = 0;
	if (PointerAlong(data, along, start, length))
		grab = along >= start && along <= start + length ? along - start : length * 0.5f;
}

void Scrollbar::OnDrag(PointerEventData &data)
{
	float along = 0, start = 0, length = 0;
	if (!IsInteractable() || !PointerAlong(data, along, start, length))
		return;
	const float free = 1.0f - handleSize;
	// Undoes the start formula: size 0.2, grip 0.1 and pointer 0.5 give 0.4 / 0.8 = 0.5. A handle
	// that fills the track has no travel to divide by.
	if (free > 0.0f)
		Set((along - grab) / free);
}

} // namespace Engine
