/*
 * Drives the map scene with simulated mouse and touch input, lets the app run some frames, then
 * reads back the scroll height, the highlights, the legends and the run state. Each test builds
 * its own MapScene from seed 7 before it touches a manager, because the managers are reached
 * through singletons. The same seed keeps node ids such as ID00 and ID10 meaningful across the
 * tests. Input calls are followed by Step or RunFor before a result is read, and the helpers below
 * turn nodes into screen points and read the state the input should change.
 */
#include "support/MapScene.h"
#include "support/UiTaps.h"

#include "audio/AudioCalls.h"
#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/Characters.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/HeadlessInput.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "run/MapManager.h"
#include "run/MapPoint.h"
#include "run/SessionManager.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

using namespace Rivo;
using Rivo::Testing::MapScene;

namespace
{

MapScene::Options Seed(int seed)
{
	MapScene::Options options;
	options.seed = seed;
	return options;
}

// Projects through the map's own camera from the node's current position, so a point worked out
// before a scroll no longer hits the node after it. The depth is dropped.
Engine::Vector2 ScreenOf(const MapScene &scene, const MapPoint &node)
{
	const Engine::Vector3 p = scene.Map().cameraUI->WorldToScreenPoint(node.GetTransform().Position());
	return {p.x, p.y};
}

// Scrolling and centring both move the map manager's object, so its height alone tells where the
// map stands.
float MapY(const MapScene &scene)
{
	return scene.Map().mapManager->GetTransform().Position().y;
}

bool Highlighted(const MapPoint &node)
{
	return node.Part(MapPoint::HIGHLIGHT)->activeSelf();
}

// A node of the map that is neither available nor completed.
MapPoint &LockedNode(MapScene &scene)
{
	// Position 2 lies beyond the first nodes of the paths, which are the ones a new map unlocks.
	for (MapPoint *node : scene.Map().AllNodes())
		if (!node->isUnlocked && !node->complete && node->nodePosition == 2)
			return *node;
	// Reached only when no node at position 2 is locked; the last node of the list then stands in.
	return *scene.Map().AllNodes().back();
}

} // namespace

TEST(MapInput, DraggingScrollsWithinTheLimitsAndTheEndlessMapStaysPut)
{
	MapScene scene(Seed(7));
	const MapManager &map = scene.Map();
	// The default limits, grown by 73 % of themselves at start-up; the map opens at its top.
	EXPECT_NEAR(map.mapLimit.x, -14 * 1.73f, 1e-4f);
	// The high limit is 6 * 1.73 = 10.38 and the low one -14 * 1.73 = -24.22, which gives the map
	// 34.6 units of travel.
	EXPECT_NEAR(map.mapLimit.y, 6 * 1.73f, 1e-4f);
	EXPECT_NEAR(MapY(scene), map.mapLimit.y, 1e-4f);

	// A finger held far below where it went down pulls the map down, never past the low limit.
	Engine::HeadlessInput &input = Engine::Input::Headless();
	// 600 frames at 60 a second take ten seconds, so the run of 10.5 seconds below covers the
	// whole drag and its release.
	input.Drag({960, 900}, {960, 100}, 600);
	scene.App().RunFor(10.5f);
	EXPECT_NEAR(MapY(scene), map.mapLimit.x, 1e-4f);
	// ... and back up, never past the high limit.
	input.Drag({960, 100}, {960, 1000}, 600);
	scene.App().RunFor(10.5f);
	EXPECT_NEAR(MapY(scene), map.mapLimit.y, 1e-4f);

	// A short drag moves it by distance x speed x frame time, frame by frame.
	const float before = MapY(scene);
	input.Drag({960, 600}, {960, 500}, 10);
	scene.App().RunFor(0.3f);
	EXPECT_LT(MapY(scene), before);
	// An upper bound, not the exact distance: the finger is at most 100 pixels from its start in
	// each of the 10 frames, so the map moves by less than 100 * speed * 10 / 60. The real sum is
	// smaller because the distance grows from zero.
	EXPECT_GT(MapY(scene), before - 100 * map.speedMultiplier * 10.0f / 60.0f - 1e-3f);

	SessionManager::singleton().endlessMode = true;
	const float held = MapY(scene);
	input.Drag({960, 900}, {960, 100}, 60);
	scene.App().RunFor(1.5f);
	// Compared exactly, without a tolerance: in endless mode the drag may not move the map even
	// slightly.
	EXPECT_EQ(MapY(scene), held);
}

