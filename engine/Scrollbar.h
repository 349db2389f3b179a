#pragma once

#include "engine/Event.h"
#include "engine/Selectable.h"
#include "engine/Slider.h"

namespace Engine {

class RectTransform;

// A position 0..1 shown by a handle whose length is size (a fraction of the bar). Dragging the
// handle moves it; touching the bar beside the handle moves it one page (size) that way.
class Scrollbar : public Selectable
{
public:
	float value() const { return current; }
	// Clamped to 0..1 (and to its steps); calls onValueChanged inside the call, once, only when
	// the value changes.
	void Set(float value);
	// Never calls onValueChanged.
	void SetWithoutNotify(float value);
	float size() const { return handleSize; }
	void SetSize(float value);

	unsigned PointerEvents() const override
	{
		return Selectable::PointerEvents() | INITIALIZE_POTENTIAL_DRAG | BEGIN_DRAG | DRAG;
	}
	void OnPointerDown(PointerEventData &data) override;
	void OnBeginDrag(PointerEventData &data) override;
	void OnDrag(PointerEventData &data) override;

	Event<float> onValueChanged;
	// Authored.
	SliderDirection direction = SliderDirection::LeftToRight;
	int numberOfSteps = 0; // 0 or 1: any value
	Ref<RectTransform> handleRect;

protected:
	void OnEnable() override;

private:
	void Apply(float value, bool notify);
	void UpdateVisuals();
	// The pointer along the bar's free length, in 0..1 of the bar.
	bool PointerAlong(const PointerEventData &data, float &along, float &handleStart, float &handleLength) const;

	float current = 0.0f;
	float handleSize = 0.2f;
	float grab = 0.0f; // where along the handle the drag took it (fraction of the bar)
};

} // namespace Engine
