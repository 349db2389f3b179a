/*
 * Finds interface elements and world pictures by name or object, works out where they lie in
 * pixels and sends taps or clicks there. TapOn and ClickOn share Press, which looks the object up
 * with FindShown and aims at its ScreenCentre. The input is only queued, so the caller has to run
 * frames before the game reacts.
 */
#include "support/UiTaps.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Rivo::Testing
{

Engine::Vector2 ScreenCentre(const Engine::GameObject &element)
{
	if (const Engine::RectTransform *rect = element.GetComponent<Engine::RectTransform>())
	{
		Engine::Vector3 corners[4];
		rect->GetWorldCorners(corners);
		// Corners 0 and 2 are opposite: (100, 50) and (300, 150) give the centre (200, 100).
		const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
		// A canvas placed before a camera lies in the world: its camera puts it on the screen.
		const Engine::Canvas *canvas = element.GetComponentInParent<Engine::Canvas>();
		if (canvas && canvas->renderMode == Engine::RenderMode::ScreenSpaceCamera)
			if (const Engine::Camera *camera = canvas->renderCamera.Get())
				return camera->WorldToScreenPoint(centre).XY();
		// For other canvases, or when no camera is set, the corners are taken as pixels already.
		return centre.XY();
	}
	return element.GetTransform().Position().XY();
}

ScreenBox ScreenBoxOf(const Engine::GameObject &element)
{
	Engine::Vector3 corners[4];
	// The element must have a RectTransform, and its corners are used without any camera
	// projection.
	element.GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
	return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

ScreenBox ScreenBoxOfWorld(const Engine::Rect &world)
{
	const Engine::Camera &camera = *Engine::Camera::main();
	const Engine::Vector3 low = camera.WorldToScreenPoint({world.xMin(), world.yMin(), 0});
	const Engine::Vector3 high = camera.WorldToScreenPoint({world.xMax(), world.yMax(), 0});
	// Sorting the two projected corners keeps left below right and bottom below top even if the
	// projection swaps them, which Inside and Overlaps depend on.
	return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
}

ScreenBox ScreenBoxOfPicture(const Engine::GameObject &picture)
{
	return ScreenBoxOfWorld(picture.GetComponent<Engine::SpriteRenderer>()->Bounds());
}

Engine::GameObject *FindShown(std::string_view name)
{
	for (Engine::Transform *transform : Engine::GameObject::FindAll<Engine::Transform>())
	{
		Engine::GameObject &object = transform->GetGameObject();
		if (object.name == name && object.activeInHierarchy())
			return &object;
	}
	return nullptr;
}

namespace
{

bool Press(std::string_view name, bool finger)
{
	Engine::GameObject *object = FindShown(name);
	if (!object)
	{
		ADD_FAILURE() << "nothing shown is named \"" << std::string(name) << "\"";
		return false;
	}
	if (finger)
		Engine::Input::Headless().Tap(ScreenCentre(*object));
	else
		Engine::Input::Headless().Click(ScreenCentre(*object));
	return true;
}

} // namespace

bool TapOn(std::string_view name)
{
	return Press(name, true);
}

bool ClickOn(std::string_view name)
{
	return Press(name, false);
}

} // namespace Rivo::Testing
