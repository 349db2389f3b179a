/*
 * Turns the other members off when one goes on, and decides whether a member may go off.
 * Toggle::SetGroup registers members, and Toggle::Apply asks before going off and reports after
 * coming on. Members are switched through their own setters, so their marks follow.
 */
#include "engine/ToggleGroup.h"

#include "engine/Toggle.h"

namespace Engine {

void ToggleGroup::Register(Toggle &toggle)
{
	for (const Ref<Toggle> &known : toggles)
		if (known.Get() == &toggle)
			return;
	toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle &toggle)
{
	// Empty references are swept out along with the toggle.
	std::erase_if(toggles, [&](const Ref<Toggle> &known) { return known.Get() == &toggle || !known; });
}

void ToggleGroup::NotifyToggleOn(Toggle &toggle, bool notify)
{
	// Copy: a listener may change the group.
	const std::vector<Ref<Toggle>> members = toggles;
	for (const Ref<Toggle> &member : members)
		if (Toggle *other = member.Get(); other && other != &toggle && other->isOn())
		{
			if (notify)
				other->Set(false);
			else
				other->SetWithoutNotify(false);
		}
}

bool ToggleGroup::AnyTogglesOn() const
{
	for (const Ref<Toggle> &member : toggles)
		if (const Toggle *toggle = member.Get(); toggle && toggle->isOn())
			return true;
	return false;
}

bool ToggleGroup::MayTurnOff(const Toggle &toggle) const
{
	if (allowSwitchOff)
		return true;
	for (const Ref<Toggle> &member : toggles)
		if (const Toggle *other = member.Get(); other && other != &toggle && other->isOn())
			return true;
	return false;
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
	const bool allowed = allowSwitchOff;
	// Lifted for the loop, or MayTurnOff would refuse the last toggle still on and leave it lit.
	allowSwitchOff = true;
	const std::vector<Ref<Toggle>> members = toggles;
	for (const Ref<Toggle> &member : members)
		if (Toggle *toggle = member.Get())
		{
			if (notify)
				toggle->Set(false);
			else
				toggle->SetWithoutNotify(false);
		}
	allowSwitchOff = allowed;
}

} // namespace Engine
