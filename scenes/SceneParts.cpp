#include "scenes/SceneParts.h"

#include "content/ContentArt.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace Rivo::SceneParts
{

const Engine::Sprite *SpriteAt(const std::string &path)
{
	return ContentArt::Sprite(path);
}

Engine::GameObject &Element(Engine::GameObject &parent, const char *name, Engine::Vector2 anchor, Engine::Vector2 pivot,
                            Engine::Vector2 position, Engine::Vector2 size)
{
	Engine::GameObject &object = Engine::GameObject::Create(name, parent);
	object.AddComponent<Engine::RectTransform>().Set(anchor, anchor, pivot, position, size);
	return object;
}

Engine::GameObject &Element(Engine::GameObject &parent, const char *name, Engine::Vector2 anchor,
                            Engine::Vector2 position, Engine::Vector2 size)
{
	return Element(parent, name, anchor, {0.5f, 0.5f}, position, size);
}

} // namespace Rivo::SceneParts
