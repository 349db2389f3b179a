#pragma once

#include "engine/Component.h"
#include "engine/RectLayout.h"
#include "engine/Ref.h"
#include "engine/Screen.h"
#include "engine/TreeEpoch.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class RectTransform;

enum class RenderMode
{
	ScreenSpaceOverlay, // over everything; one canvas unit is scaleFactor pixels, world positions are pixels
	ScreenSpaceCamera,  // placed in front of renderCamera, covering its view
	WorldSpace,         // a rectangle in the world like any object
};

enum class CanvasScaleMode
{
	ConstantPixelSize,   // scaleFactor as given
	ScaleWithScreenSize, // scaled so the reference resolution fits the screen
};

// The root of a UI tree: where its elements are drawn, their sorting among renderers and other
// canvases, and how canvas units map to screen pixels. The object needs a RectTransform (add it
// before the canvas). Nested canvases draw with their root canvas unless overrideSorting is set.
class Canvas : public Component
{
public:
	static constexpr ComponentKind KIND = ComponentKind::Canvas;
	Canvas() { MarkKind(KIND); }
	// Asked of every canvas several times a frame; only a parent or a canvas above changing
	// changes the answer, and each moves the canvas trees' epoch (a canvas added, killed or freed
	// alive is a change at or above a canvas; a new parent moves every epoch).
	bool isRootCanvas() const { return rootCheckedAt == TreeEpoch::CanvasTreesNow() ? root : RootNow(); }
	// Canvas units to screen pixels.
	float ScaleFactor() const;
	int SortingLayerValue() const;
	RectTransform *rectTransform() const;
	// The camera whose view it covers (camera mode), else null.
	Camera *RenderCamera() const;

	// The point on the canvas plane under a screen pixel, in world space.
	Vector3 ScreenToWorld(Vector2 screen) const;
	Vector2 WorldToScreen(Vector3 world) const;

	void MarkLayoutDirty() { layoutDirty = true; ++version; }
	bool LayoutDirty() const { return layoutDirty; }
	void ClearLayoutDirty() { layoutDirty = false; }
	// Only this element and what lies under it need laying out again (shown after being hidden);
	// the layout phase does that unless the whole canvas is dirty anyway.
	void MarkSubtreeDirty(RectTransform &element);
	// Hands over the elements marked so and forgets them.
	std::vector<Ref<RectTransform>> TakeDirtySubtrees();
	bool HasDirtySubtrees() const { return !dirtySubtrees.empty(); }
	// Bumped by every change under the canvas, so a back end can keep what it built.
	std::uint32_t Version() const { return version; }
	// Sizes and places a root canvas for the screen (or camera); true when anything moved.
	bool Fit();
	// Fit for a canvas the caller knows to be a root. The layout phase asks it of every root
	// every frame: a world-space canvas, or an overlay whose screen and scale are the fitted
	// ones, is answered here.
	bool FitRoot() { return renderMode != RenderMode::WorldSpace && !FitStands() && Refit(); }

	// Authored.
	RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
	Ref<Camera> renderCamera;
	float planeDistance = 100.0f;
	std::string sortingLayerName = "Default";
	int sortingOrder = 0;
	bool overrideSorting = false;
	CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
	Vector2 referenceResolution{1920.0f, 1080.0f};
	ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
	float matchWidthOrHeight = 0.5f;
	float scaleFactor = 1.0f;
	float referencePixelsPerUnit = 100.0f;

protected:
	void Awake() override;
	void OnEnable() override;
	void OnDisable() override;

private:
	bool RootNow() const;
	// ScaleFactor of a root canvas on a screen of that size.
	float RootScaleFactor(Vector2 screen) const;
	// An overlay fitted for the screen as it is, at the scale RootScaleFactor gives for it now
	// (read without working anything out): Refit would change nothing.
	bool FitStands() const
	{
		if (renderMode != RenderMode::ScreenSpaceOverlay || fittedScreen != Screen::Version() || !fittedSize)
			return false;
		if (scaleMode == CanvasScaleMode::ConstantPixelSize)
			return fittedScale == scaleFactor;
		return scaleKept && scaleKept->screen == *fittedSize && scaleKept->reference == referenceResolution &&
			scaleKept->mode == screenMatchMode && scaleKept->match == matchWidthOrHeight &&
			fittedScale == scaleKept->scale;
	}
	bool Refit();

	struct KeptScale
	{
		Vector2 screen, reference;
		ScreenMatchMode mode;
		float match;
		float scale;
	};
	mutable std::optional<KeptScale> scaleKept;
	// isRootCanvas's answer and the canvas trees' epoch it was worked out at (see TreeEpoch).
	mutable std::uint64_t rootCheckedAt = 0;
	mutable bool root = true;
	bool layoutDirty = true;
	std::vector<Ref<RectTransform>> dirtySubtrees;
	std::uint32_t version = 1;
	// What the last fit was made for.
	std::uint32_t fittedScreen = 0;
	std::optional<Vector2> fittedSize; // the screen's size at fittedScreen
	Vector3 fittedCameraPosition;
	float fittedCameraSize = -1.0f;
	float fittedScale = -1.0f;
};

} // namespace Engine