TEST(MapInput, HoveringShadesOneNodeAtATimeAndATapEntersAnAvailableOne)
{
	MapScene scene(Seed(7));
	MapPoint &first = *scene.Node("ID00");
	MapPoint &other = *scene.Node("ID10");
	Engine::HeadlessInput &input = Engine::Input::Headless();
	input.MoveMouse(ScreenOf(scene, first));
	scene.App().Step(2);
	EXPECT_TRUE(Highlighted(first));
	EXPECT_EQ(scene.Map().lastShadedPoint.Get(), &first);
	// The hover sound once per hover.
	EXPECT_EQ(Rivo::Testing::PostsOf("Map_Node_Hover_Play"), 1);

	// Goes straight from one node to the next, so the old highlight has to go out in the same move
	// that lights the new one.
	input.MoveMouse(ScreenOf(scene, other));
	scene.App().Step(2);
	EXPECT_FALSE(Highlighted(first));
	EXPECT_TRUE(Highlighted(other));
	// A spot at the left edge with no node under it: the remembered node must become null as well,
	// not just lose its highlight.
	input.MoveMouse({5, 540});
	scene.App().Step(2);
	EXPECT_FALSE(Highlighted(other));
	EXPECT_EQ(scene.Map().lastShadedPoint.Get(), nullptr);

	// A tap on a locked node does nothing; on an available one it enters it.
	MapPoint &locked = LockedNode(scene);
	input.Tap(ScreenOf(scene, locked));
	scene.App().Step(3);
	// Until a node is entered the run keeps selectingBattle true and currentMapPoint empty; the
	// tap below flips the first and fills the second.
	EXPECT_TRUE(SessionManager::singleton().selectingBattle);
	EXPECT_EQ(SessionManager::singleton().currentMapPoint, "");
	input.Tap(ScreenOf(scene, other));
	scene.App().Step(3);
	EXPECT_EQ(SessionManager::singleton().currentMapPoint, "ID10");
	EXPECT_FALSE(SessionManager::singleton().selectingBattle);
	EXPECT_EQ(Rivo::Testing::PostsOf(AudioManager::AM().battleMap_BegainBattle), 1);
}

TEST(MapInput, NothingIsPickedWhileAPanelIsOpenOrTheTutorialHoldsTheMap)
{
	struct Case
	{
		const char *name;
		// A plain function pointer, so the lambdas in the table can't capture; they reach the game
		// through the scene argument or a singleton.
		void (*close)(MapScene &);
	};
	const Case cases[] = {
	    {"the pile panel", [](MapScene &) { BattleManager::singleton->userInterface->deck_discardPanel->SetActive(true); }},
	    {"the tutorial", [](MapScene &scene) { scene.Map().SetStandby(true); }},
	    {"the map closed", [](MapScene &scene) { scene.Map().ShowMap(); }},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		MapScene scene(Seed(7));
		c.close(scene);
		// ID00 is open on a new map and a tap would enter it, so only the state set by close can
		// be what stops the tap here.
		MapPoint &first = *scene.Node("ID00");
		Engine::Input::Headless().Tap(ScreenOf(scene, first));
		scene.App().Step(3);
		EXPECT_FALSE(Highlighted(first));
		EXPECT_EQ(SessionManager::singleton().currentMapPoint, "");
	}
}

TEST(MapInput, OpeningAndClosingTheMapPausesTheMusicAndSwapsTheLifeBar)
{
	MapScene scene(Seed(7));
	BattleManager &bm = *BattleManager::singleton.Get();
	AudioManager &audio = AudioManager::AM();
	const Engine::GameObject &parent = SessionManager::singleton().mapParent->GetGameObject();
	ASSERT_TRUE(parent.activeSelf());
	// Counts are taken relative to this point, since building the scene may already have posted
	// either event.
	const int pauses = Rivo::Testing::PostsOf(audio.musicEventPause);
	const int resumes = Rivo::Testing::PostsOf(audio.musicEventResume);

	// ShowMap takes no argument and toggles: the same call closes an open map and opens a closed
	// one.
	scene.Map().ShowMap(); // closes
	EXPECT_FALSE(parent.activeSelf());
	EXPECT_FALSE(bm.mapCanvas->activeSelf());
	EXPECT_FALSE(bm.mobileLegend->activeSelf());
	EXPECT_FALSE(bm.exit->activeSelf());
	EXPECT_TRUE(bm.playerController->activeLifeBar->activeSelf());
	EXPECT_EQ(Rivo::Testing::PostsOf(audio.musicEventResume), resumes + 1);
	EXPECT_FALSE(audio.musicEventPaused);

	scene.Map().ShowMap(); // opens
	EXPECT_TRUE(parent.activeSelf());
	EXPECT_TRUE(bm.mapCanvas->activeSelf());
	EXPECT_TRUE(bm.mobileLegend->activeSelf());
	EXPECT_TRUE(bm.exit->activeSelf());
	EXPECT_FALSE(bm.playerController->activeLifeBar->activeSelf());
	EXPECT_EQ(Rivo::Testing::PostsOf(audio.musicEventPause), pauses + 1);
	EXPECT_TRUE(audio.musicEventPaused);

	// Opening it while the music is already paused resumes it.
	scene.Map().ShowMap();
	// Set by hand between closing and opening, because closing has just cleared the flag.
	audio.musicEventPaused = true;
	scene.Map().ShowMap();
	// The two closings each posted one resume and this opening posts the third, hence resumes + 3.
	EXPECT_EQ(Rivo::Testing::PostsOf(audio.musicEventResume), resumes + 3);
	EXPECT_FALSE(audio.musicEventPaused);
}

