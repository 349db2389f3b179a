#pragma once

namespace Rivo
{

struct StatusTickContext;

// The status ticks that hurt, heal or kill: damage over time (on the hit path, or the poison that
// bypasses the shield), healing over time, the leech drain and the fated death that reports its
// combatant when its count of ticks runs out, whatever its health.
class DamageTicks
{
public:
	static void DmgHealth(StatusTickContext &context);
	static void PercHealth(StatusTickContext &context);
	static void Poison(StatusTickContext &context);
	static void Heal(StatusTickContext &context);
	static void Leech(StatusTickContext &context);
	static void FatedDeath(StatusTickContext &context);
};

} // namespace Rivo
