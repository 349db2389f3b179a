/*
 * Turns set values and pointer positions into one stored number, and moves the fill and the handle
 * to match it. Both setters and the pointer path end in Apply, which limits the value, drops
 * repeats, redraws and only then notifies. Pointer events go through FollowPointer, which finds a
 * fraction along the track and re-enters by SetNormalizedValue, so dragging notifies just as Set
 * does.
 */
#include "engine/Slider.h"

#include "engine/Mathf.h"
#include "engine/RectTransform.h"

#include <cmath>

namespace Engine {

void Slider::Set(float value)
{
	Apply(value, true);
}

void Slider::SetWithoutNotify(float value)
{
	Apply(value, false);
}

void Slider::Apply(float value, bool notify)
{
	// The limits are sorted first, so a slider with minValue 10 and maxValue 0 still clamps 12 to
	// 10.
	float clamped = Mathf::Clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
	if (wholeNumbers)
		clamped = std::round(clamped);
	// Compared after rounding: with wholeNumbers, a drag from 2.1 to 2.3 gives 2 both times and
	// neither redraws nor notifies.
	if (clamped == current)
		return;
	// Stored before the event, so a listener that reads value() sees the new number.
	current = clamped;
	UpdateVisuals();
	if (notify)
		onValueChanged.Invoke(current);
}

float Slider::normalizedValue() const
{
	// Equal limits leave no span to divide by, so the fraction is taken as 0.
	return minValue == maxValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, current);
}

void Slider::SetNormalizedValue(float value)
{
	Set(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(value)));
}

void Slider::OnEnable()
{
	Selectable::OnEnable();
	UpdateVisuals();
}

void Slider::UpdateVisuals()
{
	const int axis = SliderAxis(direction);
	const bool reversed = SliderReversed(direction);
	const float n = normalizedValue();
	if (RectTransform *fill = fillRect.Get())
	{
		// Starts as the full parent and moves one edge: at n = 0.25, LeftToRight sets max.x to
		// 0.25, while RightToLeft sets min.x to 0.75 and so fills from the right.
		Vector2 min(0, 0), max(1, 1);
		(axis == 0 ? (reversed ? min.x : max.x) : (reversed ? min.y : max.y)) = reversed ? 1.0f - n : n;
		fill->SetAnchors(min, max);
	}
	if (RectTransform *handle = handleRect.Get())
	{
		// Both anchors meet at the value along the axis and stay stretched from 0 to 1 across it.
		Vector2 min(0, 0), max(1, 1);
		const float at = reversed ? 1.0f - n : n;
		(axis == 0 ? min.x : min.y) = at;
		(axis == 0 ? max.x : max.y) = at;
		handle->SetAnchors(min, max);
	}
}

void Slider::FollowPointer(const PointerEventData &data)
{
	// The area the handle (or the fill) moves in.
	const RectTransform *moving = handleRect ? handleRect.Get() : fillRect.Get();
	// Anchors are fractions of the parent, so the pointer is measured in the parent's rectangle;
	// the slider's own rectangle is the fallback.
	const RectTransform *area = moving ? RectTransform::Of(moving->Parent()) : nullptr;
	if (!area)
		area = RectTransform::Of(&GetTransform());
	if (!area)
		return;
	const int axis = SliderAxis(direction);
	const Rect rect = area->rect();
	const Vector2 local = area->ScreenToLocal(data.position);
	float n = axis == 0 ? Mathf::InverseLerp(rect.xMin(), rect.xMax(), local.x)
						: Mathf::InverseLerp(rect.yMin(), rect.yMax(), local.y);
	if (SliderReversed(direction))
		n = 1.0f - n;
	SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData &data)
{
	Selectable::OnPointerDown(data);
	if (IsInteractable())
		FollowPointer(data);
}

void Slider::OnDrag(PointerEventData &data)
{
	if (IsInteractable())
		FollowPointer(data);
}

} // namespace Engine
