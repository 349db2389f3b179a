/*
 * Turns shapes given in local units into textured quads, plain fills and triangles, and hands them
 * to a render queue. Sprite pictures, whether whole, sliced or tiled, go through Picture to
 * ImagePicture, which stacks the passes of a material look, and Pass sends each of them to the
 * queue. Particles enter at ImagePicture directly, while solids, fans, text, dots and strips build
 * their own geometry. Calls share a switch for the texture levels, scratch vertex lists and a
 * record of images already reported missing. Clipping wraps around a drawing callback and puts the
 * queue's earlier clip back afterwards.
 */
#include "engine/sdl/Brush.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/sdl/RenderQueue.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/TextTextureCache.h"
#include "engine/sdl/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

using Variant = TextureCache::Variant;

SDL_FPoint ToPoint(Vector2 v)
{
	return {v.x, v.y};
}

// Clamps before scaling, so a colour pushed outside 0 to 1 by tinting saturates instead of
// wrapping round in the byte. 0.5 becomes 127.5 and rounds to 128.
std::uint8_t Byte(float value)
{
	return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The eight directions an outline ring is drawn in.
const Vector2 RING[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f}, {-0.7071f, 0.7071f},
	{0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};

} // namespace

Brush::Brush(RenderQueue &queue, TextureCache &textures, TextTextureCache &texts, FontLibrary &fonts)
	: queue(queue), textures(textures), texts(texts), fonts(fonts)
{
}

SDL_Color Brush::ToBytes(Color color)
{
	return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
}

// The square root of the determinant is the geometric mean of the two axis scales: 4 across and 9
// down give 6. The absolute value keeps mirrored transforms positive. A collapsed transform gives
// 0, which callers must check before dividing by it.
float Brush::PixelsPerUnit(const Affine2D &toTarget)
{
	return std::sqrt(std::fabs(toTarget.Determinant()));
}

// Draws one variant of a picture. The source rectangle is in pixels of the full image with y up,
// while the texture may be a smaller level with y down, so it is scaled and turned over here. With
// an image 256 high, a level 128 high and a source from y 0 to 64, the rows run from 96 to 128.
void Brush::Pass(std::string_view texture, int variant, const Rect &source, const Vector2 &imageSize,
	const SDL_FPoint corners[4], Color color, DrawBlend blend, float texelsPerPixel)
{
	const TextureCache::View view = textures.Get(texture, texelsPerPixel, static_cast<Variant>(variant), octaveLevels);
	if (!view.texture || imageSize.x <= 0.0f || imageSize.y <= 0.0f)
		return;
	// The source in the level's pixels, y down.
	const float sx = view.textureWidth / imageSize.x, sy = view.textureHeight / imageSize.y;
	// The edges are rounded, not the size, so two sources that share an edge still meet at the
	// same texel. The size is then kept to at least one texel, since a thin slice can round to
	// nothing in a small level.
	const int x0 = static_cast<int>(std::lround(source.x * sx));
	const int x1 = static_cast<int>(std::lround(source.xMax() * sx));
	const int y0 = static_cast<int>(std::lround((imageSize.y - source.yMax()) * sy));
	const int y1 = static_cast<int>(std::lround((imageSize.y - source.y) * sy));
	const SDL_Rect rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
	queue.Quad(view.texture, rect, view.textureWidth, view.textureHeight, corners, ToBytes(color), blend);
}

// Tells whether the sprite's image can be drawn. Inserting the path into the reported set succeeds
// only the first time, so a missing image is logged once and not on each draw. A sprite that names
// no texture is not reported.
bool Brush::HasImage(const Sprite &sprite)
{
	const std::string &path = sprite.TexturePath();
	if (textures.Exists(path))
		return true;
	if (!sprite.texture.empty() && reported.insert(path).second)
		Debug::LogError("Sprite \"" + sprite.resourcePath + "\": its image \"" + path + "\" is missing; not drawn");
	return false;
}

