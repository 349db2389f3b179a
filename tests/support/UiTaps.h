#pragma once

#include "engine/Vector2.h"

#include <string_view>

namespace Engine
{
class GameObject;
struct Rect;
}

namespace Rivo::Testing
{

// Where an element of an overlay canvas sits on the screen: the centre of its rectangle in pixels.
Engine::Vector2 ScreenCentre(const Engine::GameObject &element);
// An overlay element's rectangle on the screen, in pixels.
struct ScreenBox
{
	float left, bottom, right, top;
	// Within o, give or take half a pixel of rounding in a scaled canvas.
	bool Inside(const ScreenBox &o) const
	{
		constexpr float slack = 0.5f;
		return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack && top <= o.top + slack;
	}
	bool Overlaps(const ScreenBox &o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};
ScreenBox ScreenBoxOf(const Engine::GameObject &element);
// A world rectangle's box on the screen, through the main camera.
ScreenBox ScreenBoxOfWorld(const Engine::Rect &world);
// A world picture's drawn box on the screen (its sprite renderer's bounds).
ScreenBox ScreenBoxOfPicture(const Engine::GameObject &picture);
// The shown object of that name (the first in find order), or null.
Engine::GameObject *FindShown(std::string_view name);
// Queues a finger tap (or a mouse click) at the centre of the shown object of that name; false
// (with a test failure) when there is none.
bool TapOn(std::string_view name);
bool ClickOn(std::string_view name);

} // namespace Rivo::Testing
