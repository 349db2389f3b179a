/*
 * Makes the building blocks that scenes have in common: UI rectangles and labels, pictures and
 * text in world space, and the audio manager. The UI and world makers each create a new object
 * under the given parent and return a reference to it or to its main component, so the caller can
 * go on setting it up. UI pieces go through Element, while world pieces set a local position on a
 * plain transform.
 */
#include "scenes/SceneParts.h"

#include "audio/AudioEngineInitializer.h"
#include "audio/AudioManager.h"
#include "content/ContentArt.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/Transform.h"
#include "engine/Text.h"

namespace Rivo::SceneParts
{

const Engine::Sprite *SpriteAt(std::string_view path)
{
	return ContentArt::Sprite(path);
}

Engine::GameObject &Element(Engine::GameObject &parent, const char *name, Engine::Vector2 anchor, Engine::Vector2 pivot,
                            Engine::Vector2 position, Engine::Vector2 size)
{
	Engine::RectTransform &rect = Engine::GameObject::CreateRect(name, parent);
	// The same anchor goes in twice, for both corners, so the rectangle keeps the size given here
	// and does not stretch with its parent.
	rect.Set(anchor, anchor, pivot, position, size);
	return rect.GetGameObject();
}

Engine::GameObject &Element(Engine::GameObject &parent, const char *name, Engine::Vector2 anchor,
                            Engine::Vector2 position, Engine::Vector2 size)
{
	return Element(parent, name, anchor, {0.5f, 0.5f}, position, size);
}

Engine::SpriteRenderer &WorldPicture(Engine::GameObject &parent, const char *name, const Engine::Sprite *sprite,
                                     Engine::Color colour, int order, Engine::Vector3 position, float scale)
{
	Engine::GameObject &object = Engine::GameObject::Create(name, parent);
	object.GetTransform().SetLocalPosition(position);
	// The factor applies to width and height only: a scale of 2 becomes (2, 2, 1).
	object.GetTransform().SetLocalScale(Engine::Vector3(scale, scale, 1));
	return object.AddComponent<Engine::SpriteRenderer>(
	    [&](Engine::SpriteRenderer &r)
	    {
		    r.sprite = sprite;
		    r.color = colour;
		    r.sortingOrder = order;
	    });
}

Engine::TextRenderer &WorldLabel(Engine::GameObject &parent, const char *name, Engine::Vector3 position,
                                 Engine::Vector2 size, const char *font, float fontSize, Engine::Color colour, int order,
                                 Engine::TextAnchor alignment)
{
	Engine::GameObject &object = Engine::GameObject::Create(name, parent);
	object.GetTransform().SetLocalPosition(position);
	return object.AddComponent<Engine::TextRenderer>(
	    [&](Engine::TextRenderer &t)
	    {
		    t.settings.font = font;
		    t.settings.fontSize = fontSize;
		    t.settings.alignment = alignment;
		    t.settings.wrap = false;
		    t.color = colour;
		    t.size = size;
		    t.sortingOrder = order;
	    });
}

Engine::Text &Label(Engine::GameObject &parent, const char *name, const std::string &text, const char *font, float size,
                    const Engine::Color &color, Engine::Vector2 position, Engine::Vector2 area)
{
	Engine::GameObject &object = Element(parent, name, {0.5f, 0.5f}, position, area);
	return object.AddComponent<Engine::Text>(
	    [&](Engine::Text &label)
	    {
		    label.settings.font = font;
		    label.settings.fontSize = size;
		    label.settings.alignment = Engine::TextAnchor::MiddleCenter;
		    label.color = color;
		    // Taps pass through the text to whatever lies under it, such as the button it names.
		    label.raycastTarget = false;
		    label.SetText(text);
	    });
}

void AudioManagerFirst()
{
	// A living manager is kept with its state, so every scene may call this and still no second
	// one is made.
	if (Engine::GameObject::FindFirst<AudioManager>())
		return;
	Engine::GameObject &audio = Engine::GameObject::Create("AudioManager");
	// The initializer goes on first, so it is already on the object when the manager is added.
	audio.AddComponent<AudioEngineInitializer>();
	audio.AddComponent<AudioManager>([](AudioManager &a) { a.AssignProjectNames(); });
	// Its flags carry from scene to scene, and the scene that made it may go before the next one
	// asks for it (the act screen goes once the battle scene stands).
	Engine::SceneManager::DontDestroyOnLoad(audio);
}

} // namespace Rivo::SceneParts
