#pragma once

namespace Rivo
{

struct StatusTickContext;

// The status ticks of debuffs: Exposed (vulnerable), Impaired (weakness) and Brittle (frail) with
// their displays and the intents they change, the weakness cleared next turn, bleeding made
// active, blindness and the missed turn, the death mark and blocked card types.
class DebuffTicks
{
public:
	static void Vulnerable(StatusTickContext &context);
	static void Weakness(StatusTickContext &context);
	static void Frail(StatusTickContext &context);
	static void CheckNegEffect(StatusTickContext &context);
	static void Bleeding(StatusTickContext &context);
	static void MissNextAttack(StatusTickContext &context);
	static void MissTurnRate(StatusTickContext &context);
	static void DeathMark(StatusTickContext &context);
	static void BlockCardType(StatusTickContext &context);
};

} // namespace Rivo
