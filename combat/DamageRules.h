#pragma once

#include <functional>
#include <string>

namespace Rivo
{

class BattleManager;
class CardBase;
class ControllerHook;

// The arithmetic of hurting a combatant: the attack pipeline with its modifiers and the shield's
// absorption, taking a hit, and the direct damage paths (fixed, poison, direct hit). Health
// checks, healing and shields are HealthRules', the announced numbers Predictions'. Called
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
	static std::string DamageText(const ControllerHook &target, const ControllerHook &owner, int dmg,
	                              const CardBase *c);
	// Runs apply as a card set off by a hit, within the chain limit.
	static void ApplyTriggered(BattleManager &bm, const std::function<void()> &apply);
	// Steps of the attack between the critical roll and the on-hit card, shared with the
	// prediction: low-health doubling, execute, the percentage bonuses and the reduction. Only the
	// real attack (apply) flashes the relic and spends the execute.
	static int LowHealthAndBonuses(const ControllerHook &target, ControllerHook &owner, BattleManager *bm,
	                               int t, bool apply);
	// Vulnerable, the one-attack variation, the soul bonus and the first-turn doubling.
	static int VulnerableAndSoul(const ControllerHook &target, const ControllerHook &owner,
	                             const BattleManager *bm, int t);
};

} // namespace Rivo
