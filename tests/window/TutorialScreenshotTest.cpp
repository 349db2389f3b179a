#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "battle/CardInput.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "engine/Button.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/sdl/Screenshot.h"
#include "run/SessionManager.h"
#include "shell/RelicUI.h"
#include "shell/TutorialManager.h"
#include "shell/UIManager.h"
#include "support/RunLaunch.h"
#include "support/TempPath.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::RunLaunch;

namespace
{

enum class Style
{
	followsHints, // plays what the hint asks, then ends the turn
	othersFirst,  // plays every other card it can afford before the asked ones
	endsEarly,    // taps the end-turn control before doing anything else each turn
};

constexpr Engine::Vector3 FIELD_POINT{-3, 2.5f, 0};

// A first-time player of the tutorial, through the same touches a person makes: drags cards from
// their resting place, taps the relic icon and the end-turn control.
class TutorialPlayer : public Engine::Component
{
public:
	Style style = Style::followsHints;
	bool mouse = false; // clicks and drags with the mouse instead of a finger
	bool hold = false;  // stands still while a picture is taken
	int endTaps = 0;
	int eatenEndTaps = 0; // taps on the locked control that ended no turn
	std::vector<std::string> log;

protected:
	void Update() override
	{
		BattleManager *bm = BattleManager::singleton.Get();
		TutorialManager *tutorial = bm ? bm->tutorialManager.Get() : nullptr;
		if (hold || !bm || !tutorial || !bm->battleInitialized || bm->breakForTutorial ||
		    Engine::IsActiveInHierarchy(tutorial->finalScene))
			return;
		Engine::HeadlessInput &input = Engine::Input::Headless();
		// With the mouse a card carried onto the field stays in hand until a click there puts it down.
		if (mouse && bm->currentCard && input.Idle() && carriedTo)
		{
			input.Click(*carriedTo);
			carriedTo.reset();
			return;
		}
		if (bm->standby || bm->enemyTurn || bm->isEnemyTurn || bm->currentCard || !input.Idle())
		{
			quiet = 0;
			return;
		}
		if (++quiet < SETTLE_FRAMES)
			return;
		quiet = 0;
		if (pendingEnd >= 0)
		{
			// The last tap ended no turn: the lock took it.
			if (bm->fightTurn == pendingEnd)
				++eatenEndTaps;
			pendingEnd = -1;
		}
		if (style == Style::endsEarly && triedEarly != bm->fightTurn)
		{
			triedEarly = bm->fightTurn;
			return EndTurn(*bm);
		}
		const TutorialObjectives *step = tutorial->waitingForAction ? tutorial->actualObjective : nullptr;
		const auto asked = [step](const CardHook &card)
		{
			return step && std::any_of(step->cards.begin(), step->cards.end(), [&](const CardBase *c)
			                           { return c && c->cardName == card.cardBase->cardName; });
		};
		CardHook *other = nullptr;
		CardHook *wanted = nullptr;
		for (const auto &ref : bm->handCards)
			if (CardHook *card = ref.Get(); card && card->cardBase && card->cardBase->cardCost <= bm->actionPoints)
			{
				if (asked(*card))
					wanted = wanted ? wanted : card;
				else
					other = other ? other : card;
			}
		CardHook *pick = style == Style::othersFirst && other ? other : wanted;
		if (pick)
			return Play(*bm, *pick);
		if (step && !step->relics.empty())
		{
			// The icon opens its tooltip; the relic is used from the tooltip's button.
			if (Engine::GameObject *use = Testing::FindShown("Use"))
			{
				log.push_back("T" + std::to_string(bm->fightTurn) + " use");
				Press(Testing::ScreenCentre(*use));
				return;
			}
			for (RelicUI *icon : Engine::GameObject::FindAll<RelicUI>())
				if (icon->relicHolder && icon->relicHolder->name == step->relics.front()->name &&
				    icon->GetGameObject().activeInHierarchy())
				{
					log.push_back("T" + std::to_string(bm->fightTurn) + " ring " + icon->relicHolder->name);
					Press(Testing::ScreenCentre(icon->GetGameObject()));
					return;
				}
		}
		EndTurn(*bm);
	}

private:
	static constexpr int SETTLE_FRAMES = 20;

