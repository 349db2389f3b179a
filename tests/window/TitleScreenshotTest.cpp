#include "content/registerContentTypes.h"
#include "engine/HeadlessApp.h"
#include "run/GameData.h"
#include "engine/sdl/Screenshot.h"
#include "scenes/RunScenes.h"
#include "support/SaveFiles.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Rivo;
using Rivo::Testing::TapOn;

namespace
{

struct Size
{
	int width, height;
	const char *suffix;
};
const Size SIZES[] = {{1920, 1080, ""}, {1600, 1200, "-4x3"}};

void Shot(Engine::HeadlessApp &app, const Size &size, const std::string &name)
{
	const std::filesystem::path file = Engine::Screenshot::Folder() / (name + size.suffix + ".png");
	ASSERT_TRUE(Engine::Screenshot::Take(app.GetWorld(), file, size.width, size.height)) << file;
	EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

} // namespace

// The title of a player who has played before, through a new game into the act screen, at 16:9
// and 4:3.
TEST(TitleScreenshot, TitleNameCharactersAndTheFadeIntoTheActs)
{
	for (const Size &size : SIZES)
	{
		SCOPED_TRACE(size.suffix);
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		Engine::HeadlessApp app(options);
		Rivo::Testing::SaveWithoutRun();
		Engine::Screenshot shot;
		RegisterContentTypes();
		RunScenes::Register();
		app.Boot("Boot");
		app.RunFor(1.0f);
		Shot(app, size, "title-1-title");
		ASSERT_TRUE(TapOn("New Game"));
		app.RunFor(0.5f);
		Shot(app, size, "title-2-name");
		ASSERT_TRUE(TapOn("Confirm"));
		app.RunFor(0.5f);
		ASSERT_TRUE(TapOn("The Huntress"));
		app.RunFor(0.5f);
		Shot(app, size, "title-3-characters");
		ASSERT_TRUE(TapOn("Corruption Info"));
		app.RunFor(0.5f);
		Shot(app, size, "title-4-corruption");
		ASSERT_TRUE(TapOn("Begin"));
		app.RunFor(0.5f);
		Shot(app, size, "title-5-fade");
		app.RunFor(1.5f);
		Shot(app, size, "title-6-acts");
	}
}

// A saved Huntress run replaced by a new game: the confirmation and the unlocks it brings; the
// settings; and a first launch going through the loading screen into the tutorial battle.
TEST(TitleScreenshot, ConfirmationUnlocksSettingsAndTheLoadingScreen)
{
	for (const Size &size : SIZES)
	{
		SCOPED_TRACE(size.suffix);
		{
			Engine::HeadlessApp::Options options;
			options.quietLog = true;
			Engine::HeadlessApp app(options);
			GameData saved;
			saved.gameSaved = true;
			saved.selectedCharacter = 2;
			saved.currentAct = 2;
			saved.actName = "0/1400";
			saved.collectedSouls = 240;
			saved.currentLevel = 3;
			Rivo::Testing::WriteSave(saved);
			Engine::Screenshot shot;
			RegisterContentTypes();
			RunScenes::Register();
			app.Boot("Boot");
			app.RunFor(1.0f);
			Shot(app, size, "title-7-saved-run");
			ASSERT_TRUE(TapOn("New Game"));
			app.RunFor(0.5f);
			Shot(app, size, "title-8-confirmation");
			ASSERT_TRUE(TapOn("Yes"));
			app.RunFor(0.5f);
			Shot(app, size, "title-9-unlocks");
			ASSERT_TRUE(TapOn("Close"));
			ASSERT_TRUE(TapOn("Back"));
			app.RunFor(0.5f);
			ASSERT_TRUE(TapOn("Settings"));
			app.RunFor(0.5f);
			Shot(app, size, "title-10-settings");
		}
		{
			Engine::HeadlessApp::Options options;
			options.quietLog = true;
			Engine::HeadlessApp app(options);
			Engine::Screenshot shot;
			RegisterContentTypes();
			RunScenes::Register();
			app.Boot("Boot");
			app.RunFor(1.0f);
			ASSERT_TRUE(TapOn("New Game"));
			app.RunFor(0.3f);
			ASSERT_TRUE(TapOn("Confirm"));
			app.RunFor(1.0f);
			Shot(app, size, "title-11-loading");
		}
	}
}
