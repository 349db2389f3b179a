#pragma once

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Renderer.h"
#include "engine/Vector3.h"

#include <vector>

namespace Engine {

class Camera;
class Canvas;
class Graphic;
class ParticleSystem;

// What one camera draws, back to front: renderers outside canvases and canvases drawn through
// the camera (camera and world canvases), by sorting layer, then order, then the newer on top.
struct WorldDrawItem
{
	Renderer *renderer = nullptr; // one of the two is set
	Canvas *canvas = nullptr;
	SortKey key;
};

// One element of a canvas, in drawing order (the hierarchy, depth first).
struct UIDrawItem
{
	Graphic *graphic = nullptr;           // an image or a text; or
	ParticleSystem *particles = nullptr;  // particles under the canvas
	Vector3 corners[4];                   // world corners: bottom-left, top-left, top-right, bottom-right
	Color color;                          // with tint and canvas-group alpha
	bool clipped = false;                 // clip to clip (world rectangle of the enclosing masks)
	Rect clip;
	bool maskInverted = false;            // draw only outside the enclosing masks
	bool isMask = false;                  // a mask's own graphic (drawn when showMaskGraphic)
};

// The draw lists a window back end reads each frame; headless nothing calls these. Built on
// request, into the caller's vectors (their storage is reused).
class DrawList
{
public:
	static void ForCamera(const Camera &camera, std::vector<WorldDrawItem> &out);
	// Root canvases drawn over the screen, in drawing order.
	static void OverlayCanvases(std::vector<Canvas *> &out);
	static void ForCanvas(const Canvas &canvas, std::vector<UIDrawItem> &out);
};

} // namespace Engine
