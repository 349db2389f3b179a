#pragma once

#include "engine/HeadlessApp.h"
#include "run/GameData.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine
{
class Screenshot;
class World;
} // namespace Engine

namespace Rivo
{
class BattleManager;
}

namespace Rivo::Testing
{

struct ScreenShape
{
	int width, height;
	const char *suffix; // added to the picture's name
};
// 16:9 and 4:3, the two shapes every screen is looked at in.
inline constexpr ScreenShape SCREEN_SHAPES[] = {{1920, 1080, ""}, {1600, 1200, "-4x3"}};
inline constexpr const ScreenShape &WIDE = SCREEN_SHAPES[0];
inline constexpr const ScreenShape &FOUR_BY_THREE = SCREEN_SHAPES[1];

// Draws the world into build/screenshots/<name><suffix>.png. A failed write fails the test, and so
// does a picture too small to hold a drawn screen (an empty or one-colour frame).
void Shoot(Engine::World &world, const std::string &name, const ScreenShape &shape = WIDE);
void ShootBothShapes(Engine::World &world, const std::string &name);
// The same picture of the world as it stands, without the frame a shoot steps (for a play whose
// every frame counts): the screen must already have the shape's size.
void ShootAsShown(Engine::Screenshot &shot, const std::string &name, const ScreenShape &shape);
// Starts the string tables, steps until they are read (at most 20 frames) and picks the language.
void SelectLanguage(Engine::HeadlessApp &app, const char *language);

// A headless game ready to be pictured: a quiet log on a fresh data folder, a save file, the
// content types registered and a screenshot maker alive (so text is laid out with the real fonts).
// Set the run state up, then boot one of its scenes.
class ShotGame
{
public:
	enum class Save
	{
		withoutRun, // a player who has launched before, with no run saved
		none,       // a first launch
	};
	explicit ShotGame(Save save = Save::withoutRun);
	explicit ShotGame(const GameData &saved);
	~ShotGame();
	ShotGame(const ShotGame &) = delete;
	ShotGame &operator=(const ShotGame &) = delete;

	// The boot scene with every scene of a run registered, as the executable starts: the title.
	void BootTitle(float settle = 1.0f);
	// The battle scene over the map's stand-in; by 12 s its first battle has dealt the first hand.
	// Null when the battle scene has not made its battle manager within the settle time.
	BattleManager *BootBattle(float settle = 12.0f);
	// Any registered scene.
	void Boot(std::string_view scene, float settle);

	void Shoot(const std::string &name, const ScreenShape &shape = WIDE);
	void ShootBothShapes(const std::string &name);

	Engine::HeadlessApp &App() { return *app; }
	void RunFor(float seconds) { app->RunFor(seconds); }
	std::size_t Errors() { return app->Log().Count(Engine::LogLevel::Error); }

private:
	std::unique_ptr<Engine::HeadlessApp> app;
	std::unique_ptr<Engine::Screenshot> shot;
};

} // namespace Rivo::Testing
