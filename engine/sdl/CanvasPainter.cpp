/*
 * Walks a canvas's draw items in order and turns each into brush calls. Draw builds the item's map
 * from local space to target pixels and its mask box, then runs the drawing through
 * Brush::Clipped. Images branch by type, filled ones into a cut quad or a radial fan, while texts
 * and particles go to the brush almost directly. The item, particle and fan buffers are members
 * reused between calls.
 */
#include "engine/sdl/CanvasPainter.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/sdl/Brush.h"
#include "engine/sdl/MaterialLook.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// All four corners are mapped because the map may flip y or turn the rectangle. A turned mask
// therefore cuts as the upright box around it.
SDL_FRect TargetBox(const Rect &world, const Affine2D &toTarget)
{
	const Vector2 corners[4] = {world.Min(), {world.xMax(), world.yMin()}, world.Max(), {world.xMin(), world.yMax()}};
	float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
	for (const Vector2 &corner : corners)
	{
		const Vector2 p = toTarget.Apply(corner);
		x0 = std::min(x0, p.x);
		y0 = std::min(y0, p.y);
		x1 = std::max(x1, p.x);
		y1 = std::max(y1, p.y);
	}
	return {x0, y0, x1 - x0, y1 - y0};
}

// Where a ray from inside (or on the edge of) a rectangle leaves it.
Vector2 Exit(const Rect &rect, Vector2 from, float degrees)
{
	const float radians = degrees * 3.14159265f / 180.0f;
	const Vector2 direction(std::cos(radians), std::sin(radians));
	float t = 1e30f;
	// Direction parts below 1e-6 are ignored: at 90 degrees the cosine comes out near -4e-8, and
	// for a start on the left edge that side would give a distance of 0 and collapse the ray.
	if (direction.x > 1e-6f)
		t = std::min(t, (rect.xMax() - from.x) / direction.x);
	else if (direction.x < -1e-6f)
		t = std::min(t, (rect.xMin() - from.x) / direction.x);
	if (direction.y > 1e-6f)
		t = std::min(t, (rect.yMax() - from.y) / direction.y);
	else if (direction.y < -1e-6f)
		t = std::min(t, (rect.yMin() - from.y) / direction.y);
	if (t > 1e29f || t < 0.0f)
		t = 0.0f;
	return from + direction * t;
}

} // namespace

CanvasPainter::CanvasPainter(Brush &brush, ParticleField &particles) : brush(brush), particles(particles) {}

void CanvasPainter::RadialFan(const Rect &rect, Vector2 center, float startDegrees, float sweepDegrees,
	std::vector<Vector2> &out)
{
	out.clear();
	if (std::fabs(sweepDegrees) < 1e-3f)
		return;
	out.push_back(center);
	// The boundary at the start, at every corner passed, and at the end.
	const Vector2 corners[4] = {rect.Min(), {rect.xMax(), rect.yMin()}, rect.Max(), {rect.xMin(), rect.yMax()}};
	std::vector<float> angles{startDegrees};
	for (const Vector2 &corner : corners)
	{
		const Vector2 d = corner - center;
		// A quarter fill turns about a corner of the rectangle itself, and that corner has no
		// direction from the centre.
		if (d.Magnitude() < 1e-4f)
			continue;
		float angle = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
		// The corner's angle measured from the start in the sweep's direction.
		float along = sweepDegrees > 0 ? angle - startDegrees : startDegrees - angle;
		// Folds the angle into 0 up to 360; the first fmod alone would keep a minus sign.
		// Clockwise from 90, a corner at -45 lies 135 along, and one at 135 gives -45, which
		// becomes 315.
		along = std::fmod(std::fmod(along, 360.0f) + 360.0f, 360.0f);
		// Corners on the start or the end are left out, since both ends are added on their own and
		// a repeat would make an empty triangle.
		if (along > 1e-3f && along < std::fabs(sweepDegrees) - 1e-3f)
			angles.push_back(startDegrees + (sweepDegrees > 0 ? along : -along));
	}
	// The start stays first and the end is added after sorting, so the points run round the edge
	// in the sweep's direction.
	std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) { return sweepDegrees > 0 ? a < b : a > b; });
	angles.push_back(startDegrees + sweepDegrees);
	for (float angle : angles)
		out.push_back(Exit(rect, center, angle));
}