// The quad's corners run bottom-left, bottom-right, top-right, top-left in local units;
// ImagePicture relies on that order. The look's tint is multiplied in here, so the functions
// called below must not apply it again.
void Brush::Picture(const Sprite &sprite, const Rect &source, const Vector2 quad[4], const Affine2D &toTarget,
	Color color, const MaterialLook &look)
{
	const Color tinted = color * look.tint;
	if (tinted.a <= 0.0f || source.width <= 0.0f || source.height <= 0.0f)
		return;
	if (!HasImage(sprite))
	{
		// A sprite that names no texture is drawn as a plain coloured shape. One that names an
		// image which is missing draws nothing.
		if (sprite.texture.empty())
			Solid(quad, toTarget, tinted, look.blend);
		return;
	}
	ImagePicture(sprite, source, quad, toTarget, tinted, look);
}

// Draws from back to front: outline, picture, grey copy, flash. Expects an image known to exist
// and a colour that already holds the look's tint; Picture and Particles both see to that before
// calling.
void Brush::ImagePicture(const Sprite &sprite, const Rect &source, const Vector2 quad[4], const Affine2D &toTarget,
	Color tinted, const MaterialLook &look)
{
	Vector2 imageSize = sprite.textureSize;
	// Source rectangles are measured against the sprite's stated image size. Without one, the size
	// the texture cache knows is used.
	if (imageSize.x <= 0.0f || imageSize.y <= 0.0f)
	{
		const TextureCache::View size = textures.Size(sprite.TexturePath());
		imageSize = {static_cast<float>(size.width), static_cast<float>(size.height)};
	}
	// Target corners in the source's order: top-left, top-right, bottom-right, bottom-left.
	SDL_FPoint corners[4] = {ToPoint(toTarget.Apply(quad[3])), ToPoint(toTarget.Apply(quad[2])),
		ToPoint(toTarget.Apply(quad[1])), ToPoint(toTarget.Apply(quad[0]))};
	// Lengths of the top and left edges in target pixels, measured after the transform so that
	// rotation does not matter. The limit below also keeps the divisions that follow away from
	// zero.
	const float across = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
	const float down = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
	if (across < 0.01f || down < 0.01f)
		return;
	// The axis with less detail to spare decides. A source of 200 by 100 drawn at 50 by 50 has 4
	// and 2 texels per pixel, so 2 is asked for and the height is not blurred.
	const float texelsPerPixel = std::min(source.width / across, source.height / down);
	const std::string &texture = sprite.TexturePath();

	if (look.outline.a > 0.0f && look.outlineWidth > 0.0f)
	{
		// The outline fades together with the picture. Its width is added to corners already in
		// target pixels, so it follows the screen scale but not the transform's, and it never gets
		// thinner than one pixel.
		const Color ring = look.outline.WithAlpha(look.outline.a * tinted.a);
		const float width = std::max(1.0f, look.outlineWidth * screenScale);
		for (const Vector2 &direction : RING)
		{
			SDL_FPoint moved[4];
			for (int i = 0; i < 4; ++i)
				moved[i] = {corners[i].x + direction.x * width, corners[i].y + direction.y * width};
			Pass(texture, static_cast<int>(Variant::Silhouette), source, imageSize, moved, ring,
				look.outlineGlows ? DrawBlend::Add : DrawBlend::Alpha, texelsPerPixel);
		}
	}
	// A partly grey picture is the normal one with the grey one laid over it: at 0.25 the normal
	// pass keeps its full alpha and the grey pass gets a quarter of it. From 1 upwards the normal
	// pass is left out and the grey one takes the full alpha.
	if (look.greyscale < 1.0f)
		Pass(texture, static_cast<int>(Variant::Normal), source, imageSize, corners, tinted, look.blend, texelsPerPixel);
	if (look.greyscale > 0.0f)
		Pass(texture, static_cast<int>(Variant::Greyscale), source, imageSize, corners,
			tinted.WithAlpha(tinted.a * (look.greyscale < 1.0f ? look.greyscale : 1.0f)), look.blend, texelsPerPixel);
	// The flash adds light in the picture's shape whatever the look's own blend is, and is
	// weakened by the picture's alpha so that a faded sprite does not flash at full strength.
	if (look.flash > 0.0f)
		Pass(texture, static_cast<int>(Variant::Silhouette), source, imageSize, corners,
			look.flashColor.WithAlpha(look.flash * tinted.a), DrawBlend::Add, texelsPerPixel);
}

