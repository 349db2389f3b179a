/*
 * Supplies steps that several effect handlers share, working on an effect context, the battle or a
 * single character. Console text gathers in context.log: DamageOf appends to it and WriteDidLine
 * sends it out and empties it, so damage text belongs before that call. Changes to a character's
 * amounts go together with their display, and sums go through CombatMath.
 */
#include "combat/KindPhrases.h"

#include "battle/BattleManager.h"
#include "combat/CharacterUI.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/GameRandom.h"
#include "combat/Intents.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/EffectHolder.h"
#include "engine/Log.h"

namespace Rivo
{

namespace
{

constexpr int MIGHT_DISPLAY = 1;

// The member pointer picks which amount is summed, so poison and bleeding share one loop. Each
// amount is truncated before it is added: two enemies with 1.5 each give 2, not 3. Empty
// references are skipped.
int EnemySum(BattleManager &bm, float ControllerHook::*amount)
{
	int sum = 0;
	for (const Engine::Ref<ControllerHook> &enemy : bm.enemyControllers)
		if (const ControllerHook *e = enemy.Get())
			sum += CombatMath::Trunc(e->*amount);
	return sum;
}

} // namespace

// Callers must test the result, since a card without an owner is logged but not stopped here.
ControllerHook *KindPhrases::Owner(EffectContext &context)
{
	if (!context.owner)
		Engine::Debug::LogError(std::string(EnumName(context.line.attributeType)) + ": the card " +
		                        context.card.cardName + " has no owner to act for");
	return context.owner;
}

int KindPhrases::DamageOf(EffectContext &context, ControllerHook &owner, int n)
{
	const int d = context.self.DamageCalculation(n, owner, false);
	// A hit that leaves nothing adds no text, yet its result is still returned to the caller.
	if (d >= 1)
		context.log += context.self.DamageText(context.log, owner, d, &context.card);
	return d;
}

void KindPhrases::VisualAttack(ControllerHook &self, int v)
{
	self.attack = CombatMath::Add(self.attack, v);
	// -1 means no hit has been announced yet. Hits of 5, 5 and 3 from there set visualAttack to 5,
	// raise the counter by one, then make visualAttack 8, while attack grows by all 13.
	if (self.visualAttack == -1)
		self.visualAttack = v;
	else if (self.visualAttack == v)
		++self.visualAttackCounter;
	else
		self.visualAttack = CombatMath::Add(self.visualAttack, v);
}

void KindPhrases::WriteDidLine(EffectContext &context, ControllerHook &owner, int d)
{
	context.bm.consoleText(context.log + "\n<color=green>" + owner.Name() + "</color> did <color=red>" +
	                       Text(d) + "</color> to <color=yellow>" + context.self.Name() + "</color> with " +
	                       context.card.cardName);
	context.log.clear();
}

void KindPhrases::DisplayPosition(ControllerHook &who, BattleManager &bm, int position, int value,
                                  const std::string &valueText)
{
	// A position without an entry in the general list shows nothing.
	if (const EffectHolder *holder = bm.GeneralEffect(position))
		who.DisplayEffects(holder->id, std::string(holder->TypeText()), value, "", nullptr, valueText);
}

ControllerHook *KindPhrases::RandomEnemy(BattleManager &bm)
{
	if (bm.enemyControllers.empty())
		return nullptr;
	// The upper bound is exclusive, so three enemies give an index from 0 to 2.
	const int i = GameRandom::Range(0, static_cast<int>(bm.enemyControllers.size()));
	return i >= 0 && i < static_cast<int>(bm.enemyControllers.size())
	           ? bm.enemyControllers[static_cast<std::size_t>(i)].Get()
	           : nullptr;
}

int KindPhrases::EnemyPoison(BattleManager &bm)
{
	return EnemySum(bm, &ControllerHook::poison);
}

int KindPhrases::EnemyBleeding(BattleManager &bm)
{
	return EnemySum(bm, &ControllerHook::bleeding);
}

CardBase &KindPhrases::KeepCopy(ControllerHook &keeper, const CardBase &card)
{
	// The keeper's list owns the clone, and the reference returned points into what that list
	// holds.
	keeper.cardCopies.push_back(Engine::Resources::Clone(card));
	return *keeper.cardCopies.back();
}

void KindPhrases::RefreshIntentNumber(ControllerHook &enemy, BattleManager &bm)
{
	CharacterUI *bar = enemy.barWidgets.Get();
	ControllerHook *player = bm.playerController.Get();
	if (!bar || !player)
		return;
	const CardBase *loaded = enemy.loadedCard;
	if (!Intents::IsAttackIntent(loaded))
	{
		bar->nextActionValue = " ";
		return;
	}
	// A single hit is predicted from the whole attack value. Repeated hits are predicted from the
	// value of one hit, with the count shown beside it as the multiplier.
	if (enemy.lastVisualAttackCounter == 1)
	{
		bar->nextActionValue = Text(player->damageReceivedPrediction(enemy.attack, enemy));
		return;
	}
	bar->nextActionValue = Text(player->damageReceivedPrediction(enemy.lastVisualAttack, enemy));
	bar->multiplierShown = true;
	bar->multiplierValue = Text(enemy.lastVisualAttackCounter);
}

void KindPhrases::GainMight(ControllerHook &who, BattleManager &bm, int v)
{
	who.strength += static_cast<float>(v);
	// Only the player's gain reaches the battle's total and its achievement check; enemies just
	// gain the strength.
	if (bm.playerController == &who)
	{
		bm.mightInBattle = CombatMath::Add(bm.mightInBattle, v);
		bm.CheckForSpecificAchievements(AchievementType::mightInBattle);
	}
	// The display includes temporary strength, so 3 lasting and 2 temporary show as 5.
	DisplayPosition(who, bm, MIGHT_DISPLAY, CombatMath::Trunc(who.strength + who.temp_strength));
}

int KindPhrases::ChamberBullets(const BattleManager &bm)
{
	// With 4 bullets and a multiplier of 2 this gives 8 while dbMultiplier is set, and 4
	// otherwise.
	return bm.dbMultiplier ? CombatMath::Mul(bm.demonicBullets, bm.demonicBulletsMultiplier) : bm.demonicBullets;
}

void KindPhrases::SpendChamber(EffectContext &context, ControllerHook *owner, bool withCount)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	// Read before the chamber is emptied, and without the multiplier, so the count and
	// DemonicCheck both get the bare number of bullets.
	const int b = bm.demonicBullets;
	if (withCount)
		self.demonicBulletConsumed = CombatMath::Add(self.demonicBulletConsumed, b);
	self.DemonicCheck(b, bm, owner, nullptr);
	bm.demonicBullets = 0;
	self.SetDemonicBar(bm, 0);
}

std::string KindPhrases::Text(int value)
{
	return CombatMath::Text(value);
}

} // namespace Rivo
