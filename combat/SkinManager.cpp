/*
 * Changes a model's look by name, either through its skeleton or, for a model without one, by
 * swapping the sprite of its picture.
 */
#include "combat/SkinManager.h"

#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"

#include <algorithm>

namespace Rivo
{

void SkinManager::SetSkin(const std::string &skinName)
{
	if (HasSkeleton())
	{
		Engine::SkeletonAnimation *model = skeleton.Get();
		// Not loaded yet: the request is dropped without an error, so callers should wait for
		// SkeletonReady.
		if (!model->IsValid())
			return;
		if (!model->SetSkin(skinName))
			Engine::Debug::LogError("SetSkin: the model has no skin " + skinName);
		return;
	}
	// A skeletal model whose skeleton is still to come.
	if (skinSprites.empty())
		return;
	// The two lists run in parallel. An unknown name, a missing entry or a null sprite logs an
	// error and keeps the current picture.
	const auto named = std::find(skinNames.begin(), skinNames.end(), skinName);
	const std::size_t index = static_cast<std::size_t>(named - skinNames.begin());
	if (named == skinNames.end() || index >= skinSprites.size() || !skinSprites[index])
	{
		Engine::Debug::LogError("SetSkin: the model has no skin " + skinName);
		return;
	}
	if (Engine::SpriteRenderer *body = picture.Get())
		body->sprite = skinSprites[index];
}

bool SkinManager::HasSkeleton() const
{
	return static_cast<bool>(skeleton);
}

bool SkinManager::SkeletonReady() const
{
	const Engine::SkeletonAnimation *model = skeleton.Get();
	return model && model->IsValid();
}

} // namespace Rivo
