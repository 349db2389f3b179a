#include "combat/SkinManager.h"

#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"

namespace Rivo
{

void SkinManager::SetSkin(const std::string &skinName)
{
	Engine::SkeletonAnimation *model = skeleton.Get();
	if (!model || !model->IsValid())
		return;
	if (!model->SetSkin(skinName))
		Engine::Debug::LogError("SetSkin: the model has no skin " + skinName);
}

} // namespace Rivo
