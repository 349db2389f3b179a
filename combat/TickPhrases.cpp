/*
 * Gives the status tick handlers their shared steps for displays, cards, sounds, tag lists and
 * console text. An entry can stand in two places on its combatant: the store, where it lives, and
 * the toRemoveEffects queue, where it waits to go; Queue, Unqueue and Drop change these.
 * DisplayOwn also reports back to the tick through displayDone in the shared context.
 */
#include "combat/TickPhrases.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/StatusTickKinds.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "engine/Log.h"

#include <algorithm>

namespace Rivo
{

void TickPhrases::Display(StatusTickContext &context, int position, int value, bool withEntry)
{
	context.self.DisplayGeneralEffect(context.bm, position, value, withEntry ? &context.entry : nullptr);
}

void TickPhrases::DisplayOwn(StatusTickContext &context, int value, const std::string &valueText)
{
	// Without a visual effect displayDone keeps its value, so the entry does not suppress the
	// common display by itself.
	const EffectHolder *own = context.entry.visualEffect.Get();
	if (!own)
		return;
	context.self.DisplayEffects(own->id, std::string(own->TypeText()), value, "", nullptr, valueText);
	context.displayDone = true;
}

void TickPhrases::ApplyEntryCard(StatusTickContext &context)
{
	const CardBase *card = context.entry.card.Get();
	if (!card)
	{
		Engine::Debug::LogError(std::string(EnumName(context.entry.attributeType)) + ": the status on " +
		                        context.self.Name() + " names no card to apply");
		return;
	}
	context.self.ApplyInternalCard(card, context.bm, context.bm.enemyControllers, nullptr, false);
}

void TickPhrases::Unqueue(StatusTickContext &context)
{
	// Compares addresses, so another entry of the same kind stays queued. All matches go because
	// Queue does not look for one already there.
	std::erase_if(context.self.toRemoveEffects,
	              [&](const StatusStore::Entry &queued) { return queued.get() == &context.entry; });
}

void TickPhrases::Queue(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	// The queue holds the store's own pointers while the context has a plain reference, so the
	// pointer is fetched again by kind. That lookup needs the entry to be still in the store,
	// hence the test first.
	if (self.statusEffects.Holds(context.entry))
		self.toRemoveEffects.push_back(self.statusEffects.Get(context.entry.attributeType));
}

void TickPhrases::Drop(StatusTickContext &context)
{
	ControllerHook &self = context.self;
	// Remove takes a kind, not an entry, so the same test as in Queue comes first.
	if (self.statusEffects.Holds(context.entry))
		self.statusEffects.Remove(context.entry.attributeType);
}

void TickPhrases::Post(ControllerHook &self, const std::string &event)
{
	AudioManager::AM().PostEventAtLocation(event, self.GetGameObject());
}

bool TickPhrases::IsPlayer(const ControllerHook &self, const BattleManager &bm)
{
	return bm.playerController.Get() == &self;
}

Characters *TickPhrases::Definition(StatusTickContext &context)
{
	if (!context.self.character)
		Engine::Debug::LogError(std::string(EnumName(context.entry.attributeType)) + ": " +
		                        context.self.Name() + " has no enemy definition");
	// Null is still returned after the error line, so the caller has to test the result.
	return context.self.character.get();
}

void TickPhrases::GainDefence(ControllerHook &self, float v)
{
	// v is cut to a whole number, but the frail part is rounded. With dexterity 2, v 5 and frail
	// 0.25 the gain is 2 + 5 - 1 = 6. A large frail can make the gain negative and lower the
	// defence.
	self.defense = CombatMath::Add(self.defense, CombatMath::Sub(CombatMath::Add(self.dexterity, CombatMath::Trunc(v)), CombatMath::Rnd(v * self.frail)));
}

bool TickPhrases::Holds(const std::vector<const Attribute *> &list, const Attribute *tag)
{
	return std::any_of(list.begin(), list.end(),
	                   [&](const Attribute *held) { return Attribute::SameTag(held, tag); });
}

void TickPhrases::Erase(std::vector<const Attribute *> &list, const Attribute *tag)
{
	// Only the first match is erased: a tag listed twice is still held once afterwards.
	const auto found = std::find_if(list.begin(), list.end(),
	                                [&](const Attribute *held) { return Attribute::SameTag(held, tag); });
	if (found != list.end())
		list.erase(found);
}

std::string TickPhrases::AttributeText(const Attribute *tag)
{
	// An unset tag is written as the word null, so a log line can be built without testing the tag
	// first.
	if (!tag)
		return "null";
	return std::string(tag->Name()) + " (" + std::string(Attribute::TYPE) + ")";
}

std::string TickPhrases::Text(float value)
{
	return CombatMath::Text(value);
}

std::string TickPhrases::Text(int value)
{
	return CombatMath::Text(value);
}

std::string TickPhrases::Yellow(const ControllerHook &self)
{
	return "\n<color=yellow>" + self.Name() + "</color>";
}

} // namespace Rivo
