#pragma once

#include "engine/Ref.h"

#include <vector>

namespace Rivo
{

class Attribute;
class BattleManager;
class CardBase;
class ControllerHook;
class OnPlayCardHook;

// The card application frame: every card that acts in a battle, played or triggered, acts
// through ApplyCard on the combatant it targets (self). Around the card's effect lines (each
// through the dispatch of EffectKinds) the frame runs the relic counters and repeats before, and
// the status templates, scripted events, on-play hooks, the one console line and the per-card
// limits after. Triggered cards are routed by their target type through ApplyInternalCard.
// Called through the ControllerHook methods of the same names.
//
// Nested applications (repeats, triggered cards) run the whole frame again with internalCard set;
// the guards of the repeats keep them from recursing.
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
	static void RegisterCard(ControllerHook &self, const CardBase &c);
	static int GetTimesPlayedCard(const ControllerHook &self, const Attribute *t);
	static void CheckUsedCardEffects(ControllerHook &player, BattleManager &bm);
	static void DemonicCheck(ControllerHook &self, int value, BattleManager &bm, ControllerHook *owner,
	                         const CardBase *c);
	static void RemoveOnPlay(ControllerHook &self, const OnPlayCardHook *r);
	static void RemoveOnEndFight(ControllerHook &self);
};

} // namespace Rivo
