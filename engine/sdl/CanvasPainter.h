#pragma once

#include "engine/Affine2D.h"
#include "engine/DrawList.h"
#include "engine/sdl/ParticleField.h"
#include "engine/sdl/RenderQueue.h"

#include <vector>

namespace Engine {

class Brush;
class Canvas;
class Image;
class Text;

// Draws a canvas's elements in hierarchy order: images (simple, sliced, tiled, and filled
// horizontally, vertically or radially, with preserved aspect), rich texts, and particles under
// the canvas, each with its colour (tint and canvas-group alpha included) and material look.
// Masks cut by their rectangles as clip boxes; an inverted-mask image draws only outside the
// enclosing masks' box, as the four bands of the view around it. A mask's own image shape is
// not used for cutting: a round mask cuts as its square.
class CanvasPainter
{
public:
	CanvasPainter(Brush &brush, ParticleField &particles);

	// worldToTarget maps the canvas's world space (screen pixels for an overlay canvas) to target
	// pixels; view is the clip of the screen or camera it draws in.
	void Draw(const Canvas &canvas, const Affine2D &worldToTarget, const DrawClip &view);

	// Fills: the outline of the visible part of a rectangle filled radially from center,
	// starting at startDegrees and turning by sweepDegrees (negative is clockwise), as a fan
	// whose first point is the centre.
	static void RadialFan(const Rect &rect, Vector2 center, float startDegrees, float sweepDegrees,
		std::vector<Vector2> &out);

private:
	void DrawImage(const Image &image, const Canvas &canvas, Color color, const Affine2D &toTarget);
	void DrawText(const Text &text, const Affine2D &toTarget);
	void DrawFilled(const Image &image, const Rect &local, Color color, const Affine2D &toTarget);

	Brush &brush;
	ParticleField &particles;
	std::vector<UIDrawItem> items; // reused
	std::vector<ParticleField::Particle> live;
	std::vector<Vector2> fan;
};

} // namespace Engine
