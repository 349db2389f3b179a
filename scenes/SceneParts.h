#pragma once

#include "engine/Color.h"
#include "engine/LayoutSolver.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <string>
#include <string_view>

namespace Engine
{
struct Color;
class GameObject;
class Sprite;
class SpriteRenderer;
class TextRenderer;
class Text;
} // namespace Engine

// Small pieces the scene builders share.
namespace Rivo::SceneParts
{

// The sprite of a resource path; the missing-art stand-in when the path names no picture.
const Engine::Sprite *SpriteAt(std::string_view path);

// A UI element under parent: a rectangle anchored at one point of the parent, placed by its pivot
// (the centre when none is given).
Engine::GameObject &Element(Engine::GameObject &parent, const char *name, Engine::Vector2 anchor, Engine::Vector2 pivot,
                            Engine::Vector2 position, Engine::Vector2 size);
Engine::GameObject &Element(Engine::GameObject &parent, const char *name, Engine::Vector2 anchor,
                            Engine::Vector2 position, Engine::Vector2 size);

// A world picture on a new child of parent, at a local position and uniform scale.
Engine::SpriteRenderer &WorldPicture(Engine::GameObject &parent, const char *name, const Engine::Sprite *sprite,
                                     Engine::Color colour, int order, Engine::Vector3 position = {}, float scale = 1);
// World text on a new child of parent: one line (no wrapping) in a box of size world units.
Engine::TextRenderer &WorldLabel(Engine::GameObject &parent, const char *name, Engine::Vector3 position,
                                 Engine::Vector2 size, const char *font, float fontSize, Engine::Color colour, int order,
                                 Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
// A centred label that takes no pointer: text in a font role at a size, in a rectangle of area
// centred at position in the parent.
Engine::Text &Label(Engine::GameObject &parent, const char *name, const std::string &text, const char *font, float size,
                    const Engine::Color &color, Engine::Vector2 position, Engine::Vector2 area);

// The audio manager, unless one lives already: made first, since everything else finds it by
// type, and kept for the rest of the application.
void AudioManagerFirst();

} // namespace Rivo::SceneParts
