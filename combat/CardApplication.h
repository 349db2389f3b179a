#pragma once

#include "engine/Ref.h"

#include <vector>

namespace Rivo
{

class BattleManager;
class CardBase;
class ControllerHook;

// The card application frame: every card that acts in a battle, played or triggered, acts
// through ApplyCard on the combatant it targets (self), each effect line through the dispatch
// of EffectKinds. Triggered cards are routed by their target type through ApplyInternalCard.
// Called through the ControllerHook methods of the same names.
class CardApplication
{
public:
	static void ApplyCard(ControllerHook &self, const CardBase *c, bool isShow, BattleManager &bm,
	                      ControllerHook *owner, bool repeated, bool internalCard);
	static void ApplyInternalCard(ControllerHook &self, const CardBase *c, BattleManager &bm,
	                              std::vector<Engine::Ref<ControllerHook>> &enemies, ControllerHook *owner,
	                              bool dontCheck);
	// c applied to the player and to every enemy, last to first.
	static void HitAll(const CardBase *c, BattleManager &bm, ControllerHook *owner);
};

} // namespace Rivo
