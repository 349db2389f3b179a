#pragma once

#include <string>
#include <string_view>

namespace Rivo
{

class BattleManager;
class CardBase;
class ControllerHook;
class LocalizationUtility;

// What an enemy announces for its next turn: the ability card drawn from its behaviour state, the
// intent icon and tooltip text of the card's first intent tag, and the number beside the icon
// (the damage the player would take, with a repeat count, or the poison it would apply). The
// card's effect lines themselves are counted by the card application in its intent mode.
class Intents
{
public:
	// Icon index in the combatant's intentIcons and English tooltip text of an intent tag name;
	// -1 and empty for a name outside the ten intent kinds.
	static int IconIndex(std::string_view tagName);
	static std::string_view Text(std::string_view tagName);
	// c's first intent tag announces an attack.
	static bool IsAttackIntent(const CardBase *c);

	// The icon and tooltip text of c's first intent tag. A tag outside the intent kinds clears the
	// text and keeps the icon.
	static void SetIntent(ControllerHook &self, const CardBase *c);
	// The number widgets once c's lines were counted: the predicted damage and repeat count of an
	// attack (the counts then move to lastVisualAttack), the poison of a poison intent, else a
	// blank.
	static void ShowIntentNumber(ControllerHook &self, BattleManager &bm, const CardBase &c);
	// The next ability card of the enemy's current state, drawn again while its card type is
	// banned. Null when the state has no card the enemy may play: the draw would never end.
	static const CardBase *DrawAbility(ControllerHook &enemy);
	// Loads c as the enemy's intent; with no card the enemy announces nothing (no icon, no text,
	// a blank number) and will do nothing on its turn.
	static void Announce(ControllerHook &enemy, BattleManager &bm, const CardBase *c);
	// The shown numbers of the last announcement are reset, so the next one counts from zero.
	static void ResetNumbers(ControllerHook &enemy);

	// The intent's tooltip: the icon's sprite name and the intent text, or the texts of the first
	// tag's nameKey and descKey where they are set and the lookup has them.
	struct Tooltip
	{
		std::string title;
		std::string info;
	};
	static Tooltip IntentTooltip(const ControllerHook &enemy, LocalizationUtility *lookup);
};

} // namespace Rivo
