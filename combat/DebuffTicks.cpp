/*
 * Applies one tick of a debuff to the combatant in the context. Each method reads the strength and
 * remaining life from the status entry and writes a plain field or flag on the combatant or the
 * battle manager. Most then show the debuff through TickPhrases, and the tracked ones add a line
 * to the log. The fields are set before the intent numbers are refreshed, so a refresh can already
 * see the new value. Some values replace the former one (vulnerable, weakness, frail), others add
 * up (missed attacks, death mark).
 */
#include "combat/DebuffTicks.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "combat/KindPhrases.h"
#include "combat/StatusTickKinds.h"
#include "combat/TickPhrases.h"
#include "content/Attribute.h"
#include "content/Characters.h"
#include "content/StatusEffect.h"
#include "engine/Animator.h"
#include "engine/Text.h"
#include "shell/LocalizationUtility.h"

#include <algorithm>

namespace Rivo
{

namespace
{

using Math = CombatMath;
using Say = TickPhrases;

// These numbers pick the display that Say::Display shows for a debuff; two of them belong to the
// same exposed debuff, with and without the tag bonus.
constexpr int DISARM_DISPLAY = 15;
constexpr int SKILL_BLOCKED_DISPLAY = 16;
constexpr int BLIND_DISPLAY = 21;
constexpr int EXPOSED_DISPLAY = 23;
constexpr int BRITTLE_DISPLAY = 24;
constexpr int IMPAIRED_DISPLAY = 25;
constexpr int DEATH_MARK_DISPLAY = 26;
constexpr int EXPOSED_VULNERABLE_DISPLAY = 37;
constexpr float EXPOSED_TAG_BONUS = 0.5f;
// Miss rates are whole percents, so this is both the top of the roll and the rate that blinds
// without doubt.
constexpr int CERTAIN_MISS = 100;

// Looks for the tag among the character's vulnerabilities; a combatant without character data
// counts as untagged.
bool HasExposedTag(const ControllerHook &self)
{
	if (!self.character)
		return false;
	const auto &tags = self.character->vulnerabilities;
	return std::any_of(tags.begin(), tags.end(),
	                   [](const Engine::AssetRef<Attribute> &tag)
	                   { return Attribute::IsNamed(tag.Get(), "Exposed"); });
}

// The turns a debuff shows: the immediate tick at application counts the turn it is applied in.
int ShownTurns(const StatusTickContext &context)
{
	// With a life of 2 the display shows 3 while ticksPlayedTurn is set, and 2 otherwise.
	return context.entry.life + (context.ticksPlayedTurn ? 1 : 0);
}

// Entry values are fractions: 0.25 is written as 25, and the caller adds the percent sign.
std::string Percent(float v)
{
	return Say::Text(v * 100);
}

// Shared by both ways MissTurnRate can reach a certain miss. It shows the present missAttack count
// without raising it, unlike MissNextAttack.
void Blind(StatusTickContext &context)
{
	context.self.cleanUpAfterMiss = true;
	Say::Display(context, BLIND_DISPLAY, context.self.missAttack, true);
}

} // namespace

// Sets the extra damage share, shows it, feeds the exposed achievement and refreshes the intents
// the change touches: those of the enemies when the player is exposed, otherwise the exposed
// enemy's own.
void DebuffTicks::Vulnerable(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	const StatusEffect &e = context.entry;
	const bool tagged = HasExposedTag(self);
	// Assigned, not added, so a second tick does not stack. A value of 0.5 becomes 1.0 on a
	// combatant with the Exposed tag.
	self.vulnerable = tagged ? e.value + EXPOSED_TAG_BONUS : e.value;
	self.appliedExposed += 1;
	Say::Post(self, "Vulnerable_Play");
	const int shown = ShownTurns(context);
	Say::Display(context, tagged ? EXPOSED_VULNERABLE_DISPLAY : EXPOSED_DISPLAY, shown, true);
	// The manager keeps the shown turn count, while the combatant's own appliedExposed counts
	// ticks. It is written before the achievement check that follows, so keep this order.
	bm.appliedExposed = shown;
	bm.CheckForSpecificAchievements(AchievementType::exposed);
	Say::Unqueue(context);
	if (e.consoleTrack)
		context.log += Say::Yellow(self) + " is <color=orange>Vulnerable</color> for " + Say::Text(e.life) +
		               " more turns an will receive " + Percent(e.value) + "% increased damage";
	// The announced attacks aimed at the exposed combatant change.
	if (Say::IsPlayer(self, bm))
	{
		for (const Engine::Ref<ControllerHook> &enemy : bm.enemyControllers)
			if (ControllerHook *shownEnemy = enemy.Get())
				KindPhrases::RefreshIntentNumber(*shownEnemy, bm);
	}
	else
		KindPhrases::RefreshIntentNumber(self, bm);
}

// Sets the share by which the combatant's damage drops, replacing any earlier share.
void DebuffTicks::Weakness(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const StatusEffect &e = context.entry;
	self.weakness = e.value;
	// Only an enemy announces attacks, so a weakened player leaves the intent numbers alone.
	if (!Say::IsPlayer(self, context.bm))
		KindPhrases::RefreshIntentNumber(self, context.bm);
	Say::Post(self, "Weak_Play");
	Say::Display(context, IMPAIRED_DISPLAY, ShownTurns(context), true);
	Say::Unqueue(context);
	if (e.consoleTrack)
		context.log += Say::Yellow(self) + " has <color=orange>Weakness</color> for " + Say::Text(e.life) +
		               " more turns an will deal " + Percent(e.value) + "% less damage.";
}

// Stores the share that DefenceKinds takes off shield gains; with frail at 0.25, a shield line of
// 8 loses 2. No intent is refreshed, since this changes shields and not attacks.
void DebuffTicks::Frail(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const StatusEffect &e = context.entry;
	self.frail = e.value;
	Say::Display(context, BRITTLE_DISPLAY, e.life, true);
	Say::Unqueue(context);
	if (e.consoleTrack)
		context.log += Say::Yellow(self) + " has <color=orange>Frail</color> for " + Say::Text(e.life) +
		               " more turns an will receive " + Percent(e.value) + "% less shields.";
}

// Removes nothing itself: it only raises a flag, and only for an entry whose description is
// exactly "weakness".
void DebuffTicks::CheckNegEffect(StatusTickContext &context)
{
	if (context.entry.description == "weakness")
		context.self.removeWeaknessNextTurn = true;
}

void DebuffTicks::Bleeding(StatusTickContext &context)
{
	// The bleeding amount itself hurts at the end of the player's turn while this is set.
	context.self.activeBleeding = true;
}

// Adds the whole part of the value to the attacks still to be missed, so 1 on top of a pending 2
// shows 3. The smoke effect is optional and is skipped when none is set.
void DebuffTicks::MissNextAttack(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	self.missAttack = Math::Add(self.missAttack, Math::Trunc(context.entry.value));
	Say::Display(context, BLIND_DISPLAY, self.missAttack, true);
	if (self.smoke.IsSet())
		self.InstantiateVfx(self.smoke);
}

// Decides the miss rate for the turn. The usual path rolls and leaves either 100 or 0, never a
// rate between; after a critical hit with a nonzero compared value, that value is stored as it is
// and no roll is made.
void DebuffTicks::MissTurnRate(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	const float v = context.entry.value;
	const float c = context.entry.valueToCompare;
	if (!self.lastAttackCriticized || c == 0)
	{
		const int roll = GameRandom::Range(0, CERTAIN_MISS + 1);
		// A roll equal to the value still misses: with a value of 30, a roll of 30 sets the rate
		// to 100 and a roll of 31 sets it to 0.
		if (v >= static_cast<float>(roll))
		{
			bm.missTurnRate = CERTAIN_MISS;
			Blind(context);
		}
		else
			bm.missTurnRate = 0;
		return;
	}
	// After a critical hit the chance is the compared value itself.
	bm.missTurnRate = c;
	// A rate below 100 leaves the miss open, so the blind display and the clean-up flag are held
	// back.
	if (c == CERTAIN_MISS)
		Blind(context);
}

// Marks the combatant and raises its limit by the whole part of the value. Repeated marks add up,
// and the display shows the total, not the last addition.
void DebuffTicks::DeathMark(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	self.deathMark = true;
	self.limitDeathMark += Math::Trunc(context.entry.value);
	Say::Display(context, DEATH_MARK_DISPLAY, self.limitDeathMark, true);
}

// Bars a card type for the combatant. Any type is barred, but only Attack and Skill go on to the
// display, the text and the notice.
void DebuffTicks::BlockCardType(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	const Attribute *type = context.entry.attribute.Get();
	// A type is listed once however often the tick runs, and lastBlockedCard changes only when a
	// new type joins the list. An entry without an attribute bars nothing.
	if (type && !Say::Holds(self.cantPlayType, type))
	{
		self.cantPlayType.push_back(type);
		self.lastBlockedCard = type;
	}
	const bool attack = Attribute::IsNamed(type, "Attack");
	if (!attack && !Attribute::IsNamed(type, "Skill"))
		return;
	Say::Display(context, attack ? DISARM_DISPLAY : SKILL_BLOCKED_DISPLAY, context.entry.life, true);
	if (Engine::Text *text = self.blockedText.Get())
	{
		const std::string &key = attack ? context.bm.cantAttackMessage : context.bm.cantUseSkillsMessage;
		text->SetText(LocalizationUtility::Localize(self.localization.Get(), key,
		                                            attack ? "Can't attack" : "Can't use skills"));
	}
	if (Engine::Animator *notice = self.blockedAttackAnim.Get())
		notice->SetTrigger("Appear");
}

} // namespace Rivo
