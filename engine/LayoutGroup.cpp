/*
 * Turns the authored fields into solver settings, packed afresh for each call, and lets the kind
 * choose between grid and linear arithmetic. It also decides which children take part. Enabling or
 * disabling updates the world's list of groups, moves the shared list version and marks the
 * group's rectangle dirty.
 */
#include "engine/LayoutGroup.h"

#include "engine/ComponentList.h"
#include "engine/GameObject.h"
#include "engine/LayoutElement.h"
#include "engine/RectTransform.h"

namespace Engine {

LinearLayoutSettings LayoutGroup::Linear() const
{
	LinearLayoutSettings settings;
	settings.vertical = kind == Kind::Vertical;
	settings.padding = padding;
	settings.spacing = spacing;
	settings.childAlignment = childAlignment;
	settings.controlSize[0] = childControlWidth;
	settings.controlSize[1] = childControlHeight;
	settings.forceExpand[0] = childForceExpandWidth;
	settings.forceExpand[1] = childForceExpandHeight;
	settings.reverse = reverseArrangement;
	return settings;
}

GridLayoutSettings LayoutGroup::Grid() const
{
	GridLayoutSettings settings;
	settings.padding = padding;
	settings.cellSize = cellSize;
	settings.spacing = cellSpacing;
	settings.startCorner = startCorner;
	settings.startVertical = startVertical;
	settings.childAlignment = childAlignment;
	settings.constraint = constraint;
	settings.constraintCount = constraintCount;
	return settings;
}

LayoutSizes LayoutGroup::GroupSizes(const std::vector<LayoutItem> &items, int axis, float width) const
{
	// Grid cells share one size, so the solver needs only the number of items, not their own
	// sizes.
	if (kind == Kind::Grid)
		return LayoutSolver::GridGroupSizes(static_cast<int>(items.size()), Grid(), axis, width);
	return LayoutSolver::LinearGroupSizes(items, Linear(), axis);
}

void LayoutGroup::Arrange(const std::vector<LayoutItem> &items, const Rect &rect, std::vector<Rect> &out) const
{
	if (kind == Kind::Grid)
		LayoutSolver::GridArrange(static_cast<int>(items.size()), Grid(), rect, out);
	else
		LayoutSolver::LinearArrange(items, Linear(), rect, out);
}

bool LayoutGroup::ControlsSize(int axis) const
{
	if (kind == Kind::Grid)
		return true;
	return axis == 0 ? childControlWidth : childControlHeight;
}

void LayoutGroup::Children(std::vector<RectTransform *> &out) const
{
	out.clear();
	for (Transform *child : GetTransform().Children())
	{
		if (!child->IsAlive() || !child->GetGameObject().activeSelf())
			continue;
		RectTransform *rect = RectTransform::Of(child);
		if (!rect)
			continue;
		// The component search runs only if the object may hold a LayoutElement. A disabled
		// element does not take its child out.
		const GameObject &object = child->GetGameObject();
		const LayoutElement *element =
			object.MayHaveKind(ComponentKind::LayoutElement) ? object.GetComponent<LayoutElement>() : nullptr;
		if (element && element->enabled() && element->ignoreLayout)
			continue;
		out.push_back(rect);
	}
}

std::uint32_t LayoutGroup::ChildSignature() const
{
	// Order-sensitive: a child moved to another place also changes it.
	std::uint32_t signature = 2166136261u;
	std::uint32_t index = 0;
	for (const Transform *child : GetTransform().Children())
	{
		// Hidden children take a number too, so showing or hiding one leaves the numbers of its
		// siblings as they were. A child that ignores layout still counts here, unlike in
		// Children.
		++index;
		if (child->IsAlive() && child->GetGameObject().activeSelf())
			signature = (signature ^ (index * 2654435761u) ^ child->HandleIndex()) * 16777619u;
	}
	return signature;
}

void LayoutGroup::OnEnable()
{
	// The version counter is static, so a change in one world moves it for all worlds.
	ComponentList<LayoutGroup>::Of(World::Require()).Add(this);
	++listVersion;
	MarkDirty();
}

void LayoutGroup::OnDisable()
{
	ComponentList<LayoutGroup>::Of(World::Require()).Remove(this);
	++listVersion;
	MarkDirty();
}

void LayoutGroup::MarkDirty() const
{
	if (const RectTransform *rect = RectTransform::Of(&GetTransform()))
		rect->MarkDirty();
}

} // namespace Engine
