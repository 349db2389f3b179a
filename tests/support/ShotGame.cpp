/*
 * Sets up a headless game for pictures and saves them as PNG files that are checked for plausible
 * size. A ShotGame creates the app, writes the save, makes the screenshot maker and registers
 * content types; a scene is booted after that and then shot. The free functions do the drawing for
 * any world, and the members pass their own app's world to them.
 */
#include "support/ShotGame.h"

#include "battle/BattleManager.h"
#include "content/registerContentTypes.h"
#include "engine/Localization.h"
#include "engine/sdl/Screenshot.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyPlaceholder.h"
#include "scenes/RunScenes.h"
#include "support/SaveFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Rivo::Testing
{

namespace
{

// A drawn screen compresses to far more than this; a blank or one-colour frame to far less.
constexpr std::uintmax_t LEAST_PICTURE_BYTES = 10000;

std::unique_ptr<Engine::HeadlessApp> QuietApp()
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	return std::make_unique<Engine::HeadlessApp>(options);
}

} // namespace

void SelectLanguage(Engine::HeadlessApp &app, const char *language)
{
	Engine::Localization::Initialize();
	// The wait ends after 20 steps even if the tables are still not read, and the language is
	// selected either way.
	for (int i = 0; i < 20 && !Engine::Localization::isDone(); ++i)
		app.Step();
	Engine::Localization::SelectLocale(language);
}

void Shoot(Engine::World &world, const std::string &name, const ScreenShape &shape)
{
	// The name "title" in the 4:3 shape becomes "title-4x3.png"; the wide shape adds nothing.
	const std::filesystem::path file = Engine::Screenshot::Folder() / (name + shape.suffix + ".png");
	// The assertion leaves the function on failure, so the size is never asked of a picture that
	// was not written.
	ASSERT_TRUE(Engine::Screenshot::Take(world, file, shape.width, shape.height)) << file;
	EXPECT_GT(std::filesystem::file_size(file), LEAST_PICTURE_BYTES) << file;
}

void ShootAsShown(Engine::Screenshot &shot, const std::string &name, const ScreenShape &shape)
{
	const std::filesystem::path file = Engine::Screenshot::Folder() / (name + shape.suffix + ".png");
	ASSERT_TRUE(shot.Save(file)) << file;
	EXPECT_GT(std::filesystem::file_size(file), LEAST_PICTURE_BYTES) << file;
}

void ShootBothShapes(Engine::World &world, const std::string &name)
{
	for (const ScreenShape &shape : SCREEN_SHAPES)
		Shoot(world, name, shape);
}

ShotGame::ShotGame(Save save) : app(QuietApp())
{
	if (save == Save::withoutRun)
		SaveWithoutRun();
	shot = std::make_unique<Engine::Screenshot>();
	RegisterContentTypes();
}

ShotGame::ShotGame(const GameData &saved) : app(QuietApp())
{
	WriteSave(saved);
	shot = std::make_unique<Engine::Screenshot>();
	RegisterContentTypes();
}

// The screenshot maker goes before the world it draws.
ShotGame::~ShotGame()
{
	shot.reset();
	app.reset();
}

void ShotGame::BootTitle(float settle)
{
	RunScenes::Register();
	Boot("Boot", settle);
}

BattleManager *ShotGame::BootBattle(float settle)
{
	ForestScene1::Register();
	MapCopyPlaceholder::Register();
	Boot(ForestScene1::NAME, settle);
	// The pointer belongs to the booted scene, not to the caller, so it should not be kept across
	// another boot.
	return BattleManager::singleton.Get();
}

void ShotGame::Boot(std::string_view scene, float settle)
{
	app->Boot(scene);
	app->RunFor(settle);
}

void ShotGame::Shoot(const std::string &name, const ScreenShape &shape)
{
	// The qualifier is needed because the member of the same name hides the free function.
	Testing::Shoot(app->GetWorld(), name, shape);
}

void ShotGame::ShootBothShapes(const std::string &name)
{
	Testing::ShootBothShapes(app->GetWorld(), name);
}

} // namespace Rivo::Testing
