#pragma once

#include <string>
#include <vector>

namespace Rivo
{

class Attribute;
class BattleManager;
class Characters;
class ControllerHook;
struct StatusTickContext;

// The phrases the status tick handlers share: displays by position and the entry's own display,
// the entry's place in the removal queue and the store, the entry's triggered card, sounds, the
// shield gain of a status, tag lists and the texts of the console lines.
class TickPhrases
{
public:
	// Display position n of the battle's general list with value, the entry named or none.
	static void Display(StatusTickContext &context, int position, int value, bool withEntry);
	// The entry's own display with value (and value text); the tick's common display is skipped.
	static void DisplayOwn(StatusTickContext &context, int value, const std::string &valueText = "");
	// The entry's card applied as a triggered card, the ticking combatant being its source.
	static void ApplyEntryCard(StatusTickContext &context);

	// The entry leaves the removal queue (every place it stands in there).
	static void Unqueue(StatusTickContext &context);
	// The entry is queued for removal at the next turn start.
	static void Queue(StatusTickContext &context);
	// The entry leaves the store at once, without being undone.
	static void Drop(StatusTickContext &context);

	// A sound event posted on the combatant's object.
	static void Post(ControllerHook &self, const std::string &event);
	static bool IsPlayer(const ControllerHook &self, const BattleManager &bm);
	// The combatant's own enemy definition; null, with one error line naming the kind, for a
	// combatant without one (the player).
	static Characters *Definition(StatusTickContext &context);

	// A status's shield gain of v points: dexterity + (int)v - nearest(v x frail), not clamped.
	static void GainDefence(ControllerHook &self, float v);

	// Tag lists compared by tag identity.
	static bool Holds(const std::vector<const Attribute *> &list, const Attribute *tag);
	static void Erase(std::vector<const Attribute *> &list, const Attribute *tag);

	// The text of an asset as the console writes one: its name and its type in parentheses.
	static std::string AttributeText(const Attribute *tag);
	static std::string Text(float value);
	static std::string Text(int value);
	// The combatant's name between yellow colour tags, as the status lines open.
	static std::string Yellow(const ControllerHook &self);
};

} // namespace Rivo
