#pragma once

#include "engine/Vector2.h"

#include <string>

namespace Engine
{
class GameObject;
class Sprite;
} // namespace Engine

// Small pieces the scene builders share.
namespace Rivo::SceneParts
{

// The sprite of a resource path; the missing-art stand-in when the path names no picture.
const Engine::Sprite *SpriteAt(const std::string &path);

// A UI element under parent: a rectangle anchored at one point of the parent, placed by its pivot
// (the centre when none is given).
Engine::GameObject &Element(Engine::GameObject &parent, const char *name, Engine::Vector2 anchor, Engine::Vector2 pivot,
                            Engine::Vector2 position, Engine::Vector2 size);
Engine::GameObject &Element(Engine::GameObject &parent, const char *name, Engine::Vector2 anchor,
                            Engine::Vector2 position, Engine::Vector2 size);

} // namespace Rivo::SceneParts
