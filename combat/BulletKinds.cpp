/*
 * Applies the card lines that load, spend, enlarge or count the bullets in the chamber. The
 * chamber is shared state in the battle manager: demonicBullets is the load and maxDemonicAmmo the
 * size, and SetDemonicBar keeps the bar in step. Lines that pay out for bullets read the count
 * first, pay, and empty the chamber last, because emptying sets the count to 0. Payouts often use
 * Say::ChamberBullets, while DemonicCheck and the consumed total get the raw demonicBullets. Other
 * lines only leave flags and amounts on the combatant or the battle for later use, as
 * DemonicUsedCondition does for DmgByDemonBullets.
 */
#include "combat/BulletKinds.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/KindPhrases.h"
#include "content/CardBase.h"
#include "content/EffectHolder.h"
#include "shell/LocalizationUtility.h"

#include <algorithm>
#include <string>

namespace Rivo
{

namespace
{

using Math = CombatMath;
using Say = KindPhrases;

constexpr int SHIELD_PER_BULLET_DISPLAY = 5;
constexpr int COST_PER_BULLET_DISPLAY = 7;
constexpr int BULLET_FOR_PLAY_DISPLAY = 13;
constexpr int BULLET_FOR_ATTACK_DISPLAY = 14;
constexpr int BULLETS_FOR_DMG_SHOWN = 3;
// A chamber of exactly this size can still grow; a larger one loads bullets instead.
constexpr int LARGEST_GROWING_CHAMBER = 5;
constexpr int BULLETS_FOR_FULL_CHAMBER = 2;
constexpr float CARD_DRAW_SECONDS = 0.2f;
const std::string STACKING_BULLET = "Stacking Bullet";

// The chamber emptied after its bullets were accounted for elsewhere.
void EmptyChamber(ControllerHook &self, BattleManager &bm)
{
	// Neither adds to demonicBulletConsumed nor runs DemonicCheck. A caller that needs either does
	// it beforehand, with the count it has read.
	bm.demonicBullets = 0;
	self.SetDemonicBar(bm, 0);
}

float Fraction(int percent)
{
	// The cast comes before the division: 25 gives 0.25, where whole-number division would give 0.
	return static_cast<float>(percent) / 100;
}

// The stacking bullet in hand whose upgrade level sets the amount; null when there is none.
const CardHook *LastStackingBullet(const BattleManager &bm)
{
	// Walks the hand from its end, so of two stacking bullets the later one sets the amount. The
	// name only has to contain the text, which lets a longer card name match too.
	for (auto it = bm.handCards.rbegin(); it != bm.handCards.rend(); ++it)
		if (const CardHook *card = it->Get();
		    card && card->cardBase && card->cardBase->cardName.find(STACKING_BULLET) != std::string::npos)
			return card;
	return nullptr;
}

} // namespace

void BulletKinds::DemonicUsedCondition(EffectContext &context)
{
	// Arms a condition that DmgByDemonBullets tests against the owner's consumed total and clears
	// once it is met.
	context.self.demonicUsedCond = true;
	context.self.demonCondValue = context.line.value;
}

void BulletKinds::BulletsForDeaths(EffectContext &context)
{
	context.self.bulletForDeath = true;
}

void BulletKinds::ImproveDemonicBullets(EffectContext &context)
{
	if (ControllerHook *owner = Say::Owner(context))
		owner->improveDemonicBullets = true;
}

void BulletKinds::DisableBulletGain(EffectContext &context)
{
	// Read by AddDemonicBullets and by the loading branch of IncreaseMaxDemonBullets. Enlarging
	// the chamber is still possible while it is set.
	context.bm.disableBulletGain = true;
}

void BulletKinds::DmgVarDepBullets(EffectContext &context)
{
	// Only a last bullet changes the damage.
	if (context.bm.demonicBullets == 1)
		context.self.dmgVarDepBullets = context.line.value;
}

void BulletKinds::AddDelayedDemonicBullets(EffectContext &context)
{
	// Stores the turn the bullets are due, not the delay: a value of 2 on fight turn 4 is kept as
	// 6. Several recharges can wait side by side.
	context.self.totalRechargeTurns.push_back(context.bm.fightTurn + context.line.value);
}

void BulletKinds::RanAttackForDeath(EffectContext &context)
{
	context.self.ranAttackForDeath = true;
	context.self.ranAttackForDeathValue = context.line.value;
}

void BulletKinds::IncreaseDamage(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	// Might and handRedPerBullets both depend on the loaded chamber, so they are set before
	// SpendChamber.
	Say::GainMight(self, bm, Say::ChamberBullets(bm));
	self.handRedPerBullets = bm.demonicBullets;
	Say::SpendChamber(context, nullptr, true);
}

void BulletKinds::DmgPerDemonicUsed(EffectContext &context)
{
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	// Pays for bullets already spent, not those loaded: a value of 3 with 4 consumed asks for 12
	// damage in one hit.
	const int d = context.self.DamageCalculation(Math::Mul(context.line.value, owner->demonicBulletConsumed), *owner, false);
	// The line is written whatever the damage left.
	context.log += context.self.DamageText(context.log, *owner, d, &context.card);
}

void BulletKinds::HealthByDemonBullets(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	// Read before the chamber is emptied. Three bullets at a value of 4 ask for 12 healing.
	const int n = Say::ChamberBullets(bm);
	self.DemonicCheck(bm.demonicBullets, bm, nullptr, nullptr);
	self.HealCharacter(self, Math::Mul(n, context.line.value));
	EmptyChamber(self, bm);
}

void BulletKinds::DemonicForCards(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	// The number of cards is worked out here, as the routine is created, so spending the chamber
	// below does not shorten the draw.
	self.StartRoutine(bm.DrawACardWithDelay(Say::ChamberBullets(bm), CARD_DRAW_SECONDS, false));
	self.handRedPerBullets = bm.demonicBullets;
	Say::SpendChamber(context, nullptr, true);
}

void BulletKinds::DmgByDemonBullets(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	const int v = context.line.value;
	// Enough bullets spent in the battle: the line costs health instead.
	if (self.demonicUsedCond && owner->demonicBulletConsumed >= self.demonCondValue)
	{
		// Subtracts directly instead of going through DamageCalculation: a value of 8 takes health
		// 30 to 22. The inner max keeps the upper bound from falling below 0, which std::clamp
		// does not allow.
		self.health = std::clamp(Math::Sub(self.health, v), 0, std::max(self.maxHealth, 0));
		self.SetHealthBar();
		self.demonicUsedCond = false;
		self.demonCondValue = 0;
		return;
	}
	const int b = bm.demonicBullets;
	const int n = Say::ChamberBullets(bm);
	if (self.randomDmg)
	{
		// The flag is used up by this one line. A target is picked anew for each bullet, so the
		// hits can spread over several enemies, and a bullet that finds none does nothing.
		self.randomDmg = false;
		self.DemonicCheck(b, bm, owner, &context.card);
		for (int i = 0; i < n; ++i)
			if (ControllerHook *enemy = Say::RandomEnemy(bm))
				self.RandomDamage(v, bm, *enemy, *owner, &context.card);
		EmptyChamber(self, bm);
		return;
	}
	// One hit per bullet; the chamber stays loaded.
	const int hit = Math::Trunc(static_cast<float>(v) * self.dmgBulletsModifier);
	// The modifier has already been applied to the single hit: a value of 4 with a modifier of 1.5
	// makes three bullets deal three hits of 6, not one of 18.
	for (int i = 0; i < n; ++i)
		self.DamageCalculation(hit, *owner, false);
	// Keeps the raw bullet count, held to the range 0 to 3.
	self.demonicBulletOnEnemy = std::clamp(b, 0, BULLETS_FOR_DMG_SHOWN);
	self.SetHealthBar();
	self.HealthCheck(bm);
}

void BulletKinds::DemonicForPoints(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	const int v = context.line.value;
	const int b = bm.demonicBullets;
	// The line value selects the mode: -1 trades the chamber for points, 0 grants one point when
	// the chamber is empty, and other values do nothing. With 4 bullets and a card cost of 2, the
	// trade gives 2 points but consumes all 4 bullets.
	if (v == -1)
	{
		// Points up to the card's cost; every bullet is spent all the same.
		bm.actionPoints += std::clamp(b, 0, std::max(context.card.cardCost, 0));
		bm.SetApInfo();
		if (ControllerHook *owner = Say::Owner(context))
		{
			// The raw count goes into the owner's total before EmptyChamber. Without an owner the
			// points are still granted and the chamber is still emptied.
			owner->demonicBulletConsumed = Math::Add(owner->demonicBulletConsumed, b);
			owner->DemonicCheck(b, bm, nullptr, nullptr);
		}
		EmptyChamber(self, bm);
	}
	else if (v == 0 && b == 0)
		bm.actionPoints += 1;
}

void BulletKinds::DemonicForCrit(EffectContext &context)
{
	ControllerHook &self = context.self;
	// A value of 5 with 3 bullets adds 0.15 to the rate, which is then held between 0 and 1. The
	// bullets stay loaded.
	const float gain = Fraction(context.line.value) * static_cast<float>(Say::ChamberBullets(context.bm));
	self.criticalRate = Math::Clamp(self.criticalRate + gain, 0.0f, 1.0f);
}

void BulletKinds::DemonicForDefence(EffectContext &context)
{
	ControllerHook &self = context.self;
	self.demonicForDefence = true;
	// Repeated lines add up, and the display shows the sum rather than the latest value.
	self.demonicForDefValue = Math::Add(self.demonicForDefValue, context.line.value);
	Say::DisplayPosition(self, context.bm, SHIELD_PER_BULLET_DISPLAY, self.demonicForDefValue);
}

void BulletKinds::EmptyDemonicForDefence(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	// Pays for empty slots: a chamber of 6 with 2 loaded and a predicted block of 4 gives 16. A
	// full chamber gives 0 but still counts as a defence card used.
	const int gain = (bm.maxDemonicAmmo - bm.demonicBullets) * self.BlockPrediction(context.line.value, *owner);
	self.defense = Math::Add(self.defense, gain);
	self.DefenseGained(gain);
	self.usedDefenseCard = true;
	if (self.defense >= 1)
		self.SetShield(true);
}

void BulletKinds::DemonicForNegative(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	const int b = bm.demonicBullets;
	const int n = Say::ChamberBullets(bm);
	// The total here is self's own, not the owner's. It takes the raw count, while the number of
	// effects removed follows ChamberBullets.
	self.demonicBulletConsumed = Math::Add(self.demonicBulletConsumed, b);
	self.DemonicCheck(b, bm, nullptr, nullptr);
	for (int i = 0; i < n; ++i)
		self.RemoveOneNegativeEffect();
	EmptyChamber(self, bm);
}

void BulletKinds::IncreaseMaxDemonBullets(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	const int b = bm.demonicBullets;
	// With a value of 1, a chamber of 5 grows to 6, and the next such line loads bullets instead.
	// With 5 of 6 loaded only one slot is free, so the crit check gets 1 and the load stops at 6.
	if (bm.maxDemonicAmmo > LARGEST_GROWING_CHAMBER)
	{
		// A full-grown chamber loads bullets instead.
		self.CheckCritForEmptyBulletsPos(static_cast<float>(std::min(bm.maxDemonicAmmo - b, BULLETS_FOR_FULL_CHAMBER)));
		if (!bm.disableBulletGain)
		{
			bm.demonicBullets = std::clamp(b + BULLETS_FOR_FULL_CHAMBER, 0, bm.maxDemonicAmmo);
			self.SetDemonicBar(bm, bm.demonicBullets);
		}
		return;
	}
	bm.maxDemonicAmmo += context.line.value;
	// One new, empty slot on the bar.
	bm.bulletSprites.push_back(self.emptyBullet);
	bm.emptyBulletsToReset += context.line.value;
	// The crit rate of empty chambers grows with every empty slot.
	self.CheckCritForEmptyBulletsPos(-static_cast<float>(bm.maxDemonicAmmo - b));
}

void BulletKinds::DemonicForCost(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	self.demonicForCost = true;
	// The sum is kept even when the display effect is missing; in that case only the display is
	// left out.
	self.demonicForCostvalue += context.line.value;
	const EffectHolder *holder = bm.GeneralEffect(COST_PER_BULLET_DISPLAY);
	if (!holder)
		return;
	const std::string info = LocalizationUtility::Localize(self.localization.Get(), holder->descKey, holder->description) +
	                         " " + Math::Text(self.demonicForCostvalue);
	self.DisplayEffects(holder->id, std::string(holder->TypeText()), self.demonicForCostvalue, info, nullptr, "");
}

void BulletKinds::AddDemonicBullets(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	if (bm.disableBulletGain)
		return;
	const int v = context.line.value;
	const int b = bm.demonicBullets;
	// Only the slots the bullets fill count for the crit rate; the bar caps the count.
	self.CheckCritForEmptyBulletsPos(static_cast<float>(std::min(v, bm.maxDemonicAmmo - b)));
	// The sum may pass the chamber size: 5 of 6 loaded plus 3 writes 8. The bar call that follows
	// brings it back, so the two lines belong together.
	bm.demonicBullets = b + v;
	self.SetDemonicBar(bm, b + v);
}

void BulletKinds::ConsumeDemonicBullets(EffectContext &context)
{
	context.self.StartRoutine(context.self.ConsumeDemonicBulletsWithDelay(context.line.value, context.bm));
}

void BulletKinds::DmgForEmptyBullets(EffectContext &context)
{
	ControllerHook *owner = Say::Owner(context);
	if (!owner)
		return;
	const BattleManager &bm = context.bm;
	// With a value of 3, a chamber of 6 and 2 loaded, the 4 empty slots make one hit of 12. The
	// chamber is not changed.
	context.self.DamageCalculation(Math::Mul(context.line.value, Math::Sub(bm.maxDemonicAmmo, bm.demonicBullets)),
	                               *owner, false);
}

void BulletKinds::AddInfernalBullet(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	const CardBase *bullet = context.line.cardToApply.Get();
	if (!bullet)
		return;
	// The description text selects the mode and has to match exactly; an unknown text adds no card
	// and leaves no mark.
	const std::string &desc = context.line.description;
	const int v = context.line.value;
	// The hand and the marks keep pointers to the copy: it lives as long as self.
	const CardBase &copy = Say::KeepCopy(self, *bullet);
	if (desc.empty())
		bm.AddStackableCardToHand(&copy, v);
	else if (desc == "Double hand")
	{
		// The amount comes from the upgrade level of the card found in hand, and the line value is
		// ignored. Without such a card nothing is added.
		if (const CardHook *stacked = LastStackingBullet(bm))
			bm.AddStackableCardToHand(&copy, stacked->cardBase->actualUpgrade);
	}
	else if (desc == "For demonic bullets")
	{
		// The amount needs the loaded chamber, so the cards are added before it is spent.
		bm.AddStackableCardToHand(&copy, Math::Mul(v, Say::ChamberBullets(bm)));
		Say::SpendChamber(context, &self, false);
	}
	else if (desc == "For play a attack card")
	{
		// Repeated lines raise the count but replace the pointer: after two of them the count is 2
		// and the mark refers to the second copy. The take-damage mark below works the same way.
		self.infernalForPlayAttack = &copy;
		self.infernalForPlayAttNum += 1;
		Say::DisplayPosition(self, bm, BULLET_FOR_PLAY_DISPLAY, self.infernalForPlayAttNum);
	}
	else if (desc == "For take damage")
	{
		self.infernalForTakeAttack = &copy;
		self.infernalForTakeAttNum += 1;
		Say::DisplayPosition(self, bm, BULLET_FOR_ATTACK_DISPLAY, self.infernalForTakeAttNum);
	}
}

void BulletKinds::DemonicBulletsMultiplier(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	bm.dbMultiplier = true;
	// A new multiplier replaces the old one: 2 followed by 3 leaves 3. For a single card,
	// dbMulForCard counts the uses and displayDone is set even without a visual effect.
	bm.demonicBulletsMultiplier = context.line.value;
	if (context.line.description == "For a Card")
	{
		bm.dbMulForCard += 1;
		if (const EffectHolder *display = context.line.visualEffect.Get())
			self.DisplayHolder(*display, bm.dbMulForCard);
		context.displayDone = true;
	}
	else
		self.isHypercharged = true;
}

void BulletKinds::HealthForBullets(EffectContext &context)
{
	BattleManager &bm = context.bm;
	// The raw count is read before the chamber is spent: a value of 5 with 3 bullets passes 8 to
	// SetHealth.
	bm.SetHealth(context.line.value + bm.demonicBullets);
	Say::SpendChamber(context, bm.playerController.Get(), false);
}

void BulletKinds::ShieldForBullets(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	// Value and bullets are added, not multiplied: 4 with 3 bullets gives 7. DefenseGained
	// receives this gain, not the new total. The shield goes to self, while the chamber is spent
	// in the player's name.
	const int gain = context.line.value + bm.demonicBullets;
	self.defense = Math::Add(self.defense, gain);
	self.DefenseGained(gain);
	self.usedDefenseCard = true;
	self.SetShield(true);
	Say::SpendChamber(context, bm.playerController.Get(), false);
}

} // namespace Rivo
