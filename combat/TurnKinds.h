#pragma once

namespace Rivo
{

struct EffectContext;

// The effect kinds of action points and the turn: points gained now or at the next turn start,
// the turn ended by a card (with the unspent points kept for the next one), the maximum raised,
// and a limit on the cards still playable this turn.
class TurnKinds
{
public:
	static void ActionPoints(EffectContext &context);
	static void CatchABreath(EffectContext &context);
	static void EndTurn(EffectContext &context);
	static void SetMaxAp(EffectContext &context);
	static void CardsToPlayLimit(EffectContext &context);
};

} // namespace Rivo
