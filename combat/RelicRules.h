#pragma once

namespace Rivo
{

class BattleManager;
class ControllerHook;
class RelicHolder;

// The relic rules of the player's combatant: taking a relic in, applying its passive lines (at
// acquisition and at every player-turn start), undoing them when the relic is used up or lost,
// running its active lines when the player uses it, and the "Mask of Rage" check after each card.
// Each line acts through its kind's handler in RelicEffectTable.
class RelicRules
{
public:
	static void AddRelic(ControllerHook &self, RelicHolder *relicReward, BattleManager &bm);
	static void ActivateRelics(ControllerHook &self, BattleManager &bm);
	static void ApplyRelic(ControllerHook &self, RelicHolder &rh, BattleManager &bm);
	static void RemoveRelic(ControllerHook &self, RelicHolder &rh, BattleManager &bm);
	static void ApplyActiveRelic(ControllerHook &self, RelicHolder &rh, BattleManager &bm);
	static void CheckForRelicsPassiveEffects(BattleManager &bm, ControllerHook *owner);
};

} // namespace Rivo
