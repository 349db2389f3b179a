#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace Engine {

class Toggle;

// Keeps at most one of its toggles on: turning one on turns the others off.
class ToggleGroup : public Component
{
public:
	// A toggle turned on: the others go off (and say so).
	void NotifyToggleOn(Toggle &toggle, bool notify);
	void Register(Toggle &toggle);
	void Unregister(Toggle &toggle);
	bool AnyTogglesOn() const;
	// Whether the toggle may go off (not when it is the last one on and switching off is barred).
	bool MayTurnOff(const Toggle &toggle) const;
	void SetAllTogglesOff(bool notify = true);

	// Authored.
	bool allowSwitchOff = false;

private:
	std::vector<Ref<Toggle>> toggles;
};

} // namespace Engine