	void Play(BattleManager &bm, CardHook &card)
	{
		Engine::Vector3 to = FIELD_POINT;
		if (card.cardBase->targetType == TargetType::enemy && !bm.enemyControllers.empty())
			if (ControllerHook *enemy = bm.enemyControllers.front().Get())
				if (const Engine::BoxCollider2D *box = enemy->collider.Get())
					to = Engine::Vector3(box->bounds().Center().x, box->bounds().Center().y, 0);
		log.push_back("T" + std::to_string(bm.fightTurn) + " AP " + std::to_string(bm.actionPoints) + " play " +
		              card.cardBase->cardName);
		const Engine::Vector2 from = CardInput::ScreenPoint(card.unhighlight);
		if (mouse)
		{
			Engine::Input::Headless().MouseDrag(from, CardInput::ScreenPoint(to), 10);
			carriedTo = CardInput::ScreenPoint(to);
		}
		else
			Engine::Input::Headless().Drag(from, CardInput::ScreenPoint(to), 10);
	}
	void EndTurn(BattleManager &bm)
	{
		Engine::Button *button = bm.userInterface ? bm.userInterface->endTurnButton.Get() : nullptr;
		if (!button || !button->interactable())
			return;
		log.push_back("T" + std::to_string(bm.fightTurn) + " end");
		++endTaps;
		pendingEnd = bm.fightTurn;
		Press(Testing::ScreenCentre(button->GetGameObject()));
	}
	void Press(Engine::Vector2 at)
	{
		if (mouse)
			Engine::Input::Headless().Click(at);
		else
			Engine::Input::Headless().Tap(at);
	}

	int quiet = 0;
	std::optional<Engine::Vector2> carriedTo;
	int triedEarly = -1;
	int pendingEnd = -1;
};

bool Shot(Engine::HeadlessApp &app, const std::string &file, int width, int height)
{
	const std::filesystem::path path = Engine::Screenshot::Folder() / file;
	return Engine::Screenshot::Take(app.GetWorld(), path, width, height) && std::filesystem::file_size(path) > 10000u;
}

struct Sizes
{
	int width, height;
	const char *tag;
};
constexpr Sizes SIZES[] = {{1920, 1080, "16x9"}, {1600, 1200, "4x3"}};

// The picture at both screen shapes: stem-16x9.png and stem-4x3.png.
void ShootBoth(Engine::HeadlessApp &app, const std::string &stem)
{
	for (const Sizes &size : SIZES)
		EXPECT_TRUE(Shot(app, stem + "-" + size.tag + ".png", size.width, size.height)) << stem;
}


// The title goes once the battle scene is in, and the battle's fade from black, which takes the
// touches while it lasts, ends over the tutorial's opening panel.
bool ReachTheOpeningPanel(RunLaunch &launch, const std::vector<std::string> &scenes)
{
	return launch.RunUntil(
	    [&]
	    {
		    const BattleManager *bm = BattleManager::singleton.Get();
		    return bm && bm->tutorialManager && bm->battleInitialized && Testing::FindShown("Welcome") &&
		           !Engine::IsActiveInHierarchy(bm->transition) &&
		           std::find(scenes.begin(), scenes.end(), "unload Main") != scenes.end();
	    },
	    10);
}

} // namespace

