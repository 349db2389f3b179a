#pragma once

#include "content/ActTables.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Rivo
{

class CardBase;
class ImprovementHolder;

// The rules behind the run modifiers a battle applies (soul-store improvements, corruption and act
// progress), as plain functions over the tables, so they hold without a battle. The battle manager
// applies what they choose (BattleModifiers.cpp).
class RunModifiers
{
public:
	// The two improvements the battle knows by name.
	static constexpr std::string_view HEALTH_IMPROVEMENT = "+ 5hp";
	static constexpr std::string_view ENDLESS_IMPROVEMENT = "+5% Endless Damage";

	// A card acts only once on a combatant when it is ethereal, or for the player's lists also
	// when it vanishes (exhaust); every other card acts each time its list is applied.
	static bool IsOnceOnly(const CardBase &card, bool playerList);
	// Whether the card acts now on the combatant whose once-only record is applied; a once-only
	// card acting now is recorded. Cards are compared as the same definition.
	static bool TakeOnce(const CardBase &card, std::vector<const CardBase *> &applied, bool playerList);

	// The act-progress cards of the completed acts, in completion order: the act completed at
	// position k gives element k of each non-empty list of its row (row act - 1). An act without a
	// row, or a list too short for the position, is reported and gives nothing from that list.
	struct ActProgress
	{
		std::vector<const CardBase *> enemyEffects;
		std::vector<const CardBase *> playerEffects;
	};
	static ActProgress CollectActProgress(const std::vector<ActTables::PermanentEffects> &table,
	                                      const std::vector<int> &completeActs);

	// The cards an owned improvement applies: every card of tier 0 up to its owned tier, in order.
	// Empty when it owns no tier; empty and reported when it has no tiers or its owned tier lies
	// past them (a save from other content).
	static std::vector<const CardBase *> ImprovementCards(const ImprovementHolder &improvement);
	// The endless improvement's card: an own copy of the first card of its first tier whose first
	// status value is raised by valueModifier for each owned tier. Null (reported) when the
	// improvement has no such card or status.
	static std::shared_ptr<CardBase> EndlessCard(const ImprovementHolder &improvement);
};

} // namespace Rivo
