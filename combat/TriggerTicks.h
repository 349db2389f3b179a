#pragma once

namespace Rivo
{

struct StatusTickContext;

// The status ticks that apply their entry's card: every n-th tick or fight turn, on even or odd
// turns, below a health share or on a given turn; and the mark that makes the player's n-th card
// set off an enemy's card.
class TriggerTicks
{
public:
	static void ApplyCardInTurn(StatusTickContext &context);
	static void EvenTurn(StatusTickContext &context);
	static void OddTurn(StatusTickContext &context);
	static void ApplyCardWithCondition(StatusTickContext &context);
	static void ApplyEveryXCards(StatusTickContext &context);
};

} // namespace Rivo
