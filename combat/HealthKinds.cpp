#include "combat/HealthKinds.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/KindPhrases.h"
#include "content/CardBase.h"
#include "content/Characters.h"

namespace Rivo
{

namespace
{

using Math = CombatMath;
using Say = KindPhrases;

constexpr int LIFESTEAL_DISPLAY = 0;
constexpr int LEECH_DISPLAY = 11;

// Every enemy that holds a status of the kind loses it; the player heals by the enemies' amount
// counted before.
void HealForEnemyStatus(EffectContext &context, AttributeType kind, int amount)
{
	for (const Engine::Ref<ControllerHook> &ref : context.bm.enemyControllers)
		if (ControllerHook *enemy = ref.Get())
			if (StatusEffect *entry = enemy->statusEffects.Find(kind))
			{
				enemy->RemoveStatusEffect(*entry);
				enemy->statusEffects.Remove(kind);
			}
	context.bm.SetHealth(amount);
}

} // namespace

void HealthKinds::Heal(EffectContext &context)
{
	if (context.isShow)
		return;
	ControllerHook &self = context.self;
	const int v = context.line.value;
	const int h = context.line.description == "percentage" ? Math::PercentOf(self.maxHealth, v) : v;
	self.HealCharacter(self, h);
	const std::string owner = context.owner ? context.owner->Name() : self.Name();
	// The line shows the line's number, also for a percentage.
	context.log += "\n<color=orange>" + owner + "</color> healed for <color=green>" + Say::Text(v) +
	               "</color> hp with " + context.card.cardName;
}

void HealthKinds::LifestealCaster(EffectContext &context)
{
	ControllerHook &self = context.self;
	const float v = static_cast<float>(context.line.value);
	if (context.line.description == "Next turn")
		self.extraLifeSteal += v;
	else
		self.lifesteal += v;
	Say::DisplayPosition(self, context.bm, LIFESTEAL_DISPLAY, Math::Trunc(self.lifesteal));
}

void HealthKinds::HealWeakestSummoned(EffectContext &context)
{
	if (context.isShow)
		return;
	ControllerHook *weakest = nullptr;
	for (const Engine::Ref<ControllerHook> &ref : context.self.summoned)
		if (ControllerHook *add = ref.Get(); add && (!weakest || add->health < weakest->health))
			weakest = add;
	if (weakest)
		context.self.HealCharacter(*weakest, context.line.value);
}

void HealthKinds::Leech(EffectContext &context)
{
	ControllerHook &self = context.self;
	// The first line only names who the drain feeds.
	if (!self.leechOwner.Get())
	{
		if (context.owner)
			self.leechOwner = *context.owner;
		return;
	}
	if (context.isShow)
		return;
	self.totalLeech += context.line.value;
	Say::DisplayPosition(self, context.bm, LEECH_DISPLAY, self.totalLeech);
}

void HealthKinds::SetHealth(EffectContext &context)
{
	ControllerHook &self = context.self;
	self.health = context.line.value;
	if (context.owner == &self)
		self.SetHealthBar();
}

void HealthKinds::HealthForBleeding(EffectContext &context)
{
	HealForEnemyStatus(context, AttributeType::bleeding, Say::EnemyBleeding(context.bm));
}

void HealthKinds::HealthForPoison(EffectContext &context)
{
	HealForEnemyStatus(context, AttributeType::poison, Say::EnemyPoison(context.bm));
}

void HealthKinds::SetMaxHealth(EffectContext &context)
{
	ControllerHook &self = context.self;
	const std::string &desc = context.line.description;
	const RankType rank = self.character ? self.character->rankType : RankType::common;
	if (desc == "elites and bosses" && rank != RankType::elite && rank != RankType::boss)
	{
		// The rest of the card is skipped, and with it the frame's end that clears the card's
		// dodge flags: clear them here, or the next card would find them set.
		self.dodgeInThisCard = self.dodgeInThisStatus = false;
		context.endApplication = true;
		return;
	}
	const int v = context.line.value;
	const int d =
	    desc == "integer" ? v : Math::Trunc(static_cast<float>(v) / 100 * static_cast<float>(self.maxHealth));
	self.maxHealth = Math::Add(self.maxHealth, d);
	self.health = self.maxHealth;
	self.SetHealthBar();
}

} // namespace Rivo
