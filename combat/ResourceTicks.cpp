/*
 * Applies status entries that change action points, the card limit and demonic bullets. Each
 * handler reads its entry from the StatusTickContext and writes either counters on the battle or
 * flags and amounts on the combatant, and those that change a shown counter refresh its display
 * afterwards. Handlers that fill the whole chamber share FillChamber.
 */
#include "combat/ResourceTicks.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/StatusTickKinds.h"
#include "combat/TickPhrases.h"
#include "content/StatusEffect.h"

namespace Rivo
{

namespace
{

using Math = CombatMath;
using Say = TickPhrases;

constexpr int BULLETS_DISPLAY = 27;
constexpr int MORE_AP_DISPLAY = 35;
constexpr int LESS_AP_DISPLAY = 36;

// The chamber filled; the crit rate of empty chambers follows the bullets gained.
void FillChamber(ControllerHook &self, BattleManager &bm)
{
	// Must come before the count changes: with 2 of 6 bullets loaded it passes 4, whereas after
	// the fill it would pass 0.
	self.CheckCritForEmptyBulletsPos(static_cast<float>(bm.maxDemonicAmmo - bm.demonicBullets));
	if (bm.disableBulletGain)
		return;
	bm.demonicBullets = bm.maxDemonicAmmo;
	self.SetDemonicBar(bm, bm.maxDemonicAmmo);
}

} // namespace

void ResourceTicks::ActionPoints(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	const StatusEffect &e = context.entry;
	// Without a player only the log line is written.
	if (ControllerHook *player = bm.playerController.Get())
	{
		// The points count at the player's next action-point refill.
		player->extraActionPoints = Math::Add(player->extraActionPoints, Math::Rnd(e.value));
		// A valueToCompare of 0 selects the built-in display; any other value applies the entry's
		// card instead.
		if (e.valueToCompare == 0)
		{
			// Both labels go first because the running total can change sign: +1 followed by -2
			// leaves -1, which needs the other label. The number shown is the total, not this
			// entry's value.
			self.HideEffect("negativeAp");
			self.HideEffect("positiveAp");
			player->DisplayGeneralEffect(bm,
			                             player->extraActionPoints >= 1 ? MORE_AP_DISPLAY : LESS_AP_DISPLAY,
			                             player->extraActionPoints);
		}
		else
			Say::ApplyEntryCard(context);
	}
	context.log +=
	    Say::Yellow(self) + " received <color=orange>" + Say::Text(e.value) + " Energy Points this turn.";
}

void ResourceTicks::ApForBattle(StatusTickContext &context)
{
	context.bm.actionPoints += Math::Trunc(context.entry.value);
	context.bm.SetApInfo();
}

void ResourceTicks::ModifyAP(StatusTickContext &context)
{
	context.bm.actionPoints += Math::Trunc(context.entry.value);
	if (BattleManager *battle = BattleManager::singleton.Get())
		battle->SetApInfo();
}

void ResourceTicks::SetMaxAp(StatusTickContext &context)
{
	BattleManager &bm = context.bm;
	// The entry's value is a change to the maximum, and the current points are then refilled to
	// it. With a maximum of 3, 1 point left and a value of 1, the player ends at 4 of 4.
	bm.maxActionPoints += Math::Trunc(context.entry.value);
	bm.actionPoints = bm.maxActionPoints;
	bm.SetApInfo();
}

void ResourceTicks::LimitPlayableCards(StatusTickContext &context)
{
	context.self.limitPlayableCards = Math::Trunc(context.entry.value);
	context.self.limitedcards = true;
}

void ResourceTicks::DmgByDemonBullets(StatusTickContext &context)
{
	context.self.demonicForRandomDmg = true;
	context.self.dmgRandomDmg = Math::Trunc(context.entry.value);
}

void ResourceTicks::DmgByDemonBulletsInTurn(StatusTickContext &context)
{
	context.self.oneDemonicForRandomDmg = true;
	context.self.dmgOneRandomDmg = Math::Trunc(context.entry.value);
}

void ResourceTicks::AddDemonicBullets(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	if (bm.disableBulletGain)
		return;
	self.CheckCritForEmptyBulletsPos(context.entry.value);
	bm.demonicBullets += Math::Trunc(context.entry.value);
	self.SetDemonicBar(bm, bm.demonicBullets);
	Say::Display(context, BULLETS_DISPLAY, context.entry.life, true);
}

void ResourceTicks::DontUseDemonicBullets(StatusTickContext &context)
{
	context.bm.dontUseDemonicBullets = true;
}

void ResourceTicks::AddDelayedDemonicBullets(StatusTickContext &context)
{
	// The delayed cargo arrives on the entry's last turn.
	if (context.entry.life != 1)
		return;
	FillChamber(context.self, context.bm);
	// The label goes only if the bullets could arrive, since FillChamber leaves the count alone
	// while bullet gain is off.
	if (!context.bm.disableBulletGain)
		context.self.HideDisplayEffect("DelayedCargo");
}

void ResourceTicks::WaifuLastStand(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	self.criticalMultiplier = 2;
	// Set before FillChamber, so its critical-rate check starts from the full rate.
	self.criticalRate = 1.0f;
	FillChamber(self, context.bm);
	// The turn's end kills the player.
	context.bm.playerMustDie = true;
}

} // namespace Rivo
