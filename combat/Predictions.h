#pragma once

namespace Rivo
{

class ControllerHook;

// The numbers of card texts and intents: the shield a defence value gives and the damage an
// attack value deals. They change nothing (damageReceivedPrediction stores the attacker's
// intensification, as the attack does). Called through the ControllerHook methods of the same
// names.
//
// They differ from the attack on purpose: the announcements add the card's multiplier term and
// the damage variation before every percentage, leave out attackBonus1, and know no critical hit,
// shield or "Prayer Beads".
class Predictions
{
public:
	static int BlockPrediction(int e, const ControllerHook &owner);
	// The attack number of a card text without a target, computed on the player.
	static int DamagePrediction(const ControllerHook &self, int e, const ControllerHook &owner);
	// The damage target would take from owner's attack value e.
	static int damageReceivedPrediction(const ControllerHook &target, int e, ControllerHook &owner);
};

} // namespace Rivo
