/*
 * Finds the enabled global volume with the highest priority and reports its weight. Volumes enter
 * the world's ComponentList when enabled and leave it when disabled, and Strongest scans that list
 * afresh on each call.
 */
#include "engine/PostProcessVolume.h"

#include "engine/ComponentList.h"

#include <algorithm>

namespace Engine {

PostProcessVolume *PostProcessVolume::Strongest()
{
	PostProcessVolume *best = nullptr;
	if (ComponentList<PostProcessVolume> *volumes = ComponentList<PostProcessVolume>::Find())
		volumes->ForEach([&](PostProcessVolume &volume) {
			if (!volume.isActiveAndEnabled() || !volume.isGlobal)
				return;
			// The strict comparison keeps the first volume visited when priorities tie.
			if (!best || volume.priority > best->priority)
				best = &volume;
		});
	return best;
}

float PostProcessVolume::GlobalWeight()
{
	const PostProcessVolume *volume = Strongest();
	return volume ? std::clamp(volume->weight, 0.0f, 1.0f) : 0.0f;
}

void PostProcessVolume::OnEnable()
{
	ComponentList<PostProcessVolume>::Of(World::Require()).Add(this);
}

void PostProcessVolume::OnDisable()
{
	ComponentList<PostProcessVolume>::Of(World::Require()).Remove(this);
}

} // namespace Engine
