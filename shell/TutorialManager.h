#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Animator;
class GameObject;
} // namespace Engine

namespace Rivo
{

class CardBase;
class RelicHolder;

// One step of the tutorial battle (scene data): the turn it starts on, the hint it shows, what it
// hides, and the cards to play and active relics to use to complete it. Matched entries are
// removed, so a step's lists are used up in the course of one tutorial.
struct TutorialObjectives
{
	int turnNumber = 0;
	Engine::Ref<Engine::GameObject> turnTutorialObject;
	std::vector<Engine::Ref<Engine::GameObject>> disableObject;
	std::vector<const RelicHolder *> relics;
	std::vector<const CardBase *> cards; // a card twice asks for two plays
	Engine::Ref<Engine::GameObject> activatedObject; // shown on completion; may be unset
	std::vector<Engine::Ref<Engine::GameObject>> disableObjectInComplete;
};

// Walks the player of the first launch through the tutorial battle's objectives: each belongs to
// a turn, shows its hint and is completed by the cards and relics it asks for; a completed step
// hands over to the next on the following frame. The battle reports turns, plays and relic uses.
class TutorialManager : public Engine::Component
{
public:
	// The battle at each player turn from the second on: starts the current objective when its
	// turn has come (the exact turn only).
	void LoadObjective(int turnNumber);
	// Ticks a played card (r null) or a used relic (c null) off the current objective.
	void CheckForTutorialObjective(const CardBase *c, const RelicHolder *r);
	// Moves to objective actualObj when it exists; one asking for relics lets the battle's relics
	// be used.
	void ActivateTurnObjective();
	// The battle, at a turn start at exactly 1 health: shows the end screen.
	void activateEnd();
	// The end screen's control: back to the act screen.
	void ReloadActs();
	// Holds (true) or frees the act map's input while a tutorial hint is shown there.
	void SetStandby(bool state);

	// Authored.
	Engine::Ref<Engine::GameObject> principalDirector;
	Engine::Ref<Engine::Animator> lockedEndTurn; // states "Appear" and "Disappear"
	Engine::Ref<Engine::GameObject> finalScene;
	std::shared_ptr<RelicHolder> tutorialRelic; // the scene's own copy: the battle marks it used
	std::vector<TutorialObjectives> objectives;
	Engine::Ref<Engine::GameObject> tutorial;       // the map's hints, desktop
	Engine::Ref<Engine::GameObject> mobiletutorial; // and mobile layout

	// Running state.
	TutorialObjectives *actualObjective = nullptr;
	int actualObj = 0;
	bool waitingForAction = false;
	bool complete = false;

protected:
	void Awake() override;
	void Start() override;
	void Update() override;

private:
	void RefreshIdle();
};

// Pauses or resumes the battle's card input each time its object becomes active (authored hidden,
// so the first showing pauses).
class SetStandbyCaller : public Engine::Component
{
protected:
	void OnEnable() override;
};

} // namespace Rivo
