#pragma once

#include "engine/Affine2D.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/TextLayout.h"
#include "engine/sdl/MaterialLook.h"
#include "engine/sdl/ParticleField.h"
#include "engine/sdl/RenderQueue.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class FontLibrary;
class Sprite;
class TextTextureCache;
class TextureCache;

// Puts pictures, text and shapes into a render queue. Shapes are given in some local space (y up)
// with the affine map from it to target pixels (y down), so world sprites, UI elements and
// skeleton parts share one path; each picture also gets its material look: outline ring,
// greyscale, flash and blend. A sprite made in code without an image draws as its colour.
class Brush
{
public:
	Brush(RenderQueue &queue, TextureCache &textures, TextTextureCache &texts, FontLibrary &fonts);

	// The part of a sprite's image given by source (pixels of the image, y up) on the local
	// quad of corners bottom-left, bottom-right, top-right, top-left (in that order).
	void Picture(const Sprite &sprite, const Rect &source, const Vector2 quad[4], const Affine2D &toTarget,
		Color color, const MaterialLook &look);
	// The whole sprite on a local rectangle, mirrored as asked.
	void Image(const Sprite &sprite, const Rect &local, const Affine2D &toTarget, Color color, bool flipX,
		bool flipY, const MaterialLook &look);
	// A sprite stretched to a rectangle keeping its borders (borderScale local units per image pixel).
	void Sliced(const Sprite &sprite, const Rect &local, float borderScale, const Affine2D &toTarget, Color color,
		const MaterialLook &look);
	// The sprite repeated at its own size (localPerPixel local units per image pixel) across
	// a rectangle, cut at the far edges.
	void Tiled(const Sprite &sprite, const Rect &local, float localPerPixel, const Affine2D &toTarget, Color color,
		const MaterialLook &look);
	// Flat colour on a local quad (bottom-left, bottom-right, top-right, top-left).
	void Solid(const Vector2 quad[4], const Affine2D &toTarget, Color color, DrawBlend blend = DrawBlend::Alpha);
	void Solid(const Rect &local, const Affine2D &toTarget, Color color, DrawBlend blend = DrawBlend::Alpha);
	// A fan of triangles around the first point (local space), the sprite (or flat colour when
	// null) mapped onto spriteLocal.
	void Fan(const Sprite *sprite, const Rect &spriteLocal, const std::vector<Vector2> &points,
		const Affine2D &toTarget, Color color, const MaterialLook &look);
	// Soft round dots (particles): centre colour fading to clear at the rim.
	void Dot(Vector2 center, float radius, const Affine2D &toTarget, Color color, DrawBlend blend);
	// An effect's particles (local units times unitScale): each the picture, turned and
	// stretched as the particle says, or a soft dot without a picture.
	void Particles(const std::vector<ParticleField::Particle> &particles, const Sprite *picture, float unitScale,
		const Affine2D &toTarget, const MaterialLook &look);
	// Laid-out rich text in the font role; each run keeps its own colour, multiplied by color.
	void Text(const TextLayoutResult &layout, std::string_view font, const Affine2D &toTarget, Color color,
		const MaterialLook &look);
	// A strip through points with a width and colour per point (local units). A texture (a
	// resource path; empty for flat colour) runs along it, its part source (fractions of the
	// image, y down) repeated every tileLength local units, or stretched once when 0.
	void Strip(std::string_view texture, const Rect &source, float tileLength, const std::vector<Vector2> &points,
		const std::vector<float> &widths, const std::vector<Color> &colors, const Affine2D &toTarget,
		const MaterialLook &look);

	// Runs draw with the view's clip, cut further: inside box, or (outside) once for each band
	// of the view around box, which is exact for a rectangle.
	void Clipped(const DrawClip &view, const SDL_FRect *box, bool outside, const std::function<void()> &draw);

	// Target pixels per pixel of a 1080-line screen (outline widths are given for that one).
	void SetScreenScale(float value) { screenScale = value; }

	// Target pixels per local unit, for a map without shear.
	static float PixelsPerUnit(const Affine2D &toTarget);
	static SDL_Color ToBytes(Color color);

private:
	void Pass(std::string_view texture, int variant, const Rect &source, const Vector2 &imageSize,
		const SDL_FPoint corners[4], Color color, DrawBlend blend, float texelsPerPixel);
	// False (reported once when the sprite names a file) when the sprite has no image to draw.
	bool HasImage(const Sprite &sprite);
	// Picture of a sprite known to have its image, already tinted and visible.
	void ImagePicture(const Sprite &sprite, const Rect &source, const Vector2 quad[4], const Affine2D &toTarget,
		Color tinted, const MaterialLook &look);
	void StripPiece(SDL_Texture *texture, const Rect &uv, float u0, float u1, Vector2 a, Vector2 b, Vector2 sideA,
		Vector2 sideB, float halfA, float halfB, Color colorA, Color colorB, const Affine2D &toTarget,
		const MaterialLook &look);

	RenderQueue &queue;
	TextureCache &textures;
	TextTextureCache &texts;
	FontLibrary &fonts;
	std::vector<SDL_Vertex> vertices; // reused
	std::vector<int> indices;
	std::set<std::string> reported;
	float screenScale = 1.0f;
	bool octaveLevels = false; // while drawing particles
};

} // namespace Engine
