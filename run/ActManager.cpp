/*
 * Chooses and places the scenery of the current act, and answers lookups in the tables of
 * corruption effects and rewards. Start picks the act's lists of pieces; LoadScenario clears the
 * old scenery and starts BuildScenery, which after a delay creates one piece per list under this
 * object. The lookups are separate from that path: they read this object's own tables, or the
 * shared ones where its own are empty, and change nothing.
 */
#include "run/ActManager.h"

#include "combat/PresentationRandom.h"
#include "content/CardBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "run/SessionManager.h"

namespace Rivo
{

namespace
{

constexpr const char *BATTLE_SCENE = "Forest Scene 1";
constexpr float BUILD_DELAY = 0.5f;
constexpr int TUTORIAL_ENVIRONMENT = 4;
constexpr int ENDLESS_ENVIRONMENT = 5;
constexpr int ENDLESS_ACT = 6;

// Gives null past the end instead of reading out of range. The pointer leads into the list, so it
// must not outlive it or be kept across a change to it.
template <class T>
const T *Entry(const std::vector<T> &list, std::size_t index)
{
	return index < list.size() ? &list[index] : nullptr;
}

// The member pointer names which list of the shared tables stands in for an empty one. If the
// shared asset cannot be loaded, the empty list itself is returned, so callers must cope with no
// rows. The result is a reference, not a copy.
template <class T>
const std::vector<T> &OrShared(const std::vector<T> &authored, std::vector<T> ActTables::*list)
{
	if (authored.empty())
		if (const ActTables *tables = Engine::Resources::Load<ActTables>(ActTables::PATH))
			return tables->*list;
	return authored;
}

} // namespace

const std::vector<ActTables::EffectsForCorruption> &ActManager::Bands() const
{
	return OrShared(effectsForCorruption, &ActTables::effectsForCorruption);
}

const std::vector<ActTables::PermanentEffects> &ActManager::ProgressRows() const
{
	return OrShared(permanentEffects, &ActTables::permanentEffects);
}

const std::vector<ActTables::RewardsModification> &ActManager::Rewards() const
{
	return OrShared(rewardsModification, &ActTables::rewardsModification);
}

// Outside the battle scene, or when the act has no entry, the lists stay as they are.
void ActManager::Start()
{
	if (!Engine::SceneManager::IsSceneLoaded(BATTLE_SCENE))
		return;
	const int act = SessionManager::singleton().currentAct;
	// Ordinary acts count from 1 and entries from 0, so act 3 uses entry 2. Act 0 goes to entry 4
	// and act 6 to entry 5; a negative act is treated as act 1.
	const std::size_t entry = act == 0 ? TUTORIAL_ENVIRONMENT : (act == ENDLESS_ACT ? ENDLESS_ENVIRONMENT : static_cast<std::size_t>(std::max(act, 1) - 1));
	const ActEnvironment *pieces = environment ? Entry(*environment, entry) : nullptr;
	if (!pieces)
	{
		Engine::Debug::LogWarning("Act scenery: no environment entry " + std::to_string(entry) + " for act " +
		                          std::to_string(act) + "; the act has no scenery");
		return;
	}
	dayTime = pieces->dayTime;
	weatherCondition = pieces->weatherCondition;
	location = pieces->location;
	bossLocation = pieces->bossLocation;
}

// Destroys all children of this object, since the pieces are created as its children; anything
// meant to last must be parented elsewhere. A build still waiting is stopped, as two calls within
// half a second would otherwise place two sets.
void ActManager::LoadScenario()
{
	Engine::SceneManager::SetActiveScene(BATTLE_SCENE);
	const Engine::Transform::ChildList children = GetTransform().Children();
	for (auto it = children.rbegin(); it != children.rend(); ++it)
		Engine::Destroy((*it)->GetGameObject());
	Engine::SetActive(openingScene, false);
	// Only the latest call builds.
	StopRoutine(pendingBuild);
	pendingBuild = StartRoutine(BuildScenery());
}

void ActManager::Enrage(const Engine::Template &)
{
}

Engine::Routine ActManager::BuildScenery()
{
	co_await Engine::Wait(BUILD_DELAY);
	// Read after the wait, so the run's state at build time decides, not that at the time of the
	// call.
	const SessionManager &run = SessionManager::singleton();
	if (run.loadTutorial)
	{
		// The tutorial uses fixed pieces, so it looks the same each time.
		Piece(dayTime, 3, "time of day");
		Piece(weatherCondition, 1, "weather");
		Piece(location, 0, "location");
		co_return;
	}
	Piece(dayTime, PresentationRandom::Range(0, static_cast<int>(dayTime.size())), "time of day");
	Piece(weatherCondition, PresentationRandom::Range(0, static_cast<int>(weatherCondition.size())), "weather");
	Piece(location, PresentationRandom::Range(0, static_cast<int>(location.size())), "location");
	// Comes in addition to the ordinary location, not in its place.
	if (!run.endlessMode && isABoss)
		Piece(bossLocation, PresentationRandom::Range(0, static_cast<int>(bossLocation.size())), "boss location");
}

// An index outside the list, or an unset template, costs a warning and that one piece; the rest of
// the scenery is still built.
void ActManager::Piece(const std::vector<Engine::Template> &list, int index, const char *name)
{
	const Engine::Template *piece = index >= 0 ? Entry(list, static_cast<std::size_t>(index)) : nullptr;
	if (!piece || !piece->IsSet())
	{
		Engine::Debug::LogWarning(std::string("Act scenery: no ") + name + " piece " + std::to_string(index) + "; left out");
		return;
	}
	Engine::Instantiate(*piece, {0, 0, 0}, Engine::Quaternion::Identity(), &GetTransform());
}

// Where bands overlap, the last match wins. A level outside all bands falls back to the first, so
// null means there are no bands at all. The pointer leads into the caller's list.
const ActTables::EffectsForCorruption *ActManager::CorruptionBand(
    const std::vector<ActTables::EffectsForCorruption> &bands, int selectedLevel)
{
	const ActTables::EffectsForCorruption *found = nullptr;
	for (const ActTables::EffectsForCorruption &band : bands)
		if (band.Contains(selectedLevel))
			found = &band;
	if (!found && !bands.empty())
		found = &bands.front();
	return found;
}

// Two indexes are at work: the act number picks the row, and its place in the completion order
// picks the card in that row. For {3, 1}, act 3 takes card 0 of row 2 and act 1 takes card 1 of
// row 0. The result has one element per completed act, in the same order, even when no card is
// found.
std::vector<ActManager::CompletedRegionEffects> ActManager::PermanentEffectsOf(const std::vector<int> &completeActs,
                                                                               int selectedLevel) const
{
	std::vector<CompletedRegionEffects> out;
	const ActTables::EffectsForCorruption *band = CorruptionBand(Bands(), selectedLevel);
	for (std::size_t i = 0; i < completeActs.size(); ++i)
	{
		CompletedRegionEffects region;
		region.act = completeActs[i];
		const ActTables::PermanentEffects *row =
		    band && region.act >= 1 ? Entry(band->effects, static_cast<std::size_t>(region.act - 1)) : nullptr;
		// Enemy and player cards are looked up separately, so a short or empty list on one side
		// does not affect the other.
		if (row && !row->effects.empty())
			if (const Engine::AssetRef<CardBase> *card = Entry(row->effects, i))
				region.enemyEffect = card->Get();
		if (row && !row->playerEffects.empty())
			if (const Engine::AssetRef<CardBase> *card = Entry(row->playerEffects, i))
				region.playerEffect = card->Get();
		out.push_back(region);
	}
	return out;
}

// Levels count from 1, so level 1 reads row 0. Null comes back below 1 or past the last row, and
// callers must check for it.
const ActTables::RewardsModification *ActManager::RewardsFor(int currentLevel) const
{
	return currentLevel >= 1 ? Entry(Rewards(), static_cast<std::size_t>(currentLevel - 1)) : nullptr;
}

} // namespace Rivo
