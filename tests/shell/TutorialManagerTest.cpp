/*
 * Checks how the tutorial moves through its authored steps as cards, relics and turn numbers are
 * reported to it. A fixture builds a headless battle, turns short step descriptions into the
 * manager's objectives and then switches the manager on. Its helpers pass one player action to the
 * manager and advance the battle, so the tests read the resulting step index, live flag, lock
 * animation and object visibility after the frame that handles it. One table of scripts covers
 * completion and ordering, and the remaining tests cover visibility, special steps, an empty list,
 * a battle outside the tutorial and the input pause.
 */
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "run/SessionManager.h"
#include "shell/TutorialManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

struct StepSpec
{
	// The turn on which the step goes live. It must be matched exactly, so a step for turn 3 does
	// not start on turn 2.
	int turn;
	// Names must be keys of the fixture's card map, "Cut" or "Guard". Duplicates count: {"Cut",
	// "Cut"} asks for two plays.
	std::vector<std::string> cards;
	std::vector<std::string> relics;
	bool showsObject = false;
};

// A tutorial of authored steps in a headless battle: each step's hint, the object it shows on
// completion and an object it hides, and the lock over the end-turn control.
class Tutorial
{
public:
	explicit Tutorial(const std::vector<StepSpec> &steps)
	{
		// Must be set before the manager is switched on, because outside a tutorial run the
		// manager stays idle.
		battle.Run().loadTutorial = true;
		// The states loop, so "Disappear" is still playing when a test checks it some frames after
		// the unlock.
		battle.Define<Engine::AnimatorController>("Animators/Test/Lock", R"({"parameters": [], "defaultState": "Locked",
			"states": [{"name": "Locked", "length": 1, "loop": true}, {"name": "Appear", "length": 1, "loop": true},
			           {"name": "Disappear", "length": 1, "loop": true}]})");
		for (const char *name : {"Cut", "Guard"})
			card[name] = &battle.DefineCard(std::string(R"({"cardName": ")") + name + R"("})");
		for (const char *name : {"Bell", "Fan"})
			relic[name] = &battle.Define<RelicHolder>(std::string("Relics/Test/") + name,
			                                         std::string(R"({"name": ")") + name +
			                                             R"(", "activeRelicEffects": [{"effects": "drawCards", "value": 1}]})");
		Engine::GameObject &lockObject = Engine::GameObject::Create("Lock");
		lock = &lockObject.AddComponent<Engine::Animator>(
		    [](Engine::Animator &a) { a.controller = Engine::Resources::Load<Engine::AnimatorController>("Animators/Test/Lock"); });
		Engine::GameObject &director = Engine::GameObject::Create("Director");
		// Starts inactive, so finding it active later shows that the manager switched it on.
		director.SetActive(false);
		Engine::GameObject &managerObject = Engine::GameObject::Create("Tutorial Manager");
		// Kept inactive while its fields and objectives are filled in, so the manager is only
		// switched on with the complete list.
		managerObject.SetActive(false);
		manager = &managerObject.AddComponent<TutorialManager>();
		manager->principalDirector = director;
		manager->lockedEndTurn = *lock;
		for (std::size_t i = 0; i < steps.size(); ++i)
		{
			TutorialObjectives objective;
			objective.turnNumber = steps[i].turn;
			// The step index ends each object's name, as in "Hint 0", and the public Shown()
			// rebuilds that name to find the object.
			objective.turnTutorialObject = Hidden("Hint " + std::to_string(i));
			objective.disableObject = {Shown("Distraction " + std::to_string(i))};
			objective.disableObjectInComplete = {Shown("Leftover " + std::to_string(i))};
			if (steps[i].showsObject)
				objective.activatedObject = Hidden("Shown on completion " + std::to_string(i));
			// at() throws for a name that was not defined above, so a mistyped step fails here
			// instead of storing a null card.
			for (const std::string &name : steps[i].cards)
				objective.cards.push_back(card.at(name));
			for (const std::string &name : steps[i].relics)
				objective.relics.push_back(relic.at(name));
			manager->objectives.push_back(std::move(objective));
		}
		managerObject.SetActive(true);
		battle.Step();
	}
	// Puts the flag back while the battle member still exists, since members are destroyed after
	// this body.
	~Tutorial() { battle.Run().loadTutorial = false; }

	// Reports the card with no relic. The step afterwards is needed because completion takes
	// effect on the next frame.
	void Play(const std::string &name)
	{
		manager->CheckForTutorialObjective(card.at(name), nullptr);
		battle.Step();
	}
	void Use(const std::string &name)
	{
		manager->CheckForTutorialObjective(nullptr, relic.at(name));
		battle.Step();
	}
	void Turn(int number)
	{
		manager->LoadObjective(number);
		battle.Step();
	}
	bool Unlocked() const { return lock->IsPlaying("Disappear"); }
	// Looks up what the private overload or Hidden() created. An object that is not found counts
	// as not shown, so a misspelt name would satisfy an EXPECT_FALSE.
	bool Shown(std::size_t step, const char *what) const
	{
		Engine::GameObject *object = Engine::GameObject::Find(std::string(what) + " " + std::to_string(step));
		return object && object->activeSelf();
	}

	// Declared first, so it outlives the other members, whose raw pointers refer to things defined
	// or created alongside it and own nothing.
	HeadlessBattle battle;
	TutorialManager *manager = nullptr;
	Engine::Animator *lock = nullptr;
	std::map<std::string, CardBase *> card;
	std::map<std::string, RelicHolder *> relic;

