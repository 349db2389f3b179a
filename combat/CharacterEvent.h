#pragma once

#include "content/ContentEnums.h"
#include "engine/Component.h"

#include <vector>

namespace Rivo
{

class CardBase;
class ControllerHook;

// The scripted events of one enemy, found among the combatant's children at set-up. The combat
// rules ask it to run the events of a moment; what the events do is the scripted-event rules'.
class CharacterEvent : public Engine::Component
{
public:
	struct Check
	{
		WhenToCheck when = WhenToCheck::start;
		const CardBase *card = nullptr;
	};

	// Runs the events of the moment for the combatant; c is the card being applied, if any.
	void CheckForEvents(ControllerHook &h, WhenToCheck whenToCheck, const CardBase *c);

	// A summon creates no add whose model is already among the enemy's adds.
	bool unique = false;

	// The moments asked for so far, oldest first (the scripted events read them once they exist).
	std::vector<Check> checks;
};

} // namespace Rivo