// Flipping swaps the target's edges and leaves the source rectangle as it is, so the corner order
// still matches what Picture expects.
void Brush::Image(const Sprite &sprite, const Rect &local, const Affine2D &toTarget, Color color, bool flipX,
	bool flipY, const MaterialLook &look)
{
	float left = local.xMin(), right = local.xMax(), bottom = local.yMin(), top = local.yMax();
	if (flipX)
		std::swap(left, right);
	if (flipY)
		std::swap(bottom, top);
	const Vector2 quad[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
	Picture(sprite, sprite.rect, quad, toTarget, color, look);
}

// Draws up to nine pieces: corners at border size, edges stretched one way, the centre both ways.
// The sprite's borders are left, bottom, right, top in image pixels, and borderScale turns them
// into local units.
void Brush::Sliced(const Sprite &sprite, const Rect &local, float borderScale, const Affine2D &toTarget,
	Color color, const MaterialLook &look)
{
	const Rect &rect = sprite.rect;
	float l = sprite.border[0], b = sprite.border[1], r = sprite.border[2], t = sprite.border[3];
	if (l + r <= 0.0f && b + t <= 0.0f)
	{
		Image(sprite, local, toTarget, color, false, false, look);
		return;
	}
	// Borders keep their size unless the rectangle is too small for both, then they share it.
	float ll = l * borderScale, lr = r * borderScale, lb = b * borderScale, lt = t * borderScale;
	// With borders of 20 and 40 in a width of 30, both are halved to 10 and 20. The middle column
	// then has no width and is skipped in the loop.
	if (ll + lr > local.width && ll + lr > 0.0f)
	{
		const float shrink = local.width / (ll + lr);
		ll *= shrink;
		lr *= shrink;
	}
	if (lb + lt > local.height && lb + lt > 0.0f)
	{
		const float shrink = local.height / (lb + lt);
		lb *= shrink;
		lt *= shrink;
	}
	// The pieces' shared edges land on whole pixels in the render queue, so they meet without seams.
	const float xs[4] = {local.xMin(), local.xMin() + ll, local.xMax() - lr, local.xMax()};
	const float ys[4] = {local.yMin(), local.yMin() + lb, local.yMax() - lt, local.yMax()};
	// The cuts in the image use the unshrunk borders, so a corner that had to shrink is squeezed
	// rather than cropped.
	const float us[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - r, rect.xMax()};
	const float vs[4] = {rect.yMin(), rect.yMin() + b, rect.yMax() - t, rect.yMax()};
	for (int row = 0; row < 3; ++row)
		for (int column = 0; column < 3; ++column)
		{
			if (xs[column + 1] - xs[column] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f)
				continue;
			const Rect source = Rect::MinMax({us[column], vs[row]}, {us[column + 1], vs[row + 1]});
			// Borders that cover the whole picture leave no image for the middle, even where the
			// target still has room for it.
			if (source.width <= 0.0f || source.height <= 0.0f)
				continue;
			const Vector2 quad[4] = {{xs[column], ys[row]}, {xs[column + 1], ys[row]}, {xs[column + 1], ys[row + 1]},
				{xs[column], ys[row + 1]}};
			Picture(sprite, source, quad, toTarget, color, look);
		}
}

// Lays tiles from the bottom-left corner; those at the right and top edges are cut to fit.
void Brush::Tiled(const Sprite &sprite, const Rect &local, float localPerPixel, const Affine2D &toTarget,
	Color color, const MaterialLook &look)
{
	const float tileWidth = sprite.rect.width * localPerPixel, tileHeight = sprite.rect.height * localPerPixel;
	// Beyond having nothing to show, a tile without size would keep the loops below from ever
	// advancing.
	if (tileWidth <= 0.0f || tileHeight <= 0.0f)
		return;
	// Past a few thousand tiles the picture is noise; draw it stretched instead.
	if (local.width / tileWidth * (local.height / tileHeight) > 4096.0f)
	{
		Image(sprite, local, toTarget, color, false, false, look);
		return;
	}
	// The small margin stops rounding in the summed positions from adding a sliver of a tile at
	// the far edge.
	for (float y = local.yMin(); y < local.yMax() - 1e-4f; y += tileHeight)
		for (float x = local.xMin(); x < local.xMax() - 1e-4f; x += tileWidth)
		{
			const float w = std::min(tileWidth, local.xMax() - x), h = std::min(tileHeight, local.yMax() - y);
			// The source is cut by the same share as the tile, so the picture keeps its scale.
			// Tiles 32 wide in a width of 80 start at 0, 32 and 64, and the last one shows the
			// left half of the image.
			const Rect source(sprite.rect.x, sprite.rect.y, sprite.rect.width * (w / tileWidth),
				sprite.rect.height * (h / tileHeight));
			const Vector2 quad[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
			Picture(sprite, source, quad, toTarget, color, look);
		}
}

void Brush::Solid(const Rect &local, const Affine2D &toTarget, Color color, DrawBlend blend)
{
	const Vector2 quad[4] = {local.Min(), {local.xMax(), local.yMin()}, local.Max(), {local.xMin(), local.yMax()}};
	Solid(quad, toTarget, color, blend);
}

void Brush::Solid(const Vector2 quad[4], const Affine2D &toTarget, Color color, DrawBlend blend)
{
	if (color.a <= 0.0f)
		return;
	const SDL_Color bytes = ToBytes(color);
	SDL_Vertex corners[4];
	for (int i = 0; i < 4; ++i)
		corners[i] = {ToPoint(toTarget.Apply(quad[i])), bytes, {0, 0}};
	// An upright rectangle is a plain fill, cheaper than triangles on every renderer.
	const SDL_FPoint &a = corners[0].position, &b = corners[1].position, &c = corners[2].position, &d = corners[3].position;
	// Exact comparison is intended: a slightly turned quad must go the triangle way. So does one
	// turned by a quarter, because its first edge is then vertical.
	if (a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x)
	{
		// A mirrored transform can put the first corner on any side, so the fill's origin and size
		// are taken without relying on the corner order.
		queue.Fill({std::min(a.x, b.x), std::min(a.y, d.y), std::fabs(b.x - a.x), std::fabs(d.y - a.y)}, bytes, blend);
		return;
	}
	static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
	queue.Triangles(nullptr, corners, 4, QUAD, 6, blend);
}

// Fills an outline with triangles that all start at the first point, so the outline must be convex
// or at least fully visible from there. Five points give the triangles 0 1 2, 0 2 3 and 0 3 4. Of
// the look, only the tint and the blend are used. Without a usable image the shape is filled with
// the plain colour.
void Brush::Fan(const Sprite *sprite, const Rect &spriteLocal, const std::vector<Vector2> &points,
	const Affine2D &toTarget, Color color, const MaterialLook &look)
{
	if (points.size() < 3)
		return;
	const Color tinted = color * look.tint;
	if (tinted.a <= 0.0f)
		return;
	const SDL_Color bytes = ToBytes(tinted);
	vertices.clear();
	indices.clear();
	SDL_Texture *texture = nullptr;
	float u0 = 0, v0 = 0, du = 0, dv = 0;
	if (sprite && spriteLocal.width > 0.0f && spriteLocal.height > 0.0f && HasImage(*sprite))
	{
		const float across = Brush::PixelsPerUnit(toTarget) * spriteLocal.width;
		const TextureCache::View view =
			textures.Get(sprite->TexturePath(), across > 0.0f ? sprite->rect.width / across : 1.0f);
		Vector2 imageSize = sprite->textureSize;
		if (imageSize.x <= 0.0f)
			imageSize = {static_cast<float>(view.width), static_cast<float>(view.height)};
		if (view.texture && imageSize.x > 0.0f && imageSize.y > 0.0f)
		{
			texture = view.texture;
			// Texture coordinates run from 0 to 1 with y down, the sprite's rectangle in pixels
			// with y up. In an image 100 high, a rectangle from y 20 to 60 gets v0 = 0.4 and dv =
			// 0.4, so its top is at 0.4 and its bottom at 0.8.
			u0 = sprite->rect.x / imageSize.x;
			du = sprite->rect.width / imageSize.x;
			v0 = 1.0f - sprite->rect.yMax() / imageSize.y;
			dv = sprite->rect.height / imageSize.y;
		}
	}
	for (const Vector2 &point : points)
	{
		SDL_FPoint uv{0, 0};
		if (texture)
		{
			// The point's place within the sprite's local rectangle picks its texel, so an outline
			// that covers part of the rectangle reveals just that part of the picture.
			const float fx = (point.x - spriteLocal.x) / spriteLocal.width;
			const float fy = (point.y - spriteLocal.y) / spriteLocal.height;
			uv = {u0 + fx * du, v0 + (1.0f - fy) * dv};
		}
		vertices.push_back({ToPoint(toTarget.Apply(point)), bytes, uv});
	}
	for (std::size_t i = 1; i + 1 < points.size(); ++i)
	{
		indices.push_back(0);
		indices.push_back(static_cast<int>(i));
		indices.push_back(static_cast<int>(i + 1));
	}
	queue.Triangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
		static_cast<int>(indices.size()), look.blend);
}

// Works line by line in two steps: first the baseline from all runs of the line, then the runs
// themselves. Runs of one line must stand next to each other in the layout, as a change of line
// number ends the group.
void Brush::Text(const TextLayoutResult &layout, std::string_view font, const Affine2D &toTarget, Color color,
	const MaterialLook &look)
{
	const Color element = color * look.tint;
	const float pixelsPerUnit = PixelsPerUnit(toTarget);
	if (element.a <= 0.0f || pixelsPerUnit <= 0.0f)
		return;
	// Every run of a line sits on one baseline, set by the line's largest face.
	std::size_t start = 0;
	while (start < layout.runs.size())
	{
		std::size_t end = start;
		float ascent = 0.0f, leading = 0.0f;
		while (end < layout.runs.size() && layout.runs[end].line == layout.runs[start].line)
		{
			const PlacedRun &run = layout.runs[end];
			// This lookup leaves out the run's text, unlike the one for drawing, so the letters
			// themselves cannot move the baseline.
			if (const FontFace *face = fonts.Face(font, run.style.bold, run.style.italic))
			{
				const float a = fonts.Ascent(*face, run.style.size);
				if (a > ascent)
				{
					ascent = a;
					leading = std::max(0.0f, fonts.LineHeight(*face, run.style.size) - fonts.Height(*face, run.style.size)) * 0.5f;
				}
			}
			++end;
		}
		// Half of the line's extra spacing lies above the text. A box top at 100, a line height of
		// 24, a face height of 20 and an ascent of 15 put the baseline at 100 - 2 - 15 = 83.
		const float baseline = layout.runs[start].box.yMax() - leading - ascent;
		for (std::size_t i = start; i < end; ++i)
		{
			const PlacedRun &run = layout.runs[i];
			const FontFace *face = fonts.Face(font, run.style.bold, run.style.italic, run.text);
			const Color runColor = run.style.color * element;
			if (!face || runColor.a <= 0.0f)
				continue;
			// Text is rasterised at the size DrawnSize returns, which can differ from the exact
			// one; the unit below makes up for it. With 21 pixels wanted, 20 drawn and 2 pixels
			// per unit, a texel covers 0.525 units, so a texture 40 wide spans 42 pixels.
			const float pixels = run.style.size * face->scale * pixelsPerUnit;
			const int drawn = FontLibrary::DrawnSize(pixels);
			const TextTextureCache::Entry *entry = texts.Get(*face, drawn, run.text);
			if (!entry)
				continue;
			// Local units per texture pixel.
			const float unit = pixels / static_cast<float>(drawn) / pixelsPerUnit;
			const float left = run.box.x - entry->originX * unit, top = baseline + entry->ascent * unit;
			const float right = left + entry->width * unit, bottom = top - entry->height * unit;
			const SDL_FPoint corners[4] = {ToPoint(toTarget.Apply({left, top})), ToPoint(toTarget.Apply({right, top})),
				ToPoint(toTarget.Apply({right, bottom})), ToPoint(toTarget.Apply({left, bottom}))};
			queue.Quad(entry->texture, SDL_Rect{0, 0, entry->width, entry->height}, entry->width, entry->height, corners,
				ToBytes(runColor), look.blend);
		}
		start = end;
	}
}

// A ten-sided fan, opaque as the given colour in the centre and fully transparent at the rim. The
// rim keeps the same red, green and blue, so just the alpha falls off.
void Brush::Dot(Vector2 center, float radius, const Affine2D &toTarget, Color color, DrawBlend blend)
{
	if (color.a <= 0.0f || radius <= 0.0f)
		return;
	constexpr int SIDES = 10;
	SDL_Vertex ring[SIDES + 1];
	ring[0] = {ToPoint(toTarget.Apply(center)), ToBytes(color), {0, 0}};
	const SDL_Color rim = ToBytes(color.WithAlpha(0.0f));
	int fan[SIDES * 3];
	for (int i = 0; i < SIDES; ++i)
	{
		const float angle = static_cast<float>(2.0 * M_PI * i / SIDES);
		ring[i + 1] = {ToPoint(toTarget.Apply(center + Vector2(std::cos(angle), std::sin(angle)) * radius)), rim, {0, 0}};
		fan[3 * i] = 0;
		fan[3 * i + 1] = i + 1;
		// The last triangle closes the circle by going back to rim vertex 1, as vertex 0 is the
		// centre.
		fan[3 * i + 2] = i + 1 < SIDES ? i + 2 : 1;
	}
	queue.Triangles(nullptr, ring, SIDES + 1, fan, SIDES * 3, blend);
}

// Particles without a usable picture become soft dots, with the particle's size as their diameter.
// The image is looked up once for the whole batch, which is why the loop calls ImagePicture and
// not Picture.
void Brush::Particles(const std::vector<ParticleField::Particle> &particles, const Sprite *picture, float unitScale,
	const Affine2D &toTarget, const MaterialLook &look)
{
	if (!picture || !HasImage(*picture))
	{
		for (const ParticleField::Particle &particle : particles)
			Dot(particle.position * unitScale, particle.size * unitScale * 0.5f, toTarget, particle.color * look.tint,
				look.blend);
		return;
	}
	// Particles change size as they live: octave levels, made together.
	octaveLevels = true;
	for (const ParticleField::Particle &particle : particles)
	{
		// Most particles neither spin nor stretch: no turn to work out.
		float cosine = 1.0f, sine = 0.0f;
		if (particle.angle != 0.0f)
		{
			const float radians = particle.angle * static_cast<float>(M_PI / 180.0);
			cosine = std::cos(radians);
			sine = std::sin(radians);
		}
		// Half extents along and across the particle's direction; the corners built from them keep
		// the order that ImagePicture expects.
		const Vector2 along = Vector2(cosine, sine) * (particle.length * unitScale * 0.5f);
		const Vector2 across = Vector2(-sine, cosine) * (particle.size * unitScale * 0.5f);
		const Vector2 c = particle.position * unitScale;
		const Vector2 quad[4] = {c - along - across, c + along - across, c + along + across, c - along + across};
		const Color tinted = particle.color * look.tint;
		// These are the checks Picture would have made.
		if (tinted.a > 0.0f && picture->rect.width > 0.0f && picture->rect.height > 0.0f)
			ImagePicture(*picture, picture->rect, quad, toTarget, tinted, look);
	}
	// Pass reads this member for each picture, so it has to be switched off on every way out; a
	// return from inside the loop would leave later sprites on octave levels.
	octaveLevels = false;
}

// Draws one four-cornered piece of a strip from a to b. u0 and u1 are shares of the uv rectangle's
// width. The tint is applied here, so callers pass colours without it.
void Brush::StripPiece(SDL_Texture *texture, const Rect &uv, float u0, float u1, Vector2 a, Vector2 b, Vector2 sideA,
	Vector2 sideB, float halfA, float halfB, Color colorA, Color colorB, const Affine2D &toTarget,
	const MaterialLook &look)
{
	const float ua = uv.x + u0 * uv.width, ub = uv.x + u1 * uv.width;
	const SDL_Vertex quad[4] = {
		{ToPoint(toTarget.Apply(a + sideA * halfA)), ToBytes(colorA * look.tint), {ua, uv.y}},
		{ToPoint(toTarget.Apply(b + sideB * halfB)), ToBytes(colorB * look.tint), {ub, uv.y}},
		{ToPoint(toTarget.Apply(b - sideB * halfB)), ToBytes(colorB * look.tint), {ub, uv.yMax()}},
		{ToPoint(toTarget.Apply(a - sideA * halfA)), ToBytes(colorA * look.tint), {ua, uv.yMax()}},
	};
	static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
	queue.Triangles(texture, quad, 4, QUAD, 6, look.blend);
}

// Draws a textured band along a line of points. The source is in texture coordinates from 0 to 1,
// not in image pixels. With a positive tile length the picture repeats at that distance; otherwise
// it is stretched once over the whole strip.
void Brush::Strip(std::string_view texturePath, const Rect &source, float tileLength, const std::vector<Vector2> &points,
	const std::vector<float> &widths, const std::vector<Color> &colors, const Affine2D &toTarget,
	const MaterialLook &look)
{
	const std::size_t count = points.size();
	if (count < 2)
		return;
	SDL_Texture *texture = nullptr;
	if (!texturePath.empty() && textures.Exists(texturePath))
		texture = textures.Get(texturePath, 1.0f).texture;
	// Widths and colours may be fewer than the points: the last one then holds for the rest, and
	// an empty list means 0.1 or white.
	const auto widthAt = [&](std::size_t i) { return i < widths.size() ? widths[i] : (widths.empty() ? 0.1f : widths.back()); };
	const auto colorAt = [&](std::size_t i) {
		return i < colors.size() ? colors[i] : (colors.empty() ? Color::White() : colors.back());
	};
	// The strip's side at a point follows the mean direction of the segments meeting there.
	std::vector<Vector2> sides(count);
	float total = 0.0f;
	for (std::size_t i = 0; i < count; ++i)
	{
		// The end points have a single segment, which counts as both. Each direction is normalised
		// before adding, so a long segment does not outweigh a short one.
		const Vector2 before = i > 0 ? points[i] - points[i - 1] : points[1] - points[0];
		const Vector2 after = i + 1 < count ? points[i + 1] - points[i] : before;
		Vector2 direction = before.Normalized() + after.Normalized();
		// A line that doubles back on itself cancels the sum to zero; the outgoing segment then
		// decides.
		if (direction.Magnitude() < 1e-5f)
			direction = after;
		direction = direction.Normalized();
		sides[i] = {-direction.y, direction.x};
		if (i > 0)
			total += Vector2::Distance(points[i - 1], points[i]);
	}
	// With all points in one place there is nothing to draw, and the stretched picture would
	// divide by zero.
	if (total <= 0.0f)
		return;
	const Rect uv = texture ? source : Rect(0, 0, 1, 1);
	float along = 0.0f;
	for (std::size_t i = 0; i + 1 < count; ++i)
	{
		const float length = Vector2::Distance(points[i], points[i + 1]);
		if (length <= 0.0f)
			continue;
		// Pieces end where the texture repeats, so each starts its picture afresh.
		float start = 0.0f;
		// The margin keeps rounding from leaving a tiny last piece, or one too short to move the
		// start forward.
		while (start < length - 1e-6f)
		{
			float end = length;
			float u0 = 0.0f, u1 = 1.0f;
			if (tileLength > 0.0f)
			{
				// With tiles of 10, a first segment of 25 gives pieces of 10, 10 and 5, the last
				// ending at u = 0.5. The next segment starts with 25 already covered, so it
				// carries on at 0.5 and the picture runs on round the bend.
				const float tileAt = std::fmod(along + start, tileLength);
				end = std::min(length, start + (tileLength - tileAt));
				u0 = tileAt / tileLength;
				u1 = u0 + (end - start) / tileLength;
			}
			else
			{
				u0 = (along + start) / total;
				u1 = (along + end) / total;
			}
			const float f0 = start / length, f1 = end / length;
			const auto lerp = [&](float f) { return points[i] + (points[i + 1] - points[i]) * f; };
			// Mixing two unit vectors shortens them, which would pinch the strip in a bend, so the
			// result is normalised again.
			const auto side = [&](float f) { return (sides[i] * (1.0f - f) + sides[i + 1] * f).Normalized(); };
			const auto half = [&](float f) { return (widthAt(i) * (1.0f - f) + widthAt(i + 1) * f) * 0.5f; };
			StripPiece(texture, uv, u0, u1, lerp(f0), lerp(f1), side(f0), side(f1), half(f0), half(f1),
				Color::Lerp(colorAt(i), colorAt(i + 1), f0), Color::Lerp(colorAt(i), colorAt(i + 1), f1), toTarget, look);
			start = end;
		}
		along += length;
	}
}

// Runs the callback under a clip: the view alone, the part of the view inside the box, or the part
// outside it. The callback may run up to four times, or not at all if nothing is left to show, so
// it must draw the same thing each time. The view replaces the queue's present clip instead of
// narrowing it.
void Brush::Clipped(const DrawClip &view, const SDL_FRect *box, bool outside, const std::function<void()> &draw)
{
	const DrawClip before = queue.Clip();
	if (!box)
	{
		queue.SetClip(view);
		draw();
		queue.SetClip(before);
		return;
	}
	// Rounded outwards to whole pixels: a box from 10.4 to 15.4 covers 10 to 16.
	const int x0 = static_cast<int>(std::floor(box->x)), y0 = static_cast<int>(std::floor(box->y));
	const int x1 = static_cast<int>(std::ceil(box->x + box->w)), y1 = static_cast<int>(std::ceil(box->y + box->h));
	// An unclipped view has no rectangle to cut against, so a very large one bounds the outside
	// pieces.
	const SDL_Rect limit = view.enabled ? view.rect : SDL_Rect{-100000, -100000, 200000, 200000};
	std::vector<SDL_Rect> parts;
	if (!outside)
		parts.push_back({x0, y0, x1 - x0, y1 - y0});
	else
	{
		const int lx0 = limit.x, ly0 = limit.y, lx1 = limit.x + limit.w, ly1 = limit.y + limit.h;
		// The four pieces do not overlap, so translucent drawing is not blended twice. For a view
		// of 100 by 100 and a box from 20, 30 to 60, 50 they measure 100 by 30, 100 by 50, 20 by
		// 20 and 40 by 20.
		parts.push_back({lx0, ly0, lx1 - lx0, y0 - ly0});                 // above
		parts.push_back({lx0, y1, lx1 - lx0, ly1 - y1});                  // below
		parts.push_back({lx0, y0, x0 - lx0, y1 - y0});                    // left
		parts.push_back({x1, y0, lx1 - x1, y1 - y0});                     // right
	}
	for (const SDL_Rect &part : parts)
	{
		SDL_Rect cut;
		// A box that reaches past the view gives pieces with a negative size; they are dropped
		// before the intersection.
		if (part.w <= 0 || part.h <= 0 || !SDL_IntersectRect(&part, &limit, &cut))
			continue;
		queue.SetClip({true, cut});
		draw();
	}
	queue.SetClip(before);
}

} // namespace Engine