private:
	Engine::GameObject &Hidden(const std::string &name)
	{
		Engine::GameObject &object = Engine::GameObject::Create(name);
		object.SetActive(false);
		return object;
	}
	Engine::GameObject &Shown(const std::string &name) { return Engine::GameObject::Create(name); }
};

} // namespace

// The objective script: what the player does, and where the tutorial then stands.
TEST(TutorialManager, ObjectiveScript)
{
	struct Case
	{
		const char *name;
		std::vector<StepSpec> steps;
		std::function<void(Tutorial &)> act;
		int actualObj;      // the step now current
		bool waiting;       // it is live
		bool unlocked;      // the end-turn lock played "Disappear"
	};
	const std::vector<Case> cases = {
	    {"the asked card completes the first step on the next frame",
	     {{1, {"Cut"}, {}}, {2, {"Guard"}, {}}}, [](Tutorial &t) { t.Play("Cut"); }, 1, false, true},
	    {"another card changes nothing", {{1, {"Cut"}, {}}, {2, {}, {}}}, [](Tutorial &t) { t.Play("Guard"); }, 0, true,
	     false},
	    {"a card asked twice needs its second play", {{1, {"Cut", "Cut"}, {}}, {2, {}, {}}},
	     [](Tutorial &t) { t.Play("Cut"); }, 0, true, false},
	    {"the second play of a card asked twice completes", {{1, {"Cut", "Cut"}, {}}, {2, {}, {}}},
	     [](Tutorial &t)
	     {
		     t.Play("Cut");
		     t.Play("Cut");
	     },
	     1, false, true},
	    {"a card and a relic: the card alone is not enough", {{1, {"Cut"}, {"Bell"}}, {2, {}, {}}},
	     [](Tutorial &t) { t.Play("Cut"); }, 0, true, false},
	    {"a card and a relic, card first", {{1, {"Cut"}, {"Bell"}}, {2, {}, {}}},
	     [](Tutorial &t)
	     {
		     t.Play("Cut");
		     t.Use("Bell");
	     },
	     1, false, true},
	    {"a card and a relic, relic first", {{1, {"Cut"}, {"Bell"}}, {2, {}, {}}},
	     [](Tutorial &t)
	     {
		     t.Use("Bell");
		     t.Play("Cut");
	     },
	     1, false, true},
	    {"another relic does not count", {{1, {}, {"Bell"}}, {2, {}, {}}}, [](Tutorial &t) { t.Use("Fan"); }, 0, true,
	     false},
	    {"a step with empty lists is met by any card", {{1, {}, {}}, {2, {}, {}}}, [](Tutorial &t) { t.Play("Guard"); },
	     1, false, true},
	    {"a step showing an object keeps the lock", {{1, {"Cut"}, {}, true}, {2, {}, {}}},
	     [](Tutorial &t) { t.Play("Cut"); }, 1, false, false},
	    {"the next step waits for its exact turn", {{1, {"Cut"}, {}}, {3, {"Guard"}, {}}},
	     [](Tutorial &t)
	     {
		     // The first step completes and the index becomes 1, but that step is for turn 3, so
		     // turn 2 leaves it waiting and not live.
		     t.Play("Cut");
		     t.Turn(2);
	     },
	     1, false, true},
	    {"its turn makes it live", {{1, {"Cut"}, {}}, {2, {"Guard"}, {}}},
	     [](Tutorial &t)
	     {
		     t.Play("Cut");
		     t.Turn(2);
	     },
	     1, true, true},
	    {"a card played before its step's turn is already ticked off", {{1, {"Cut"}, {}}, {2, {"Guard"}, {}}, {3, {}, {}}},
	     [](Tutorial &t)
	     {
		     // "Cut" completes step 0, then "Guard" is ticked off for step 1 before its turn. When
		     // turn 2 arrives nothing is left to ask, so the index goes on to 2, whose own turn is
		     // 3.
		     t.Play("Cut");
		     t.Play("Guard");
		     t.Turn(2);
	     },
	     2, false, true},
	    {"after the last step the index passes the list", {{1, {"Cut"}, {}}},
	     [](Tutorial &t) { t.Play("Cut"); }, 1, false, true},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		// A fresh battle and manager for each case, so no progress carries over.
		Tutorial t(c.steps);
		EXPECT_TRUE(t.manager->principalDirector->activeSelf());
		c.act(t);
		EXPECT_EQ(t.manager->actualObj, c.actualObj);
		EXPECT_EQ(t.manager->waitingForAction, c.waiting);
		EXPECT_EQ(t.Unlocked(), c.unlocked);
		// After the last step the index passes the list while actualObjective stays on the last
		// entry: one step and index 1 give min(1, 0) = 0. Each case needs at least one step, or
		// this would become -1 before the cast.
		const std::size_t current = static_cast<std::size_t>(std::min<int>(c.actualObj, static_cast<int>(c.steps.size()) - 1));
		EXPECT_EQ(t.manager->actualObjective, &t.manager->objectives[current]);
	}
}

