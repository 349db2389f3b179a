#include "engine/UISystem.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/TreeEpoch.h"
#include "engine/UILayout.h"
#include "engine/World.h"

namespace Engine {

UISystem::UISystem(World &world)
	: world(world), canvases(ComponentList<Canvas>::Of(world)), groups(ComponentList<LayoutGroup>::Of(world))
{
	systemId = world.AddSystem<&UISystem::RebuildLayouts>(Phase::UILayout, this);
	// A world with UI dispatches pointer events to it.
	world.Service<EventSystem>();
}

UISystem::~UISystem()
{
	world.RemoveSystem(systemId);
}

UISystem &UISystem::Of(World &world)
{
	return world.Service<UISystem>();
}

UISystem *UISystem::Find()
{
	World *world = World::Current();
	return world ? world->FindService<UISystem>() : nullptr;
}

void UISystem::Add(Canvas &canvas)
{
	canvases.Add(&canvas);
}

void UISystem::Remove(Canvas &canvas)
{
	canvases.Remove(&canvas);
}

void UISystem::RebuildLayouts()
{
	// A child shown or hidden under a layout group tells no component: compare the groups'
	// children with what they were at the last rebuild. While neither the tree nor the groups
	// changed since the last comparison, every signature is still what it was.
	const std::uint64_t epoch = TreeEpoch::Now();
	const std::uint64_t groupList = LayoutGroup::ListVersion();
	if (epoch != groupsCheckedAt || groupList != groupListCheckedAt)
		groups.ForEach([](LayoutGroup &group) {
			if (!group.isActiveAndEnabled())
				return;
			const std::uint32_t signature = group.ChildSignature();
			if (signature != group.lastSignature)
			{
				group.lastSignature = signature;
				if (const RectTransform *rect = RectTransform::Of(&group.GetTransform()))
					rect->MarkDirty();
			}
		});
	groupsCheckedAt = epoch;
	groupListCheckedAt = groupList;
	ForEachCanvas([](Canvas &canvas) {
		if (!canvas.isRootCanvas())
			return;
		canvas.FitRoot();
		if (!canvas.LayoutDirty())
		{
			if (!canvas.HasDirtySubtrees())
				return;
			const std::vector<Ref<RectTransform>> subtrees = canvas.TakeDirtySubtrees();
			for (const Ref<RectTransform> &subtree : subtrees)
				if (RectTransform *rect = subtree.Get(); rect && rect->GetGameObject().activeInHierarchy())
					UILayout::ForceRebuild(*rect);
			return;
		}
		canvas.TakeDirtySubtrees();
		if (RectTransform *rect = canvas.rectTransform())
			UILayout::ForceRebuild(*rect);
		// What the rebuild itself moved needs no second pass.
		canvas.ClearLayoutDirty();
	});
}

} // namespace Engine
