#pragma once

namespace Rivo
{

class BattleManager;
class ControllerHook;

// The health side of the combat rules: the health check (the only road to death, which hands a
// combatant at 0 health to the battle exactly once, and otherwise runs the health thresholds of
// scripted enemies), healing, shield gain and the crit rate of empty chambers. Called through the
// ControllerHook methods of the same names.
class HealthRules
{
public:
	static void HealthCheck(ControllerHook &target, BattleManager &bm);
	// Heals controller within 0..maxHealth; never kills, never checks health.
	static void HealCharacter(ControllerHook &controller, int value);
	// value + dexterity - rnd(frail x value) more shield (never below 0), shown when above 0.
	static void CalculateShield(ControllerHook &self, int value);
	// The same gain, always shown.
	static void SetDefense(ControllerHook &self, int value);
	// The player's shield achievement.
	static void DefenseGained(ControllerHook &self);
	static void CheckCritForEmptyBulletsPos(ControllerHook &self, float value);
	// The "LifeAmount" parameter of the first animated body: 1 below a fifth of the maximum.
	static void RefreshLifeAmount(ControllerHook &self);
};

} // namespace Rivo
