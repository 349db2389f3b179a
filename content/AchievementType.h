/*
 * Gives each condition an achievement entry can count a fixed number and a text name, with the
 * names held in an array ordered by those numbers.
 */
#pragma once

#include "content/EnumTable.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Rivo
{

// What one condition entry of an achievement counts. The numbers are stored in content.
enum class AchievementType : std::int32_t
{
	level = 0,
	killBoss = 1,
	damageDone = 2,
	endlessLevel = 3,
	corruption = 4,
	bossFight = 5,
	health = 6,
	bleeding = 7,
	spentBullets = 8,
	poison = 9,
	souls = 10,
	gold = 11,
	exposed = 12,
	winAGame = 13,
	usedRelics = 14,
	cardsInHand = 15,
	killAllTheBosses = 16,
	killAllTheElites = 17,
	killXEnemies = 18,
	gameTime = 19,
	finishABattle = 20,
	unusedAp = 21,
	dmgReceived = 22,
	dontUseRestNode = 23,
	mightInBattle = 24,
	cardsPlayed = 25,
	defenseGained = 26,
	defeatInXTurns = 27,
	dontUseACard = 28,
	dieInBattle = 29,
	completeBattleLog = 30,
};

template <> struct EnumNames<AchievementType>
{
	static constexpr std::string_view typeName = "AchievementType";
	// Position n holds the name of the enumerator with value n: index 13 is "winAGame" and
	// winAGame = 13. A new kind takes the next number and adds its name at the end, with the size
	// raised to match. A name inserted in the middle would shift the ones after it off their
	// numbers.
	static constexpr std::array<std::string_view, 31> names = {
	    "level",
	    "killBoss",
	    "damageDone",
	    "endlessLevel",
	    "corruption",
	    "bossFight",
	    "health",
	    "bleeding",
	    "spentBullets",
	    "poison",
	    "souls",
	    "gold",
	    "exposed",
	    "winAGame",
	    "usedRelics",
	    "cardsInHand",
	    "killAllTheBosses",
	    "killAllTheElites",
	    "killXEnemies",
	    "gameTime",
	    "finishABattle",
	    "unusedAp",
	    "dmgReceived",
	    "dontUseRestNode",
	    "mightInBattle",
	    "cardsPlayed",
	    "defenseGained",
	    "defeatInXTurns",
	    "dontUseACard",
	    "dieInBattle",
	    "completeBattleLog",
	};
};

} // namespace Rivo
