#pragma once

#include <functional>
#include <string>

namespace Rivo
{

class BattleManager;
class CardBase;
class ControllerHook;

// The arithmetic of hurting, shielding and healing a combatant: the attack pipeline with its
// modifiers, shield absorption, the direct damage paths, the health check (the only road to
// death), healing, shield gain and the damage predictions of card texts and intents. Called
// through the ControllerHook methods of the same names; target is the combatant hit.
//
// Rounding: rnd is the single-precision value widened to double, to nearest with ties to even;
// every other float-to-int conversion truncates; the cure heal rounds up.
class DamageRules
{
public:
	// Cards set off by hits (on-hit cards, penalty cards, health-threshold cards) may hit back and
	// set off more; a chain deeper than this is cut, with one log line per chain.
	static constexpr int MAX_TRIGGER_DEPTH = 8;

	static int DamageCalculation(ControllerHook &target, int e, ControllerHook &owner, bool determineDamage);
	static void DoDamage(ControllerHook &target, int v, ControllerHook *owner, bool itsCritic);
	static void DoDirectDamage(ControllerHook &target, int v, BattleManager &bm);
	static void DoDirectDmgIgnoringShield(ControllerHook &target, int v, BattleManager &bm);
	// h: dodge charges and critical marks; c: shield and health.
	static void HitCharacter(ControllerHook &h, ControllerHook &c, int value, BattleManager &bm,
	                         ControllerHook &owner, bool canCriticize);
	static int ApplyDamageModification(ControllerHook &target, int actualDamage);
	static void HealthCheck(ControllerHook &target, BattleManager &bm);
	static void HealCharacter(ControllerHook &controller, int value);
	static void CalculateShield(ControllerHook &self, int value);
	static void SetDefense(ControllerHook &self, int value);
	static void DefenseGained(ControllerHook &self);
	static int BlockPrediction(int e, const ControllerHook &owner);
	static int DamagePrediction(const ControllerHook &self, int e, const ControllerHook &owner);
	static int damageReceivedPrediction(const ControllerHook &target, int e, ControllerHook &owner);
	static void CheckCritForEmptyBulletsPos(ControllerHook &self, float value);
	static std::string DamageText(const ControllerHook &target, const ControllerHook &owner, int dmg,
	                              const CardBase *c);
	// Runs apply as a card set off by a hit, within the chain limit.
	static void ApplyTriggered(BattleManager &bm, const std::function<void()> &apply);
	// Refreshes the "LifeAmount" parameter of the first animated body (below a fifth of the maximum).
	static void RefreshLifeAmount(ControllerHook &self);
};

} // namespace Rivo
