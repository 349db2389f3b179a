/*
 * Carries out one effect line of a card on the combatant in context.self, with the amount taken
 * from context.line. A handler usually changes the combatant's fields first and then shows the
 * resulting total, so that order matters. While context.isShow is set, several handlers do
 * nothing, and poison only adds to its announced amount. Handlers that deal with the line's visual
 * effect themselves set context.displayDone. Cleanses, coatings and spent poison work through card
 * copies kept by the combatant, so the authored cards are not written to.
 */
#include "combat/StatusKinds.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/KindPhrases.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/EffectHolder.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "run/GameSessionInfo.h"

#include <algorithm>
#include <vector>

namespace Rivo
{

namespace
{

using Math = CombatMath;
using Say = KindPhrases;

// Display positions handed to KindPhrases. The agility and temporary might values match those in
// StatTicks.cpp, so a change here needs the same change there.
constexpr int AGILITY_DISPLAY = 2;
constexpr int LAST_WILL_DISPLAY = 3;
constexpr int CRITICAL_AIM_DISPLAY = 6;
constexpr int REFLECT_DISPLAY = 8;
constexpr int POISON_DISPLAY = 9;
constexpr int DISARM_DISPLAY = 15;
constexpr int SKILL_BLOCKED_DISPLAY = 16;
constexpr int PREPARATION_DISPLAY = 30;
constexpr int TEMP_MIGHT_DISPLAY = 31;

// A null combatant is not the player, so a line without an owner earns the player no achievement
// progress.
bool IsPlayer(const EffectContext &context, const ControllerHook *who)
{
	return who && context.bm.playerController == who;
}

// The line's owner is named when there is one, otherwise the combatant it acts on.
std::string OwnerName(const EffectContext &context)
{
	return context.owner ? context.owner->Name() : context.self.Name();
}

void ShowMight(ControllerHook &who, BattleManager &bm, int position)
{
	Say::DisplayPosition(who, bm, position, Math::Trunc(who.strength + who.temp_strength));
}

void ShowAgility(ControllerHook &who, BattleManager &bm)
{
	Say::DisplayPosition(who, bm, AGILITY_DISPLAY, who.dexterity + who.temp_dexterity);
}

std::string GainedLine(const EffectContext &context, int v, const char *stat)
{
	return "\n<color=green>" + OwnerName(context) + "</color> gained <color=green>" + Say::Text(v) +
	       "</color> " + stat;
}

// The copy of a card that the combatant holds, made writable: the combatant's own copy when it
// holds one, else a new one.
CardBase &OwnCopy(ControllerHook &self, const CardBase &card)
{
	// Compares addresses, not card names: an authored card that was copied earlier still counts as
	// not owned and gets a new copy.
	for (const std::shared_ptr<CardBase> &copy : self.cardCopies)
		if (copy.get() == &card)
			return *copy;
	return Say::KeepCopy(self, card);
}

// A copy of the line's card carrying the statuses and lines a cleanse removed.
const CardBase *HandOn(EffectContext &context, const std::vector<StatusStore::Entry> &statuses,
                       const std::vector<AttributeHolder> &lines)
{
	const CardBase *card = context.line.cardToApply.Get();
	// Without a card to carry them, the removed statuses are handed to nobody; the callers test
	// for null.
	if (!card)
		return nullptr;
	CardBase &copy = Say::KeepCopy(context.self, *card);
	// The authored statuses and lines are replaced, not extended, so the copy carries only what
	// the cleanse took away.
	copy.statusEffects.clear();
	for (const StatusStore::Entry &entry : statuses)
		if (entry)
			copy.statusEffects.push_back(*entry);
	copy.effects = lines;
	return &copy;
}

} // namespace

// Clears the earlier block and both displays first, so one type at most is blocked at a time, and
// a line without a type simply lifts the block.
void StatusKinds::BlockCardType(EffectContext &context)
{
	ControllerHook &self = context.self;
	self.cantPlayType.clear();
	self.HideEffect("Disarm");
	self.HideEffect("Skill");
	const Attribute *type = context.line.cardToCheck.Get();
	if (type)
		self.cantPlayType.push_back(type);
	// A type that is neither Attack nor Skill stays blocked by the list above but has no display
	// or notice.
	const bool attack = Attribute::IsNamed(type, "Attack");
	if (!attack && !Attribute::IsNamed(type, "Skill"))
		return;
	Say::DisplayPosition(self, context.bm, attack ? DISARM_DISPLAY : SKILL_BLOCKED_DISPLAY, 1);
	if (Engine::Text *text = self.blockedText.Get())
		text->SetText(attack ? "Can't attack" : "Can't use skills");
	if (Engine::Animator *notice = self.blockedAttackAnim.Get())
		notice->SetTrigger("Appear");
}

void StatusKinds::Strength(EffectContext &context)
{
	if (context.isShow)
		return;
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	const int v = context.line.value;
	Say::GainMight(self, bm, v);
	// An enemy refreshes only its own announced number; a gain by the player refreshes each enemy
	// whose reference is still live.
	const bool player = IsPlayer(context, &self);
	context.log += GainedLine(context, v, "Strength with ") + context.card.cardName;
	// The announced attacks change with the attacker's strength.
	if (!player)
		Say::RefreshIntentNumber(self, bm);
	else
		for (const Engine::Ref<ControllerHook> &enemy : bm.enemyControllers)
			if (ControllerHook *e = enemy.Get())
				Say::RefreshIntentNumber(*e, bm);
}

void StatusKinds::Dexterity(EffectContext &context)
{
	if (context.isShow)
		return;
	context.self.dexterity = Math::Add(context.self.dexterity, context.line.value);
	ShowAgility(context.self, context.bm);
	context.log += GainedLine(context, context.line.value, "Agility with ") + context.card.cardName;
}

// Changes only the temporary part but shows the sum, so 3 lasting and 2 temporary strength read 5.
void StatusKinds::TempStrength(EffectContext &context)
{
	context.self.temp_strength += static_cast<float>(context.line.value);
	ShowMight(context.self, context.bm, TEMP_MIGHT_DISPLAY);
	context.log += GainedLine(context, context.line.value, "Strength ");
}

void StatusKinds::TempDexterity(EffectContext &context)
{
	context.self.temp_dexterity = Math::Add(context.self.temp_dexterity, context.line.value);
	ShowAgility(context.self, context.bm);
	context.log += GainedLine(context, context.line.value, "Agility ");
}

// The text "clean every turn" only sets a flag and leaves the charges alone. Any other line
// replaces the count: 2 charges and a line of 1 leave 1, whereas the status tick of the same name
// adds.
void StatusKinds::NegateAttacks(EffectContext &context)
{
	if (context.line.description == "clean every turn")
		context.self.cleanNegateAttacks = true;
	else
		context.self.negateAttacks = context.line.value;
}

// Changes no field of the combatant; the display itself is the mark.
void StatusKinds::LastWill(EffectContext &context)
{
	Say::DisplayPosition(context.self, context.bm, LAST_WILL_DISPLAY, 1);
}

// A second line replaces the reflected value, unlike CumulativeReflectionDmg, which adds to a
// field of its own.
void StatusKinds::ReflectDamage(EffectContext &context)
{
	ControllerHook &self = context.self;
	self.reflectDamage = true;
	self.reflectValue = context.line.value;
	self.DisplayEffects("Reflect Damage", "positive", context.line.value, "", nullptr, "");
}

// Each use adds one critical hit and shows the count; the line's value plays no part.
void StatusKinds::GuaranteedCritical(EffectContext &context)
{
	ControllerHook &self = context.self;
	self.guaranteedCritical = true;
	++self.guaranteedCritDmgNumber;
	Say::DisplayPosition(self, context.bm, CRITICAL_AIM_DISPLAY, self.guaranteedCritDmgNumber);
}

void StatusKinds::PreparationState(EffectContext &context)
{
	if (!context.isShow)
		Say::DisplayPosition(context.self, context.bm, PREPARATION_DISPLAY, context.line.value);
}

void StatusKinds::Poison(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	const int v = context.line.value;
	if (context.isShow)
	{
		// Only the announcement grows here: lines of 3 and 2 announce 5 while the real poison
		// stays as it was.
		self.poisonIntentAmount += static_cast<float>(v);
		return;
	}
	// A dodged card poisons nothing and shows nothing.
	if (self.dodgeInThisCard)
	{
		context.displayDone = true;
		return;
	}
	self.poison += static_cast<float>(v);
	// Judged by who played the line, not by who is poisoned: only the player's poison counts
	// towards the achievement.
	if (IsPlayer(context, context.owner))
	{
		self.gameSessionInfo = GameSessionInfo::LoadData();
		// The running total stays on the poisoned combatant. The battle manager holds it just for
		// the check and is then set back to 0: with 4 applied before and 3 now, the check runs
		// with 7.
		self.appliedPoison = Math::Add(self.appliedPoison, v);
		bm.appliedPoison = self.appliedPoison;
		bm.CheckForSpecificAchievements(AchievementType::poison);
		bm.appliedPoison = 0;
	}
	Say::DisplayPosition(self, bm, POISON_DISPLAY, Math::Trunc(self.poison));
	// Kept on the combatant until the poison is undone (found again by its name).
	if (!self.actualPoisonVfx.Get())
		self.InstantiateVfx(bm.poisonVfx, false, false, true);
}

// Values add up, so 4 and then 3 show 7. The "not removable" flag is only ever set here; a later
// line without that text leaves it on.
void StatusKinds::CumulativeReflectionDmg(EffectContext &context)
{
	if (context.isShow)
		return;
	ControllerHook &self = context.self;
	self.reflectionDamage += context.line.value;
	Say::DisplayPosition(self, context.bm, REFLECT_DISPLAY, self.reflectionDamage);
	if (context.line.description == "not removable")
		self.reflectDmgNotRemovable = true;
}

// Works in two ways: a line with a visual effect is shown and hidden by that effect's id, a line
// without one by its description text. In both, a value of -1 means hide.
void StatusKinds::ShowBossEffects(EffectContext &context)
{
	ControllerHook &self = context.self;
	const int v = context.line.value;
	const std::string &desc = context.line.description;
	if (const EffectHolder *display = context.line.visualEffect.Get())
	{
		// Set before the cases are told apart, so the line counts as displayed even when it hides
		// the effect or shows nothing. While isShow is set, the effect appears only if the line
		// asks for it on load.
		context.displayDone = true;
		if (v == -1)
			self.HideDisplayEffect(display->id);
		else if (!context.isShow || context.line.showEffectOnLoad)
		{
			self.DisplayEffects(display->id, std::string(display->TypeText()), 0, "", nullptr, desc);
			if (display->id == "Shieldbreak Brambleskin")
				self.brambleskin = display;
		}
		return;
	}
	if (v == -1)
	{
		self.HideEffect(desc);
		return;
	}
	// "name/information": the information only when the text has exactly two parts.
	const auto slash = desc.find('/');
	const bool twoParts = slash != std::string::npos && desc.find('/', slash + 1) == std::string::npos;
	// "Rage/Hits harder" gives the name "Rage" and the information "Hits harder"; "a/b/c" gives
	// "a" and no information. Without a slash, find returns npos and substr keeps the whole text
	// as the name.
	self.ShowEffects(desc.substr(0, slash), "positive", v, twoParts ? desc.substr(slash + 1) : "", nullptr);
}

void StatusKinds::Bleeding(EffectContext &context)
{
	if (context.isShow)
		return;
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	const EffectHolder *display = context.line.visualEffect.Get();
	if (self.dodgeInThisCard)
	{
		// A dodge adds no bleeding; the display counts as dealt with only if the line has one.
		context.displayDone = display != nullptr;
		return;
	}
	const int v = context.line.value;
	self.bleeding += static_cast<float>(v);
	if (IsPlayer(context, context.owner))
	{
		// Unlike poison, the total is kept by the battle manager across all targets. It is written
		// to the profile before the achievement check.
		bm.appliedBleeding = Math::Add(bm.appliedBleeding, v);
		self.gameSessionInfo = GameSessionInfo::Change(
		    [&](GameSessionInfo &profile) { profile.appliedBleeding = bm.appliedBleeding; });
		bm.CheckForSpecificAchievements(AchievementType::bleeding);
	}
	// The bleeding has already been added at this point; a missing visual effect costs only the
	// display and the effect on the model.
	if (!display)
	{
		Engine::Debug::Log("bleeding with no visual effect assigned");
		return;
	}
	self.DisplayHolder(*display, Math::Trunc(self.bleeding));
	// A new effect object is made only when none is live, so repeated bleeding does not stack
	// them.
	if (!self.actualBleedingVfx.Get())
		self.InstantiateVfx(bm.bleedingVfx, false, false, true);
	context.displayDone = true;
}

// The first use keeps a copy of the line's card as the coating. Each later use ignores the line's
// card and doubles the held one, so a first line of 3 becomes 6, then 12.
void StatusKinds::PoisonByAttack(EffectContext &context)
{
	ControllerHook &self = context.self;
	const CardBase *card = context.line.cardToApply.Get();
	if (!self.poisonByAttack)
	{
		if (!card)
		{
			Engine::Debug::LogError("poisonByAttack: the card " + context.card.cardName +
			                        " names no card to apply");
			return;
		}
		self.poisonByAttack = &Say::KeepCopy(self, *card);
	}
	else
	{
		// A second coating doubles the first line of the coating already held.
		CardBase &held = OwnCopy(self, *self.poisonByAttack);
		// The pointer must follow the copy: OwnCopy may have made a new one, and the doubled value
		// would otherwise sit on a card that is not the coating.
		self.poisonByAttack = &held;
		if (!held.effects.empty())
			held.effects.front().value = Math::Mul(held.effects.front().value, 2);
	}
	if (const EffectHolder *display = context.line.visualEffect.Get())
	{
		// Read after the doubling so the display shows the new amount; a coating without lines
		// shows 0.
		const auto &lines = self.poisonByAttack->effects;
		self.DisplayHolder(*display, lines.empty() ? 0 : lines.front().value);
		context.displayDone = true;
	}
}

// Goes through all enemies whatever the line's target is, passing over dead references and enemies
// without a poison entry.
void StatusKinds::RemoveEnemyPoison(EffectContext &context)
{
	for (const Engine::Ref<ControllerHook> &ref : context.bm.enemyControllers)
		if (ControllerHook *enemy = ref.Get())
			if (StatusEffect *entry = enemy->statusEffects.Find(AttributeType::poison))
				enemy->RemoveStatusEffect(*entry);
}

void StatusKinds::StunEnemy(EffectContext &context)
{
	context.self.StunEnemy(context.self);
}

// Only the exact text "negative" cleanses harmful statuses; any other description strips the
// positive ones.
void StatusKinds::RemoveStatusEffects(EffectContext &context)
{
	if (context.isShow)
		return;
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	if (context.line.description == "negative")
	{
		// The cleanse has to run before HandOn, which builds the card from the lists of deleted
		// statuses and lines.
		self.RemoveNegativeStatus();
		if (const CardBase *copy = HandOn(context, self.deletedStatuses, self.deletedEffects))
			self.ApplyInternalCard(copy, bm, bm.enemyControllers, nullptr, false);
		return;
	}
	self.RemovePositiveStatus();
	// The stripped combatant keeps the copy, but the line's owner applies it, which is how
	// positive statuses change hands. Without an owner nothing is applied.
	if (const CardBase *copy = HandOn(context, self.deletedPosStatuses, self.deletedPosEffects))
		if (ControllerHook *owner = Say::Owner(context))
			owner->ApplyInternalCard(copy, bm, bm.enemyControllers, nullptr, false);
}

void StatusKinds::DisplayTurnEffect(EffectContext &context)
{
	if (context.isShow)
		return;
	const EffectHolder *display = context.line.visualEffect.Get();
	if (!display)
		return;
	// Remembers only the latest turn display; a line without a visual effect leaves the earlier
	// one in place.
	context.self.displayTurnEffect = display;
	context.self.DisplayEffects(display->id, std::string(display->TypeText()), 0, "", nullptr,
	                            context.line.description);
	context.displayDone = true;
}

// Turns poison into the strength of a card. With 5 poison, a value of -1 gives 5 and uses the
// poison up, while a value of 2 gives 10 and leaves it. A description other than "poison" gives 0.
void StatusKinds::ModForBuff(EffectContext &context)
{
	ControllerHook &self = context.self;
	const int v = context.line.value;
	int n = 0;
	if (context.line.description == "poison")
	{
		// Read before the entry is removed, since undoing the status may change the amount.
		const int p = Math::Trunc(self.poison);
		if (v == -1)
		{
			// The poison is spent whole on the card.
			if (StatusEffect *entry = self.statusEffects.Find(AttributeType::poison))
			{
				// The status is undone while its entry still exists, and only then taken out of
				// the store; the other order would leave the reference dangling.
				self.RemoveStatusEffect(*entry);
				self.statusEffects.Remove(AttributeType::poison);
			}
			n = p;
		}
		else
			n = p * v;
	}
	const CardBase *card = context.line.cardToApply.Get();
	if (!card)
		return;
	CardBase &copy = Say::KeepCopy(self, *card);
	// The same number goes into every line of the copy, replacing the authored values.
	for (AttributeHolder &line : copy.effects)
		line.value = n;
	self.ApplyInternalCard(&copy, context.bm, context.bm.enemyControllers, nullptr, false);
}

} // namespace Rivo
