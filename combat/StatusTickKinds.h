#pragma once

#include "combat/KindDispatch.h"
#include "content/AttributeType.h"

#include <functional>
#include <string>

namespace Rivo
{

class BattleManager;
class ControllerHook;
class StatusEffect;

// What a status kind's tick handler gets from the tick it runs in.
struct StatusTickContext
{
	ControllerHook &self; // the combatant that holds the entry
	StatusEffect &entry;
	BattleManager &bm;
	bool ticksPlayedTurn;     // the immediate tick when the status is applied
	std::string &log;         // the tick's console text; written once when the tick is done
	bool displayDone = false; // the kind displayed the entry's own effect: the common display is skipped
};

// The status tick's dispatch: one handler per AttributeType. The handlers are registered in
// RegisterStatusTickKinds (StatusTickKinds.cpp), the one place to add a kind; a kind without a
// handler only runs the common ending of the tick.
class StatusTickKinds
{
public:
	using Handler = KindDispatch<StatusTickContext>::Handler;

	static void Apply(StatusTickContext &context);
	static bool HasHandler(AttributeType kind);
	// A handler the current world uses in place of the table's.
	static void Override(AttributeType kind, std::function<void(StatusTickContext &)> handler);
};

} // namespace Rivo
