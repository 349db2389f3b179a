/*
 * Builds the shrine's screen: a canvas whose hidden cover holds the panel, with one button that
 * takes the coins and one that goes on to the map. SpecialNodeManager sits on the canvas root and
 * gets the cover as its canvas; both buttons reach it through a weak Ref.
 */
#include "scenes/SpecialNodeScene.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "run/SpecialNodeManager.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"

namespace Rivo
{

namespace
{

using Engine::GameObject;

// Over the battle's HUD, under the fade.
constexpr int SORTING = 500;

} // namespace

void SpecialNodeScene::Register()
{
	Engine::SceneManager::RegisterScene(std::string(NAME), &SpecialNodeScene::Build);
}

void SpecialNodeScene::Build()
{
	GameObject &root = GameObject::Create("Special Node Canvas");
	root.AddComponent<Engine::RectTransform>();
	root.AddComponent<Engine::Canvas>(
	    [](Engine::Canvas &canvas)
	    {
		    // Sorting 500 has to stay above the battle's HUD and below the fade.
		    canvas.sortingOrder = SORTING;
		    canvas.overrideSorting = true;
	    });
	GameObject &screen = MenuParts::Cover(root, "Screen");
	GameObject &panel = MenuParts::Panel(screen, "Panel", {0, 0}, {1100, 760});
	MenuParts::Text(panel, "Title", "L_Node_Special_Title", true, "title", 72, MenuParts::GOLD, {0, 300}, {1000, 100});
	MenuParts::Picture(panel, "Shrine", SceneParts::SpriteAt("Icons/shinto-shrine"), {0, 110}, {230, 230}, MenuParts::GOLD);
	MenuParts::Text(panel, "Text", "L_Node_Special_Text", true, "body", 32, MenuParts::BONE, {0, -80}, {960, 120});

	// The manager is on the root and is given the child, so it stays active while the screen is
	// hidden.
	SpecialNodeManager &manager = root.AddComponent<SpecialNodeManager>([&](SpecialNodeManager &m) { m.canvas = screen; });
	const Engine::Ref<SpecialNodeManager> bound(manager);
	// Made without a callback, because its handler needs a Ref to the button itself.
	Engine::Button &take = MenuParts::Button(panel, "Take", "L_Node_Special_Take", {-220, -250}, {400, 100}, {});
	const Engine::Ref<Engine::Button> boundTake(take);
	// The coins are taken once: the control goes with them.
	take.onClick.Subscribe(
	    [bound, boundTake]
	    {
		    if (SpecialNodeManager *m = bound.Get())
			    m->TakeMoney();
		    // Hiding the button after the call rules out a second click.
		    if (Engine::Button *b = boundTake.Get())
			    b->GetGameObject().SetActive(false);
	    });
	MenuParts::Button(panel, "Continue", "L_Ui_Continue", {220, -250}, {400, 100},
	                  [bound]
	                  {
		                  if (SpecialNodeManager *m = bound.Get())
			                  m->ContinueToMap();
	                  });
	// Hidden last; the screen waits for its canvas field to be switched on.
	screen.SetActive(false);
}

} // namespace Rivo
