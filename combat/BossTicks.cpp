/*
 * Runs the scripted boss entries of a status tick, one entry per call. Some act at once, such as
 * the recalled boss and the change of form. Others, such as the health stun, the strength count
 * and last will, set flags, limits and display pointers on the combatant for other battle code to
 * act on. The change of form and the crowd-control immunity share immuneToCrowdControlTurn: the
 * first sets it back to 0 and the second counts it up. Entries with a visual effect of their own
 * are displayed through it, and some of those effects are remembered on the combatant.
 */
#include "combat/BossTicks.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/StatusTickKinds.h"
#include "combat/SummonKinds.h"
#include "combat/TickPhrases.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "content/StatusEffect.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "shell/AnimatorHook.h"

#include <algorithm>

namespace Rivo
{

namespace
{

using Math = CombatMath;
using Say = TickPhrases;

constexpr int LAST_WILL_DISPLAY = 29;
constexpr float TRANSFORMATION_BLEND = 0.2f;
// Lifetime of the effect when it has no particle system to give a duration.
constexpr float EFFECT_SECONDS = 1;

// The effect of the change of form, under the first enemy, for as long as its particles play.
void PlayTransformationEffect(const ControllerHook *player, BattleManager &bm)
{
	// The effect is taken from the player's controller although it appears on the enemy side. A
	// missing player, effect or first enemy just means no effect; the change of form goes on
	// without it.
	if (!player || !player->finalTransformation.IsSet() || bm.enemyControllers.empty())
		return;
	ControllerHook *first = bm.enemyControllers.front().Get();
	if (!first)
		return;
	Engine::GameObject &effect = Engine::Instantiate(player->finalTransformation, &first->GetTransform());
	effect.GetTransform().SetLocalPosition({0, 0, 0});
	const Engine::ParticleSystem *particles = effect.GetComponentInChildren<Engine::ParticleSystem>();
	Engine::Destroy(effect, particles ? particles->duration : EFFECT_SECONDS);
}

} // namespace

void BossTicks::SummonFinalBoss(StatusTickContext &context)
{
	BattleManager &bm = context.bm;
	const StatusEffect &e = context.entry;
	// Equality makes this a call for one exact fight turn; a later turn does not catch up on it.
	if (e.value != static_cast<float>(bm.fightTurn))
		return;
	const int slot = Math::Trunc(e.valueToCompare);
	const auto &bosses = SessionManager::singleton().defeatedBosses;
	// Slots count from 0 in defeatedBosses. With two defeated bosses, slots 0 and 1 can be called
	// back and slot 2 gives null, as a negative slot does, which ends in the error below.
	const Characters *boss = slot >= 0 && slot < static_cast<int>(bosses.size())
	                             ? bosses[static_cast<std::size_t>(slot)]
	                             : nullptr;
	if (!boss)
	{
		Engine::Debug::LogError("summonFinalBoss: no defeated boss in slot " + Say::Text(slot));
		return;
	}
	SummonKinds::CallBackDefeatedBoss(bm, *boss);
}

void BossTicks::FinalBossTransformation(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	// A reference into the entry that is dropped at the end of this method, so nothing may read it
	// after the drop.
	const StatusEffect &e = context.entry;
	// Health must be below the share, not on it: with a value of 50 and a maximum of 200, health
	// 100 returns and 99 changes the form. The refill below does not prevent a second change when
	// health falls again; dropping the entry does.
	if (self.health >= Math::Trunc(e.value / 100 * static_cast<float>(self.maxHealth)))
		return;
	if (AnimatorHook *body = self.FirstHook())
		body->PlayAnimation("TRANSFORMATION", TRANSFORMATION_BLEND);
	PlayTransformationEffect(bm.playerController.Get(), bm);
	if (Characters *definition = Say::Definition(context))
	{
		definition->stateIndex = 1;
		definition->attackType = AttackType::melee;
	}
	bm.finalBossPhase += 1;
	self.health = self.maxHealth;
	self.SetHealthBar();
	if (const CardBase *card = e.card.Get())
		self.ApplyCard(card, false, bm, &self, false, true);
	// Starts the count of ImmuneToCrowdControl over for the new form. The immuneToCrowdControl
	// flag itself is not changed here.
	self.immuneToCrowdControlTurn = 0;
	// Once only: the entry goes at once.
	Say::Drop(context);
}

void BossTicks::ImmuneToCrowdControl(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	// With a value of 2 and a count from 0, two ticks raise the count and the third grants the
	// immunity. The count then stays at the value, so later ticks set the flag again.
	if (context.entry.value == static_cast<float>(self.immuneToCrowdControlTurn))
		self.immuneToCrowdControl = true;
	else
		self.immuneToCrowdControlTurn += 1;
}

void BossTicks::ShowBossEffects(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const StatusEffect &e = context.entry;
	// The entry's own effect takes precedence; the general ShowEffects call below serves entries
	// without one. The brambleskin pointer is found by the effect's id text, so renaming that id
	// breaks the link.
	if (const EffectHolder *own = e.visualEffect.Get())
	{
		Say::DisplayOwn(context, 0, e.description);
		// The shield value is written into this display as the shield changes.
		if (own->id == "Shieldbreak Brambleskin")
			self.brambleskin = own;
		return;
	}
	self.ShowEffects(Math::Trunc(e.valueToCompare) == 2 ? "stun2" : "", "positive", e.life, "",
	                 &context.entry);
}

void BossTicks::StunForHealth(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	// The limit is worked out once: while the flag is set, a later change of maxHealth does not
	// move it.
	if (self.stunForHealth)
		return;
	const int parts = Math::Trunc(context.entry.value);
	// Whole-number division: a maximum of 100 in 3 parts gives a limit of 33. Zero parts gives 0
	// instead of dividing by zero.
	self.stunForHealthLimit = parts == 0 ? 0 : self.maxHealth / parts;
	if (const EffectHolder *own = context.entry.visualEffect.Get())
	{
		Engine::Debug::Log(" stunForHealthLimit: " + Say::Text(self.stunForHealthLimit));
		Say::DisplayOwn(context, self.stunForHealthLimit);
		self.stunForHealthEffect = own;
	}
	// The thresholds themselves are tested by the health check.
	self.stunForHealth = true;
}

void BossTicks::DmgForStrength(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const EffectHolder *own = context.entry.visualEffect.Get();
	// Set afresh on every tick from the entry's remaining life, plus one if ticksPlayedTurn is
	// set: life 3 gives 4 then and 3 otherwise. The effect pointer below is taken only on the tick
	// that first sets takeStrength.
	self.takeStrengthCount = context.entry.life + (context.ticksPlayedTurn ? 1 : 0);
	if (!self.takeStrength)
	{
		self.takeStrength = true;
		if (own)
			self.dmgForMightEffect = own;
	}
	Say::DisplayOwn(context, self.takeStrengthCount);
}

void BossTicks::LastWill(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	self.lastWill = true;
	// The waiting display goes before the active one is shown, so the two do not stand together.
	self.HideEffect("Last Will Waiting");
	Say::Display(context, LAST_WILL_DISPLAY, 1, false);
}

void BossTicks::StunForBrokenShield(StatusTickContext &context)
{
	// This tick writes to the debug log and changes nothing on the combatant.
	const ControllerHook &self = context.self;
	Engine::Debug::Log(std::string("theRedShield: ") + (self.theRedShield ? "True" : "False") +
	                   "&&  defense <= 0  : " + (self.defense < 1 ? "True" : "False"));
}

} // namespace Rivo
