#pragma once

#include "engine/Affine2D.h"
#include "engine/DrawList.h"
#include "engine/Rect.h"
#include "engine/SkeletonAnimation.h"
#include "engine/sdl/Brush.h"
#include "engine/sdl/CanvasPainter.h"
#include "engine/sdl/FrameBackdrop.h"
#include "engine/sdl/ParticleField.h"
#include "engine/sdl/RenderQueue.h"
#include "engine/sdl/TextTextureCache.h"
#include "engine/sdl/TextureCache.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;

namespace Engine {

class Camera;
class Canvas;
class FontLibrary;
class LineRenderer;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class SpriteShape;
class TextRenderer;

// Draws the current world for one SDL renderer: every enabled camera in depth order clears its
// part of the screen and draws what it sees back to front (renderers and the canvases drawn
// through it, by sorting layer, order and age); then the post-processing effect; then the
// screen-overlay canvases on top. Sprite masks cut as their bounding boxes (inside, or the four
// bands outside). The picture is built as a render queue first, so the window can tell an
// unchanged frame and skip presenting it. Positions follow the engine's screen (pixels, y up
// from the bottom-left corner) on a target of the same size.
class FramePainter
{
public:
	FramePainter(SDL_Renderer *renderer, FontLibrary &fonts);

	// Builds the current world's picture for a target of width x height pixels.
	void Build(int width, int height);
	// Draws what Build made (into the renderer's current viewport).
	void Submit();
	// Equal for two frames that would look the same.
	std::uint64_t Fingerprint() const;

	const RenderQueue &Queue() const { return queue; }
	RenderQueue &Queue() { return queue; }
	TextureCache &Textures() { return textures; }
	const TextTextureCache &TextTextures() const { return texts; }
	// Drops every texture (the device lost them).
	void ClearCaches();
	// Keeps the unchanged bottom of the picture between frames (see FrameBackdrop): for a
	// renderer that blends on the processor. pixelFormat: the window surface's.
	void KeepBackdrop(std::uint32_t pixelFormat);
	const FrameBackdrop *Backdrop() const { return backdrop.get(); }

private:
	struct SpriteMaskBox
	{
		SDL_FRect box;
		const class SpriteMask *mask;
	};

	void DrawCamera(Camera &camera);
	void DrawRenderer(Renderer &renderer, const Affine2D &worldToTarget, const DrawClip &view);
	void DrawSprite(SpriteRenderer &sprite, const Affine2D &toTarget, const DrawClip &view);
	void DrawLine(LineRenderer &line, const Affine2D &worldToTarget);
	void DrawWorldText(TextRenderer &text, const Affine2D &toTarget);
	void DrawShape(SpriteShape &shape, const Affine2D &toTarget);
	void DrawParticles(ParticleSystem &system, const Affine2D &toTarget);
	void DrawSkeleton(SkeletonAnimation &skeleton, const Affine2D &toTarget);
	void DrawPostEffect();
	// The target-space box of a world rectangle.
	static SDL_FRect TargetBounds(const Rect &world, const Affine2D &worldToTarget);

	SDL_Renderer *renderer;
	RenderQueue queue;
	TextureCache textures;
	TextTextureCache texts;
	Brush brush;
	ParticleField particles;
	CanvasPainter canvases;
	std::unique_ptr<FrameBackdrop> backdrop;
	int width = 0;
	int height = 0;
	// Reused from frame to frame.
	std::vector<WorldDrawItem> items;
	std::vector<Canvas *> overlays;
	std::vector<SpriteMaskBox> masks;
	std::vector<SkeletonAnimation::PosedPart> parts;
	std::vector<ParticleField::Particle> live;
	std::vector<Vector2> points;
	std::vector<float> widths;
	std::vector<Color> colors;
};

} // namespace Engine