void CanvasPainter::Draw(const Canvas &canvas, const Affine2D &worldToTarget, const DrawClip &view)
{
	DrawList::ForCanvas(canvas, items);
	for (const UIDrawItem &item : items)
	{
		SDL_FRect box;
		const bool clipped = item.clipped;
		if (clipped)
			box = TargetBox(item.clip, worldToTarget);
		// Inverted without any enclosing mask: nothing to stay out of.
		const bool outside = clipped && item.maskInverted;
		if (item.graphic)
		{
			const Affine2D toTarget =
				worldToTarget * Affine2D::FromMatrix(item.graphic->GetTransform().LocalToWorldMatrix());
			// Clipped may run this once per band around the box, so the drawing must give the same
			// result when repeated. A graphic that is neither Image nor Text draws nothing.
			brush.Clipped(view, clipped ? &box : nullptr, outside, [&] {
				if (const Image *image = dynamic_cast<const Image *>(item.graphic))
					DrawImage(*image, canvas, item.color, toTarget);
				else if (const Text *text = dynamic_cast<const Text *>(item.graphic))
					DrawText(*text, toTarget);
			});
		}
		else if (item.particles)
		{
			// Particle settings are world units; under a canvas a unit is the canvas's reference
			// pixels per unit.
			const ParticleSystem &system = *item.particles;
			const float units = canvas.referencePixelsPerUnit;
			const Affine2D toTarget = worldToTarget * Affine2D::FromMatrix(system.GetTransform().LocalToWorldMatrix());
			const Material *material = system.CurrentMaterial();
			const MaterialLook look = MaterialLook::From(material);
			particles.Live(system, live);
			brush.Clipped(view, clipped ? &box : nullptr, false,
				[&] { brush.Particles(live, ParticlePicture(material), units, toTarget, look); });
		}
	}
}

void CanvasPainter::DrawImage(const Image &image, const Canvas &canvas, Color color, const Affine2D &toTarget)
{
	const RectTransform *rect = image.rectTransform();
	if (!rect)
		return;
	Rect local = rect->rect();
	const MaterialLook look = MaterialLook::From(image.CurrentMaterial());
	// Solid takes no look, so the tint and the blend are handed over separately here.
	if (!image.sprite)
	{
		// No sprite: the rectangle in the image's colour (filled ones still fill).
		if (image.type == ImageType::Filled)
			DrawFilled(image, local, color, toTarget);
		else
			brush.Solid(local, toTarget, color * look.tint, look.blend);
		return;
	}
	const Sprite &sprite = *image.sprite;
	// Local units covered by one image pixel: with 100 reference pixels and a sprite of 50 pixels
	// per unit it is 2, so a 16 pixel border takes 32 units.
	const float unitsPerPixel = canvas.referencePixelsPerUnit / sprite.pixelsPerUnit;
	// The size checks keep zero out of the divisions; when one fails, the whole rectangle is used.
	if (image.preserveAspect && (image.type == ImageType::Simple || image.type == ImageType::Filled) &&
		sprite.rect.width > 0.0f && sprite.rect.height > 0.0f && local.width > 0.0f && local.height > 0.0f)
	{
		// The largest rectangle of the sprite's shape that fits, centred.
		const float aspect = sprite.rect.width / sprite.rect.height;
		// Full width is tried first. A 200 by 100 sprite in a 300 by 100 rectangle would be 150
		// high, so the height decides and it gets 200 by 100, with 50 free on each side.
		Vector2 size(local.width, local.width / aspect);
		if (size.y > local.height)
			size = {local.height * aspect, local.height};
		local = Rect(local.Center().x - size.x * 0.5f, local.Center().y - size.y * 0.5f, size.x, size.y);
	}
	switch (image.type)
	{
	case ImageType::Simple:
		brush.Image(sprite, local, toTarget, color, false, false, look);
		break;
	case ImageType::Sliced:
		brush.Sliced(sprite, local, unitsPerPixel, toTarget, color, look);
		break;
	case ImageType::Tiled:
		brush.Tiled(sprite, local, unitsPerPixel, toTarget, color, look);
		break;
	case ImageType::Filled:
		DrawFilled(image, local, color, toTarget);
		break;
	}
}

