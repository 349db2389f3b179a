#include "engine/EngineAssets.h"

#include "engine/AnimatorController.h"
#include "engine/AudioBank.h"
#include "engine/AudioClip.h"
#include "engine/EffectTemplate.h"
#include "engine/FontSet.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/SkeletonData.h"
#include "engine/Sprite.h"

namespace Engine {

void EngineAssets::Register()
{
	static bool registered = false;
	if (registered)
		return;
	registered = true;
	Resources::RegisterType<Sprite>();
	Resources::RegisterType<Material>();
	Resources::RegisterType<AnimatorController>();
	Resources::RegisterType<SkeletonData>();
	Resources::RegisterType<AudioBank>();
	Resources::RegisterType<FontSet>();
	Resources::RegisterType<EffectTemplate>();
	Resources::RegisterFileLoader("png", &Sprite::LoadImage);
	Resources::RegisterFileLoader("svg", &Sprite::LoadImage);
	for (const char *sound : {"wav", "ogg", "mp3"})
		Resources::RegisterFileLoader(sound, &AudioClip::LoadSound);
}

} // namespace Engine