// The first launch, from a fresh data folder: the title's new game and name go through the loading
// screen into the tutorial battle; each kind of player meets every hint and reaches the end screen at
// exactly 1 health, whose control opens the act screen. The follower's run is photographed at both
// screen shapes: each hint, the lock and the end screen.
TEST(TutorialScreenshot, EveryKindOfPlayerEndsAtOneHealthAndGoesOnToTheActs)
{
	// The one who plays other cards first does it all with the mouse; the others by touch.
	for (const auto &[style, mouse] : {std::pair{Style::followsHints, false}, std::pair{Style::othersFirst, true},
	                                   std::pair{Style::endsEarly, false}})
	{
		const bool photograph = style == Style::followsHints;
		SCOPED_TRACE(std::to_string(static_cast<int>(style)) + (mouse ? " by mouse" : " by touch"));
		const Testing::TempFolder temp("tutorial-first-launch");
		const std::filesystem::path &folder = temp.Path();
		std::vector<std::string> scenes;
		std::unique_ptr<Engine::Screenshot> shot;
		RunLaunch launch(folder, scenes, [&] { shot = std::make_unique<Engine::Screenshot>(); }, true);
		ASSERT_TRUE(SessionManager::singleton().loadTutorial);
		launch.Tap("NEW GAME");
		launch.Tap("CONFIRM");
		if (photograph)
			ShootBoth(launch.App(), "tutorial-0-loading");
		ASSERT_TRUE(ReachTheOpeningPanel(launch, scenes));
		BattleManager &bm = *BattleManager::singleton.Get();
		TutorialManager &tutorial = *bm.tutorialManager.Get();
		EXPECT_TRUE(bm.breakForTutorial); // the opening panel holds the cards
		if (photograph)
			ShootBoth(launch.App(), "tutorial-1-welcome");
		if (mouse)
		{
			Testing::ClickOn("Begin");
			launch.RunFor(0.1f);
		}
		else
			launch.Tap("BEGIN THE LESSON");
		EXPECT_FALSE(Testing::FindShown("Welcome"));
		EXPECT_FALSE(bm.breakForTutorial);

		TutorialPlayer &player = Engine::GameObject::Create("Tutorial Player").AddComponent<TutorialPlayer>(
		    [&](TutorialPlayer &p)
		    {
			    p.style = style;
			    p.mouse = mouse;
		    });
		int photographed = -1;
		const bool ended = launch.RunUntil(
		    [&]
		    {
			    if (photograph && tutorial.waitingForAction && tutorial.actualObj != photographed && !bm.standby &&
			        !bm.isEnemyTurn)
			    {
				    photographed = tutorial.actualObj;
				    player.hold = true;
				    launch.App().RunFor(0.6f);
				    ShootBoth(launch.App(), "tutorial-" + std::to_string(2 + photographed) + "-hint");
				    // The hint's goal and line leave the player's panel and the battle log readable.
				    for (const char *box : {"Goal", "Dialogue"})
					    if (const Engine::GameObject *shown = Testing::FindShown(box))
					    {
						    for (const char *other : {"Battle Console", "Player Panel"})
							    EXPECT_FALSE(Testing::ScreenBoxOf(*shown).Overlaps(Testing::ScreenBoxOf(*Testing::FindShown(other))))
							        << box << " over " << other;
					    }
				    player.hold = false;
			    }
			    return Engine::IsActiveInHierarchy(tutorial.finalScene);
		    },
		    300);
		std::string played;
		for (const std::string &line : player.log)
			played += line + "\n";
		ASSERT_TRUE(ended) << played;
		EXPECT_EQ(bm.playerController->health, 1) << played;
		EXPECT_TRUE(bm.breakForTutorial);
		EXPECT_EQ(tutorial.actualObj, static_cast<int>(tutorial.objectives.size())) << played;
		if (style == Style::endsEarly)
		{
			EXPECT_GE(player.eatenEndTaps, 1) << played;
		}
		EXPECT_TRUE(SessionManager::singleton().sessionDeck.empty()); // the run's deck is built anew
		launch.RunFor(1);
		if (photograph)
			ShootBoth(launch.App(), "tutorial-9-end");
		if (mouse)
			Testing::ClickOn("Continue");
		else
			launch.Tap("CHOOSE YOUR ROAD");
		ASSERT_TRUE(launch.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Acts"); }, 10));
		if (!photograph)
			continue;
		// The act screen after the lesson takes a choice: the first act goes to the battle scene, the
		// lesson's map hint to come (its map stands in here: TutorialMapHint shows the hint).
		launch.RunFor(2);
		launch.EnterRegion("Crimson Forest");
		EXPECT_FALSE(SessionManager::singleton().loadTutorial);
		EXPECT_TRUE(SessionManager::singleton().loadTutorial2);
		EXPECT_TRUE(launch.RunUntil(
		    [] { return BattleManager::singleton && Engine::SceneManager::IsSceneLoaded("Forest Scene 1"); }, 20));
	}
}

// A first-time player who would rather not take the lesson: the tutorial's settings button opens the
// battle's settings, whose skip button ends the tutorial and opens the act screen.
TEST(TutorialScreenshot, TheSettingsSkipButtonLeavesTheTutorialForTheActs)
{
	const Testing::TempFolder temp("tutorial-skip");
	const std::filesystem::path &folder = temp.Path();
	std::vector<std::string> scenes;
	std::unique_ptr<Engine::Screenshot> shot;
	RunLaunch launch(folder, scenes, [&] { shot = std::make_unique<Engine::Screenshot>(); }, true);
	launch.Tap("NEW GAME");
	launch.Tap("CONFIRM");
	ASSERT_TRUE(ReachTheOpeningPanel(launch, scenes));
	launch.Tap("BEGIN THE LESSON");
	ASSERT_TRUE(Testing::TapOn("Settings Tutorial"));
	launch.RunFor(0.5f);
	ShootBoth(launch.App(), "tutorial-settings");
	launch.Tap("SKIP TUTORIAL");
	ASSERT_TRUE(launch.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Acts"); }, 10));
	const SessionManager &run = SessionManager::singleton();
	EXPECT_FALSE(run.loadTutorial);
	EXPECT_FALSE(run.loadTutorial2);
	EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Forest Scene 1"));
}
