// The title's loadout screen with the shipped relics and frames, played by taps; and a run started
// after a confirmed loadout.
#include "support/RunLaunch.h"
#include "support/SaveFiles.h"
#include "support/TempPath.h"
#include "support/UiTaps.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/RelicHolder.h"
#include "content/registerContentTypes.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "run/CustomeManager.h"
#include "run/GameData.h"
#include "run/GameSessionInfo.h"
#include "run/SessionManager.h"
#include "scenes/RunScenes.h"
#include "shell/RelicUI.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Rivo;
using Rivo::Testing::FindShown;
using Rivo::Testing::ScreenBox;
using Rivo::Testing::ScreenBoxOf;
using Rivo::Testing::ScreenCentre;
using Rivo::Testing::TapOn;

namespace
{

// Drives the title's loadout screen through the whole app. A test calls Boot, which writes a save
// and starts the app from it, then Open, which taps through to the panel and hands back its
// CustomeManager. From there choices are made by taps or by direct calls, and read back from the
// manager's views, SessionManager or the saved profile.
class LoadoutScreen : public ::testing::Test
{
protected:
	// experience "accursed/huntress" and the highest corruption level of the save.
	void Boot(const std::string &experience, int corruption)
	{
		app = std::make_unique<Engine::HeadlessApp>(Quiet());
		GameData record;
		// The save keeps both experience totals in actName, joined by a slash: "1200/600" gives
		// the Accursed 1200 and the Huntress 600. The corruption level goes in currentLevel.
		record.actName = experience;
		record.currentLevel = corruption;
		// Written before the app boots, as the levels and locks the tests expect come from this
		// record.
		Rivo::Testing::WriteSave(record);
		RegisterContentTypes();
		RunScenes::Register();
		app->Boot("Boot");
		app->RunFor(1.0f);
	}

	static Engine::HeadlessApp::Options Quiet()
	{
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		return options;
	}

	// Expects the title to be showing, since it starts by tapping the title's own control. The two
	// steps let the tap take effect before the panel is looked up.
	CustomeManager &Open()
	{
		EXPECT_TRUE(TapOn("Loadout"));
		app->Step(2);
		CustomeManager *loadout = Engine::GameObject::FindFirst<CustomeManager>();
		EXPECT_NE(loadout, nullptr);
		EXPECT_NE(FindShown("Loadout Panel"), nullptr);
		return *loadout;
	}

	// Picks the views whose disabled flag equals locked and keeps their order on the screen, so a
	// comparison with a list checks the order as well as the names. Empty references are skipped.
	static std::vector<std::string> RelicNames(const CustomeManager::CharacterInfo &info, bool locked)
	{
		std::vector<std::string> names;
		for (const auto &ref : info.relicUI)
			if (const RelicUI *view = ref.Get(); view && view->disabled == locked)
				names.push_back(view->name);
		return names;
	}

	// A missing name is recorded as a failure without stopping the test, because a fatal assertion
	// cannot be used in a function that returns a value. The result is then null.
	static RelicUI *View(const std::vector<Engine::Ref<RelicUI>> &views, const std::string &name)
	{
		for (const auto &ref : views)
			if (RelicUI *view = ref.Get(); view && view->name == name)
				return view;
		ADD_FAILURE() << "no view of " << name;
		return nullptr;
	}

	// An empty reference reads as "(none)", so a missing label fails the comparison instead of
	// being dereferenced.
	static std::string Text(const Engine::Ref<Engine::Text> &text) { return text ? text->text() : "(none)"; }

	// Made in Boot rather than with the fixture, so one test can boot more than once.
	std::unique_ptr<Engine::HeadlessApp> app;
};

} // namespace

