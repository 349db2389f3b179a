#pragma once

#include "content/ContentEnums.h"

#include <span>

namespace Rivo
{

class Attribute;
class CardBase;

// What a card's conditions check reads of the combatant asked about and of its battle. The
// battle fills one in (the spans point into its own lists and must outlive the check); outside a
// battle the defaults stand: no states, nothing killed, an empty chamber, no enemies, an empty
// draw pile.
struct RequirementContext
{
	// The combatant.
	std::span<const Attribute *const> playerStates;
	int killedUnit = 0;
	int lastRoundKilledUnit = 0;

	// The battle.
	int demonicBullets = 0;
	int maxDemonicAmmo = 0;
	int playerDemonicBulletConsumed = 0;        // of the battle's player combatant
	std::span<const RankType> enemyRanks;       // the rank of each enemy's definition
	std::span<const CardBase *const> deckCards; // the draw pile
	// The battle's player combatant, against which draw-pile cards are checked; null when the
	// combatant asked about is the player.
	const RequirementContext *player = nullptr;
};

} // namespace Rivo
