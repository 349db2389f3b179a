/*
 * Sends clicks and both setters through Apply, which asks the group before going off, updates the
 * mark, has the group turn the others off, then notifies.
 */
#include "engine/Toggle.h"

#include "engine/Graphic.h"
#include "engine/ToggleGroup.h"

namespace Engine {

void Toggle::Set(bool value)
{
	Apply(value, true);
}

void Toggle::SetWithoutNotify(bool value)
{
	Apply(value, false);
}

void Toggle::Apply(bool value, bool notify)
{
	if (value == on)
		return;
	ToggleGroup *owner = toggleGroup.Get();
	if (!value && owner && !owner->MayTurnOff(*this))
		return;
	// Set before the group is told: the others may go off only because MayTurnOff already finds
	// this one on.
	on = value;
	ShowGraphic();
	if (on && owner)
		owner->NotifyToggleOn(*this, notify);
	if (notify)
		onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup *group)
{
	if (ToggleGroup *old = toggleGroup.Get())
		old->Unregister(*this);
	toggleGroup = Ref<ToggleGroup>(group);
	if (group)
	{
		group->Register(*this);
		if (on)
			group->NotifyToggleOn(*this, false);
	}
}

void Toggle::OnPointerClick(PointerEventData &)
{
	if (isActiveAndEnabled() && IsInteractable())
		Set(!on);
}

void Toggle::OnEnable()
{
	Selectable::OnEnable();
	ShowGraphic();
}

void Toggle::ShowGraphic()
{
	if (Graphic *mark = graphic.Get())
		mark->SetEnabled(on);
}

} // namespace Engine
