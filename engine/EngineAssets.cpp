/*
 * Tells the resource system which asset types and file extensions it can load, with a static flag
 * that makes every call after the first return at once.
 */
#include "engine/EngineAssets.h"

#include "engine/AnimatorController.h"
#include "engine/AudioBank.h"
#include "engine/AudioClip.h"
#include "engine/EffectTemplate.h"
#include "engine/FontSet.h"
#include "engine/LocaleList.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/SkeletonData.h"
#include "engine/Sprite.h"
#include "engine/StringTable.h"

namespace Engine {

void EngineAssets::Register()
{
	static bool registered = false;
	if (registered)
		return;
	// Set before the registrations, so a call arriving while they run returns instead of
	// registering everything twice.
	registered = true;
	Resources::RegisterType<Sprite>();
	Resources::RegisterType<Material>();
	Resources::RegisterType<AnimatorController>();
	Resources::RegisterType<SkeletonData>();
	Resources::RegisterType<AudioBank>();
	Resources::RegisterType<FontSet>();
	Resources::RegisterType<EffectTemplate>();
	// String tables live among the content, so a walk over every asset reads them too.
	Resources::RegisterType<StringTable>();
	Resources::RegisterType<LocaleList>();
	// Extensions are given without the dot. Both picture kinds share one loader, as the three
	// sound kinds below share another.
	Resources::RegisterFileLoader("png", &Sprite::LoadImage);
	Resources::RegisterFileLoader("svg", &Sprite::LoadImage);
	for (const char *sound : {"wav", "ogg", "mp3"})
		Resources::RegisterFileLoader(sound, &AudioClip::LoadSound);
}

} // namespace Engine
