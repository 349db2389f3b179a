/*
 * Lays out a UI subtree from the top down, while sizes are measured from the bottom up. Rebuild
 * settles one rectangle, fits it to its content, has its layout group place the children, then
 * goes on to each child. SizesOf answers what an object wants along an axis, asking the children
 * of a group in turn, so one rebuild can measure the same object several times. Axis 0 is width
 * and 1 is height; widths are settled before heights are read.
 */
#include "engine/UILayout.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

const LayoutGroup *GroupOf(const GameObject &object)
{
	if (!object.MayHaveKind(ComponentKind::LayoutGroup))
		return nullptr;
	const LayoutGroup *group = object.GetComponent<LayoutGroup>();
	return group && group->isActiveAndEnabled() ? group : nullptr;
}

// Fills one axis and leaves the other as it was, so calls for axis 0 and then axis 1 on the same
// list build up complete items.
void Items(const LayoutGroup &group, const std::vector<RectTransform *> &children, int axis, std::vector<LayoutItem> &items)
{
	items.resize(children.size());
	for (std::size_t i = 0; i < children.size(); ++i)
	{
		if (group.ControlsSize(axis))
			items[i].axis[axis] = UILayout::SizesOf(*children[i], axis);
		else
		{
			// A child the group does not size keeps its own size along that axis.
			const float own = axis == 0 ? children[i]->rect().width : children[i]->rect().height;
			// A child 120 wide gives 120, 120, 0: it neither shrinks nor takes spare room.
			items[i].axis[axis] = {own, own, 0.0f};
		}
	}
}

// Gives a child driven by a group the rectangle out (in the group's space): anchored to the
// group's top-left corner with a fixed size, as layout groups do.
void Drive(RectTransform &child, const Rect &out, const Rect &group, const LayoutGroup &owner)
{
	Vector2 size = child.rect().Size();
	Vector2 min(group.xMin(), group.yMax());
	// Along an axis the group does not size, the child keeps its size; its place still comes from
	// the group.
	if (owner.ControlsSize(0))
		size.x = out.width;
	if (owner.ControlsSize(1))
		size.y = out.height;
	const Vector2 pivot = child.pivot();
	// With the group's xMin at -100 and yMax at 50, a 40 by 30 place at (-90, 10) with a centred
	// pivot has its pivot point at (-70, 25), so the anchored position is (30, -25).
	const Vector2 pivotPoint(out.x + pivot.x * out.width, out.y + pivot.y * out.height);
	child.Set({0, 1}, {0, 1}, pivot, pivotPoint - min, size);
}

void ArrangeChildren(RectTransform &rect, const LayoutGroup &group)
{
	std::vector<RectTransform *> children;
	group.Children(children);
	if (children.empty())
		return;
	std::vector<LayoutItem> items;
	std::vector<Rect> placed;
	const Rect area = rect.rect();
	// Widths first: the heights of wrapped texts depend on them.
	Items(group, children, 0, items);
	for (LayoutItem &item : items)
		item.axis[1] = {};
	// Only the widths of this first result are used; the second Arrange overwrites the places.
	group.Arrange(items, area, placed);
	for (std::size_t i = 0; i < children.size(); ++i)
		if (group.ControlsSize(0))
			children[i]->SetSizeWithCurrentAnchors(0, placed[i].width);
	// Heights are measured now that the children have their new widths. The widths in items stay
	// from the first pass.
	Items(group, children, 1, items);
	group.Arrange(items, area, placed);
	for (std::size_t i = 0; i < children.size(); ++i)
		Drive(*children[i], placed[i], area, group);
}

// Any mode but MinSize gives the preferred size, so callers rule out Unconstrained first.
float Fitted(FitMode mode, const LayoutSizes &sizes)
{
	return mode == FitMode::MinSize ? sizes.min : sizes.preferred;
}

void Rebuild(RectTransform &rect)
{
	rect.Place();
	GameObject &object = rect.GetGameObject();
	const ContentSizeFitter *fitter =
		object.MayHaveKind(ComponentKind::ContentSizeFitter) ? object.GetComponent<ContentSizeFitter>() : nullptr;
	if (fitter && !fitter->isActiveAndEnabled())
		fitter = nullptr;
	// The width is fitted before the children are arranged, because the group divides up this
	// rectangle.
	if (fitter && fitter->horizontalFit != FitMode::Unconstrained)
		rect.SetSizeWithCurrentAnchors(0, Fitted(fitter->horizontalFit, UILayout::SizesOf(rect, 0)));
	const LayoutGroup *group = GroupOf(object);
	if (group)
		ArrangeChildren(rect, *group);
	if (fitter && fitter->verticalFit != FitMode::Unconstrained)
	{
		// The height is fitted after arranging, when the children have their final widths. If it
		// changed, the children were placed in the old area and must be arranged again.
		const float before = rect.rect().height;
		rect.SetSizeWithCurrentAnchors(1, Fitted(fitter->verticalFit, UILayout::SizesOf(rect, 1)));
		if (group && rect.rect().height != before)
			ArrangeChildren(rect, *group);
	}
	// Children come last, when their own rectangles are set. Dead ones can still be in the list
	// until the end of the frame, hence the check.
	for (Transform *child : rect.Children())
		if (child->IsAlive() && child->GetGameObject().activeInHierarchy())
			if (child->IsKind(ComponentKind::RectTransform))
				Rebuild(static_cast<RectTransform &>(*child));
}

} // namespace

void UILayout::ForceRebuild(RectTransform &rect)
{
	Rebuild(rect);
}

LayoutSizes UILayout::SizesOf(const RectTransform &rect, int axis)
{
	const GameObject &object = rect.GetGameObject();
	LayoutSizes sizes;
	// The largest value wins for each field: 20 and 50 merged with 30 and 40 give 30 and 50.
	auto merge = [&](const LayoutSizes &other) {
		sizes.min = std::max(sizes.min, other.min);
		sizes.preferred = std::max(sizes.preferred, other.preferred);
		sizes.flexible = std::max(sizes.flexible, other.flexible);
	};
	if (object.MayHaveKind(ComponentKind::Graphic))
		for (const Graphic *graphic : object.GetComponents<Graphic>())
			if (graphic->isActiveAndEnabled())
				merge(graphic->Sizes(axis));
	if (const LayoutGroup *group = GroupOf(object))
	{
		std::vector<RectTransform *> children;
		group->Children(children);
		std::vector<LayoutItem> items;
		// Both axes are filled whichever one was asked for, as GroupSizes receives whole items and
		// the current width.
		for (int a = 0; a < 2; ++a)
			Items(*group, children, a, items);
		merge(group->GroupSizes(items, axis, rect.rect().width));
	}
	const LayoutElement *element =
		object.MayHaveKind(ComponentKind::LayoutElement) ? object.GetComponent<LayoutElement>() : nullptr;
	if (element && element->enabled())
	{
		const float min = axis == 0 ? element->minWidth : element->minHeight;
		const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
		const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
		// The element's values replace the merged ones, so they can also lower them. A negative
		// value leaves the merged one; 0 counts as set.
		if (min >= 0.0f)
			sizes.min = min;
		if (preferred >= 0.0f)
			sizes.preferred = preferred;
		if (flexible >= 0.0f)
			sizes.flexible = flexible;
	}
	// Done last, since the element may have set a minimum of 80 over a preferred 50, which then
	// becomes 80.
	sizes.preferred = std::max(sizes.preferred, sizes.min);
	return sizes;
}

} // namespace Engine
