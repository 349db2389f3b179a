#pragma once

#include "engine/Event.h"
#include "engine/Selectable.h"

namespace Engine {

class RectTransform;

enum class SliderDirection
{
	LeftToRight,
	RightToLeft,
	BottomToTop,
	TopToBottom,
};

// The axis a direction runs along (0 x, 1 y), and whether it runs against that axis.
inline int SliderAxis(SliderDirection direction)
{
	return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}
inline bool SliderReversed(SliderDirection direction)
{
	return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

// A value between minValue and maxValue, set by touching or dragging along the control. The fill
// rectangle grows to the value and the handle sits at it.
class Slider : public Selectable
{
public:
	float value() const { return current; }
	// Clamped (and rounded with wholeNumbers); calls onValueChanged inside the call, once, only
	// when the value changes.
	void Set(float value);
	// Never calls onValueChanged.
	void SetWithoutNotify(float value);
	float normalizedValue() const;
	void SetNormalizedValue(float value);

	unsigned PointerEvents() const override { return Selectable::PointerEvents() | INITIALIZE_POTENTIAL_DRAG | DRAG; }
	void OnPointerDown(PointerEventData &data) override;
	void OnDrag(PointerEventData &data) override;

	Event<float> onValueChanged;
	// Authored.
	float minValue = 0.0f;
	float maxValue = 1.0f;
	bool wholeNumbers = false;
	SliderDirection direction = SliderDirection::LeftToRight;
	Ref<RectTransform> fillRect;
	Ref<RectTransform> handleRect;

protected:
	void OnEnable() override;

private:
	void Apply(float value, bool notify);
	void UpdateVisuals();
	void FollowPointer(const PointerEventData &data);

	float current = 0.0f;
};

} // namespace Engine
