#pragma once

namespace Rivo
{

struct StatusTickContext;

// The status ticks that set shields and the attack and defence values: shield gain (or the
// shield kept from the last turn), the shield and damage multipliers, Might and Agility (lasting
// or for some turns), lifesteal, dodge charges and the flags of counterblock and unmitigated
// fury. The stat kinds that show their number take their entry out of the removal queue.
class StatTicks
{
public:
	static void Defense(StatusTickContext &context);
	static void DefenseMultiplier(StatusTickContext &context);
	static void DmgMultiplier(StatusTickContext &context);
	static void DmgMultFromHealth(StatusTickContext &context);
	static void Strength(StatusTickContext &context);
	static void TempStrength(StatusTickContext &context);
	static void Dexterity(StatusTickContext &context);
	static void TempDexterity(StatusTickContext &context);
	static void LifestealCaster(StatusTickContext &context);
	static void ExtraLifesteal(StatusTickContext &context);
	static void NegateAttacks(StatusTickContext &context);
	static void Counterblock(StatusTickContext &context);
	static void UnmitigatedDmgBuff(StatusTickContext &context);
};

} // namespace Rivo
