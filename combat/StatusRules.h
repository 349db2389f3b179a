#pragma once

#include "content/AttributeType.h"

namespace Rivo
{

class Attribute;
class BattleManager;
class CardBase;
class ControllerHook;
class StatusEffect;

// The status store's rules: stacking a card's status templates, the turn tick with its removal
// queue and ageing, the stunned tick, undoing and removing entries, and the small status helpers.
// Called through the ControllerHook methods of the same names.
//
// Life of an entry: stacked (live) -> ticks and ages at each turn start of its combatant -> at 0
// queued -> undone and deleted at the next turn start. A ticksOnce entry pauses after its first
// tick and leaves only through the queue or a cleanse; an infinite one never ages.
class StatusRules
{
public:
	static void StackStatusEffects(ControllerHook &self, const CardBase &c, BattleManager &bm);
	static void InitTurn(ControllerHook &self, BattleManager &bm);
	static void StatusEffectsInParalysis(ControllerHook &self);
	// One tick: the kind's handler, the entry's display, the stat texts and one console line.
	static void ApplyStatusEffect(ControllerHook &self, StatusEffect &e, BattleManager &bm,
	                              bool ticksPlayedTurn);
	// Undoes what an entry of e's kind set on the combatant and hides its display; the store is
	// not touched.
	static void RemoveStatusEffect(ControllerHook &self, StatusEffect &e);
	// Undoes and deletes the entry of one kind, when there is one.
	static void RemoveEffect(ControllerHook &self, AttributeType attribute);
	// The negative cleanse: vulnerable, weakness, frail, poison and bleeding are undone, deleted
	// and recorded (their lives raised by 2 for a card that hands them on); queued entries get one
	// more turn.
	static void RemoveNegativeStatus(ControllerHook &self);
	// The first vulnerable, weakness, frail or poison entry.
	static void RemoveOneNegativeEffect(ControllerHook &self);
	// The positive cleanse: the strength, dexterity and lifesteal entries and the values held
	// outside the store, recorded with their sum; dodge charges are dropped unrecorded.
	static void RemovePositiveStatus(ControllerHook &self);
	static void ResetStatus(ControllerHook &self);
	static int predictPositiveStatus(const ControllerHook &self);
	static void StunEnemy(ControllerHook &enemy);
	static void SetLifeSteal(ControllerHook &self, BattleManager &bm);
	static void RemoveBlockedCard(ControllerHook &self, const Attribute *attribute);
};

} // namespace Rivo
