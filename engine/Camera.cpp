#include "engine/Camera.h"

#include "engine/ComponentList.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

#include <algorithm>

namespace Engine {

Camera *Camera::main()
{
	ComponentList<Camera> *cameras = ComponentList<Camera>::Find();
	Camera *found = nullptr;
	if (cameras)
		cameras->ForEach([&](Camera &camera) {
			if (!found && camera.isActiveAndEnabled() && camera.GetGameObject().tag == "MainCamera")
				found = &camera;
		});
	return found;
}

std::vector<Camera *> Camera::allCameras()
{
	std::vector<Camera *> out;
	if (ComponentList<Camera> *cameras = ComponentList<Camera>::Find())
		cameras->ForEach([&](Camera &camera) {
			if (camera.isActiveAndEnabled())
				out.push_back(&camera);
		});
	std::stable_sort(out.begin(), out.end(), [](const Camera *a, const Camera *b) { return a->depth < b->depth; });
	return out;
}

void Camera::OnEnable()
{
	ComponentList<Camera>::Of(World::Require()).Add(this);
}

void Camera::OnDisable()
{
	ComponentList<Camera>::Of(World::Require()).Remove(this);
}

Rect Camera::pixelRect() const
{
	const Vector2 screen = Screen::Size();
	return {viewportRect.x * screen.x, viewportRect.y * screen.y, viewportRect.width * screen.x,
		viewportRect.height * screen.y};
}

float Camera::aspect() const
{
	const Rect rect = pixelRect();
	return rect.height > 0.0f ? rect.width / rect.height : 1.0f;
}

float Camera::UnitsPerPixel() const
{
	const Rect rect = pixelRect();
	return rect.height > 0.0f ? orthographicSize * 2.0f / rect.height : 0.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
	const Transform &transform = GetTransform();
	const Vector2 center = pixelRect().Center();
	const float scale = UnitsPerPixel();
	const Vector3 offset((screen.x - center.x) * scale, (screen.y - center.y) * scale, screen.z);
	return transform.Position() + transform.Rotation() * offset;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
	const Transform &transform = GetTransform();
	const Vector3 local = transform.Rotation().Inverse() * (world - transform.Position());
	const Vector2 center = pixelRect().Center();
	const float scale = UnitsPerPixel();
	if (scale <= 0.0f)
		return {center.x, center.y, local.z};
	return {center.x + local.x / scale, center.y + local.y / scale, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
	const Rect rect = pixelRect();
	return ScreenToWorldPoint({rect.x + viewport.x * rect.width, rect.y + viewport.y * rect.height, viewport.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
	const Rect rect = pixelRect();
	const Vector3 screen = WorldToScreenPoint(world);
	return {rect.width > 0 ? (screen.x - rect.x) / rect.width : 0.0f,
		rect.height > 0 ? (screen.y - rect.y) / rect.height : 0.0f, screen.z};
}

Rect Camera::WorldRect() const
{
	const Vector3 position = GetTransform().Position();
	const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
	return {position.x - halfWidth, position.y - halfHeight, halfWidth * 2.0f, halfHeight * 2.0f};
}

} // namespace Engine
