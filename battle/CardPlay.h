#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

#include <memory>

namespace Rivo
{

class BattleManager;
class CardBase;
class CardHook;
class ControllerHook;

// What a card played by hand does, in the frame of its release: the play on the field (self,
// every enemy, a random enemy, the other hand cards, every card), the play on another hand card
// and the play on an aimed enemy, each with its counts, its motion, its created cards, its
// payment and its discard.
class CardPlay
{
public:
	static void OnField(BattleManager &bm, CardHook &card);
	static void OnCard(BattleManager &bm, CardHook &card, CardHook &target);
	static void OnEnemy(BattleManager &bm, CardHook &card, ControllerHook &enemy);

	// A copy of each of the card's modifiers for the target card, which ticks them at each of its
	// turn starts until their turns run out.
	static void GiveModifiers(const CardBase &card, CardHook &target);
	// Shows or hides the target indicator of a combatant, when it has one.
	static void ShowIndicator(ControllerHook *combatant, bool shown);
	static void ShowEnemyIndicators(BattleManager &bm, bool shown);

	// The hit moment of an attack on target (every enemy's bar and death check follow); with
	// attackOnAMember the reaction runs at once, as in a group attack.
	static void Hit(BattleManager &bm, ControllerHook &attacker, ControllerHook *target,
	                bool attackOnAMember);

private:
	static void CountAttack(BattleManager &bm, const CardBase &card);
	static void OncePerCard(BattleManager &bm, const CardBase &card);
	static void BulletsForKills(BattleManager &bm);
	static void CriticalCountDown(BattleManager &bm);
	static void DoubleDamageCountDown(BattleManager &bm, bool dashesForMinusOne);
	static void RedrawDescriptions(BattleManager &bm);
	static void Vanish(CardHook &card);
	static void AddCardsToDrawPileBottom(BattleManager &bm, const CardBase &card);
	static void WalkingAttack(BattleManager &bm, ControllerHook &enemy, const CardHook &card);
	static void AttackInPlace(BattleManager &bm, const CardHook &card);
	// The player's motion towards its target: the dash attack, or the attack in place while attack
	// moves are off.
	static void PlayerMotion(Engine::Vector3 dest, Engine::Vector3 target, int layer,
	                         Engine::Ref<ControllerHook> targetController, BattleManager &bm,
	                         std::shared_ptr<const CardBase> card);
};

} // namespace Rivo
