#include "content/ContentArt.h"

#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace Rivo
{

const Engine::Sprite *ContentArt::Sprite(std::string_view path)
{
	if (path.empty())
		return nullptr;
	if (const Engine::Sprite *sprite = Engine::Resources::Load<Engine::Sprite>(path))
		return sprite;
	return Engine::Resources::Load<Engine::Sprite>(MISSING);
}

bool ContentArt::Resolves(std::string_view path)
{
	return Engine::Resources::Load<Engine::Sprite>(path) != nullptr;
}

} // namespace Rivo