TEST_F(LoadoutScreen, ExperienceRelicLocksSkinsAndFrames)
{
	Boot("1200/600", 0);
	CustomeManager &loadout = Open();
	const CustomeManager::CharacterInfo &accursed = loadout.characterInfo[0];

	// 1200 experience at 500 a level: level 2, 200 into the next.
	EXPECT_EQ(Text(accursed.currentLevel), "2");
	EXPECT_EQ(Text(accursed.experienceNumber), "200/500");
	// 200 of the 500 needed for the next level: 200 / 500 = 0.4 of the bar.
	EXPECT_FLOAT_EQ(accursed.experienceFill->fillAmount, 0.4f);

	// The character's own relics by the experience they need; the ones past 1200 locked.
	EXPECT_EQ(RelicNames(accursed, false), (std::vector<std::string>{"Demonic Visage", "Unholy Grail"}));
	EXPECT_EQ(RelicNames(accursed, true), (std::vector<std::string>{"Oni Doll", "Forbidden Lore", "Red Oni's Bargain"}));
	EXPECT_EQ(loadout.actualRui.Get(), accursed.relicUI[0].Get()) << "the first relic is chosen on a first visit";
	RelicUI *locked = View(accursed.relicUI, "Oni Doll");
	ASSERT_NE(locked, nullptr);
	// The toggle of a locked relic takes no input, and the pop-up that explains the lock is asked
	// for by a direct call.
	EXPECT_FALSE(locked->GetGameObject().GetComponent<Engine::Toggle>()->interactable());
	loadout.ShowRelicPopUp(*locked);
	EXPECT_EQ(loadout.relicPopUpShown, "Unlock this relic with 1500 experience");
	loadout.HideRelicPopUp(*locked);
	EXPECT_TRUE(loadout.relicPopUpShown.empty());
	// An open relic shows no pop-up.
	loadout.ShowRelicPopUp(*View(accursed.relicUI, "Unholy Grail"));
	EXPECT_TRUE(loadout.relicPopUpShown.empty());

	// At corruption 0 the second skin is locked and says why.
	Engine::Toggle &second = *accursed.skinsButtons[1].Get();
	EXPECT_FALSE(second.interactable());
	loadout.ShowSkinPopUp(second);
	EXPECT_EQ(loadout.skinPopUpShown, "Reach corruption level 1 to unlock this skin.");

	// The default frames were given once; the others are locked and refuse the choice.
	const GameSessionInfo profile = GameSessionInfo::LoadData();
	// The count must be exactly 1: mere presence would not show a default frame that had been
	// given twice.
	EXPECT_EQ(std::count(profile.accursedFrames.begin(), profile.accursedFrames.end(), "Wood Accursed"), 1);
	EXPECT_EQ(std::count(profile.huntressFrames.begin(), profile.huntressFrames.end(), "Wood Huntress"), 1);
	ASSERT_FALSE(accursed.frameUI.empty());
	EXPECT_EQ(accursed.frameUI.front()->name, "Wood Accursed") << "the starting frame comes first";
	RelicUI *ember = View(accursed.frameUI, "Ember Accursed");
	ASSERT_NE(ember, nullptr);
	EXPECT_TRUE(ember->disabled);
	EXPECT_TRUE(ember->notAcquiredImage->activeSelf());
	loadout.SetFrame(*ember);
	EXPECT_EQ(SessionManager::singleton().frameUnlocked[0], nullptr);

	// The Huntress: her own relics, 600 experience.
	ASSERT_TRUE(TapOn("Huntress Tab"));
	app->Step(2);
	// Characters are numbered from 1 here and in SetCharacter, but characterInfo and the run's
	// arrays count from 0, so the Huntress is 2 here and characterInfo[1] below.
	EXPECT_EQ(loadout.characterSelected, 2);
	EXPECT_EQ(RelicNames(loadout.characterInfo[1], false), (std::vector<std::string>{"Huntress Starting Relic", "Huntress Crown"}));
	EXPECT_TRUE(accursed.relicUI.empty()) << "the views of the character left are gone";
	// The detail text shows a relic's title, which is not the name its view carries: no view
	// listed above is called "Ethereal Veil".
	EXPECT_EQ(Text(loadout.characterInfo[1].relicDetailName), "Ethereal Veil");
}

