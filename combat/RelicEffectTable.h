#pragma once

#include "content/Effects.h"
#include "content/RelicHolder.h"

#include <span>
#include <string_view>

namespace Rivo
{

class BattleManager;
class ControllerHook;

// What a relic line's handler works on: the holder (the player's combatant), the battle, the relic
// and the line itself. The line is the held relic's own, not a copy: a setMaxHealth line counts
// its limit down on it.
struct RelicContext
{
	ControllerHook &self;
	BattleManager &bm;
	RelicHolder &relic;
	RelicHolder::RelicEffects &line;
};

// What every Effects kind does, in one table in kind order: the passive handler run when the
// relic is applied (at acquisition and at each player-turn start), the undo handler run when it
// is used up or lost, and the active handler run when the player uses it. A null handler does
// nothing; kinds that act nowhere (59, 69, 70) have none at all.
class RelicEffectTable
{
public:
	using Handler = void (*)(RelicContext &);

	struct Row
	{
		Effects kind;
		Handler passive;
		Handler undo;
		Handler active;
		std::string_view family; // where the handlers live, for readers of the table
	};

	// Every kind once, row n holding kind n.
	static std::span<const Row> Rows();
	// The row of a kind; null for a number outside the enumeration.
	static const Row *Find(Effects kind);

	// Runs the line's handler of that role, if it has one.
	static void Passive(RelicContext &context);
	static void Undo(RelicContext &context);
	static void Active(RelicContext &context);
};

} // namespace Rivo
