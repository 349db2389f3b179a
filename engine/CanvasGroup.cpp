/*
 * Works out the fade, interactability and raycast blocking that hold for an object by walking from
 * it up through its enabled groups.
 */
#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"

namespace Engine {

namespace {

// Visits the enabled groups from the object up, stopping after one that ignores its parents.
template <class Visit>
void EachGroup(const GameObject &object, Visit &&visit)
{
	for (const Transform *t = &object.GetTransform(); t; t = t->Parent())
	{
		if (!t->GetGameObject().MayHaveKind(ComponentKind::CanvasGroup))
			continue;
		const CanvasGroup *group = t->GetGameObject().GetComponent<CanvasGroup>();
		// A disabled group is passed over whole, its ignoreParentGroups included.
		if (!group || !group->enabled())
			continue;
		if (!visit(*group) || group->ignoreParentGroups)
			return;
	}
}

} // namespace

float CanvasGroup::AlphaOf(const GameObject &object)
{
	float alpha = 1.0f;
	EachGroup(object, [&](const CanvasGroup &group) {
		alpha *= group.alpha;
		return true;
	});
	return alpha;
}

bool CanvasGroup::InteractableOf(const GameObject &object)
{
	bool interactable = true;
	// An assignment, not a comparison: it keeps the flag and returns it, so the walk ends at the
	// first false.
	EachGroup(object, [&](const CanvasGroup &group) { return interactable = group.interactable; });
	return interactable;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject &object)
{
	bool blocks = true;
	EachGroup(object, [&](const CanvasGroup &group) { return blocks = group.blocksRaycasts; });
	return blocks;
}

} // namespace Engine
