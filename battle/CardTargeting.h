#pragma once

namespace Rivo
{

class BattleManager;
class CardHook;
class ControllerHook;

// The held card between its pick-up and its play (BattleManager::TargetSelecting): following
// the pointer, the play line and the target indicators, the flight to the centre and the arrow
// of a card aimed at an enemy, the aim at another hand card, the release, going back to the
// hand, and the cancels.
class CardTargeting
{
public:
	// The requirement outline of a card for an aimed enemy, or, without one, for any enemy.
	static void Outline(const BattleManager &bm, CardHook &card, const ControllerHook *enemy);
	// The held card returns to its place in the hand and is no longer held.
	static void GoBack(BattleManager &bm, CardHook &card);

	// The aim at an enemy, every frame while the arrow is shown; true when the card was played
	// (or the aim ended) and nothing more happens this frame.
	static bool Aim(BattleManager &bm, CardHook &card, ControllerHook *combatant, bool hitSomething,
	                bool &playTestHeld);
	// The cancels at the end of a frame of holding.
	static void Cancel(BattleManager &bm, CardHook *card);
};

} // namespace Rivo
