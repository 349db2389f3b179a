#include "combat/TurnCounters.h"

#include "combat/ControllerHook.h"

namespace Rivo
{

void TurnCounters::NewTurn(ControllerHook &self)
{
	self.defenseReceivedThisTurn = 0;
	// The player's damage dealt is rolled over by the turn loop, which reads it after this tick;
	// an enemy's has no other turn start.
	if (!self.isPlayer)
	{
		self.damageDealtLastTurn = self.damageDealtThisTurn;
		self.damageDealtThisTurn = 0;
	}
	// An enemy's one-turn charges are dropped by the enemy turn; the player's are dropped here.
	else if (self.cleanNegateAttacks && self.negateAttacks > 0)
	{
		self.negateAttacks = 0;
		self.HideEffect("Dodge");
	}
}

} // namespace Rivo
