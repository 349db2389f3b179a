#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "support/ShotGame.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <string>

using namespace Rivo;
using Rivo::Testing::TapOn;

namespace
{

const char *const LANGUAGES[] = {"en", "ja", "es"};

// A game on a fresh data folder with a save without a run, in the language stored under "lang".
struct Game : Rivo::Testing::ShotGame
{
	explicit Game(int language) { Engine::PlayerPrefs::SetString("lang", std::to_string(language)); }
};

} // namespace

// The title's settings, both pages and the size list, in each language (restored by the title).
TEST(SettingsScreenshot, TheTitlesPanelInEachLanguage)
{
	for (int language = 0; language < 3; ++language)
	{
		SCOPED_TRACE(LANGUAGES[language]);
		Game game(language);
		game.BootTitle();
		EXPECT_EQ(Engine::Localization::SelectedLocaleCode(), LANGUAGES[language]);
		const std::string prefix = std::string("settings-title-") + LANGUAGES[language];
		game.ShootBothShapes(prefix + "-0-title");
		ASSERT_TRUE(TapOn("Settings"));
		game.RunFor(0.3f);
		game.ShootBothShapes(prefix + "-1-sound");
		ASSERT_TRUE(TapOn("Video Tab"));
		game.RunFor(0.3f);
		game.ShootBothShapes(prefix + "-2-video");
		ASSERT_TRUE(TapOn("Resolution"));
		game.RunFor(0.3f);
		game.ShootBothShapes(prefix + "-3-sizes");
		EXPECT_EQ(game.Errors(), 0u);
	}
}

// The battle scene's panel over a battle's first hand, in each language.
TEST(SettingsScreenshot, TheBattlePanelInEachLanguage)
{
	for (int language = 0; language < 3; ++language)
	{
		SCOPED_TRACE(LANGUAGES[language]);
		Game game(language);
		game.BootBattle(0.1f);
		Engine::Localization::SelectLocale(language);
		game.RunFor(11.5f);
		const std::string prefix = std::string("settings-battle-") + LANGUAGES[language];
		ASSERT_TRUE(TapOn("Settings Top Button"));
		game.RunFor(0.3f);
		game.ShootBothShapes(prefix + "-1-sound");
		ASSERT_TRUE(TapOn("Video Tab"));
		game.RunFor(0.3f);
		game.ShootBothShapes(prefix + "-2-video");
		EXPECT_EQ(game.Errors(), 0u);
	}
}
