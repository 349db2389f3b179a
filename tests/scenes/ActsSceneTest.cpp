/*
 * Drives the act selection screen from outside, as a player would: tap a region, press play, let
 * time pass, then read what is shown, heard or loaded. Each screen starts its own headless app,
 * and the run state is set before the scene boots because the completed acts shape what it shows.
 * Results are read from the screen's widgets, the run and audio singletons, the recorded sound
 * posts and the scene manager. Acts are numbered from 1, while the screen's lists start at 0.
 */
#include "audio/AudioCalls.h"
#include "audio/AudioManager.h"
#include "content/registerContentTypes.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "run/ActUI.h"
#include "run/ActsUIManager.h"
#include "run/ScaleStatsHook.h"
#include "run/SessionManager.h"
#include "scenes/ActsScene.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Rivo;

namespace
{

// The act screen of a run: a fresh headless app with the shipped content, the run state set up
// as asked, "Acts" built and started.
class ActsScreen
{
public:
	// The order matters: the content and scenes are registered and the run is filled in before
	// Boot. The tutorial is switched off ahead of setUp, so a test can still turn it on.
	explicit ActsScreen(std::function<void(SessionManager &)> setUp = {})
	{
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		app = std::make_unique<Engine::HeadlessApp>(options);
		RegisterContentTypes();
		ActsScene::Register();
		ForestScene1::Register();
		MapCopyScene::Register();
		SessionManager &run = SessionManager::singleton();
		run.loadTutorial = false;
		if (setUp)
			setUp(run);
		app->Boot(ActsScene::NAME);
		app->Step(2);
	}

	// Looked up anew at each call and dereferenced at once, so the act scene must still be loaded.
	// After the handover to the battle scene it must not be called.
	ActsUIManager &Screen() const { return *Engine::GameObject::FindFirst<ActsUIManager>(); }
	ActUI &Region(int act) const { return *Screen().buttons[static_cast<std::size_t>(act - 1)]->GetGameObject().GetComponent<ActUI>(); }

	// Projects the region's world position through the main camera and taps that point, so the
	// test goes through the input path instead of calling a handler. The steps afterwards let the
	// app process the tap.
	void Tap(int act)
	{
		const Engine::Vector3 world = Region(act).GetTransform().Position();
		const Engine::Vector3 screen = Engine::Camera::main()->WorldToScreenPoint(world);
		Engine::Input::Headless().Tap({screen.x, screen.y});
		app->Step(3);
	}

	// An empty result means that no error is visible; text left in a hidden box does not count.
	std::string Error() const
	{
		const Engine::GameObject *box = Screen().errorContainer.Get();
		return box && box->activeInHierarchy() ? Screen().errorText->text() : std::string();
	}

	std::string Shown(const Engine::Ref<Engine::Text> &text) const { return text->text(); }

	std::unique_ptr<Engine::HeadlessApp> app;
};

} // namespace

TEST(ActsScene, PlayRefusesWithoutARegionAClosedCastleOrACompletedRegion)
{
	struct Case
	{
		const char *name;
		std::vector<int> completed;
		int tap; // 0: none
		const char *message;
		bool errorSound;
	};
	const Case cases[] = {
	    {"no region tapped", {}, 0, "You must choose a camp", false},
	    {"the castle with regions left", {1, 2}, 5, "You must complete all other camps to unlock Zevozeze Razado", true},
	    {"a completed region", {1, 2}, 2, "This camp is already completed", true},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		ActsScreen acts([&](SessionManager &run) { run.completeActs = c.completed; });
		if (c.tap)
			acts.Tap(c.tap);
		// Counted after the tap and just before play, so the comparison below sees only what the
		// play press adds.
		const int errors = Rivo::Testing::PostsOf("General_Error_Play");
		acts.Screen().PlayOnMobile();
		EXPECT_EQ(acts.Error(), c.message);
		EXPECT_EQ(Rivo::Testing::PostsOf("General_Error_Play"), errors + (c.errorSound ? 1 : 0));
		// A refused press must leave the choice open and the loading screen off, so the player can
		// pick another region.
		EXPECT_FALSE(acts.Screen().selectedAct);
		EXPECT_FALSE(acts.Screen().loadingScreen->activeSelf());
		// The message goes away without input; 1.1 s is enough for it to be hidden.
		acts.app->RunFor(1.1f);
		EXPECT_EQ(acts.Error(), "");
	}
}

