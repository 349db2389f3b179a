#pragma once

#include <vector>

namespace Engine
{
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Rivo
{

// The loading screen of the title and the act screen, hidden until a run starts: the backdrop, the
// figure of each character (index character - 1; the screen's owner shows the chosen one), the
// loading banner with its label, and the tip of the visit. Its LoadingManager takes the game into
// the battle scene once it is shown.
class LoadingScreenLayout
{
public:
	struct Parts
	{
		Engine::GameObject *screen = nullptr;
		Engine::Image *loadingImage = nullptr;
		Engine::Text *tip = nullptr;
		std::vector<Engine::GameObject *> characters;
	};
	// Under a 1920 x 1080 canvas, drawn over everything else of it.
	static Parts Build(Engine::GameObject &canvas);
};

} // namespace Rivo