// Each character's page at both screen shapes: every picture and text it shows lies inside the
// frame (six relics in their row, the frames' row above the frame's bottom edge, the tabs under its
// top edge, the locked skin's pop-up), and the two controls below it stay clear of it.
TEST_F(LoadoutScreen, EachPageFitsItsFrameAtBothShapes)
{
	for (const auto &[width, height] : {std::pair{1920, 1080}, std::pair{1600, 1200}})
	{
		SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
		Boot("1200/600", 0);
		// The shape changes after the boot but before the panel opens, and the two steps let the
		// title settle so that the tap in Open lands.
		Engine::Screen::SetResolution(width, height, false);
		app->Step(2);
		CustomeManager &loadout = Open();
		for (int character = 0; character < 2; ++character)
		{
			SCOPED_TRACE(character);
			if (character == 1)
			{
				ASSERT_TRUE(TapOn("Huntress Tab"));
			}
			app->Step(2);
			EXPECT_GE(loadout.characterInfo[static_cast<std::size_t>(character)].relicUI.size(), 5u);
			// Corruption 0 keeps the second skin locked, so its pop-up has a reason to show and is
			// measured with the rest of the page.
			loadout.ShowSkinPopUp(*loadout.characterInfo[static_cast<std::size_t>(character)].skinsButtons[1].Get());
			app->RunFor(0.5f);
			const Engine::GameObject &frame = *FindShown("Frame");
			const ScreenBox outer = ScreenBoxOf(frame);
			int checked = 0;
			for (const Engine::RectTransform *rect : frame.GetComponentsInChildren<Engine::RectTransform>())
			{
				const Engine::GameObject &shown = rect->GetGameObject();
				// Only active objects that draw something count; a bare container may reach past
				// the frame without anything being seen there.
				if (&shown == &frame || !shown.activeInHierarchy() || !shown.GetComponent<Engine::Graphic>())
					continue;
				++checked;
				EXPECT_TRUE(ScreenBoxOf(shown).Inside(outer)) << shown.name;
			}
			// Keeps the loop from passing on an almost empty page, where few or no boxes would
			// have been compared.
			EXPECT_GT(checked, 30);
			const Engine::GameObject *popUp = FindShown("Skin Pop-Up");
			ASSERT_NE(popUp, nullptr);
			EXPECT_TRUE(ScreenBoxOf(*popUp).Inside(outer));
			EXPECT_FALSE(ScreenBoxOf(*popUp).Overlaps(ScreenBoxOf(*FindShown("Skin Name")))) << "the pop-up hides the skin's name";
			for (const char *control : {"Cancel Loadout", "Confirm Loadout"})
				EXPECT_FALSE(ScreenBoxOf(*FindShown(control)).Overlaps(outer)) << control;
		}
		// The old app must be gone before the next Boot: the assignment there builds the new app
		// first and would destroy the old one only afterwards, leaving two alive at once.
		app.reset();
	}
}

TEST_F(LoadoutScreen, ConfirmedChoiceGoesToTheRunStateAndLastsForTheVisit)
{
	Boot("1200/0", 1);
	CustomeManager &loadout = Open();
	SessionManager &run = SessionManager::singleton();
	CustomeManager::CharacterInfo &accursed = loadout.characterInfo[0];
	EXPECT_TRUE(accursed.skinsButtons[1]->interactable()) << "corruption 1 opens the second skin";

	Engine::Input::Headless().Tap(ScreenCentre(View(accursed.relicUI, "Unholy Grail")->GetGameObject()));
	app->Step(2);
	ASSERT_EQ(loadout.actualRui.Get(), View(accursed.relicUI, "Unholy Grail"));
	Engine::Input::Headless().Tap(ScreenCentre(accursed.skinsButtons[1]->GetGameObject()));
	app->Step(2);
	ASSERT_EQ(accursed.skinIndex, 1);
	Engine::Input::Headless().Tap(ScreenCentre(View(accursed.frameUI, "Wood Accursed")->GetGameObject()));
	app->Step(2);
	// Frames and relics are both shown as RelicUI views, so this checks that tapping a frame has
	// not replaced the chosen relic.
	ASSERT_EQ(loadout.actualRui.Get(), View(accursed.relicUI, "Unholy Grail"));
	ASSERT_TRUE(TapOn("Confirm Loadout"));
	app->Step(2);
	EXPECT_EQ(FindShown("Loadout Panel"), nullptr);
	EXPECT_EQ(run.relic[0], "Unholy Grail");
	EXPECT_EQ(run.skin[0], "Human");
	// Skins count from 0, so 1 is the second skin, the one tapped above.
	EXPECT_EQ(run.skinNumber[0], 1);
	ASSERT_NE(run.frameUnlocked[0], nullptr);
	EXPECT_EQ(run.frameUnlocked[0]->resourcePath, "Frames/Accursed/Wood Accursed");
	EXPECT_EQ(Text(accursed.relicName), "Unholy Grail");

	// Back on the screen: the remembered choice stands, and a confirm without a new choice keeps it.
	ASSERT_TRUE(TapOn("Loadout"));
	app->Step(2);
	// Going to the Huntress and back drops the Accursed's views and makes them again, so the
	// choice has to come from the remembered index. That is 1 for Unholy Grail, which follows
	// Demonic Visage at 0.
	loadout.SetCharacter(2);
	loadout.SetCharacter(1);
	EXPECT_EQ(loadout.lastRelicIndex[0], 1);
	// The confirm comes straight after a cancel, with no relic tapped since the screen was
	// reopened, and must leave the run's relic as the first confirm set it.
	loadout.CancelLoadOut();
	loadout.ConfirmLoadOut();
	EXPECT_EQ(run.relic[0], "Unholy Grail");
}

