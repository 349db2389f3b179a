/*
 * Builds the lists that drawing reads: what one camera shows, which canvases lie over the screen,
 * and the elements inside one canvas. The first two collect entries and sort them by layer and
 * order; the last walks the transform tree depth first and keeps tree order. An active nested
 * canvas with overrideSorting counts as a canvas of its own, so the walk of the canvas around it
 * leaves out its whole subtree. Each list function clears the caller's vector before filling it.
 */
#include "engine/DrawList.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/ComponentList.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Mask.h"
#include "engine/ParticleSystem.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/UISystem.h"

#include <algorithm>

namespace Engine {

namespace {

bool UnderCanvas(const GameObject &object)
{
	return object.GetComponentInParent<Canvas>() != nullptr;
}

// The range test comes first because shifting by a negative amount, or by 32 or more, is
// undefined. Layer 5 is drawn when cullingMask has bit 0x20 set.
bool Drawn(const GameObject &object, const Camera &camera)
{
	const int layer = object.layer();
	return layer >= 0 && layer < 32 && (camera.cullingMask & (1u << layer));
}

// The state of one walk. clips is a stack of the world rectangles of the masks above the current
// node, pushed before the children and popped after them, so siblings of a mask are not clipped by
// it.
class CanvasWalk
{
public:
	explicit CanvasWalk(std::vector<UIDrawItem> &out) : out(out) {}

	void Visit(const Transform &node, bool root)
	{
		const GameObject &object = node.GetGameObject();
		if (!object.IsAlive() || !object.activeInHierarchy())
			return;
		// A nested canvas with its own sorting is drawn on its own.
		if (!root)
			if (const Canvas *nested = object.GetComponent<Canvas>(); nested && nested->isActiveAndEnabled() && nested->overrideSorting)
				return;
		const RectTransform *rect = RectTransform::Of(&node);
		const Mask *mask = object.GetComponent<Mask>();
		const RectMask2D *rectMask = object.GetComponent<RectMask2D>();
		const bool masks = rect && ((mask && mask->enabled()) || (rectMask && rectMask->enabled()));
		for (const Graphic *graphic : object.GetComponents<Graphic>())
		{
			if (!graphic->isActiveAndEnabled() || !rect)
				continue;
			// Hides the graphics on the mask's own object only; its rectangle still clips the
			// children.
			if (mask && mask->enabled() && !mask->showMaskGraphic)
				continue;
			UIDrawItem item;
			item.graphic = const_cast<Graphic *>(graphic);
			rect->GetWorldCorners(item.corners);
			item.color = graphic->DrawColor();
			// Read before this node's own rectangle is pushed, so a mask clips its descendants but
			// not its own graphic.
			item.clipped = !clips.empty();
			item.clip = Clip();
			const Image *image = dynamic_cast<const Image *>(graphic);
			// An inverted mask may also be asked for the way stencil materials do it.
			const Material *material = graphic->CurrentMaterial();
			item.maskInverted = (image && image->maskInverted) || (material && material->GetFloat("_StencilComp") == 6.0f);
			item.isMask = masks;
			out.push_back(item);
		}
		for (const ParticleSystem *particles : object.GetComponents<ParticleSystem>())
			if (particles->isActiveAndEnabled())
			{
				UIDrawItem item;
				item.particles = const_cast<ParticleSystem *>(particles);
				// Particles get no rectangle: all four corners collapse to the node's position.
				// Unlike graphics, they are listed even without a RectTransform.
				const Vector3 p = node.Position();
				for (Vector3 &corner : item.corners)
					corner = p;
				item.color = particles->startColor;
				item.clipped = !clips.empty();
				item.clip = Clip();
				out.push_back(item);
			}
		if (masks)
			clips.push_back(rect->WorldRect());
		for (const Transform *child : node.Children())
			Visit(*child, false);
		if (masks)
			clips.pop_back();
	}

private:
	Rect Clip() const
	{
		if (clips.empty())
			return {};
		// Intersecting the first rectangle with itself changes nothing, so with a single mask the
		// clip is just that mask's rectangle.
		Rect clip = clips.front();
		for (const Rect &r : clips)
			clip = Rect::Intersection(clip, r);
		return clip;
	}

	std::vector<UIDrawItem> &out;
	std::vector<Rect> clips;
};

} // namespace

void DrawList::ForCamera(const Camera &camera, std::vector<WorldDrawItem> &out)
{
	out.clear();
	if (ComponentList<Renderer> *renderers = ComponentList<Renderer>::Find())
		renderers->ForEach([&](Renderer &renderer) {
			const GameObject &object = renderer.GetGameObject();
			if (renderer.isActiveAndEnabled() && Drawn(object, camera) && !UnderCanvas(object))
				out.push_back({&renderer, nullptr, renderer.GetSortKey()});
		});
	if (UISystem *ui = UISystem::Find())
		ui->ForEachCanvas([&](Canvas &canvas) {
			// A camera canvas is tied to its camera whatever its layer; the culling mask is
			// consulted only for world-space canvases.
			const bool own = canvas.renderMode == RenderMode::ScreenSpaceCamera && canvas.RenderCamera() == &camera;
			const bool world = canvas.renderMode == RenderMode::WorldSpace && Drawn(canvas.GetGameObject(), camera);
			if ((canvas.isRootCanvas() || canvas.overrideSorting) && (own || world))
				out.push_back({nullptr, &canvas, {canvas.SortingLayerValue(), canvas.sortingOrder, 0}});
		});
	// A stable sort keeps entries with equal keys in the order they were collected, which puts
	// renderers before canvases.
	std::stable_sort(out.begin(), out.end(), [](const WorldDrawItem &a, const WorldDrawItem &b) { return a.key < b.key; });
}

void DrawList::OverlayCanvases(std::vector<Canvas *> &out)
{
	out.clear();
	if (UISystem *ui = UISystem::Find())
		ui->ForEachCanvas([&](Canvas &canvas) {
			if ((canvas.isRootCanvas() || canvas.overrideSorting) && canvas.renderMode == RenderMode::ScreenSpaceOverlay)
				out.push_back(&canvas);
		});
	std::stable_sort(out.begin(), out.end(), [](const Canvas *a, const Canvas *b) {
		// The order counts only within one layer: layer value 1 with order 0 comes after layer
		// value 0 with order 50.
		if (a->SortingLayerValue() != b->SortingLayerValue())
			return a->SortingLayerValue() < b->SortingLayerValue();
		return a->sortingOrder < b->sortingOrder;
	});
}

void DrawList::ForCanvas(const Canvas &canvas, std::vector<UIDrawItem> &out)
{
	out.clear();
	// Passing true for root exempts the starting canvas from the nested-canvas test, which would
	// otherwise return at once for one with overrideSorting.
	CanvasWalk(out).Visit(canvas.GetTransform(), true);
}

} // namespace Engine
