#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Rivo
{

class BattleManager;
class CardBase;
class ControllerHook;

// The timed routines that card effects start. Each is started on the combatant the effect runs on
// and ends with it; it reads the battle (the hand, the bullets) when it resumes.
class CardRoutines
{
public:
	// Locks every hand card but the one being played, and ends the player's turn 0.5 s later.
	static Engine::Routine EndTurn(Engine::Ref<BattleManager> bm);
	// After time s every hand card's cost is lowered by value (doubled when value is 0), with one
	// console line per card.
	static Engine::Routine HandCostReductionWithDelay(Engine::Ref<BattleManager> bm, int value,
	                                                  Engine::Ref<ControllerHook> owner, float time);
	// After 0.5 s spends value bullets (all the chamber holds then when value is 0).
	static Engine::Routine ConsumeDemonicBulletsWithDelay(Engine::Ref<ControllerHook> self, int value,
	                                                      Engine::Ref<BattleManager> bm);
	// Once the combo is over, swaps one on-hit card for another.
	static Engine::Routine ChangeApplyCardsOnHit(Engine::Ref<ControllerHook> self,
	                                             const CardBase *cardToApply, const CardBase *c,
	                                             Engine::Ref<BattleManager> bm);
};

} // namespace Rivo
