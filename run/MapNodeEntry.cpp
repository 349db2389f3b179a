/*
 * Carries the run into a map node's battle and back out. Enter stores the battle, closes the node
 * choice and starts Dispatch on the run state, which starts the act after a wait; ActivateMap
 * later books the node as completed, recolours the map and reopens the choice. currentMapPoint
 * links the two halves.
 */
#include "run/MapNodeEntry.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "run/MapManager.h"
#include "run/SessionManager.h"

namespace Rivo::MapNodeEntry
{

namespace
{

constexpr float DISPATCH_SECONDS = 1;
constexpr float FADE_OUT_DELAY = 0.5f;

Engine::Routine Dispatch()
{
	co_await Engine::Wait(DISPATCH_SECONDS);
	BattleManager *bm = BattleManager::singleton.Get();
	if (!bm)
		co_return;
	bm->StartAct();
	co_await Engine::Wait(FADE_OUT_DELAY);
	// The singleton is fetched again because the battle manager may be gone after the wait.
	if (BattleManager *still = BattleManager::singleton.Get())
		still->StartRoutine(still->SceneTransition(0, still->transition));
}

void Enter(const std::string &battleId)
{
	SessionManager &run = SessionManager::singleton();
	run.currentBattle = battleId;
	run.selectingBattle = false;
	if (BattleManager *bm = BattleManager::singleton.Get())
	{
		bm->SceneTransitionCaller(1);
		if (ControllerHook *player = bm->playerController.Get())
			Engine::SetActive(player->activeLifeBar, true);
	}
	run.StartRoutine(Dispatch());
}

} // namespace

void LoadBattle(const std::string &battleId, const std::string &nodeId)
{
	SessionManager::singleton().currentMapPoint = nodeId;
	Enter(battleId);
}

void LoadRepeatableBattle(const std::string &battleId, const std::string &)
{
	// currentMapPoint stays as it is: if it is already last in completedNodes, ActivateMap adds
	// nothing for the replay.
	Enter(battleId);
}

void ActivateMap()
{
	SessionManager &run = SessionManager::singleton();
	if (run.currentMapPoint == "END")
	{
		run.currentLevel += 1;
		run.completeActs.push_back(run.currentAct);
		run.Restart();
		return;
	}
	if (!run.currentMapPoint.empty() &&
	    (run.completedNodes.empty() || run.completedNodes.back() != run.currentMapPoint))
		run.completedNodes.push_back(run.currentMapPoint);
	if (Engine::Transform *root = run.mapParent.Get())
		root->GetGameObject().SetActive(true);
	if (Engine::Canvas *canvas = run.mapCanvas.Get())
		canvas->GetGameObject().SetActive(true);
	if (BattleManager *bm = BattleManager::singleton.Get())
		if (ControllerHook *player = bm->playerController.Get())
			Engine::SetActive(player->activeLifeBar, false);
	// completedNodes must be up to date by now, since DisableNodes reads it to tell finished nodes
	// from those it covers.
	if (MapManager *map = run.mapMgn.Get())
		map->ColoringMap();
	run.selectingBattle = true;
}

} // namespace Rivo::MapNodeEntry
