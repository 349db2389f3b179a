#pragma once

namespace Rivo
{

struct RelicContext;

// Passive relic lines that arm the damage rules: flags and numbers on the holder that the attack
// pipeline, the health check and the card frame read (damage bonuses and cuts, critical hits,
// reactions to being hurt or to a broken shield, explosions, damage for cards played or vanished),
// with their undoing. Each line sets, so running it again at every turn start changes nothing
// unless a once guard says otherwise.
class RelicDamageKinds
{
public:
	static void DmgForhealth(RelicContext &context);
	static void UnusedShield(RelicContext &context);
	static void UndoUnusedShield(RelicContext &context);
	static void ModOfDmgReceivedPerHealth(RelicContext &context);
	static void UndoModOfDmgReceivedPerHealth(RelicContext &context);
	static void ShieldBreakDmg(RelicContext &context);
	static void UndoShieldBreakDmg(RelicContext &context);
	static void HuntingDemon(RelicContext &context);
	static void UndoHuntingDemon(RelicContext &context);
	static void DmgFromUsedCards(RelicContext &context);
	static void UndoDmgFromUsedCards(RelicContext &context);
	static void ExplosiveEnemies(RelicContext &context);
	static void UndoExplosiveEnemies(RelicContext &context);
	static void EmptyHandDamage(RelicContext &context);
	static void UndoEmptyHandDamage(RelicContext &context);
	static void DmgAccordingHealth(RelicContext &context);
	static void UndoDmgAccordingHealth(RelicContext &context);
	static void CritForDamage(RelicContext &context);
	static void UndoCritForDamage(RelicContext &context);
	static void ApForCrit(RelicContext &context);
	static void UndoApForCrit(RelicContext &context);
	static void CardNumbGuaranteesCrit(RelicContext &context);
	static void UndoCardNumbGuaranteesCrit(RelicContext &context);
	static void EveryXthCardGuaranteesCrit(RelicContext &context);
	static void UndoEveryXthCardGuaranteesCrit(RelicContext &context);
	static void DmgWithDebuff(RelicContext &context);
	static void UndoDmgWithDebuff(RelicContext &context);
	static void DoubleDmgBelowXHealth(RelicContext &context);
	static void DoubleDmgDealt(RelicContext &context);
	static void DmgForVanishedCards(RelicContext &context);
};

} // namespace Rivo
