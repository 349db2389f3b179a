#pragma once

#include "combat/KindDispatch.h"
#include "content/AttributeType.h"

#include <cstddef>
#include <functional>
#include <string>

namespace Rivo
{

class AttributeHolder;
class BattleManager;
class CardBase;
class ControllerHook;

// What an effect line's handler gets from the card application it runs in.
struct EffectContext
{
	ControllerHook &self;  // the combatant the card is applied to
	ControllerHook *owner; // the card's owner; may be absent for a few triggered cards
	BattleManager &bm;
	const CardBase &card;
	const AttributeHolder &line;
	std::size_t lineIndex;
	bool isShow;                 // the card is only announced as an intent
	bool repeated;               // this application is a repeat made by the frame
	bool internalCard;           // a triggered or repeated application
	std::string &log;            // the application's console text; written once when the card is done
	bool displayDone = false;    // the kind showed its own display: the line's generic display is skipped
	bool endApplication = false; // the kind ends the whole application after this line
};

// The card-effect interpreter's dispatch: one handler per AttributeType. The handlers come from the
// kind table (EffectKindTable.cpp), the one place to add a kind; a kind without a handler does
// nothing.
class EffectKinds
{
public:
	using Handler = KindDispatch<EffectContext>::Handler;

	// Runs the handler of the line's kind, if there is one.
	static void Apply(EffectContext &context);
	static bool HasHandler(AttributeType kind);
	// A handler the current world uses in place of the table's.
	static void Override(AttributeType kind, std::function<void(EffectContext &)> handler);
};

} // namespace Rivo
