/*
 * Builds the scene around a headless battle that pointer gestures need, then plays cards through
 * it. The constructor makes the camera, limit lines, arrow and pile buttons and hands them to the
 * battle manager; enemies added later get the same collider and indicator as the player. Enemies
 * go in before Start, which deals the first hand. A play turns a hand index into a screen point,
 * queues a gesture on the headless input and steps frames until that queue is idle, so results can
 * be checked as soon as the call returns.
 */
#include "support/CardPlayRig.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "battle/CardInput.h"
#include "combat/ArrowGenerator.h"
#include "combat/ControllerHook.h"
#include "content/FastLookUp.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "shell/InterfaceHook.h"

#include <gtest/gtest.h>

namespace Rivo::Testing
{

namespace
{

constexpr Engine::Vector3 PLAYER_AT{-9, 0, 0};
constexpr float FIRST_ENEMY_X = 3;
// With boxes 2 wide, a step of 3.5 leaves a gap of 1.5 between neighbours, so a point on one enemy
// is not also on the next.
constexpr float ENEMY_SPACING = 3.5f;
constexpr Engine::Vector2 COMBATANT_BOX{2, 3};

void ArrowNode(Engine::GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({24, 24});
	root.AddComponent<Engine::Image>();
}

void ArrowHead(Engine::GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({48, 48});
	root.AddComponent<Engine::Image>();
	Engine::GameObject &pointer = Engine::GameObject::Create("Pointer", root);
	pointer.AddComponent<Engine::RectTransform>();
}

Engine::GameObject &PileButton(const char *name, Engine::Vector3 at)
{
	Engine::GameObject &button = Engine::GameObject::Create(name);
	button.SetLayer(FastLookUp::CARDS_LAYER);
	button.GetTransform().SetPosition(at);
	button.AddComponent<Engine::BoxCollider2D>([](Engine::BoxCollider2D &box) { box.size = {1.5f, 1.5f}; });
	button.AddComponent<InterfaceHook>([&](InterfaceHook &hook) { hook.objectName = name; });
	return button;
}

} // namespace

CardPlayRig::CardPlayRig() : CardPlayRig(HeadlessBattle::Options()) {}

// The base class is constructed first, so the battle and the player that Build reaches for already
// exist.
CardPlayRig::CardPlayRig(const HeadlessBattle::Options &options) : BattleFlow(options)
{
	Build();
}

void CardPlayRig::Build()
{
	BattleManager &bm = Battle();
	Engine::GameObject &camera = Engine::GameObject::Create("Main Camera");
	camera.tag = "MainCamera";
	camera.GetTransform().SetPosition({0, 0, -10});
	camera.AddComponent<Engine::Camera>([](Engine::Camera &c) { c.orthographicSize = 8; });

	limit = &Engine::GameObject::Create("Play Line");
	limit->GetTransform().SetPosition({0, PLAY_LINE_Y, 0});
	lowerLimit = &Engine::GameObject::Create("Cancel Line");
	lowerLimit->GetTransform().SetPosition({0, CANCEL_LINE_Y, 0});
	bm.limit = limit->GetTransform();
	bm.lowerLimit = lowerLimit->GetTransform();
	Engine::GameObject &rotation = Engine::GameObject::Create("Rotation Center");
	rotation.GetTransform().SetPosition({0, -9.9f, 0});
	bm.RotationCenter = rotation.GetTransform();
	// Cards side by side on a flat curve: the pointer meets one card at a time.
	bm.distanceBetween = 4;
	bm.parabolicHeight = 1;

	Engine::GameObject &canvas = Engine::GameObject::Create("Arrow Canvas");
	canvas.AddComponent<Engine::RectTransform>();
	canvas.AddComponent<Engine::Canvas>();
	arrow = &Engine::GameObject::Create("Arrow", canvas);
	arrow->AddComponent<Engine::RectTransform>();
	// The arrow object stays active while the generator is added and is hidden afterwards; the
	// battle manager gets references to both.
	arrowGenerator = &arrow->AddComponent<ArrowGenerator>(
	    [](ArrowGenerator &a)
	    {
		    a.arrowNodeNum = 6;
		    a.arrowNodeTemplate = Engine::Template("Arrow Node", &ArrowNode);
		    a.arrowHeadTemplate = Engine::Template("Arrow Head", &ArrowHead);
	    });
	arrow->SetActive(false);
	bm.arrow = *arrow;
	bm.arrowGen = *arrowGenerator;

	deckButton = &PileButton("Deck", {-12, -6.5f, 0});
	discardButton = &PileButton("Discard", {12, -6.5f, 0});
	vanishButton = &PileButton("Exhausted", {12, 6.5f, 0});
	Equip(Player(), PLAYER_AT);
}

// Adds a collider and a new indicator on each call, so it is meant to run once per combatant. The
// indicator starts hidden, which makes Indicated false until something shows it.
void CardPlayRig::Equip(ControllerHook &combatant, Engine::Vector3 position)
{
	Engine::GameObject &object = combatant.GetGameObject();
	object.GetTransform().SetPosition(position);
	object.SetLayer(FastLookUp::TARGETS_LAYER);
	object.AddComponent<Engine::BoxCollider2D>([](Engine::BoxCollider2D &box) { box.size = COMBATANT_BOX; });
	Engine::GameObject &indicator = Engine::GameObject::Create("Target Indicator", object);
	indicator.SetActive(false);
	combatant.targetIndicator = indicator;
}

ControllerHook &CardPlayRig::AddEnemy(int health, const std::string &name)
{
	ControllerHook &enemy = Headless().AddEnemy(health, name);
	// The x position grows with the count of enemies added: 3, then 6.5, then 10. The count does
	// not go down, so a place is not used twice.
	Equip(enemy, {FIRST_ENEMY_X + ENEMY_SPACING * static_cast<float>(enemies), 0, 0});
	++enemies;
	return enemy;
}

void CardPlayRig::Start()
{
	// The battle start empties the enemy list and would make its own enemies: the rig's come back.
	const std::vector<Engine::Ref<ControllerHook>> placed = Battle().enemyControllers;
	Battle().StartAct();
	// The saved enemies return only when the start left the list empty; enemies it did put there
	// are kept.
	if (Battle().enemyControllers.empty())
		Battle().enemyControllers = placed;
	EXPECT_TRUE(RunUntilInputOpen(15)) << "the card input did not open";
}

bool CardPlayRig::RunUntilInputOpen(float seconds)
{
	// Seconds are turned into frames at 60 per second, so the 15 that Start passes allow 900
	// frames.
	const int frames = static_cast<int>(seconds * 60);
	for (int i = 0; i < frames; ++i)
	{
		const BattleManager &bm = Battle();
		// Open means no standby, no enemy turn and no card still being played; all three must hold
		// in the same frame.
		if (!bm.standby && !bm.enemyTurn && bm.currentCard.Get() == nullptr)
		{
			// Let the hand's tweens settle on their slots.
			Step(30);
			return true;
		}
		Step();
	}
	return false;
}

void CardPlayRig::RunGestures(int frames)
{
	Engine::HeadlessInput &input = Engine::Input::Headless();
	// The limit of 600 frames ends the loop even when a gesture does not finish.
	for (int i = 0; i < 600 && !input.Idle(); ++i)
		Step();
	Step(frames);
}

Engine::Vector2 CardPlayRig::CardPoint(int i) const
{
	// Uses the card's resting place, not its current transform, so a raised or moving card gives
	// the same point.
	return ScreenOf(Hand(i).unhighlight);
}

Engine::Vector2 CardPlayRig::PointOf(const ControllerHook &combatant) const
{
	return ScreenOf(combatant.GetTransform().Position());
}

Engine::Vector2 CardPlayRig::FieldPoint() const
{
	// Height 2 is above the play line at -2 and above the combatants' boxes, which reach 1.5 when
	// centred on their owners; x 0 lies between the player and the first enemy.
	return ScreenOf({0, 2, 0});
}

Engine::Vector2 CardPlayRig::ScreenOf(Engine::Vector3 world)
{
	return CardInput::ScreenPoint(world);
}

void CardPlayRig::DragPlay(int i, Engine::Vector2 to, int frames)
{
	Engine::Input::Headless().Drag(CardPoint(i), to, frames);
	RunGestures();
}

void CardPlayRig::ClickPlay(int i, Engine::Vector2 to)
{
	Engine::HeadlessInput &input = Engine::Input::Headless();
	// The card's point is taken before anything is queued. The wait separates the arrival at the
	// target from the second click.
	input.Click(CardPoint(i));
	input.MoveMouse(to);
	input.Wait(2);
	input.Click(to);
	RunGestures();
}

CardHook &CardPlayRig::Hand(int i) const
{
	const BattleManager &bm = const_cast<CardPlayRig *>(this)->Battle();
	// An index outside the hand, negative ones included, makes at() throw.
	return *bm.handCards.at(static_cast<std::size_t>(i)).Get();
}

bool CardPlayRig::Indicated(const ControllerHook &combatant) const
{
	const Engine::GameObject *indicator = combatant.targetIndicator.Get();
	return indicator && indicator->activeSelf();
}

} // namespace Rivo::Testing
