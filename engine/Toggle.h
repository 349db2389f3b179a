#pragma once

#include "engine/Event.h"
#include "engine/Selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;

// An on/off control: a tap flips it. Its graphic (the check mark) shows while it is on. In a
// group only one toggle is on (none, if the group allows it).
class Toggle : public Selectable
{
public:
	bool isOn() const { return on; }
	// Calls onValueChanged inside the call, once, only when the value changes.
	void Set(bool value);
	// Never calls onValueChanged.
	void SetWithoutNotify(bool value);
	void SetGroup(ToggleGroup *group);
	ToggleGroup *group() const { return toggleGroup.Get(); }

	unsigned PointerEvents() const override { return Selectable::PointerEvents() | POINTER_CLICK; }
	void OnPointerClick(PointerEventData &data) override;

	Event<bool> onValueChanged;
	// Authored.
	Ref<Graphic> graphic;

protected:
	void OnEnable() override;

private:
	void Apply(bool value, bool notify);
	void ShowGraphic();

	bool on = false;
	Ref<ToggleGroup> toggleGroup;
};

} // namespace Engine