TEST(ActsScene, TappingARegionShowsItsLegendAndSoundsOneRegionAtATime)
{
	ActsScreen acts;
	ActsUIManager &screen = acts.Screen();
	acts.Tap(3);
	// A region goes by two names: the legend shows Tani Town, while the hook, and later the run's
	// actName, hold Oni no Tani. Mixing them up breaks one side or the other.
	EXPECT_EQ(acts.Shown(screen.regionName), "Tani Town");
	EXPECT_EQ(acts.Shown(screen.mobileFactionTitle), "The Oni Daimyo");
	EXPECT_EQ(screen.hook->act, 3);
	EXPECT_EQ(screen.hook->region, "Oni no Tani");
	EXPECT_TRUE(screen.oniNoTaniIsTriggered);
	const int ambience = Rivo::Testing::PostsOf("OniNoTani_NodeAMB");
	EXPECT_EQ(ambience, 1);

	// The same region again changes nothing; another stops the first one's sound before its own.
	acts.Tap(3);
	EXPECT_EQ(Rivo::Testing::PostsOf("OniNoTani_NodeAMB"), 1);
	acts.Tap(1);
	EXPECT_EQ(acts.Shown(screen.regionName), "Crimson Forest");
	// The names are gathered in the order they were posted, so comparing the two positions
	// compares time. Both must be found first, or an end iterator would make the order
	// meaningless.
	std::vector<std::string> posts;
	for (const auto &call : Rivo::Testing::Recording().CallsOf("Post"))
		posts.push_back(call.name);
	const auto stop = std::find(posts.begin(), posts.end(), "OniNoTani_NodeAMB_Stop");
	const auto start = std::find(posts.begin(), posts.end(), "CrimsonForest_NodeAMB");
	ASSERT_NE(stop, posts.end());
	ASSERT_NE(start, posts.end());
	EXPECT_LT(stop, start);
	EXPECT_FALSE(screen.oniNoTaniIsTriggered);
	EXPECT_TRUE(screen.crimsonForestIsTriggered);
}

TEST(ActsScene, PlayingARegionWritesTheRunAndHandsOverToTheBattleScene)
{
	ActsScreen acts([](SessionManager &run) { run.completeActs = {1}; });
	acts.Tap(3);
	acts.Screen().PlayOnMobile();
	const SessionManager &run = SessionManager::singleton();
	EXPECT_EQ(run.currentAct, 3);
	EXPECT_EQ(run.actName, "Oni no Tani");
	EXPECT_EQ(AudioManager::AM().currentMap, "Tani Town");
	EXPECT_TRUE(acts.Screen().selectedAct);
	EXPECT_TRUE(acts.Screen().loadingScreen->activeSelf());
	EXPECT_FALSE(acts.Screen().canvas->activeSelf());
	EXPECT_FALSE(acts.Screen().mainScreenWorld->activeSelf());
	EXPECT_TRUE(acts.Screen().loadingCharacters[0]->activeSelf());
	EXPECT_FALSE(acts.Screen().loadingCharacters[1]->activeSelf());
	// After the choice the legend stays.
	acts.Tap(4);
	EXPECT_EQ(acts.Shown(acts.Screen().regionName), "Tani Town");

	// 3 s later the battle scene is added; once it stands, the act screen goes.
	acts.app->RunFor(2.5f);
	// The two checks bracket the delay: not loaded after about 2.5 s, loaded after about 3.5 s.
	// From here on only the scene manager is asked, since the act screen is gone.
	EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded(ForestScene1::NAME));
	acts.app->RunFor(1.0f);
	EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded(ForestScene1::NAME));
	EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded(ActsScene::NAME));
}

