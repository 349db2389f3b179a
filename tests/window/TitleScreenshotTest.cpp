#include "engine/HeadlessApp.h"
#include "run/GameData.h"
#include "support/ShotGame.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <string>

using namespace Rivo;
using Rivo::Testing::SCREEN_SHAPES;
using Rivo::Testing::ScreenShape;
using Rivo::Testing::ShotGame;
using Rivo::Testing::TapOn;

// The title of a player who has played before, through a new game into the act screen, at 16:9
// and 4:3.
TEST(TitleScreenshot, TitleNameCharactersAndTheFadeIntoTheActs)
{
	for (const ScreenShape &size : SCREEN_SHAPES)
	{
		SCOPED_TRACE(size.suffix);
		ShotGame game;
		game.BootTitle();
		Engine::HeadlessApp &app = game.App();
		game.Shoot("title-1-title", size);
		ASSERT_TRUE(TapOn("New Game"));
		app.RunFor(0.5f);
		game.Shoot("title-2-name", size);
		ASSERT_TRUE(TapOn("Confirm"));
		app.RunFor(0.5f);
		ASSERT_TRUE(TapOn("The Huntress"));
		app.RunFor(0.5f);
		game.Shoot("title-3-characters", size);
		ASSERT_TRUE(TapOn("Corruption Info"));
		app.RunFor(0.5f);
		game.Shoot("title-4-corruption", size);
		ASSERT_TRUE(TapOn("Begin"));
		app.RunFor(0.5f);
		game.Shoot("title-5-fade", size);
		app.RunFor(1.5f);
		game.Shoot("title-6-acts", size);
	}
}

// A saved Huntress run replaced by a new game: the confirmation and the unlocks it brings; the
// settings; and a first launch going through the loading screen into the tutorial battle.
TEST(TitleScreenshot, ConfirmationUnlocksSettingsAndTheLoadingScreen)
{
	for (const ScreenShape &size : SCREEN_SHAPES)
	{
		SCOPED_TRACE(size.suffix);
		{
			GameData saved;
			saved.gameSaved = true;
			saved.selectedCharacter = 2;
			saved.currentAct = 2;
			saved.actName = "0/1400";
			saved.collectedSouls = 240;
			saved.currentLevel = 3;
			ShotGame game(saved);
			game.BootTitle();
			Engine::HeadlessApp &app = game.App();
			game.Shoot("title-7-saved-run", size);
			ASSERT_TRUE(TapOn("New Game"));
			app.RunFor(0.5f);
			game.Shoot("title-8-confirmation", size);
			ASSERT_TRUE(TapOn("Yes"));
			app.RunFor(0.5f);
			game.Shoot("title-9-unlocks", size);
			ASSERT_TRUE(TapOn("Close"));
			ASSERT_TRUE(TapOn("Back"));
			app.RunFor(0.5f);
			ASSERT_TRUE(TapOn("Settings"));
			app.RunFor(0.5f);
			game.Shoot("title-10-settings", size);
		}
		{
			ShotGame game(ShotGame::Save::none);
			game.BootTitle();
			Engine::HeadlessApp &app = game.App();
			ASSERT_TRUE(TapOn("New Game"));
			app.RunFor(0.3f);
			ASSERT_TRUE(TapOn("Confirm"));
			app.RunFor(1.0f);
			game.Shoot("title-11-loading", size);
		}
	}
}
