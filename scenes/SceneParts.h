#pragma once

#include "engine/Color.h"
#include "engine/LayoutSolver.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <string>

namespace Engine
{
class GameObject;
class Sprite;
class SpriteRenderer;
class TextRenderer;
} // namespace Engine

// Small pieces the scene builders share.
namespace Rivo::SceneParts
{

// The sprite of a resource path; null when there is none (reported by the resource system).
const Engine::Sprite *SpriteAt(const std::string &path);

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

} // namespace Rivo::SceneParts