TEST(ActsScene, FreedRegionsShowTheirCurseByCompletionOrderAndTheLastRayFades)
{
	ActsScreen acts([](SessionManager &run) {
		// The order of this list is the order of completion and decides the strength of each
		// curse; sorting it would swap the texts expected below. Act 3, first, gives 2 and 3
		// block, and act 1, second, gives 4 and 4 with the numeral II.
		run.completeActs = {3, 1};
		run.selectedLevel = 12;
	});
	ActsUIManager &screen = acts.Screen();
	EXPECT_FALSE(screen.mobileEnemyBuffsParent->activeSelf());
	acts.app->RunFor(1.1f);
	ASSERT_TRUE(screen.mobileEnemyBuffsParent->activeSelf());
	// Act 3 was freed first: entry 0 of its row (block 2, then 3); act 1 second: entry 1.
	EXPECT_EQ(acts.Shown(screen.mobilePermanentBuffText[2]),
	          "Enemies gain 2 block at the start of every turn.\nYou start every battle with 3 block.");
	EXPECT_EQ(acts.Shown(screen.mobilePermanentBuffText[0]),
	          "Enemies gain 4 block at the start of every turn.\nYou start every battle with 4 block.");
	EXPECT_EQ(acts.Shown(screen.mobilePermanentBuffNameText[0]), "Lingering Curse II\nRegion Blessing II");
	// Act 2 is not completed, so its entry stays hidden even though the parent is shown.
	EXPECT_FALSE(screen.mobileEnemyBuffsParent->GetTransform().GetChild(1)->GetGameObject().activeSelf());

	// The ray of the region freed first is gone; the last one's fades 2 s after the screen opened.
	EXPECT_FALSE(screen.corruptionRay[2]->GetGameObject().activeSelf());
	EXPECT_TRUE(screen.corruptionRay[0]->GetGameObject().activeSelf());
	EXPECT_TRUE(screen.corruptionRay[1]->GetGameObject().activeSelf());
	acts.app->RunFor(2.5f);
	// About 3.6 s have now passed, beyond the 2 s mark. The fade is seen on the ray's first child,
	// not on the ray object checked above; act 2, still to be freed, keeps its ray.
	EXPECT_FALSE(screen.corruptionRay[0]->GetGameObject().GetTransform().GetChild(0)->GetGameObject().activeSelf());
	EXPECT_TRUE(screen.corruptionRay[1]->GetGameObject().GetTransform().GetChild(0)->GetGameObject().activeSelf());

	// Completed regions are no longer interactive and lose their seal.
	EXPECT_FALSE(screen.buttons[0]->interactable());
	EXPECT_FALSE(screen.buttons[0]->GetGameObject().GetTransform().GetChild(0)->GetGameObject().activeSelf());
	EXPECT_TRUE(screen.buttons[1]->interactable());
}

TEST(ActsScene, AfterFourRegionsTheDomeBreaksAndTheCastleOpens)
{
	ActsScreen acts([](SessionManager &run) { run.completeActs = {1, 2, 3, 4}; });
	ActsUIManager &screen = acts.Screen();
	// The counterpart of the refused castle above: with all four other regions completed, the same
	// tap and play press go through and set act 5.
	EXPECT_TRUE(acts.Region(5).enabled);
	EXPECT_FALSE(screen.dome->GetGameObject().activeSelf());
	EXPECT_TRUE(screen.destroyedDome->GetGameObject().activeSelf());
	acts.Tap(5);
	screen.PlayOnMobile();
	EXPECT_EQ(acts.Error(), "");
	EXPECT_EQ(SessionManager::singleton().currentAct, 5);
	EXPECT_EQ(SessionManager::singleton().actName, "Zevozeze Razado");
}