// A completed step hides its hint and leftovers and shows its object; a started one shows its
// hint and hides what distracts.
TEST(TutorialManager, CompletionAndStartMoveTheObjects)
{
	Tutorial t({{1, {"Cut"}, {}, true}, {2, {"Guard"}, {}}});
	// Checked before the step starts, so that its later absence can be put down to the start.
	EXPECT_TRUE(t.Shown(1, "Distraction"));
	t.Play("Cut");
	EXPECT_TRUE(t.Shown(0, "Shown on completion"));
	EXPECT_FALSE(t.Shown(0, "Leftover"));
	t.Turn(2);
	EXPECT_TRUE(t.Shown(1, "Hint"));
	EXPECT_FALSE(t.Shown(1, "Distraction"));
	EXPECT_TRUE(t.battle.Log().Contains("actual obj turn: 2 TurnNmber BM: 2"));
	EXPECT_TRUE(t.battle.Log().Contains("Inside Tutorial Update"));
}

// The step with index 3 drops the end-turn lock even when it shows an object.
TEST(TutorialManager, TheFourthStepUnlocksEvenWithAnObject)
{
	Tutorial t({{1, {}, {}}, {2, {}, {}}, {3, {}, {}}, {4, {"Cut"}, {}, true}, {5, {}, {}}});
	for (int turn = 2; turn <= 4; ++turn)
	{
		// Steps 0 to 2 have empty lists, so any card completes them. Turn 2 then makes index 1
		// live, turn 3 index 2 and turn 4 index 3.
		t.Play("Guard");
		// Completing a step without an object has just played "Disappear". Moving the lock off it
		// means the final check can only pass through the fourth step's own completion.
		t.lock->Play("Appear");
		t.Turn(turn);
	}
	ASSERT_EQ(t.manager->actualObj, 3);
	t.Play("Cut");
	EXPECT_EQ(t.manager->actualObj, 4);
	EXPECT_TRUE(t.Unlocked());
}

// A step asking for a relic lets the battle's relics be used once it is current.
TEST(TutorialManager, ARelicStepAllowsRelics)
{
	Tutorial t({{1, {"Cut"}, {}}, {2, {}, {"Bell"}}});
	EXPECT_FALSE(t.battle.Battle().relicTarget);
	t.Play("Cut");
	// No turn has been reported yet, so relics are allowed as soon as the step is current, before
	// it goes live on turn 2.
	EXPECT_TRUE(t.battle.Battle().relicTarget);
}

// Without steps: one error, and the battle's reports change nothing.
TEST(TutorialManager, NoStepsIsOneErrorAndNothingElse)
{
	Tutorial t({});
	EXPECT_EQ(t.battle.Log().CountContaining("The tutorial has no objectives"), 1u);
	t.Play("Cut");
	t.Turn(2);
	t.manager->ActivateTurnObjective();
	EXPECT_EQ(t.manager->actualObjective, nullptr);
}

// Outside the tutorial the manager of the battle scene stays idle.
TEST(TutorialManager, IdleOutsideTheTutorial)
{
	HeadlessBattle battle;
	Engine::GameObject &director = Engine::GameObject::Create("Director");
	director.SetActive(false);
	TutorialManager &manager = Engine::GameObject::Create("Tutorial Manager").AddComponent<TutorialManager>(
	    [&](TutorialManager &m)
	    {
		    m.principalDirector = director;
		    // One default objective, so the manager's idleness is not due to an empty list.
		    m.objectives.emplace_back();
	    });
	battle.Step();
	EXPECT_FALSE(director.activeSelf());
	EXPECT_FALSE(manager.waitingForAction);
}

// Each showing of the object pauses, then resumes, the battle's card input.
TEST(TutorialManager, SetStandbyCallerTogglesTheInputPause)
{
	HeadlessBattle battle;
	Engine::GameObject &object = Engine::GameObject::Create("Pause");
	// Inactive before the component is added, so the first showing is the one in the loop.
	object.SetActive(false);
	object.AddComponent<SetStandbyCaller>();
	std::vector<bool> paused;
	for (int i = 0; i < 2; ++i)
	{
		object.SetActive(true);
		// Read while the object is shown. The expected true, then false also means that hiding it
		// does not toggle the pause, or the second reading would be true again.
		paused.push_back(battle.Battle().breakForTutorial);
		object.SetActive(false);
	}
	EXPECT_EQ(paused, (std::vector<bool>{true, false}));
}
