#pragma once

#include "content/ActTables.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"

#include <memory>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

class CardBase;

// The act's environment in the battle scene, and the corruption tables (on the act screen too):
// it builds the act's scenery from random pieces (time of day, weather, location, and a boss
// location for boss fights) and answers which permanent effects completed regions add at the
// run's corruption level.
class ActManager : public Engine::Component
{
public:
	// The scenery pieces of one act.
	struct ActEnvironment
	{
		std::vector<Engine::Template> dayTime;
		std::vector<Engine::Template> weatherCondition;
		std::vector<Engine::Template> location;
		std::vector<Engine::Template> bossLocation;
	};

	// What completed regions add: enemy buffs and player effects, in completion order.
	struct CompletedRegionEffects
	{
		int act = 0;
		const CardBase *enemyEffect = nullptr;  // null when the band's row has none
		const CardBase *playerEffect = nullptr;
	};

	// Rebuilds the scenery: the old pieces go at once, the new ones 0.5 s later. A second call
	// within those 0.5 s replaces the pending build.
	void LoadScenario();
	// Called when the battle turns to its enraged time of day; it changes nothing.
	void Enrage(const Engine::Template &enrageTemplate);

	// The band of a corruption level: the last whose levels (both ends included) hold it, else
	// the first; null for an empty table.
	static const ActTables::EffectsForCorruption *CorruptionBand(
	    const std::vector<ActTables::EffectsForCorruption> &bands, int selectedLevel);
	// The tables in use: each authored list, or where the scene left it empty the content
	// asset's, read in place (the asset is shared and never written).
	const std::vector<ActTables::EffectsForCorruption> &Bands() const;
	const std::vector<ActTables::PermanentEffects> &ProgressRows() const;
	const std::vector<ActTables::RewardsModification> &Rewards() const;
	// Per completed region in completion order, the cards its band row gives at position i.
	std::vector<CompletedRegionEffects> PermanentEffectsOf(const std::vector<int> &completeActs, int selectedLevel) const;
	// The reward modifier of a level (entry level - 1), or null.
	const ActTables::RewardsModification *RewardsFor(int currentLevel) const;

	// Authored; see Bands() for the tables left empty.
	Engine::Ref<Engine::GameObject> openingScene;
	std::vector<ActTables::EffectsForCorruption> effectsForCorruption;
	std::vector<ActTables::PermanentEffects> permanentEffects;
	std::vector<ActTables::RewardsModification> rewardsModification;
	// Entry act - 1; act 0 uses 4, the endless act 6 uses 5. Shared between battles, never written.
	std::shared_ptr<const std::vector<ActEnvironment>> environment;

	// The current act's pieces, copied from its environment entry.
	std::vector<Engine::Template> dayTime;
	std::vector<Engine::Template> weatherCondition;
	std::vector<Engine::Template> location;
	std::vector<Engine::Template> bossLocation;
	bool isABoss = false; // the node being entered is the act's boss
	Engine::Ref<Engine::GameObject> enrage;
	Engine::Ref<Engine::GameObject> actualDayTime;

protected:
	void Start() override;

private:
	Engine::Routine BuildScenery();
	void Piece(const std::vector<Engine::Template> &list, int index, const char *name);

	Engine::RoutineHandle pendingBuild;
};

} // namespace Rivo
