#pragma once

namespace Rivo
{

struct EffectContext;

// The effect kinds of run resources: the soul-store bonuses the battle and the run read, the gold
// reward share and the elite-fight share, the marks that make stolen gold hit harder or shield,
// gold given, gold stolen, and a relic disabled until the turn ends.
class RunResourceKinds
{
public:
	static void SoulDmg(EffectContext &context);
	static void SoulCollection(EffectContext &context);
	static void SoulCards(EffectContext &context);
	static void SoulCardsForTurn(EffectContext &context);
	static void SoulRelics(EffectContext &context);
	static void SoulHealth(EffectContext &context);
	static void SoulAp(EffectContext &context);
	static void SoulHealing(EffectContext &context);
	static void MaxGoldProfitPerc(EffectContext &context);
	static void ModifyEliteFightPerc(EffectContext &context);
	static void DmgForStolenGold(EffectContext &context);
	static void DefenseForStolenGold(EffectContext &context);
	static void ModifyGold(EffectContext &context);
	static void StealGold(EffectContext &context);
	static void DisableRelicOrCard(EffectContext &context);
};

} // namespace Rivo