// A node press hides the legend with the map; the return from the node brings both back.
TEST(MapInput, TheLegendComesBackWithTheMapAfterANode)
{
	MapScene scene(Seed(7));
	const BattleManager &bm = *BattleManager::singleton.Get();
	ASSERT_TRUE(bm.mobileLegend->activeSelf());
	scene.Press("ID00");
	EXPECT_FALSE(bm.mobileLegend->activeSelf());
	EXPECT_FALSE(bm.mapCanvas->activeSelf());
	scene.Return();
	EXPECT_TRUE(bm.mobileLegend->activeSelf());
	EXPECT_TRUE(bm.mapCanvas->activeSelf());
	// The endless legend belongs to endless mode, so the return must not bring it up in an
	// ordinary run.
	EXPECT_FALSE(bm.mobileEndlessLegend->activeSelf());
	EXPECT_TRUE(SessionManager::singleton().mapParent->GetGameObject().activeSelf());
}

TEST(MapInput, CentringOnAPressedNodeIsSkippedWhenItWouldReachTheLowLimit)
{
	MapScene scene(Seed(7));
	MapManager &map = scene.Map();
	MapPoint &node = *scene.Node("ID03");
	// CenterPoint reads its node from here; setting it directly leaves the map open, where a press
	// would close it.
	map.mapPointToMove = node;
	// Where centring puts the map: the node lands on the centred height.
	const float target = MapY(scene) + (map.centeredPosition.y - node.GetTransform().Position().y);
	struct Case
	{
		const char *name;
		float lowLimit;
		bool moves;
	};
	// Centring happens only if the target is strictly above the low limit. With a target of 3,
	// limits of 2.99, 3 and 4 give a move, no move and no move.
	const Case cases[] = {{"above the limit", target - 0.01f, true}, {"at the limit", target, false},
	                      {"below the limit", target + 1, false}};
	const float start = MapY(scene);
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		// Puts the map back first: the case that moves leaves it at the target, and the next case
		// expects to find it at the start.
		Engine::Vector3 back = map.mapManager->GetTransform().Position();
		back.y = start;
		map.mapManager->GetTransform().SetPosition(back);
		map.mapLimit.x = c.lowLimit;
		map.CenterPoint();
		EXPECT_NEAR(MapY(scene), c.moves ? target : start, 1e-4f);
	}
	// Not in endless mode, and not without a node.
	SessionManager::singleton().endlessMode = true;
	// So low a limit leaves room for centring, which means that only endless mode can hold the map
	// now.
	map.mapLimit.x = -100;
	map.CenterPoint();
	EXPECT_NEAR(MapY(scene), start, 1e-4f);
}

TEST(MapInput, TheLegendLightsEveryNodeOfOneType)
{
	MapScene scene(Seed(7));
	MapManager &map = scene.Map();
	BattleManager::singleton->HoverLightNodes("Rest");
	int rests = 0;
	for (MapPoint *node : map.AllNodes())
	{
		const bool rest = node->type == "Rest";
		rests += rest;
		EXPECT_EQ(node->hoverLight->activeSelf(), rest) << node->mapId;
		if (rest)
		{
			// Measured against the node's own original scale, because nodes needn't share one
			// size.
			EXPECT_NEAR(node->GetTransform().LocalScale().x, 1.5f * node->originalScale.x, 1e-4f);
		}
	}
	// Asks for at least as many rests as the map has paths, which also keeps the loop above from
	// passing on a map without rests.
	EXPECT_GE(rests, static_cast<int>(map.mapPoints.size()));
	BattleManager::singleton->UnlightNodes();
	for (MapPoint *node : map.AllNodes())
		EXPECT_FALSE(node->hoverLight->activeSelf());
}

