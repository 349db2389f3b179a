#pragma once

#include <string_view>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

// The fade template "sceneTransition": a black cover over every canvas whose group opacity the
// scene changes animate (the title's fade into the act screen, the battle's fades).
class SceneTransition
{
public:
	static constexpr std::string_view NAME = "sceneTransition";
	static constexpr int SORTING = 1000;
	// Registers the template once.
	static void Register();
	static void Build(Engine::GameObject &root);
};

} // namespace Rivo
