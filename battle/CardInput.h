#pragma once

#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class Collider2D;
}

namespace Rivo
{

class BattleManager;
class CardHook;
class ControllerHook;

// The battle's per-frame pointer and touch input (BattleManager::Update): combatant tooltips,
// the pile viewers, the card zoom, the hover highlight of hand cards, the pick-up checks with
// their refusals, and the hand-over of a held card to the targeting (BattleManager::
// TargetSelecting) or to the open discard selection.
//
// Two branches, chosen each frame by where the latest input came from, so one build plays well
// with either: touches (finger ids from 1) run the touch branch, the mouse (its left button is
// touch 0, and its moves and right button) the desktop branch.
//   Desktop: a left click on a hand card picks it up, the card follows the mouse, the next left
//   click drops it (over the field: played; below the play line: back to the hand); a card aimed
//   at an enemy is played by a click over the enemy; the right button cancels a held card, or,
//   with no card held, zooms the hand card under the mouse; hovering a combatant opens its tooltip.
//   Touch: a finger on a hand card picks it up, the card follows the finger, lifting it plays or
//   returns the card; a finger held still on a combatant opens its tooltip.
// Input is closed while the battle's standby or enemyTurn is set (the deal, the enemy turn, the
// end of the match), while the settings or the tutorial pause it, and while the card zoom is open.
//
// Playing card i of the hand onto target t from a script (tests, the bot), through the engine's
// headless input (Engine::Input::Headless()), once input is open (!standby && !enemyTurn):
//   a = CardInput::ScreenPoint(hand card i's unhighlight position), its resting place;
//   b = CardInput::ScreenPoint(t): an enemy's or the player's position, for a field card any
//       point above the play line (BattleManager::limit), for a card aimed at another hand card
//       that card's resting place.
//   Touch:   Drag(a, b, n) with n >= 10 frames: down on the card (picked up), moved (an enemy card
//            flies to the centre once it crosses the play line and the arrow follows the finger),
//            lifted over b (played).
//   Desktop: Click(a); MoveMouse(b); Wait(2); Click(b).
// The refusals ("You don't have enough action points", ...) show in the battle's error box
// (errorContainerText) with the error sound; nothing is held after one.
class CardInput
{
public:
	// One frame of input.
	static void Frame(BattleManager &bm);

	// The screen pixel of a world point under the main camera (the origin without a camera).
	static Engine::Vector2 ScreenPoint(Engine::Vector3 world);
	// The world point under a screen pixel (on the z = 0 plane).
	static Engine::Vector3 WorldPoint(Engine::Vector2 screen);
	// The card or combatant a collider belongs to (on its object or an ancestor), or null.
	static CardHook *CardOf(const Engine::Collider2D *hit);
	static ControllerHook *CombatantOf(const Engine::Collider2D *hit);

	// This frame's input as the battle reads it, after the branch was chosen.
	static bool LeftPressed(const BattleManager &bm);
	static bool LeftReleased(const BattleManager &bm);
	static bool RightPressed(const BattleManager &bm);
	// A finger is down now (a lifted finger's last frame does not count).
	static bool FingerDown();

private:
	static void ChooseBranch(BattleManager &bm);
	static void MobileRelicTooltip(BattleManager &bm);
	// targets: the layer mask of the combatants' colliders.
	static void CombatantTooltip(BattleManager &bm, Engine::Vector3 world, std::uint32_t targets);
	static void NoCardHeld(BattleManager &bm, Engine::Collider2D *hit, std::size_t hits);
	// The checks made when a hand card is pressed on; true when it was picked up.
	static bool PickUp(BattleManager &bm, CardHook &card);
	static void PileViewer(BattleManager &bm, Engine::Collider2D *hit);
	static void ChooseForDiscard(BattleManager &bm);
};

} // namespace Rivo
