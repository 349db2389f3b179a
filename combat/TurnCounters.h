#pragma once

namespace Rivo
{

class ControllerHook;

// The counters and charges that card effect kinds keep for one turn of a combatant and that no
// other rule clears: the shield gained this turn, an enemy's damage dealt this turn, and the dodge
// charges of a player whose charges last one turn ("clean every turn"). Reset at the combatant's
// turn start, with the status tick's other per-turn resets.
class TurnCounters
{
public:
	static void NewTurn(ControllerHook &self);
};

} // namespace Rivo