TEST(LoadoutRun, ANewRunStartsWithTheConfirmedRelicSkinAndFrame)
{
	// Declared before the game so that it is destroyed after it: the folder outlives everything
	// that uses it.
	const Rivo::Testing::TempFolder temp("rivo-loadout-run");
	const std::filesystem::path &folder = temp.Path();
	std::vector<std::string> scenes;
	Rivo::Testing::RunLaunch game(folder, scenes);
	SessionManager &run = SessionManager::singleton();
	// Set straight on the run state instead of through a save, and before the screen opens. The
	// assertion on grail->disabled below confirms that 600 is enough for Unholy Grail.
	run.experience = {600, 0};
	game.Tap("LOADOUT");
	game.RunFor(0.2f);
	CustomeManager *loadout = Engine::GameObject::FindFirst<CustomeManager>();
	ASSERT_NE(loadout, nullptr);
	loadout->SetCharacter(1);
	RelicUI *grail = nullptr;
	for (const auto &ref : loadout->characterInfo[0].relicUI)
		if (ref && ref->name == "Unholy Grail")
			grail = ref.Get();
	ASSERT_NE(grail, nullptr);
	ASSERT_FALSE(grail->disabled);
	loadout->SetRelic(*grail);
	// The first frame is the starting one, which a profile has from the outset, so it is open to
	// choose.
	loadout->SetFrame(*loadout->characterInfo[0].frameUI.front().Get());
	game.Tap("CONFIRM");
	game.RunFor(0.2f);
	// Kept so that the battle HUD can be compared with this very sprite at the end, not merely
	// with one of the same name.
	const Engine::Sprite *frame = run.frameUnlocked[0];
	ASSERT_NE(frame, nullptr);

	game.NewGame("The Accursed");
	ASSERT_TRUE(game.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Acts"); }, 2));
	game.EnterRegion("Crimson Forest");
	// The battle objects are looked up only once this scene is loaded; the assertion ends the test
	// if it does not arrive within the limit.
	ASSERT_TRUE(game.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Map Copy"); }, 8));
	BattleManager *bm = BattleManager::singleton.Get();
	ASSERT_NE(bm, nullptr);
	const ControllerHook *player = bm->playerController.Get();
	ASSERT_NE(player, nullptr);
	EXPECT_TRUE(std::any_of(player->relics.begin(), player->relics.end(),
	                        [](const RelicHolder *r) { return r && r->name == "Unholy Grail"; }));
	// Demonic Visage is the relic chosen by default on a first visit. Its absence shows that the
	// confirmed relic took its place and was not just added beside it.
	EXPECT_FALSE(std::any_of(player->relics.begin(), player->relics.end(),
	                         [](const RelicHolder *r) { return r && r->name == "Demonic Visage"; }));
	UIManager *hud = bm->userInterface.Get();
	ASSERT_NE(hud, nullptr);
	ASSERT_TRUE(hud->frame);
	EXPECT_EQ(hud->frame->sprite, frame);
}
