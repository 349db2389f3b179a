/*
 * Turns the world into a queue of draw commands and then plays that queue on an SDL renderer.
 * Build empties the queue and fills it in painting order, so whatever is queued later covers what
 * came before. DrawCamera works out the clip and the mapping to target pixels, and DrawRenderer
 * passes each renderer to the routine for its kind, which draws through the brush. Submit needs a
 * Build first and plays the queue directly or through the backdrop. The points, widths and colors
 * vectors are scratch space shared by lines and shapes, which clear them before filling.
 */
#include "engine/sdl/FramePainter.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/PostProcessVolume.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/SpriteShape.h"
#include "engine/TextRenderer.h"
#include "engine/Transform.h"
#include "engine/sdl/MaterialLook.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine {

namespace {

// From the engine's screen (y up) to target pixels (y down).
Affine2D ScreenToTarget(int height)
{
	// Target y is height minus screen y: at a height of 1080, screen y 100 becomes 980.
	return {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(height)};
}

// Read from right to left: the camera's position moves to the origin, its rotation is undone, and
// units are scaled to pixels around the centre of its pixel rectangle. An orthographicSize of 5 on
// 1080 pixels shows 10 units, so one unit is 108 pixels. A zero height or size gives scale 0
// instead of a division by zero.
Affine2D WorldToScreen(const Camera &camera)
{
	const Transform &transform = camera.GetTransform();
	const Rect pixels = camera.pixelRect();
	const float unitsPerPixel = pixels.height > 0.0f ? camera.orthographicSize * 2.0f / pixels.height : 0.0f;
	const float scale = unitsPerPixel > 0.0f ? 1.0f / unitsPerPixel : 0.0f;
	const Vector3 position = transform.Position();
	const float angle = transform.Rotation().EulerAngles().z;
	return Affine2D::TRS(pixels.Center(), 0.0f, {scale, scale}) * Affine2D::TRS({}, -angle, {1, 1}) *
		Affine2D::TRS({-position.x, -position.y}, 0.0f, {1, 1});
}

// Rounds outwards so that partly covered edge pixels stay inside: x 10.3 with width 5.2 ends at
// 15.5 and becomes 10 to 16, a width of 6.
SDL_Rect ToClip(const SDL_FRect &box)
{
	const int x0 = static_cast<int>(std::floor(box.x)), y0 = static_cast<int>(std::floor(box.y));
	const int x1 = static_cast<int>(std::ceil(box.x + box.w)), y1 = static_cast<int>(std::ceil(box.y + box.h));
	return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Holds(std::string text, const char *part)
{
	std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
	return text.find(part) != std::string::npos;
}

} // namespace

// The order of the fields in the header matters here: queue, textures and texts are built before
// the brush that takes them, and brush and particles before canvases.
FramePainter::FramePainter(SDL_Renderer *renderer, FontLibrary &fonts)
	: renderer(renderer), textures(renderer), texts(renderer, fonts), brush(queue, textures, texts, fonts),
	  canvases(brush, particles)
{
}

namespace {

// Moves whenever a texture is made: one made since an earlier frame may sit where a freed one was.
std::uint64_t TextureEpoch(const TextureCache &textures, const TextTextureCache &texts)
{
	// The two counts get different multipliers so that they do not simply cancel out: 3 and 5
	// would otherwise combine to the same value as 5 and 3.
	return (textures.CreatedCount() * 0x9E3779B97F4A7C15ull) ^ (texts.CreatedCount() * 0xC2B2AE3D27D4EB4Full);
}

} // namespace

void FramePainter::ClearCaches()
{
	if (backdrop)
		backdrop->Clear();
	textures.Clear();
	texts.Clear();
}

// Calling this again replaces the former backdrop, so the kept picture starts from nothing. Until
// the first call Submit plays the whole queue each time.
void FramePainter::KeepBackdrop(std::uint32_t pixelFormat)
{
	backdrop = std::make_unique<FrameBackdrop>(renderer, pixelFormat);
}

// The texture epoch is mixed in because equal commands can name the same texture address while the
// pixels behind it have changed.
std::uint64_t FramePainter::Fingerprint() const
{
	return queue.Fingerprint() ^ TextureEpoch(textures, texts);
}

void FramePainter::Build(int targetWidth, int targetHeight)
{
	width = targetWidth;
	height = targetHeight;
	queue.Clear();
	// The scale is 1 at a target height of 1080 pixels and about 0.67 at 720.
	brush.SetScreenScale(static_cast<float>(height) / 1080.0f);
	const std::vector<Camera *> cameras = Camera::allCameras();
	// With no camera nothing covers the last frame's picture.
	if (cameras.empty())
		queue.Fill({0, 0, static_cast<float>(width), static_cast<float>(height)}, {0, 0, 0, 255});
	for (Camera *camera : cameras)
		DrawCamera(*camera);
	queue.SetClip({});
	DrawPostEffect();
	const DrawClip screen{true, {0, 0, width, height}};
	// Overlay canvases are queued after the post effect, so its tint and darkening do not cover
	// them.
	DrawList::OverlayCanvases(overlays);
	for (const Canvas *canvas : overlays)
		canvases.Draw(*canvas, ScreenToTarget(height), screen);
	queue.SetClip({});
	particles.EndFrame();
	textures.EndFrame();
}

void FramePainter::Submit()
{
	if (backdrop)
		backdrop->Submit(queue, TextureEpoch(textures, texts));
	else
		queue.Submit(renderer);
	// The text cache closes its frame here, after the queue was played, while particles and
	// textures close theirs at the end of Build.
	texts.EndFrame();
}

// All four corners are mapped because the transform may turn or flip the rectangle, so its lowest
// corner need not stay the lowest. A unit square turned by 45 degrees gives a box about 1.41 wide.
SDL_FRect FramePainter::TargetBounds(const Rect &world, const Affine2D &worldToTarget)
{
	const Vector2 corners[4] = {world.Min(), {world.xMax(), world.yMin()}, world.Max(), {world.xMin(), world.yMax()}};
	float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
	for (const Vector2 &corner : corners)
	{
		const Vector2 p = worldToTarget.Apply(corner);
		x0 = std::min(x0, p.x);
		y0 = std::min(y0, p.y);
		x1 = std::max(x1, p.x);
		y1 = std::max(y1, p.y);
	}
	return {x0, y0, x1 - x0, y1 - y0};
}

void FramePainter::DrawCamera(Camera &camera)
{
	const Rect pixels = camera.pixelRect();
	// The rectangle's upper edge becomes its top in target pixels: a camera on the lower 540 of
	// 1080 rows has yMax 540, so its area starts at 1080 - 540 = 540.
	const SDL_FRect area{pixels.x, static_cast<float>(height) - pixels.yMax(), pixels.width, pixels.height};
	const DrawClip view{true, ToClip(area)};
	queue.SetClip(view);
	// The background is forced opaque so that nothing queued earlier shows through it. A camera
	// without clearColor draws over what the cameras before it left.
	if (camera.clearColor)
		queue.Fill(area, Brush::ToBytes(camera.backgroundColor.WithAlpha(1.0f)));
	const Affine2D worldToTarget = ScreenToTarget(height) * WorldToScreen(camera);

	DrawList::ForCamera(camera, items);
	// Masks are collected in a pass of their own, because a sprite may come before its mask in the
	// drawing order and still has to be cut by it.
	masks.clear();
	for (const WorldDrawItem &item : items)
		if (item.renderer && item.renderer->Kind() == RendererKind::SpriteMask)
			masks.push_back({TargetBounds(item.renderer->Bounds(), worldToTarget), static_cast<SpriteMask *>(item.renderer)});

	// Only what can reach the camera's view is drawn (its rectangle, for an upright camera).
	const Rect seen = camera.WorldRect();
	// The view of a turned camera is not an upright rectangle, so the overlap test could drop
	// something visible. The test is then left out and every renderer is drawn.
	const bool upright = std::fabs(camera.GetTransform().Rotation().EulerAngles().z) < 1e-3f;
	for (const WorldDrawItem &item : items)
	{
		// Set anew for each item, so that a narrower clip from the previous one cannot cut it.
		queue.SetClip(view);
		if (item.canvas)
			canvases.Draw(*item.canvas, worldToTarget, view);
		else if (item.renderer && (!upright || item.renderer->Bounds().Overlaps(seen)))
			DrawRenderer(*item.renderer, worldToTarget, view);
	}
	queue.SetClip({});
}

void FramePainter::DrawRenderer(Renderer &renderer, const Affine2D &worldToTarget, const DrawClip &view)
{
	// Maps the object's own space to the target. Lines take worldToTarget instead, because their
	// points are already in world space and would otherwise be moved by the object's transform
	// twice.
	const Affine2D toTarget = worldToTarget * Affine2D::FromMatrix(renderer.GetTransform().LocalToWorldMatrix());
	switch (renderer.Kind())
	{
	case RendererKind::Sprite:
		DrawSprite(static_cast<SpriteRenderer &>(renderer), toTarget, view);
		break;
	case RendererKind::Line:
		DrawLine(static_cast<LineRenderer &>(renderer), worldToTarget);
		break;
	case RendererKind::Text:
		DrawWorldText(static_cast<TextRenderer &>(renderer), toTarget);
		break;
	case RendererKind::SpriteShape:
		DrawShape(static_cast<SpriteShape &>(renderer), toTarget);
		break;
	case RendererKind::Particles:
		DrawParticles(static_cast<ParticleSystem &>(renderer), toTarget);
		break;
	case RendererKind::Skeleton:
		DrawSkeleton(static_cast<SkeletonAnimation &>(renderer), toTarget);
		break;
	case RendererKind::SpriteMask:
		break; // masks cut others; they draw nothing themselves
	}
}

void FramePainter::DrawSprite(SpriteRenderer &renderer, const Affine2D &toTarget, const DrawClip &view)
{
	if (!renderer.sprite)
		return;
	const Sprite &sprite = *renderer.sprite;
	const MaterialLook look = MaterialLook::From(renderer.CurrentMaterial());
	// Shared by the masked and unmasked paths below. Sliced and tiled sprites also need the size
	// of one picture pixel in units: at 100 pixels per unit that is 0.01.
	const auto draw = [&] {
		const Rect local = renderer.LocalRect();
		switch (renderer.drawMode)
		{
		case SpriteDrawMode::Simple:
			brush.Image(sprite, local, toTarget, renderer.color, renderer.flipX, renderer.flipY, look);
			break;
		case SpriteDrawMode::Sliced:
			brush.Sliced(sprite, local, 1.0f / sprite.pixelsPerUnit, toTarget, renderer.color, look);
			break;
		case SpriteDrawMode::Tiled:
			brush.Tiled(sprite, local, 1.0f / sprite.pixelsPerUnit, toTarget, renderer.color, look);
			break;
		}
	};
	if (renderer.maskInteraction == MaskInteraction::None)
	{
		draw();
		return;
	}
	// The masks that reach this renderer's sorting order, as one box.
	bool any = false;
	float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
	for (const SpriteMaskBox &mask : masks)
	{
		// The back order is excluded and the front order included: a range from 2 to 5 reaches
		// orders 3, 4 and 5. A mask without a custom range reaches every order.
		if (mask.mask->isCustomRangeActive &&
			!(renderer.sortingOrder > mask.mask->backSortingOrder && renderer.sortingOrder <= mask.mask->frontSortingOrder))
			continue;
		any = true;
		// The boxes grow into one that encloses them all, so masks at x 0 to 10 and 30 to 40 count
		// as 0 to 40, with the gap belonging to the inside.
		x0 = std::min(x0, mask.box.x);
		y0 = std::min(y0, mask.box.y);
		x1 = std::max(x1, mask.box.x + mask.box.w);
		y1 = std::max(y1, mask.box.y + mask.box.h);
	}
	const bool inside = renderer.maskInteraction == MaskInteraction::VisibleInsideMask;
	// With no mask in reach everything counts as outside: a sprite visible only inside masks
	// disappears, and one visible outside is drawn whole.
	if (!any)
	{
		if (!inside)
			draw();
		return;
	}
	const SDL_FRect box{x0, y0, x1 - x0, y1 - y0};
	brush.Clipped(view, &box, !inside, draw);
}

void FramePainter::DrawLine(LineRenderer &line, const Affine2D &worldToTarget)
{
	const int count = line.positionCount();
	if (count < 2)
		return;
	points.clear();
	widths.clear();
	colors.clear();
	// A loop repeats its first point to close itself: four points give five entries, and i % count
	// leads the last one back to point 0.
	const int total = line.loop ? count + 1 : count;
	for (int i = 0; i < total; ++i)
	{
		// The blend runs by point index and not by distance, so five entries get 0, 0.25, 0.5,
		// 0.75 and 1 however unevenly they are spaced.
		const float t = total > 1 ? static_cast<float>(i) / (total - 1) : 0.0f;
		points.push_back(line.WorldPosition(i % count).XY());
		widths.push_back(line.startWidth + (line.endWidth - line.startWidth) * t);
		colors.push_back(Color::Lerp(line.startColor, line.endColor, t));
	}
	const Material *material = line.CurrentMaterial();
	const std::string texture = material ? material->GetTexture("_MainTex") : std::string();
	brush.Strip(texture, Rect(0, 0, 1, 1), 0.0f, points, widths, colors, worldToTarget, MaterialLook::From(material));
}

void FramePainter::DrawWorldText(TextRenderer &text, const Affine2D &toTarget)
{
	brush.Text(text.Layout(), text.settings.font, toTarget, Color::White(), MaterialLook::From(text.CurrentMaterial()));
}

void FramePainter::DrawShape(SpriteShape &shape, const Affine2D &toTarget)
{
	const int count = static_cast<int>(shape.points.size());
	if (count < 2)
		return;
	const MaterialLook look = MaterialLook::From(shape.CurrentMaterial());
	// The spline sampled finely enough that its curves look round.
	constexpr int STEPS = 12;
	// Four points make three segments when open and four when closed, the last one running from
	// point 3 back to point 0.
	const int segments = shape.isOpenEnded ? count - 1 : count;
	points.clear();
	widths.clear();
	colors.clear();
	for (int segment = 0; segment < segments; ++segment)
	{
		const float from = shape.points[segment].height;
		const float to = shape.points[(segment + 1) % count].height;
		for (int step = 0; step < STEPS; ++step)
		{
			// Here t stops at 11/12, because the end of a segment is the start of the next and
			// would be doubled. The final end point is added after the loop, so four segments give
			// 4 * 12 + 1 = 49 points.
			const float t = static_cast<float>(step) / STEPS;
			points.push_back(shape.PointOnSegment(segment, t).XY());
			widths.push_back(shape.width * (from + (to - from) * t));
			colors.push_back(shape.color);
		}
	}
	points.push_back(shape.PointOnSegment(segments - 1, 1.0f).XY());
	// The last width has to match where the outline ends: at the last point when open, at point 0
	// when closed.
	widths.push_back(shape.width * shape.points[shape.isOpenEnded ? count - 1 : 0].height);
	colors.push_back(shape.color);

	if (!shape.isOpenEnded && shape.fillSprite)
	{
		// A closed shape's inside: a fan from its middle, the fill picture stretched over its box.
		Vector2 middle;
		float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
		for (const Vector2 &p : points)
		{
			middle += p;
			x0 = std::min(x0, p.x);
			y0 = std::min(y0, p.y);
			x1 = std::max(x1, p.x);
			y1 = std::max(y1, p.y);
		}
		middle = middle / static_cast<float>(points.size());
		std::vector<Vector2> fan{middle};
		fan.insert(fan.end(), points.begin(), points.end());
		brush.Fan(shape.fillSprite, Rect::MinMax({x0, y0}, {x1, y1}), fan, toTarget, shape.color, look);
	}
	// The edge is queued after the fill so that it lies over the fill's rim.
	if (const Sprite *edge = shape.edgeSprite)
	{
		// The edge picture repeats along the road at its own length for the strip's width.
		const Vector2 imageSize = edge->textureSize;
		// Pixels become fractions of the image, with y turned over: a 64 pixel high rect at y 64
		// in a 256 pixel high image starts at 1 - 128 / 256 = 0.5 and is 0.25 high. An image of
		// unknown size is used whole.
		const Rect source = imageSize.x > 0.0f && imageSize.y > 0.0f
			? Rect(edge->rect.x / imageSize.x, 1.0f - edge->rect.yMax() / imageSize.y, edge->rect.width / imageSize.x,
				  edge->rect.height / imageSize.y)
			: Rect(0, 0, 1, 1);
		// Keeps the picture's proportions: at a strip width of 2, a 256 x 64 picture repeats every
		// 8 units.
		const float tile = edge->rect.height > 0.0f ? shape.width * edge->rect.width / edge->rect.height : 0.0f;
		brush.Strip(edge->TexturePath(), source, tile, points, widths, colors, toTarget, look);
	}
	else if (!shape.fillSprite)
		brush.Strip({}, Rect(0, 0, 1, 1), 0.0f, points, widths, colors, toTarget, look);
}

void FramePainter::DrawParticles(ParticleSystem &system, const Affine2D &toTarget)
{
	particles.Live(system, live);
	const Material *material = system.CurrentMaterial();
	brush.Particles(live, ParticlePicture(material), 1.0f, toTarget, MaterialLook::From(material));
}

void FramePainter::DrawSkeleton(SkeletonAnimation &skeleton, const Affine2D &toTarget)
{
	// Refills the shared parts vector with this skeleton's current pose. A part whose sprite does
	// not load is skipped and the others are still drawn.
	skeleton.PosedParts(parts);
	const MaterialLook look = MaterialLook::From(skeleton.CurrentMaterial());
	for (const SkeletonAnimation::PosedPart &posed : parts)
	{
		const Sprite *sprite = Resources::Load<Sprite>(posed.part->sprite);
		if (!sprite)
			continue;
		// The part's pose is applied first, then the skeleton's own mapping to the target.
		brush.Image(*sprite, sprite->LocalBounds(), toTarget * posed.toObject, Color::White(), false, false, look);
	}
}

void FramePainter::DrawPostEffect()
{
	const PostProcessVolume *volume = PostProcessVolume::Strongest();
	const float weight = std::clamp(PostProcessVolume::GlobalWeight(), 0.0f, 1.0f);
	if (!volume || weight <= 0.0f || !Screen::postEffects())
		return;
	const float w = static_cast<float>(width), h = static_cast<float>(height);
	const bool rage = Holds(volume->profile, "rage") || Holds(volume->profile, "Rage");
	if (!Holds(volume->profile, "vignette") && !rage)
	{
		// Any other profile: the picture darkens as the effect fades in.
		queue.Fill({0, 0, w, h}, Brush::ToBytes(Color(0, 0, 0, 0.4f * weight)));
		return;
	}
	// Rage: a blood-red cast over everything, with its edges burning deeper.
	if (rage)
		queue.Fill({0, 0, w, h}, Brush::ToBytes(Color(0.55f, 0.0f, 0.04f, 0.16f * weight)));
	// Edges darkened towards the frame, clear in the middle.
	const float band = std::min(w, h) * 0.25f;
	const Color edge = rage ? Color(0.35f, 0.0f, 0.02f, 0.7f * weight) : Color(0, 0, 0, 0.6f * weight);
	// The inner colour differs from the outer one only in alpha, so the band fades out without
	// shifting towards another colour.
	const SDL_Color dark = Brush::ToBytes(edge), clear = Brush::ToBytes(edge.WithAlpha(0.0f));
	// Both rings list their corners in the same order, so equal indices belong together. At 1920 x
	// 1080 band is 270 and the inner ring runs from (270, 270) to (1650, 810).
	const SDL_FPoint outer[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
	const SDL_FPoint inner[4] = {{band, band}, {w - band, band}, {w - band, h - band}, {band, h - band}};
	for (int side = 0; side < 4; ++side)
	{
		// Wraps the fourth side back to corner 0. The four pieces meet along the corner diagonals
		// without overlapping, so no corner is darkened twice.
		const int next = (side + 1) % 4;
		const SDL_Vertex quad[4] = {{outer[side], dark, {0, 0}}, {outer[next], dark, {0, 0}}, {inner[next], clear, {0, 0}},
			{inner[side], clear, {0, 0}}};
		static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
		queue.Triangles(nullptr, quad, 4, QUAD, 6);
	}
}

} // namespace Engine
