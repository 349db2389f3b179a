#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

class World;

// An orthographic view of the world. It looks along +z from its transform's position (its z
// rotation turns the view); orthographicSize is half the visible height in world units.
// Screen points are pixels with y up from the bottom-left corner; their z is the distance in
// front of the camera.
class Camera : public Component
{
public:
	// The first enabled camera on an active object tagged "MainCamera", in the order they were
	// enabled; null when there is none.
	static Camera *main();
	// Every enabled camera on an active object, in draw order (depth, then the order enabled).
	static std::vector<Camera *> allCameras();

	Vector3 ScreenToWorldPoint(Vector3 screen) const;
	Vector3 WorldToScreenPoint(Vector3 world) const;
	Vector3 ViewportToWorldPoint(Vector3 viewport) const;
	Vector3 WorldToViewportPoint(Vector3 world) const;
	// The part of the screen it draws to, in pixels.
	Rect pixelRect() const;
	float aspect() const;
	// The world rectangle it shows (for an unrotated camera).
	Rect WorldRect() const;

	// Authored.
	float orthographicSize = 5.0f;
	Rect viewportRect{0.0f, 0.0f, 1.0f, 1.0f}; // fractions of the screen
	float depth = 0.0f;                         // cameras draw in increasing depth
	Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
	bool clearColor = true;                     // false: draw over what earlier cameras drew
	std::uint32_t cullingMask = 0xFFFFFFFFu;    // layers it draws

protected:
	void OnEnable() override;
	void OnDisable() override;

private:
	// What the conversions need, worked out again only when the transform's world matrix, the
	// screen's settings or the authored size or viewport change: input asks every frame.
	struct View
	{
		const World *world = nullptr;
		const Transform *transform = nullptr;
		std::uint32_t worldVersion = 0;
		std::uint32_t screenVersion = 0;
		float orthographicSize = 0;
		Rect viewportRect;
		Vector3 position;
		Quaternion rotation;
		Rect pixelRect;
		float unitsPerPixel = 0;
		// The last screen point converted with this view and its answer: input converts the
		// same pointer every frame.
		mutable std::optional<Vector3> lastScreen;
		mutable Vector3 lastWorld;
	};
	const View &CurrentView() const;
	// Out of line: the kept view's test is all most conversions run, and stays small without it.
	[[gnu::noinline]] const View &MakeView(const World *world, const Transform &transform, std::uint32_t worldVersion,
		std::uint32_t screenVersion) const;
	mutable std::optional<View> view;
	// aspect()'s answer and what it came from: the fit components ask every frame.
	struct KeptAspect
	{
		const World *world = nullptr;
		std::uint32_t screenVersion = 0;
		Rect viewportRect;
		float value = 1.0f;
	};
	mutable std::optional<KeptAspect> keptAspect;
};

} // namespace Engine
