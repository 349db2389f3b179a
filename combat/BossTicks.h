#pragma once

namespace Rivo
{

struct StatusTickContext;

// The status ticks of scripted boss behaviour: a defeated act boss called back on a given turn,
// the final boss changing form below a health share, crowd-control immunity after some turns,
// boss displays, the stun thresholds of health, Might for each hit taken, last will and the red
// shield's diagnostic.
class BossTicks
{
public:
	static void SummonFinalBoss(StatusTickContext &context);
	static void FinalBossTransformation(StatusTickContext &context);
	static void ImmuneToCrowdControl(StatusTickContext &context);
	static void ShowBossEffects(StatusTickContext &context);
	static void StunForHealth(StatusTickContext &context);
	static void DmgForStrength(StatusTickContext &context);
	static void LastWill(StatusTickContext &context);
	static void StunForBrokenShield(StatusTickContext &context);
};

} // namespace Rivo
