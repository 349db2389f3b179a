#include "engine/Camera.h"

#include "engine/ComponentList.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/KeptService.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Engine {

namespace {

// Moves whenever a camera is enabled or disabled (on any world).
std::uint64_t camerasVersion = 0;

// The last answer of Camera::main in a world, asked by input every frame. It stands while no
// camera came or went and no tag changed. A camera leaves the list only in OnDisable, and its
// activity already reads false in the hooks that run before that: the answer is checked too.
struct MainAnswer : KeptService<MainAnswer>
{
	using KeptService::KeptService;

	bool valid = false;
	std::uint64_t cameras = 0;
	std::uint64_t tags = 0;
	Camera *camera = nullptr;
};

// Out of line: the kept answer's test is all most calls run, and stays small without the search.
[[gnu::noinline]] Camera *FindMain(MainAnswer &answer)
{
	constexpr std::string_view MAIN_TAG = "MainCamera";
	ComponentList<Camera> *cameras = ComponentList<Camera>::Find();
	Camera *found = nullptr;
	if (cameras)
		cameras->ForEach([&](Camera &camera) {
			if (!found && camera.GetGameObject().tag.Get() == MAIN_TAG && camera.isActiveAndEnabled())
				found = &camera;
		});
	answer.valid = true;
	answer.cameras = camerasVersion;
	answer.tags = TagText::Version();
	answer.camera = found;
	return found;
}

} // namespace

Camera *Camera::main()
{
	World *world = World::Current();
	if (!world)
		return nullptr;
	MainAnswer &answer = MainAnswer::Of(*world);
	if (answer.valid && answer.cameras == camerasVersion && answer.tags == TagText::Version() &&
		(!answer.camera || answer.camera->isActiveAndEnabled()))
		return answer.camera;
	return FindMain(answer);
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
	++camerasVersion;
}

void Camera::OnDisable()
{
	ComponentList<Camera>::Of(World::Require()).Remove(this);
	++camerasVersion;
}

namespace {

template <class T>
bool SameBits(const T &a, const T &b)
{
	return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace

const Camera::View &Camera::CurrentView() const
{
	const World *world = World::Current();
	const Transform &transform = GetGameObject().GetTransform();
	// Reading the version keeps the matrix fresh, so its next change moves it.
	const std::uint32_t worldVersion = transform.WorldVersion();
	const std::uint32_t screenVersion = Screen::Version();
	if (view && view->world == world && view->transform == &transform && view->worldVersion == worldVersion &&
		view->screenVersion == screenVersion && SameBits(view->orthographicSize, orthographicSize) &&
		SameBits(view->viewportRect, viewportRect))
		return *view;
	return MakeView(world, transform, worldVersion, screenVersion);
}

const Camera::View &Camera::MakeView(const World *world, const Transform &transform, std::uint32_t worldVersion,
	std::uint32_t screenVersion) const
{
	View made;
	made.world = world;
	made.transform = &transform;
	made.worldVersion = worldVersion;
	made.screenVersion = screenVersion;
	made.orthographicSize = orthographicSize;
	made.viewportRect = viewportRect;
	made.position = transform.Position();
	made.rotation = transform.Rotation();
	const Vector2 screen = Screen::Size();
	made.pixelRect = {viewportRect.x * screen.x, viewportRect.y * screen.y, viewportRect.width * screen.x,
		viewportRect.height * screen.y};
	made.unitsPerPixel = made.pixelRect.height > 0.0f ? orthographicSize * 2.0f / made.pixelRect.height : 0.0f;
	view = made;
	return *view;
}

Rect Camera::pixelRect() const
{
	return CurrentView().pixelRect;
}

// The screen and the viewport are all it needs (the same products as pixelRect): the fit
// components ask every frame, and the view would bring the transform's matrix up to date first.
float Camera::aspect() const
{
	const World *world = World::Current();
	const std::uint32_t screenVersion = Screen::Version();
	if (keptAspect && keptAspect->world == world && keptAspect->screenVersion == screenVersion &&
		SameBits(keptAspect->viewportRect, viewportRect))
		return keptAspect->value;
	const Vector2 screen = Screen::Size();
	const float width = viewportRect.width * screen.x;
	const float height = viewportRect.height * screen.y;
	const float value = height > 0.0f ? width / height : 1.0f;
	keptAspect = KeptAspect{world, screenVersion, viewportRect, value};
	return value;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
	const View &v = CurrentView();
	if (v.lastScreen && SameBits(*v.lastScreen, screen))
		return v.lastWorld;
	const Vector2 center = v.pixelRect.Center();
	const float scale = v.unitsPerPixel;
	const Vector3 offset((screen.x - center.x) * scale, (screen.y - center.y) * scale, screen.z);
	v.lastScreen = screen;
	v.lastWorld = v.position + v.rotation * offset;
	return v.lastWorld;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
	const View &v = CurrentView();
	const Vector3 local = v.rotation.Inverse() * (world - v.position);
	const Vector2 center = v.pixelRect.Center();
	const float scale = v.unitsPerPixel;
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
	const Vector3 position = CurrentView().position;
	const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
	return {position.x - halfWidth, position.y - halfHeight, halfWidth * 2.0f, halfHeight * 2.0f};
}

} // namespace Engine
