#pragma once

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

#include <string>

// Test helper: a headless app with an overlay canvas over a 1920 x 1080 screen at scale 1, so
// canvas units are pixels and the canvas's bottom-left corner is the screen's.
namespace EngineTest {

class UITestScene
{
public:
	UITestScene()
	{
		Engine::Screen::SetResolution(1920, 1080, false);
		root = &Engine::GameObject::Create("Canvas");
		root->AddComponent<Engine::RectTransform>();
		canvas = &root->AddComponent<Engine::Canvas>();
		app.Step();
	}

	// A rectangle anchored at its parent's bottom-left corner, its bottom-left at position.
	Engine::GameObject &Panel(const std::string &name, Engine::Vector2 position, Engine::Vector2 size,
		Engine::GameObject *parent = nullptr, bool image = true)
	{
		Engine::GameObject &object = Engine::GameObject::Create(name, parent ? *parent : *root);
		object.AddComponent<Engine::RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, position, size);
		if (image)
			object.AddComponent<Engine::Image>();
		return object;
	}

	Engine::HeadlessApp app;
	Engine::GameObject *root = nullptr;
	Engine::Canvas *canvas = nullptr;
};

} // namespace EngineTest