void CanvasPainter::DrawFilled(const Image &image, const Rect &local, Color color, const Affine2D &toTarget)
{
	const Sprite *sprite = image.sprite;
	const MaterialLook look = MaterialLook::From(image.CurrentMaterial());
	const float fill = image.Fill();
	if (fill <= 0.0f)
		return;
	const Rect source = sprite ? sprite->rect : Rect();
	if (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical)
	{
		// The shown part grows from the origin edge; the picture is cut, not squeezed.
		const bool horizontal = image.fillMethod == FillMethod::Horizontal;
		const bool fromFar = image.fillOrigin == 1;
		Rect shown = local, cut = source;
		if (horizontal)
		{
			// Rectangle and image are cut by the same share: a quarter of a 200 unit rectangle
			// with an 80 pixel image shows 50 units and 20 pixels. From the far edge these start
			// at 150 and 60.
			shown.width *= fill;
			cut.width *= fill;
			if (fromFar)
			{
				shown.x = local.xMax() - shown.width;
				cut.x = source.xMax() - cut.width;
			}
		}
		else
		{
			shown.height *= fill;
			cut.height *= fill;
			if (fromFar)
			{
				shown.y = local.yMax() - shown.height;
				cut.y = source.yMax() - cut.height;
			}
		}
		const Vector2 quad[4] = {shown.Min(), {shown.xMax(), shown.yMin()}, shown.Max(), {shown.xMin(), shown.yMax()}};
		if (sprite)
			brush.Picture(*sprite, cut, quad, toTarget, color, look);
		else
			brush.Solid(quad, toTarget, color * look.tint, look.blend);
		return;
	}
	// Radial fills turn about a corner (90), an edge's middle (180) or the centre (360).
	const int origin = ((image.fillOrigin % 4) + 4) % 4;
	const float direction = image.fillClockwise ? -1.0f : 1.0f;
	Vector2 center;
	float start = 0.0f, range = 360.0f;
	if (image.fillMethod == FillMethod::Radial90)
	{
		// Origins: bottom-left, top-left, top-right, bottom-right; each opens a quarter.
		const Vector2 corners[4] = {local.Min(), {local.xMin(), local.yMax()}, local.Max(), {local.xMax(), local.yMin()}};
		// The lower angle of each quarter. The top-left corner opens from -90 to 0, so a clockwise
		// fill starts at 0 and turns down towards -90.
		const float lowest[4] = {0.0f, -90.0f, 180.0f, 90.0f};
		center = corners[origin];
		range = 90.0f;
		start = image.fillClockwise ? lowest[origin] + 90.0f : lowest[origin];
	}
	else if (image.fillMethod == FillMethod::Radial180)
	{
		// Origins: bottom, left, top, right edges; each opens a half.
		const Vector2 middles[4] = {{local.Center().x, local.yMin()}, {local.xMin(), local.Center().y},
			{local.Center().x, local.yMax()}, {local.xMax(), local.Center().y}};
		const float lowest[4] = {0.0f, -90.0f, 180.0f, 90.0f};
		center = middles[origin];
		range = 180.0f;
		start = image.fillClockwise ? lowest[origin] + 180.0f : lowest[origin];
	}
	else
	{
		// Origins: bottom, right, top, left.
		const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
		center = local.Center();
		// A full turn starts at the same angle either way; the direction only sets the sign of the
		// sweep.
		start = starts[origin];
	}
	if (fill >= 1.0f)
	{
		if (sprite)
			brush.Image(*sprite, local, toTarget, color, false, false, look);
		else
			brush.Solid(local, toTarget, color * look.tint, look.blend);
		return;
	}
	// Half a full turn clockwise from the top is a start of 90 and a sweep of -180. On a square
	// the fan is then the centre, top middle, top right, bottom right and bottom middle.
	RadialFan(local, center, start, direction * range * fill, fan);
	brush.Fan(sprite, local, fan, toTarget, color, look);
}

void CanvasPainter::DrawText(const Text &text, const Affine2D &toTarget)
{
	// The runs carry the text's colour; the tint and the groups' alpha come on top.
	Color multiplier = text.Tint();
	// The item's colour is not passed to this method, so the groups' fade has to be applied to the
	// alpha here.
	multiplier.a *= CanvasGroup::AlphaOf(text.GetGameObject());
	brush.Text(text.Layout(), text.settings.font, toTarget, multiplier, MaterialLook::From(text.CurrentMaterial()));
}

} // namespace Engine
