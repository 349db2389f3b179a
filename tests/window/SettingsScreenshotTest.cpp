#include "content/registerContentTypes.h"
#include "engine/HeadlessApp.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/sdl/Screenshot.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyPlaceholder.h"
#include "scenes/RunScenes.h"
#include "support/SaveFiles.h"
#include "support/UiTaps.h"
#include "ScreenShapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Rivo;
using Rivo::Testing::ShootBothShapes;
using Rivo::Testing::TapOn;

namespace
{

const char *const LANGUAGES[] = {"en", "ja", "es"};

// A game on a fresh data folder with a save without a run, in the language stored under "lang".
struct Game
{
	explicit Game(int language)
	{
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		app = std::make_unique<Engine::HeadlessApp>(options);
		Rivo::Testing::SaveWithoutRun();
		Engine::PlayerPrefs::SetString("lang", std::to_string(language));
		shot = std::make_unique<Engine::Screenshot>();
		RegisterContentTypes();
	}

	std::unique_ptr<Engine::HeadlessApp> app;
	std::unique_ptr<Engine::Screenshot> shot;
};

} // namespace

// The title's settings, both pages and the size list, in each language (restored by the title).
TEST(SettingsScreenshot, TheTitlesPanelInEachLanguage)
{
	for (int language = 0; language < 3; ++language)
	{
		SCOPED_TRACE(LANGUAGES[language]);
		Game game(language);
		RunScenes::Register();
		game.app->Boot("Boot");
		game.app->RunFor(1.0f);
		EXPECT_EQ(Engine::Localization::SelectedLocaleCode(), LANGUAGES[language]);
		const std::string prefix = std::string("settings-title-") + LANGUAGES[language];
		ShootBothShapes(game.app->GetWorld(), prefix + "-0-title");
		ASSERT_TRUE(TapOn("Settings"));
		game.app->RunFor(0.3f);
		ShootBothShapes(game.app->GetWorld(), prefix + "-1-sound");
		ASSERT_TRUE(TapOn("Video Tab"));
		game.app->RunFor(0.3f);
		ShootBothShapes(game.app->GetWorld(), prefix + "-2-video");
		ASSERT_TRUE(TapOn("Resolution"));
		game.app->RunFor(0.3f);
		ShootBothShapes(game.app->GetWorld(), prefix + "-3-sizes");
		EXPECT_EQ(game.app->Log().Count(Engine::LogLevel::Error), 0u);
	}
}

// The battle scene's panel over a battle's first hand, in each language.
TEST(SettingsScreenshot, TheBattlePanelInEachLanguage)
{
	for (int language = 0; language < 3; ++language)
	{
		SCOPED_TRACE(LANGUAGES[language]);
		Game game(language);
		ForestScene1::Register();
		MapCopyPlaceholder::Register();
		game.app->Boot(ForestScene1::NAME);
		game.app->RunFor(0.1f);
		Engine::Localization::SelectLocale(language);
		game.app->RunFor(11.5f);
		const std::string prefix = std::string("settings-battle-") + LANGUAGES[language];
		ASSERT_TRUE(TapOn("Settings Top Button"));
		game.app->RunFor(0.3f);
		ShootBothShapes(game.app->GetWorld(), prefix + "-1-sound");
		ASSERT_TRUE(TapOn("Video Tab"));
		game.app->RunFor(0.3f);
		ShootBothShapes(game.app->GetWorld(), prefix + "-2-video");
		EXPECT_EQ(game.app->Log().Count(Engine::LogLevel::Error), 0u);
	}
}
