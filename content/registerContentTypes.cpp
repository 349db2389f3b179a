/*
 * Fills the resource system's list of types: the engine's own asset types first, then one call for
 * each content type, in alphabetical order. A new content type needs its header included here as
 * well as its own call.
 */
#include "content/registerContentTypes.h"

#include "content/ActTables.h"
#include "content/Attribute.h"
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "content/EventHolder.h"
#include "content/FastLookUp.h"
#include "content/GameAchievements.h"
#include "content/GameTips.h"
#include "content/GeneralEffects.h"
#include "content/ImprovementHolder.h"
#include "content/MapBattleGuide.h"
#include "content/OnPlayCardHook.h"
#include "content/ReduceCost.h"
#include "content/RelicHolder.h"
#include "content/ScaleStats.h"
#include "content/SoulTable.h"
#include "content/Test1.h"
#include "content/TutorialScript.h"
#include "engine/EngineAssets.h"
#include "engine/Resources.h"

namespace Rivo
{

// Keeps no record of an earlier call, so a repeat runs through all the registrations again and
// relies on them to accept a type they already hold.
void RegisterContentTypes()
{
	using Engine::Resources;
	// Content names engine assets too (sprites, audio banks, the font set) and lives beside them.
	Engine::EngineAssets::Register();
	Resources::RegisterType<ActTables>();
	Resources::RegisterType<Attribute>();
	Resources::RegisterType<BattleHolder>();
	Resources::RegisterType<CardBase>();
	Resources::RegisterType<Characters>();
	Resources::RegisterType<EffectHolder>();
	Resources::RegisterType<EventHolder>();
	Resources::RegisterType<FastLookUp>();
	Resources::RegisterType<GameAchievements>();
	Resources::RegisterType<GameTips>();
	Resources::RegisterType<GeneralEffects>();
	Resources::RegisterType<ImprovementHolder>();
	Resources::RegisterType<MapBattleGuide>();
	Resources::RegisterType<OnPlayCardHook>();
	Resources::RegisterType<ReduceCost>();
	Resources::RegisterType<RelicHolder>();
	Resources::RegisterType<ScaleStats>();
	Resources::RegisterType<SoulTable>();
	Resources::RegisterType<Test1>();
	Resources::RegisterType<TutorialScript>();
}

} // namespace Rivo
