#pragma once

#include "content/AttributeType.h"

namespace Rivo
{

class BattleManager;
class ControllerHook;
class StatusEffect;

// The status store's rules: undoing an entry and removing entries. Called through the
// ControllerHook methods of the same names.
class StatusRules
{
public:
	// Undoes what an entry of e's kind set on the combatant and hides its display; the store is
	// not touched.
	static void RemoveStatusEffect(ControllerHook &self, StatusEffect &e);
	// Undoes and deletes the entry of one kind, when there is one.
	static void RemoveEffect(ControllerHook &self, AttributeType attribute);
	// The negative cleanse: vulnerable, weakness, frail, poison and bleeding are undone, deleted
	// and recorded (their lives raised by 2 for a card that hands them on); queued entries get one
	// more turn.
	static void RemoveNegativeStatus(ControllerHook &self);
};

} // namespace Rivo
