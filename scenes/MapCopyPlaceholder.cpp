/*
 * Plays through an act by itself, with no map to click. Start gives the player their relics, and
 * Update then watches the kept run state each frame and starts the Press routine when a battle may
 * be chosen. Press turns the count of completed nodes into a battle id and a node id and hands
 * both to the session manager.
 */
#include "scenes/MapCopyPlaceholder.h"

#include "battle/BattleManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "run/SessionManager.h"
#include "shell/KeptRunState.h"

#include <algorithm>

namespace Rivo
{

void MapCopyPlaceholder::Register()
{
	Engine::SceneManager::RegisterScene(
	    std::string(NAME), [] { Engine::GameObject::Create("Map").AddComponent<MapCopyPlaceholder>(); });
}

std::string MapCopyPlaceholder::BattleIdAt(std::size_t position, int act) const
{
	if (!battleIds.empty())
		return battleIds[std::min(position, battleIds.size() - 1)];
	if (nodeKinds.empty())
		return {};
	const std::string &kind = nodeKinds[std::min(position, nodeKinds.size() - 1)];
	const std::string own = "Battles/" + std::to_string(act) + kind;
	// In act 2 the kind "Easy1" gives "Battles/2Easy1" if that resource exists, otherwise
	// "Battles/1Easy1".
	return Engine::Resources::Exists(own) ? own : "Battles/1" + kind;
}

std::string MapCopyPlaceholder::NodeIdAt(std::size_t position) const
{
	// With ten kinds, positions 0 to 8 give "ID00" to "ID08", and 9 or more gives "END".
	return position + 1 >= nodeKinds.size() ? "END" : "ID0" + std::to_string(position);
}

void MapCopyPlaceholder::Start()
{
	// The map builds the player's relics: those handed on by the run, or the starting ones.
	const SessionManager &run = SessionManager::singleton();
	if (BattleManager *bm = BattleManager::singleton.Get())
	{
		if (run.gameSaved || run.currentLevel > 1 || run.endlessMode)
			bm->LoadSessionRelics();
		else
			bm->LoadInitialRelics();
	}
}

void MapCopyPlaceholder::Update()
{
	if (pressing)
		return;
	if (KeptRunState(run).selectingBattle)
		StartRoutine(Press());
}

Engine::Routine MapCopyPlaceholder::Press()
{
	// Set before the wait, so that Update starts no second press meanwhile.
	pressing = true;
	if (pressDelay > 0)
		co_await Engine::Wait(pressDelay);
	SessionManager &run = SessionManager::singleton();
	// Asked again because the choice may have closed during the wait.
	if (run.selectingBattle && BattleManager::singleton.Get())
	{
		const std::size_t position = run.completedNodes.size();
		run.LoadBattle(BattleIdAt(position, run.currentAct), NodeIdAt(position));
	}
	pressing = false;
}

} // namespace Rivo
