#pragma once

#include "engine/Component.h"

namespace Engine {

class GameObject;

// Fades, locks or lets pointer casts through a whole UI subtree. Groups multiply down the tree
// until one says ignoreParentGroups.
class CanvasGroup : public Component
{
public:
	static constexpr ComponentKind KIND = ComponentKind::CanvasGroup;
	CanvasGroup() { MarkKind(KIND); }
	// The product of the alphas of the enabled groups on the object and its ancestors.
	static float AlphaOf(const GameObject &object);
	// False when an enabled group on the object or an ancestor says so.
	static bool InteractableOf(const GameObject &object);
	static bool BlocksRaycastsOf(const GameObject &object);

	// Authored.
	float alpha = 1.0f;
	bool interactable = true;
	bool blocksRaycasts = true;
	bool ignoreParentGroups = false;
};

} // namespace Engine
