/*
 * Converts the mouse position into a point in world space, in raw screen space or on a canvas
 * plane, then asks the 2D physics for the collider there on the masked layers. The public queries
 * differ only in that conversion and share At for the lookup.
 */
#include "run/NodePointer.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"

namespace Rivo::NodePointer
{

namespace
{

constexpr float RAY_LENGTH = 1000;

Engine::Collider2D *At(Engine::Vector2 point, std::uint32_t mask)
{
	// A ray without a direction is a point query.
	return Engine::Physics2D::Raycast(point, Engine::Vector2(0, 0), RAY_LENGTH, mask).collider;
}

} // namespace

Engine::Collider2D *AtWorldPosition(std::uint32_t mask)
{
	const Engine::Camera *camera = Engine::Camera::main();
	// Without a main camera there is no world point to test, so the answer is the same null as for
	// a miss.
	if (!camera)
		return nullptr;
	const Engine::Vector2 screen = Engine::Input::mousePosition();
	const Engine::Vector3 world = camera->ScreenToWorldPoint(Engine::Vector3(screen.x, screen.y, 0));
	return At(Engine::Vector2(world.x, world.y), mask);
}

Engine::Collider2D *AtScreenPosition(std::uint32_t mask)
{
	return At(Engine::Input::mousePosition(), mask);
}

Engine::Collider2D *OnCanvas(const Engine::Canvas *canvas, std::uint32_t mask)
{
	if (!canvas)
		return AtWorldPosition(mask);
	const Engine::Vector3 point = canvas->ScreenToWorld(Engine::Input::mousePosition());
	return At(Engine::Vector2(point.x, point.y), mask);
}

} // namespace Rivo::NodePointer
