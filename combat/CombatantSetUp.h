#pragma once

#include "content/ContentEnums.h"

namespace Rivo
{

class BattleManager;
class CharacterUI;
class Characters;
class ControllerHook;
class ScaleStats;

// Setting a combatant up and showing it: the player's start from the run state, an enemy from its
// definition, level scaling, souls by rank, the health bar by rank and the stat texts, the shield
// widget and the bullet bar, the hand-off of summoned adds, the start-of-battle snapshot and the
// end-of-battle resets. Called through the ControllerHook methods of the same names.
class CombatantSetUp
{
public:
	static void Init(ControllerHook &self, const Characters &id);
	static void SetStats(ControllerHook &self, const ScaleStats &stats);
	static void ActivateHealthBar(ControllerHook &self, const Characters &definition);
	static void ActivateNextAction(ControllerHook &self, CharacterUI &cUI);
	static void AssignSouls(ControllerHook &self);
	static void SetHealthBar(ControllerHook &self);
	static void UpdateTexts(ControllerHook &self);
	static void SetShield(ControllerHook &self, bool state);
	static void SetDemonicBar(ControllerHook &self, BattleManager &bm, int value);
	static void CheckForSummonedEnemies(ControllerHook &self, bool rearrange);
	static void LoadCardOnUnbrokenShield(ControllerHook &self);
	static void CheckForEvent(ControllerHook &self, WhenToCheck when);
	static void ResetMatchInfo(ControllerHook &self);
	static void ResetValues(ControllerHook &self);
	// The player's health and maximum from the run, and its corruption effects.
	static void SetUpPlayer(ControllerHook &self, BattleManager &bm);
	// Copies the live values that ResetValues restores.
	static void TakeSnapshot(ControllerHook &self);
};

} // namespace Rivo
