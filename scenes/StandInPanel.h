#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

// The screen of a scene whose real form is not built yet: a full-screen canvas with a title,
// a few lines of text and a column of large buttons (mouse and touch alike), enough to keep a
// run going from scene to scene.
class StandInPanel
{
public:
	struct Choice
	{
		std::string label;
		std::function<void()> action;
	};

	// A canvas of its own over whatever is below (sortingOrder decides which), made in the scene
	// being built.
	static Engine::GameObject &Build(const std::string &name, const std::string &title,
	                                 const std::vector<std::string> &lines, const std::vector<Choice> &choices,
	                                 int sortingOrder = 0);
};

} // namespace Rivo
