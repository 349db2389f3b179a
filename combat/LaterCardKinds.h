#pragma once

namespace Rivo
{

struct EffectContext;

// The effect kinds that apply a card now or arm one for later: a triggered card applied at once
// (or by the announced intent), cards kept for a health share, a turn, a hit or a passive fight
// rule, the swap of an on-hit card once the combo ends, and an enemy's move to another behaviour
// state.
class LaterCardKinds
{
public:
	static void FinishedCombo(EffectContext &context);
	static void ApplyCard(EffectContext &context);
	static void ActionByIntention(EffectContext &context);
	static void ApplyCardWithCondition(EffectContext &context);
	static void ChangeApplyCardsOnHit(EffectContext &context);
	static void ChangeState(EffectContext &context);
};

} // namespace Rivo
