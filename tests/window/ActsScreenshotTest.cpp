#include "content/registerContentTypes.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/sdl/Screenshot.h"
#include "run/ActsUIManager.h"
#include "run/SessionManager.h"
#include "scenes/ActsScene.h"
#include "scenes/ForestScene1.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Rivo;

namespace
{

void Shot(Engine::HeadlessApp &app, const char *name, int width = 1920, int height = 1080)
{
	const std::filesystem::path file = Engine::Screenshot::Folder() / name;
	ASSERT_TRUE(Engine::Screenshot::Take(app.GetWorld(), file, width, height)) << name;
	EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

void TapRegion(Engine::HeadlessApp &app, int act)
{
	ActsUIManager &screen = *Engine::GameObject::FindFirst<ActsUIManager>();
	const Engine::Vector3 world = screen.buttons[static_cast<std::size_t>(act - 1)]->GetTransform().Position();
	const Engine::Vector3 at = Engine::Camera::main()->WorldToScreenPoint(world);
	Engine::Input::Headless().Tap({at.x, at.y});
	app.Step(3);
}

} // namespace

// The act screen of a run with two regions freed: the legend of a tapped region with the curses of
// the freed ones, and the refusal of the castle.
TEST(ActsScreenshot, TheLegendAndARefusal)
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	Engine::HeadlessApp app(options);
	Engine::Screenshot shot;
	RegisterContentTypes();
	ActsScene::Register();
	ForestScene1::Register();
	SessionManager &run = SessionManager::singleton();
	run.loadTutorial = false;
	run.completeActs = {1, 3};
	run.selectedLevel = 6;
	app.Boot(ActsScene::NAME);
	app.RunFor(1.5f);
	TapRegion(app, 2);
	app.RunFor(0.3f);
	Shot(app, "acts-legend.png");
	Shot(app, "acts-legend-4x3.png", 1600, 1200);
	TapRegion(app, 5);
	Engine::GameObject::FindFirst<ActsUIManager>()->PlayOnMobile();
	app.Step(2);
	Shot(app, "acts-refusal.png");
}
