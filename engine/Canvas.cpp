/*
 * Works out how canvas units map to screen pixels, and keeps a root canvas's rect, scale and dirty
 * state in step with the screen and camera. Fit leads a root canvas to Refit, which takes its
 * scale from RootScaleFactor and records what it fitted for, so that a repeat with the same inputs
 * returns early. A nested canvas asks the canvases above it for the scale instead. Enabling adds
 * the canvas to the world's UISystem and marks its layout dirty; disabling removes it again.
 */
#include "engine/Canvas.h"

#include "engine/Camera.h"
#include "engine/ComponentList.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SortingLayer.h"
#include "engine/TreeEpoch.h"
#include "engine/UISystem.h"

namespace Engine {

bool Canvas::RootNow() const
{
	// Read before the walk: if the epoch moved during it, the stored answer would count as stale
	// and be worked out again.
	const std::uint64_t epoch = TreeEpoch::CanvasTreesNow();
	root = true;
	for (const Transform *t = GetTransform().Parent(); t && root; t = t->Parent())
		root = !t->GetGameObject().GetComponent<Canvas>();
	rootCheckedAt = epoch;
	return root;
}

float Canvas::ScaleFactor() const
{
	if (!isRootCanvas())
	{
		const Transform *parent = GetTransform().Parent();
		// The search starts at the parent, as one from this object could stop at this very canvas.
		// Each nested canvas passes the question up until a root answers.
		const Canvas *root = parent ? parent->GetGameObject().GetComponentInParent<Canvas>() : nullptr;
		return root ? root->ScaleFactor() : scaleFactor;
	}
	return RootScaleFactor(Screen::Size());
}

float Canvas::RootScaleFactor(Vector2 screen) const
{
	if (scaleMode == CanvasScaleMode::ConstantPixelSize || renderMode == RenderMode::WorldSpace)
		return scaleFactor;
	// Asked every frame, mostly for the same screen: the logarithms are worked out again only
	// when one of their inputs changed.
	if (!scaleKept || scaleKept->screen != screen || scaleKept->reference != referenceResolution ||
		scaleKept->mode != screenMatchMode || scaleKept->match != matchWidthOrHeight)
		scaleKept = KeptScale{screen, referenceResolution, screenMatchMode, matchWidthOrHeight,
			RectLayout::ScaleFactor(screen, referenceResolution, screenMatchMode, matchWidthOrHeight)};
	return scaleKept->scale;
}

int Canvas::SortingLayerValue() const
{
	return SortingLayer::GetLayerValueFromName(sortingLayerName);
}

RectTransform *Canvas::rectTransform() const
{
	return RectTransform::Of(&GetTransform());
}

Camera *Canvas::RenderCamera() const
{
	if (renderMode != RenderMode::ScreenSpaceCamera)
		return nullptr;
	return renderCamera.Get();
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const
{
	if (renderMode == RenderMode::ScreenSpaceOverlay)
		return {screen.x, screen.y, GetTransform().Position().z};
	Camera *camera = renderMode == RenderMode::ScreenSpaceCamera ? RenderCamera() : Camera::main();
	if (!camera)
		return {screen.x, screen.y, 0};
	// The canvas plane's distance from the camera.
	const float depth = GetTransform().Position().z - camera->GetTransform().Position().z;
	return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

Vector2 Canvas::WorldToScreen(Vector3 world) const
{
	if (renderMode == RenderMode::ScreenSpaceOverlay)
		return world.XY();
	Camera *camera = renderMode == RenderMode::ScreenSpaceCamera ? RenderCamera() : Camera::main();
	return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

void Canvas::Awake()
{
	if (!rectTransform())
		Debug::LogError("Canvas on \"" + GetGameObject().name + "\" needs a RectTransform (add it first)");
}

void Canvas::OnEnable()
{
	UISystem::Of(World::Require()).Add(*this);
	MarkLayoutDirty();
}

void Canvas::OnDisable()
{
	UISystem::Of(World::Require()).Remove(*this);
}

void Canvas::MarkSubtreeDirty(RectTransform &element)
{
	++version;
	// A canvas that is dirty as a whole covers this element, so it isn't queued. The version moves
	// either way.
	if (!layoutDirty)
		dirtySubtrees.emplace_back(element);
}

std::vector<Ref<RectTransform>> Canvas::TakeDirtySubtrees()
{
	std::vector<Ref<RectTransform>> taken;
	// The swap leaves the member empty, so marks made while the caller works through the list are
	// kept for the next take.
	taken.swap(dirtySubtrees);
	return taken;
}

bool Canvas::Fit()
{
	return isRootCanvas() && FitRoot();
}

bool Canvas::Refit()
{
	RectTransform *rect = rectTransform();
	if (!rect)
		return false;
	const std::uint32_t screenVersion = Screen::Version();
	// Every change of the screen's size moves its version: while it stands, the size is the one fitted.
	const Vector2 screen = fittedSize && fittedScreen == screenVersion ? *fittedSize : Screen::Size();
	const float scale = RootScaleFactor(screen);
	Camera *camera = RenderCamera();
	// The layout works in the canvas's own units, which only the screen and the scale change: a
	// canvas that follows its camera's move or zoom is placed again, its contents are not.
	const bool resized = fittedScreen != screenVersion || fittedScale != scale;
	// Camera mode without a camera falls to the else branch and is placed like an overlay.
	if (renderMode == RenderMode::ScreenSpaceCamera && camera)
	{
		const Vector3 cameraPosition = camera->GetTransform().Position();
		if (fittedScreen == screenVersion && fittedScale == scale && fittedCameraPosition == cameraPosition &&
			fittedCameraSize == camera->orthographicSize)
			return false;
		fittedCameraPosition = cameraPosition;
		fittedCameraSize = camera->orthographicSize;
		// The view is twice orthographicSize high: size 5 on a screen 1080 pixels high gives 10 /
		// 1080, about 0.0093 units per pixel. A height of 0 would divide by zero, hence the 1.
		const float unitsPerPixel = screen.y > 0 ? camera->orthographicSize * 2.0f / screen.y : 1.0f;
		rect->SetPositionAndRotation(cameraPosition + camera->GetTransform().Rotation() * Vector3(0, 0, planeDistance),
			camera->GetTransform().Rotation());
		rect->SetLocalScale({scale * unitsPerPixel, scale * unitsPerPixel, scale * unitsPerPixel});
	}
	else
	{
		if (fittedScreen == screenVersion && fittedScale == scale)
			return false;
		rect->SetLocalRotation(Quaternion::Identity());
		rect->SetLocalScale({scale, scale, 1.0f});
		rect->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, screen * 0.5f, {});
	}
	// Size and version are stored together, since the next call reuses fittedSize while the
	// version still equals fittedScreen.
	fittedScreen = screenVersion;
	fittedSize = screen;
	fittedScale = scale;
	// In canvas units: a 3840x2160 screen at scale 2 gives 1920x1080, which the local scale brings
	// back to the full screen.
	rect->SetSizeDelta(scale > 0 ? screen / scale : screen);
	if (resized)
		MarkLayoutDirty();
	else
		++version;
	return true;
}

} // namespace Engine