// Only a shown legend has its strip: made when first shown, laid out where a layout pass puts it,
// and a held entry lights the nodes of its type.
TEST(MapInput, ALegendIsMadeWhenFirstShownAndItsEntriesLightTheirNodes)
{
	MapScene scene(Seed(7));
	const BattleManager &bm = *BattleManager::singleton.Get();
	ASSERT_TRUE(bm.mobileLegend->activeInHierarchy());
	for (const Engine::GameObject *hidden : {bm.normalLegend.Get(), bm.mobileEndlessLegend.Get(), bm.endlessLegend.Get()})
		EXPECT_EQ(hidden->GetTransform().ChildCount(), 0u) << hidden->name;
	Engine::Transform &layer = bm.mobileLegend->GetTransform();
	ASSERT_EQ(layer.ChildCount(), 1u);
	Engine::Transform &strip = *layer.GetChild(0);
	ASSERT_EQ(strip.ChildCount(), 6u);
	// Taken before any further frame runs; if the strip were only placed by a later layout pass,
	// it would have moved after the run below.
	const Engine::Vector3 placed = strip.LocalPosition();
	scene.App().RunFor(0.1f);
	EXPECT_EQ(strip.LocalPosition().x, placed.x);
	EXPECT_EQ(strip.LocalPosition().y, placed.y);

	Engine::GameObject *rest = nullptr;
	for (std::size_t i = 0; i < strip.ChildCount(); ++i)
		if (strip.GetChild(i)->GetGameObject().name == "Rest")
			rest = &strip.GetChild(i)->GetGameObject();
	ASSERT_NE(rest, nullptr);
	// Counts the lit nodes and, on each call, also checks that no node of another type is lit.
	const auto lit = [&]
	{
		int count = 0;
		for (MapPoint *node : scene.Map().AllNodes())
		{
			EXPECT_TRUE(!node->hoverLight->activeSelf() || node->type == "Rest") << node->mapId;
			count += node->hoverLight->activeSelf();
		}
		return count;
	};
	Engine::HeadlessInput &input = Engine::Input::Headless();
	input.TouchDown(0, Rivo::Testing::ScreenCentre(*rest));
	scene.App().RunFor(0.1f);
	EXPECT_GT(lit(), 0);
	input.TouchUp(0);
	scene.App().RunFor(0.1f);
	EXPECT_EQ(lit(), 0) << "touch";
	// The same hold again with the mouse, after the touch is lifted, so each kind of pointer has
	// to light and unlight the nodes by itself.
	input.MoveMouse(Rivo::Testing::ScreenCentre(*rest));
	input.MouseDown(0);
	scene.App().RunFor(0.1f);
	EXPECT_GT(lit(), 0);
	input.MouseUp(0);
	scene.App().RunFor(0.1f);
	EXPECT_EQ(lit(), 0) << "mouse";

	// Hidden and shown again, the legend keeps its one strip.
	Engine::SetActive(bm.mobileLegend, false);
	Engine::SetActive(bm.mobileLegend, true);
	EXPECT_EQ(layer.ChildCount(), 1u);
}

TEST(MapInput, TheBossPreviewShowsThePictureOfTheGroupsFirstEnemy)
{
	MapScene scene(Seed(7));
	MapManager &map = scene.Map();
	// The number is an index into bossImages. Two names share picture 0.
	const std::pair<const char *, int> cases[] = {
	    {"Blood Shogun", 0},     {"Daimyo of Weaked", 1},  {"The Red Mistress", 2}, {"BOSS_SNAKE_CLAN_B", 3},
	    {"BOSS_SNAKE_CLAN_A", 4}, {"Boss_C_companion", 5}, {"Glade Warlord", 0},
	};
	for (const auto &[name, picture] : cases)
	{
		SCOPED_TRACE(name);
		Characters boss;
		// The picture follows from this path, as the model is the same in every case; the name on
		// the scroll is the last part of the model path, "Shown Name".
		boss.resourcePath = std::string("Enemies/Act 1/Scriptables/") + name;
		boss.modelTemplate = "Models/Enemies/Shown Name";
		map.SetPreselectBoss({&boss});
		EXPECT_EQ(map.bossImg->sprite, map.bossImages[static_cast<std::size_t>(picture)]);
		EXPECT_TRUE(map.scroll->activeSelf());
		EXPECT_EQ(map.bossName->text(), "Shown Name");
		// Hides the scroll again, so the next check that it is shown can't pass on what an earlier
		// case left behind.
		map.RevealBoss(false);
		EXPECT_FALSE(map.scroll->activeSelf());
	}

	// A relic's reveal draws the group from the act's boss battle and shows it.
	BattleManager &bm = *BattleManager::singleton.Get();
	bm.EvaluateBossPreselection();
	EXPECT_TRUE(bm.preselectBoss);
	ASSERT_FALSE(bm.preselectedBoss.empty());
	EXPECT_TRUE(map.scroll->activeSelf());
	EXPECT_EQ(map.previewBoss, bm.preselectedBoss);
}
