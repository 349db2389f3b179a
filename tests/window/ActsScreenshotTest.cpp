#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "run/ActsUIManager.h"
#include "run/SessionManager.h"
#include "scenes/ActsScene.h"
#include "scenes/ForestScene1.h"
#include "support/ShotGame.h"

#include <gtest/gtest.h>

using namespace Rivo;

namespace
{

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
	Testing::ShotGame game(Testing::ShotGame::Save::none);
	Engine::HeadlessApp &app = game.App();
	ActsScene::Register();
	ForestScene1::Register();
	SessionManager &run = SessionManager::singleton();
	run.loadTutorial = false;
	run.completeActs = {1, 3};
	run.selectedLevel = 6;
	game.Boot(ActsScene::NAME, 1.5f);
	TapRegion(app, 2);
	app.RunFor(0.3f);
	game.ShootBothShapes("acts-legend");
	TapRegion(app, 5);
	Engine::GameObject::FindFirst<ActsUIManager>()->PlayOnMobile();
	app.Step(2);
	game.Shoot("acts-refusal");
}
