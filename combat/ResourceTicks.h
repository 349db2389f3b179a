#pragma once

namespace Rivo
{

struct StatusTickContext;

// The status ticks of the turn's resources: action points (for next turn, now, or the maximum),
// the limit of playable cards, and the Huntress's demonic bullets (gained now or at the end of a
// delay, the random damage they set off, the last stand that fills the chamber and kills the
// player at the end of the turn).
class ResourceTicks
{
public:
	static void ActionPoints(StatusTickContext &context);
	static void ApForBattle(StatusTickContext &context);
	static void ModifyAP(StatusTickContext &context);
	static void SetMaxAp(StatusTickContext &context);
	static void LimitPlayableCards(StatusTickContext &context);
	static void DmgByDemonBullets(StatusTickContext &context);
	static void DmgByDemonBulletsInTurn(StatusTickContext &context);
	static void AddDemonicBullets(StatusTickContext &context);
	static void DontUseDemonicBullets(StatusTickContext &context);
	static void AddDelayedDemonicBullets(StatusTickContext &context);
	static void WaifuLastStand(StatusTickContext &context);
};

} // namespace Rivo
