#pragma once

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Ref.h"
#include "engine/TweenPath.h"
#include "engine/Vector3.h"

#include <string>
#include <vector>

namespace Engine
{
class Transform;
}

namespace Rivo
{

class CardHook;

// The tweens of a card object: the deal into the hand, the flight to the discard pile, the hover
// preview and its return, plain moves, scales and rotations. Every tween starts at once and runs
// on its own; nothing waits for it. The settings of each kind of tween are authored on the card
// template; no operation changes them.
class CardMovement : public Engine::Component
{
public:
	// The settings of one kind of tween: target (position, scale or Euler angles), duration, and
	// for the start-up path its waypoints, type and mode. ease is read from movement only.
	struct Movement
	{
		Engine::Vector3 finalPosition;
		float duration = 0;
		std::vector<Engine::Vector3> waypoints;
		Engine::PathType type = Engine::PathType::Linear;
		Engine::PathMode mode = Engine::PathMode::Full3D;
		Engine::Ease ease = Engine::DEFAULT_EASE;
	};

	// A position as the arrival report writes it: each axis as "%f" prints it, "(x, y, z)".
	static std::string PositionText(Engine::Vector3 v);

	// A move, then a scale to positiveScale; posts "Card_Deal_Play".
	void DeckToHand(Engine::Vector3 finalPos);
	// A move, then a scale to addScale (a card added outside the deal).
	void DeckToHandadditional(Engine::Vector3 finalPos);
	// Rotation, move and a scale to negativeScale; start is not used.
	void HandToDiscard(Engine::Vector3 start, Engine::Vector3 finalPos);
	// A move over movement.duration; on arrival the position is set exactly.
	void MoveCard(Engine::Vector3 finalPos);
	void MoveCardToPos(const Engine::Transform &position);
	void MoveCardToPresetPoint();
	// The held card following the pointer: an instant move; "Card_Select_Play" once.
	void MoveInstantly(Engine::Vector3 finalPos);
	void ScaleCard(const Movement &m);
	void Scale();
	// To rotate.finalPosition, the angles taken literally.
	void RotateCard();
	void Rotation(int times);
	// The hover preview and the return from it.
	void ScalePreview();
	void Descale();
	void Path();

	// Authored.
	bool deck = false; // run the path tween when first active
	Movement movement;
	Movement positiveScale;
	Movement negativeScale;
	Movement previewScale;
	Movement addScale;
	Movement descale;
	Movement rotate;
	Movement path;

	// State.
	bool hoverSoundHasTriggered = false;
	bool moveSoundHasTriggered = false;
	bool scaleAvailable = true;
	Engine::Ref<CardHook> cardHook;
	float movementTime = 0; // movement.duration, copied when first active

protected:
	void Awake() override;
	void OnEnable() override;

private:
	void Post(const char *event);
	bool becameActive = false;
	Engine::Vector3 arrival; // the latest MoveCard's end, for its arrival report
};

} // namespace Rivo
