/*
 * Carries out card effects on the action points and on the turn itself. Current and maximum points
 * belong to the BattleManager, and SetApInfo is called after they change. Points meant for the
 * next turn wait in extraActionPoints on a combatant instead.
 */
#include "combat/TurnKinds.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/KindPhrases.h"
#include "content/CardBase.h"
#include "engine/Log.h"

namespace Rivo
{

namespace
{

using Say = KindPhrases;

// The display position that CatchABreath hands to DisplayPosition.
constexpr int NEXT_TURN_POINTS_DISPLAY = 4;

} // namespace

void TurnKinds::ActionPoints(EffectContext &context)
{
	BattleManager &bm = context.bm;
	const int v = context.line.value;
	// These points go to the player's controller, not to context.self, and nothing is stored when
	// there is no player.
	if (context.line.description == "extra")
	{
		// Given at the next turn start.
		if (ControllerHook *player = bm.playerController.Get())
			player->extraActionPoints = CombatMath::Add(player->extraActionPoints, v);
		return;
	}
	bm.actionPoints = CombatMath::Add(bm.actionPoints, v);
	bm.SetApInfo();
	Engine::Debug::Log("AUMENTANDO POINTS IN AttributeType.action_points EN " + context.self.Name());
	// The owner is named when there is one, otherwise the combatant the effect runs on.
	const std::string &owner = context.owner ? context.owner->Name() : context.self.Name();
	context.log += "\n<color=green>" + owner + "</color> gained <color=green>" + Say::Text(v) +
	               "</color> Energy Points with " + context.card.cardName;
}

void TurnKinds::CatchABreath(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	self.StartRoutine(self.EndTurn(bm));
	// The unspent points and one more come back next turn.
	self.extraActionPoints = bm.actionPoints + 1;
	// With 2 points unspent, 3 are stored and shown.
	Say::DisplayPosition(self, bm, NEXT_TURN_POINTS_DISPLAY, self.extraActionPoints);
	self.hideApEffects = true;
	self.hideNextTurn = 0;
}

void TurnKinds::EndTurn(EffectContext &context)
{
	context.self.StartRoutine(context.self.EndTurn(context.bm));
}

void TurnKinds::SetMaxAp(EffectContext &context)
{
	BattleManager &bm = context.bm;
	bm.maxActionPoints += context.line.value;
	// The points are refilled, not just raised: at 1 of 3, a value of 1 gives 4 of 4.
	bm.actionPoints = bm.maxActionPoints;
	bm.SetApInfo();
}

// A new limit replaces the old one instead of adding to it.
void TurnKinds::CardsToPlayLimit(EffectContext &context)
{
	// After v more cards the turn's action points drop to 0.
	context.self.limitOfCards = context.line.value;
	Say::SpendChamber(context, nullptr, true);
}

} // namespace Rivo
