#pragma once

#include "support/BattleFlow.h"

#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Rivo
{
class ArrowGenerator;
class CardHook;
class ControllerHook;
} // namespace Rivo

namespace Rivo::Testing
{

// A battle whose cards are played by gestures, as a person plays them: BattleFlow with a main
// camera, the play line and the aim's cancel line, the targeting arrow, pointer colliders and
// target indicators on the player and the enemies, the pile buttons, and the hand laid out so
// that no two cards overlap. Gestures go through the engine's headless input.
//
//     CardPlayRig rig;
//     rig.SetDeck({STRIKE}, 10);
//     ControllerHook &enemy = rig.AddEnemy(40);
//     rig.Start();                          // the first hand is dealt, input is open
//     rig.DragPlay(0, rig.PointOf(enemy));  // touch: down on card 0, lifted over the enemy
//     rig.ClickPlay(0, rig.PointOf(enemy)); // mouse: click the card, click the enemy
class CardPlayRig : public BattleFlow
{
public:
	CardPlayRig();
	explicit CardPlayRig(const HeadlessBattle::Options &options);

	// An enemy on the field, right of the player, with its pointer collider and indicator.
	ControllerHook &AddEnemy(int health, const std::string &name = "");
	// Starts the battle and runs until the first hand is dealt and input is open.
	void Start();
	// Runs until the card input is open (false when it does not open within the time).
	bool RunUntilInputOpen(float seconds = 10);
	// Plays the queued gestures to their end, then frames more frames.
	void RunGestures(int frames = 2);

	// Screen points: hand card i at its resting place, a combatant, a point over the field.
	Engine::Vector2 CardPoint(int i) const;
	Engine::Vector2 PointOf(const ControllerHook &combatant) const;
	Engine::Vector2 FieldPoint() const;
	static Engine::Vector2 ScreenOf(Engine::Vector3 world);

	// Touch: a finger down on card i, moved to the point over frames, lifted.
	void DragPlay(int i, Engine::Vector2 to, int frames = 12);
	// Mouse: a click on card i, the mouse moved to the point, a click there.
	void ClickPlay(int i, Engine::Vector2 to);

	CardHook &Hand(int i) const;
	bool Indicated(const ControllerHook &combatant) const;

	Engine::GameObject *limit = nullptr;
	Engine::GameObject *lowerLimit = nullptr;
	Engine::GameObject *arrow = nullptr;
	ArrowGenerator *arrowGenerator = nullptr;
	Engine::GameObject *deckButton = nullptr;
	Engine::GameObject *discardButton = nullptr;
	Engine::GameObject *vanishButton = nullptr;

	static constexpr float PLAY_LINE_Y = -2;
	static constexpr float CANCEL_LINE_Y = -3.5f;

private:
	void Build();
	void Equip(ControllerHook &combatant, Engine::Vector3 position);
	int enemies = 0;
};

} // namespace Rivo::Testing
