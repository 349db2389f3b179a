#pragma once

#include "engine/Vector2.h"

#include <string_view>

namespace Engine
{
class GameObject;
}

namespace Rivo::Testing
{

// Where an element of an overlay canvas sits on the screen: the centre of its rectangle in pixels.
Engine::Vector2 ScreenCentre(const Engine::GameObject &element);
// The shown object of that name (the first in find order), or null.
Engine::GameObject *FindShown(std::string_view name);
// Queues a finger tap (or a mouse click) at the centre of the shown object of that name; false
// (with a test failure) when there is none.
bool TapOn(std::string_view name);
bool ClickOn(std::string_view name);

} // namespace Rivo::Testing
