/*
 * Runs a map node that draws a small gold offer, shows its screen after a delay and hands control
 * back to the map when the player leaves.
 */
#include "run/SpecialNodeManager.h"

#include "battle/BattleManager.h"
#include "combat/GameRandom.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "run/SessionManager.h"

namespace Rivo
{

namespace
{

constexpr float SCREEN_DELAY = 1;
constexpr int LEAST_GOLD = 5;
constexpr int MOST_GOLD_EXCLUDED = 10;

} // namespace

void SpecialNodeManager::Start()
{
	StartRoutine(Transition());
	// The offer is drawn while Transition is still waiting, so it is set before the screen
	// appears.
	goldValue = GameRandom::Range(LEAST_GOLD, MOST_GOLD_EXCLUDED);
}

Engine::Routine SpecialNodeManager::Transition()
{
	co_await Engine::Wait(SCREEN_DELAY);
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->SceneTransitionCaller(0);
	Engine::SetActive(canvas, true);
}

void SpecialNodeManager::TakeMoney()
{
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->SetGold(goldValue, false);
}

void SpecialNodeManager::ContinueToMap()
{
	if (left)
	{
		Engine::Debug::Log("SpecialNode: the node was left already");
		return;
	}
	// Set before the asynchronous unload, so a second press during it cannot activate the map
	// again.
	left = true;
	Engine::SceneManager::UnloadSceneAsync("SpecialNode");
	SessionManager::singleton().ActivateMap();
}

} // namespace Rivo
